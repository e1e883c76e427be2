// "Share": a button that copies a link to the page with the inputs, whose
// fragment is their short code (with the saved vehicle's name the rows are);
// the code itself, or the whole link, can be pasted back.
import type { Choices, Target } from "../shared/core";
import { el, panel } from "../shared/dom";
import type { Replace } from "../kept/replacing";
import { Talk } from "../shared/talk";
import { quoted } from "../shared/names";
import {
  decodeShareCode,
  encodeShareCode,
  isShareable,
  isShareCodeFault,
  isTooLong,
  type Inputs,
  kFileLinkNote,
  kTooLong,
  type ShareFields,
} from "./share";
import { ShareQr } from "./share_qr";

// Runs `f` when the page is idle, or soon where the browser cannot say when.
function whenIdle(f: () => void): void {
  if (typeof requestIdleCallback === "function") requestIdleCallback(f, { timeout: 1000 });
  else setTimeout(f, 0);
}

export class SharePanel {
  readonly element: HTMLElement;
  private readonly code: HTMLInputElement;
  private readonly talk = new Talk("share");
  private nameOf: (t: Target) => string = () => "";
  private saveAs: (name: string) => void = () => {};
  private readonly qr = new ShareQr();
  private addressTimer = 0;
  private addressAsked = 0;
  private addressWrites = 0;
  // The code of the inputs last shown.
  private shown: string | null = null;
  private shownTarget: Inputs | null = null;
  // While set, the address holds a damaged code as it came, so that the
  // player can see and mend it; the code of the inputs then shown, which the
  // address takes again once an input changes.
  private addressHeldAt: string | null = null;

  constructor(
    private readonly choices: Choices,
    private readonly restore: (p: Inputs) => void,
    private readonly replace: Replace,
  ) {
    this.code = el("input", {
      id: "share-code",
      type: "text",
      autocomplete: "off",
      spellcheck: "false",
    });
    const copy = el("button", { type: "button", id: "share-copy" }, "Share");
    const apply = el("button", { type: "button", id: "share-restore" }, "Restore from code");
    copy.addEventListener("click", () => this.copy());
    apply.addEventListener("click", () => this.restoreFrom(this.code.value));
    // A code longer than any the page makes is refused as it is pasted,
    // before the box or the page takes it.
    this.code.addEventListener("paste", (e) => {
      if (!isTooLong(e.clipboardData?.getData("text") ?? "")) return;
      e.preventDefault();
      this.refuseLong();
    });
    this.code.addEventListener("input", () => {
      if (!isTooLong(this.code.value)) return;
      this.code.value = "";
      this.refuseLong();
    });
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
      this.talk.message,
      this.talk.actions,
      el("div", { class: "field" }, el("label", { for: "share-code" }, "Share code"), this.code),
      el("div", { class: "buttons" }, apply),
      this.qr.element,
    );
    // A code typed or pasted into the address of the open page.
    // Back and Forward between the page's own steps come here too, and push
    // none.
    window.addEventListener("hashchange", () => {
      const p = this.fromAddress();
      if (p && encodeShareCode(p) !== this.shown) this.restore(p);
    });
  }

  say(text: string, bad = false, actions: [string, () => void][] = []): void {
    this.talk.say(text, bad, actions);
  }

  private refuseLong(): void {
    this.say(`That share code was not taken: ${kTooLong}. The inputs are as they were.`, true);
  }

  // The saved vehicle whose rows a target has, and saving the rows under a
  // name, once the saved vehicles are read.
  nameVehicles(nameOf: (t: Target) => string, saveAs: (name: string) => void): void {
    this.nameOf = nameOf;
    this.saveAs = saveAs;
  }

  // A link's inputs opened: a vehicle's name in it is offered for saving.
  opened(p: ShareFields): void {
    if (p.name) this.say(`These rows are ${quoted(p.name)}, from the link.`, false, this.saving(p));
  }

  private saving(p: ShareFields): [string, () => void][] {
    const name = p.name;
    return name ? [[`Save as ${quoted(name)}`, () => this.saveAs(name)]] : [];
  }

  // Shows the code of the inputs and puts it in the address once typing
  // pauses: browsers throttle a page that rewrites its address too often.
  show(p: Inputs): void {
    const code = encodeShareCode(p);
    this.shown = code;
    this.shownTarget = p;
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
          if (isShareable(code) && this.shownTarget) this.qr.show(this.linkOf(this.shownTarget));
          if (location.hash.slice(1) === code || !isShareable(code)) return;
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
  fromAddress(): (Required<Inputs> & ShareFields) | null {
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
    this.replace(p, "Restored the inputs from the code.", (text, bad, actions = []) =>
      this.say(text, bad, [...actions, ...this.saving(p)]),
    );
  }

  // The link "Share" copies and the QR code shows: with the saved vehicle's
  // name where the rows are one and the code still fits.
  private linkOf(t: Inputs): string {
    const named = encodeShareCode(t, { name: this.nameOf(t) });
    return (
      location.href.replace(/#.*$/, "") + "#" + (isShareable(named) ? named : encodeShareCode(t))
    );
  }

  private async copy(): Promise<void> {
    const t = this.shownTarget;
    if (!t || !isShareable(this.shown ?? ""))
      return this.say("These inputs are too long to share as a link.", true);
    const link = this.linkOf(t);
    const note = location.protocol === "file:" ? " " + kFileLinkNote : "";
    try {
      await navigator.clipboard.writeText(link);
    } catch {
      return this.say(`Copying was refused; the link is ${link}${note}`, true);
    }
    this.say(`Copied a link to these inputs.${note}`);
  }
}
