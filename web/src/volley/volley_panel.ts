// "Volley": several lines of shells at the target together, each a shell
// type, a penetration, a number of hits and the player's own chance to hit,
// and the core's exact chance of each number of penetrations: at least one
// in large type, the at-least chances as bars with their table for screen
// readers, and the expected number. Its lines are inputs like the others:
// kept, carried by the share code (volley_code.ts) and put back by Undo and
// Back.
import type { Choices, Core, Target } from "../shared/core";
import { callVolley, type VolleyAnswer, type VolleyLine } from "../shared/messages";
import { captionedTable, el, fill, panel, setText } from "../shared/dom";
import { kStartLines, readVolleyCode, type VolleyLineText, volleyCode } from "./volley_code";

// The most bars drawn; the table for screen readers holds every k.
const kMostBars = 12;

// One line's inputs, as the player edits them. Its penetration is "pen", so
// that the calculator's "Penetration" stays the page's one box of that name.
interface LineInputs {
  row: HTMLElement;
  shell: HTMLSelectElement;
  penetration: HTMLInputElement;
  hits: HTMLInputElement;
  toHit: HTMLInputElement;
}

export class VolleyPanel {
  readonly element: HTMLElement;
  private readonly lines: LineInputs[] = [];
  private readonly list: HTMLElement;
  private readonly atLeastOne: HTMLElement;
  private readonly fault: HTMLElement;
  private readonly bars: HTMLElement;
  private readonly table: HTMLElement;
  private readonly expected: HTMLElement;
  private target: Target | null = null;
  private answer: VolleyAnswer | null = null;
  // Told of each change of the lines that the player or the page's tests make.
  changed: () => void = () => {};

  constructor(
    private readonly core: Core,
    private readonly choices: Choices,
  ) {
    this.list = el("div", { class: "volley-lines" });
    const add = el("button", { type: "button" }, "Add line");
    add.addEventListener("click", () => {
      const last = this.lines[this.lines.length - 1];
      this.addLine({
        shellTypeIndex: last ? Number(last.shell.value) : 0,
        penetrationText: last ? last.penetration.value : "8",
        hitsText: "1",
        toHitText: "100",
      });
      this.lines[this.lines.length - 1].shell.focus();
      this.edited();
    });
    this.list.addEventListener("input", () => this.edited());
    this.list.addEventListener("click", (e) => {
      const button = (e.target as Element).closest("button.remove");
      const i = this.lines.findIndex((l) => l.row.contains(button));
      if (!button || i < 0 || this.lines.length === 1) return;
      this.lines.splice(i, 1)[0].row.remove();
      this.lines[Math.min(i, this.lines.length - 1)].shell.focus();
      this.edited();
    });
    this.atLeastOne = el("p", { class: "volley-one", "aria-live": "polite" });
    this.fault = el("p", { class: "fault", role: "alert", hidden: true });
    this.bars = el("div", { class: "volley-bars", "aria-hidden": "true" });
    this.table = el("tbody");
    this.expected = el("p", { class: "volley-expected" });
    this.element = panel(
      "volley",
      "volley-title",
      "Volley",
      el(
        "p",
        { class: "note" },
        "Several shells at this target together. The chance to hit is your own; these rules give only the chance that a hit penetrates.",
      ),
      this.list,
      add,
      this.fault,
      this.atLeastOne,
      this.bars,
      captionedTable(
        { class: "sr-only", id: "volley-table" },
        "Chance of at least k penetrations",
        ["k", "Exactly k", "At least k"],
        this.table,
      ),
      this.expected,
    );
    for (const l of kStartLines) this.addLine(l);
  }

  private edited(): void {
    this.update();
    this.changed();
  }

  private addLine(l: VolleyLineText): void {
    const n = this.lines.length + 1;
    const select = el("select", { "aria-label": `Line ${n} shell type` });
    this.choices.shellTypes.forEach((name, i) =>
      select.append(el("option", { value: String(i), selected: i === l.shellTypeIndex }, name)),
    );
    const input = (label: string, value: string, attrs: Record<string, string>) =>
      el("input", { "aria-label": `Line ${n} ${label}`, value, ...attrs });
    const line: LineInputs = {
      row: el("div", { class: "volley-line" }),
      shell: select,
      penetration: input("pen", l.penetrationText, { type: "text", autocomplete: "off" }),
      hits: input("hits", l.hitsText, { type: "number", min: "1", max: "1000", step: "1" }),
      toHit: input("chance to hit", l.toHitText, {
        type: "number",
        min: "0",
        max: "100",
        step: "any",
      }),
    };
    fill(
      line.row,
      line.shell,
      el("label", { title: "Penetration" }, "Pen ", line.penetration),
      el("label", {}, "Hits ", line.hits),
      el("label", {}, "To hit % ", line.toHit),
      el("button", { type: "button", class: "remove", "aria-label": `Remove line ${n}` }, "×"),
    );
    this.lines.push(line);
    this.list.append(line.row);
  }

