// "Share": the inputs as a short code, copied with one click and pasted back,
// and the same code in the address's fragment.
import type { Choices, Target } from "./core";
import { el, panel } from "./dom";
import { decodeShareCode, encodeShareCode } from "./share";

export class SharePanel {
  readonly element: HTMLElement;
  private readonly code: HTMLInputElement;
  private readonly message: HTMLElement;
  private addressTimer = 0;

  constructor(
    private readonly choices: Choices,
    private readonly restore: (p: Target) => void,
  ) {
    this.code = el("input", {
      id: "share-code",
      type: "text",
      autocomplete: "off",
      spellcheck: "false",
    });
    this.message = el("p", { id: "share-message", role: "status", class: "message" });
    const copy = el("button", { type: "button", id: "share-copy" }, "Copy");
    const apply = el("button", { type: "button", id: "share-restore" }, "Restore from code");
    copy.addEventListener("click", () => this.copy());
    apply.addEventListener("click", () => this.restoreFrom(this.code.value));
    this.code.addEventListener("keydown", (e) => {
      if (e.key === "Enter") {
        e.preventDefault();
        this.restoreFrom(this.code.value);
      }
    });
    this.element = panel(
      "share",
      "share-title",
      "Share",
      el(
        "p",
        { class: "note" },
        "The code holds every input; the page's address carries it too, so a link to a copy of this page restores them.",
      ),
      el("div", { class: "field" }, el("label", { for: "share-code" }, "Share code"), this.code),
      el("div", { class: "buttons" }, copy, apply),
      this.message,
    );
    // A code typed or pasted into the address of the open page.
    window.addEventListener("hashchange", () => {
      const p = this.fromAddress();
      if (p) this.restore(p);
    });
  }

  say(text: string, bad = false): void {
    this.message.textContent = text;
    this.message.classList.toggle("bad", bad);
  }

  // Shows the code of the inputs and puts it in the address once typing
  // pauses: browsers throttle a page that rewrites its address too often.
  show(p: Target): void {
    const code = encodeShareCode(p);
    if (document.activeElement !== this.code) this.code.value = code;
    clearTimeout(this.addressTimer);
    this.addressTimer = setTimeout(() => {
      if (location.hash.slice(1) === code) return;
      try {
        history.replaceState(null, "", "#" + code);
      } catch {
        // Some browsers refuse to change a file's address; the code box still has it.
      }
    }, 250);
  }

  // The inputs of the address's code: null with none, the start values with
  // a message for a damaged one.
  fromAddress(): Target | null {
    const hash = location.hash.slice(1);
    if (hash === "") return null;
    const p = decodeShareCode(hash, this.choices);
    if (p) return p;
    this.say("The link's share code is damaged: the page shows the start values.", true);
    return this.choices.start;
  }

  private restoreFrom(code: string): void {
    const p = decodeShareCode(code, this.choices);
    if (!p) {
      this.say("That share code is damaged: the page shows the start values.", true);
      this.restore(this.choices.start);
      return;
    }
    this.say("Restored the inputs from the code.");
    this.restore(p);
  }

  private async copy(): Promise<void> {
    const text = this.code.value;
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      this.code.select();
      if (!document.execCommand("copy"))
        return this.say("Copying was refused: select the code and copy it.", true);
    }
    this.say("Copied the share code.");
  }
}
