// "Share": a button that copies a link to the page with the inputs, whose
// fragment is their short code; the code itself can be pasted back.
import type { Choices, Target } from "../shared/core";
import { el, panel } from "../shared/dom";
import { decodeShareCode, encodeShareCode, isShareCodeFault } from "./share";

// Runs `f` when the page is idle, or soon where the browser cannot say when.
function whenIdle(f: () => void): void {
  if (typeof requestIdleCallback === "function") requestIdleCallback(f, { timeout: 1000 });
  else setTimeout(f, 0);
}

export class SharePanel {
  readonly element: HTMLElement;
  private readonly code: HTMLInputElement;
  private readonly message: HTMLElement;
  private addressTimer = 0;
  private addressAsked = 0;
  private addressWrites = 0;
  // The code of the inputs last shown.
  private shown: string | null = null;
  // While set, the address holds a damaged code as it came, so that the
  // player can see and mend it; the code of the inputs then shown, which the
  // address takes again once an input changes.
  private addressHeldAt: string | null = null;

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
    const copy = el("button", { type: "button", id: "share-copy" }, "Share");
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
        "div",
        { class: "buttons" },
        copy,
        el("span", { class: "note" }, "copies a link that opens this page with these inputs"),
      ),
      this.message,
      el("div", { class: "field" }, el("label", { for: "share-code" }, "Share code"), this.code),
      el("div", { class: "buttons" }, apply),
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
    this.shown = code;
    if (document.activeElement !== this.code) this.code.value = code;
    if (this.addressHeldAt !== null) {
      if (code === this.addressHeldAt) return;
      this.addressHeldAt = null;
    }
    clearTimeout(this.addressTimer);
    const asked = this.addressWaits(true);
    // Rewriting the address takes a few milliseconds of its own: it waits for
    // a moment the page is idle, so that it never delays a keystroke.
    this.addressTimer = setTimeout(
      () =>
        whenIdle(() => {
          if (asked !== this.addressAsked) return;
          this.addressWaits(false);
          if (this.shown !== code || this.addressHeldAt !== null) return;
          if (location.hash.slice(1) === code) return;
          try {
            history.replaceState(null, "", "#" + code);
            this.element.setAttribute("data-address-writes", String(++this.addressWrites));
          } catch {
            // Some browsers refuse to change a file's address; the code box still has it.
          }
        }),
      250,
    );
  }

  // Says on the panel, for the page's tests, whether a rewrite of the address
  // waits ("data-address-waiting"); "data-address-writes" counts those made.
  // The number of the rewrite asked for last.
  private addressWaits(waits: boolean): number {
    this.element.toggleAttribute("data-address-waiting", waits);
    return waits ? ++this.addressAsked : this.addressAsked;
  }

  // The inputs of the address's code: null with none, and null with a
  // message for a damaged one, which leaves the inputs as they are (the
  // start values when the page opens) and the address as it came.
  fromAddress(): Target | null {
    const hash = location.hash.slice(1);
    if (hash === "") return null;
    const p = decodeShareCode(hash, this.choices);
    if (!isShareCodeFault(p)) return p;
    clearTimeout(this.addressTimer);
    this.addressAsked++;
    this.addressWaits(false);
    this.addressHeldAt = this.shown ?? encodeShareCode(this.choices.start);
    this.say(
      `The link's share code could not be read: ${p.fault}. The inputs are as they were; the address keeps the code until an input changes.`,
      true,
    );
    return null;
  }

  private restoreFrom(code: string): void {
    const p = decodeShareCode(code, this.choices);
    if (isShareCodeFault(p)) {
      this.say(`That share code could not be read: ${p.fault}. The inputs are as they were.`, true);
      return;
    }
    this.say("Restored the inputs from the code.");
    this.restore(p);
  }

  // The link of the inputs as they stand: this page's address with their code.
  private link(): string {
    return location.href.replace(/#.*$/, "") + "#" + this.code.value;
  }

  private async copy(): Promise<void> {
    const link = this.link();
    try {
      await navigator.clipboard.writeText(link);
    } catch {
      return this.say(`Copying was refused; the link is ${link}`, true);
    }
    this.say("Copied a link to these inputs.");
  }
}