  // The lines as the core takes them, for the core to refuse with its own
  // wording: hits as a whole number within the range of the core's int, so
  // that a huge count stays huge rather than wrapping round to a small one.
  private read(): VolleyLine[] {
    const whole = (text: string) => {
      const n = Math.trunc(Number(text));
      return Number.isNaN(n) ? 0 : Math.min(Math.max(n, -(2 ** 31)), 2 ** 31 - 1);
    };
    return this.lines.map((l) => ({
      shellTypeIndex: Number(l.shell.value),
      penetrationText: l.penetration.value,
      hits: whole(l.hits.value),
      toHitPercent: l.toHit.value === "" ? 100 : Number(l.toHit.value),
    }));
  }

  // The lines as their boxes read, and as the share code writes them ("" for
  // the start lines: no volley set).
  private texts(): VolleyLineText[] {
    return this.lines.map((l) => ({
      shellTypeIndex: Number(l.shell.value),
      penetrationText: l.penetration.value,
      hitsText: l.hits.value,
      toHitText: l.toHit.value,
    }));
  }

  code(): string {
    return volleyCode(this.texts());
  }

  // The lines set, as the core takes them; none for no volley set.
  linesSet(): VolleyLine[] {
    return this.code() === "" ? [] : this.read();
  }

  // Shows the lines of a code (as code() gives it) in place of these.
  write(code: string): void {
    if (code === this.code()) return;
    const lines = readVolleyCode(code, this.choices.shellTypes.length) ?? kStartLines;
    for (const l of this.lines.splice(0)) l.row.remove();
    for (const l of lines) this.addLine(l);
    this.update();
  }

  show(target: Target): void {
    this.target = target;
    this.update();
  }

  // The last answer, for the page's tests.
  figures(): VolleyAnswer | null {
    return this.answer;
  }

  // Types the lines, for the page's tests: as a player would.
  type(lines: VolleyLine[]): void {
    for (const l of this.lines.splice(0)) l.row.remove();
    for (const l of lines)
      this.addLine({ ...l, hitsText: String(l.hits), toHitText: String(l.toHitPercent) });
    this.edited();
  }

  private update(): void {
    // Each line's controls are named by its place, which a removal changes.
    this.lines.forEach((l, i) => {
      const n = i + 1;
      l.shell.setAttribute("aria-label", `Line ${n} shell type`);
      l.penetration.setAttribute("aria-label", `Line ${n} pen`);
      l.hits.setAttribute("aria-label", `Line ${n} hits`);
      l.toHit.setAttribute("aria-label", `Line ${n} chance to hit`);
      const remove = l.row.querySelector("button.remove")!;
      remove.setAttribute("aria-label", `Remove line ${n}`);
      // A volley keeps one line at least.
      remove.toggleAttribute("disabled", this.lines.length === 1);
    });
    if (!this.target) return;
    const a = callVolley(this.core, { target: this.target, lines: this.read() });
    this.answer = a;
    this.fault.hidden = a.fault === null;
    setText(this.fault, a.fault ?? "");
    const f = a.figures;
    if (a.fault !== null) {
      fill(this.atLeastOne);
      fill(this.bars);
      fill(this.table);
      setText(this.expected, "");
      return;
    }
    fill(
      this.atLeastOne,
      el("span", { class: "big" }, f.atLeast[1].text),
      " that at least one gets through",
    );
    // Bars while there is something to see, at most kMostBars of them: the
    // table holds every k.
    const shown = f.atLeast.slice(1, kMostBars + 1);
    while (shown.length > 1 && shown[shown.length - 1].text === "0.0%") shown.pop();
    fill(
      this.bars,
      ...shown.map((r, i) => {
        const bar = el("span", { class: "bar" });
        bar.style.width = `${r.percent}%`;
        return el(
          "div",
          { class: "volley-bar" },
          el("span", { class: "k" }, `at least ${i + 1}`),
          el("span", { class: "track" }, bar),
          el("span", { class: "value" }, r.text),
        );
      }),
    );
    fill(
      this.table,
      ...f.exactly.map((r, k) =>
        el(
          "tr",
          {},
          el("th", { scope: "row" }, String(k)),
          el("td", {}, r.text),
          el("td", {}, f.atLeast[k].text),
        ),
      ),
    );
    setText(this.expected, `Expected penetrations: ${f.expectedText}`);
  }
}
