// "Compare shells": every shell type against the target, without and with
// Deflection, the best of each column marked and the current choice shown.
import type { Choices, ShellComparison, Target } from "./core";
import { el, fill, panel } from "./dom";

function cell(r: { text: string }, best: boolean, current: boolean): HTMLElement {
  const td = el(
    "td",
    { class: [best ? "best" : "", current ? "current" : ""].join(" ").trim() || undefined },
    r.text,
  );
  if (best) td.append(" ", el("span", { class: "badge" }, "best"));
  return td;
}

export class ComparisonPanel {
  readonly element: HTMLElement;
  private readonly body: HTMLElement;

  constructor(private readonly choices: Choices) {
    this.body = el("tbody");
    const table = el(
      "table",
      { id: "compare", class: "compare" },
      el("caption", { class: "sr-only" }, "Compare shells"),
      el(
        "thead",
        {},
        el(
          "tr",
          {},
          el("th", { scope: "col" }, "Shell Type"),
          el("th", { scope: "col" }, "Deflection off"),
          el("th", { scope: "col" }, "Deflection on"),
        ),
      ),
      this.body,
    );
    this.element = panel("comparison", "compare-title", "Compare shells", table);
  }

  show(list: ShellComparison[], target: Target): void {
    const { shellTypeIndex: shell, deflection } = target;
    fill(
      this.body,
      ...list.map((c) =>
        el(
          "tr",
          { class: c.shellTypeIndex === shell ? "chosen" : undefined },
          el(
            "th",
            { scope: "row" },
            this.choices.shellTypes[c.shellTypeIndex] ?? String(c.shellTypeIndex),
          ),
          cell(c.plain, c.bestPlain, c.shellTypeIndex === shell && !deflection),
          cell(c.deflection, c.bestDeflection, c.shellTypeIndex === shell && deflection),
        ),
      ),
    );
  }
}
