// "Compare shells": every shell type against the target, without and with
// Deflection, the best of each column marked and the current choice shown,
// and under each result the hits needed for the chance the player chose. A
// row's shell type, clicked, becomes the chosen one.
import type { Choices, ChanceResult, ComparedShell, HitsFigure, Target } from "./core";
import { el, panel, patch } from "./dom";
import { radioGroup } from "./form";

export class ComparisonPanel {
  readonly element: HTMLElement;
  private readonly body: HTMLElement;
  private readonly thresholds: HTMLInputElement[];
  private last: [ComparedShell[], Target] | null = null;

  constructor(
    private readonly choices: Choices,
    pick: (shellTypeIndex: number) => void,
  ) {
    this.body = el("tbody");
    this.body.addEventListener("click", (e) => {
      const row = (e.target as Element).closest("tr");
      if (row?.dataset.shell !== undefined) pick(Number(row.dataset.shell));
    });
    const [set, thresholds] = radioGroup(
      "hits-for",
      "Hits needed for",
      choices.hitsThresholds,
      false,
    );
    this.thresholds = thresholds;
    thresholds[0].checked = true;
    set.addEventListener("change", () => this.last && this.show(...this.last));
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
    this.element = panel(
      "comparison",
      "compare-title",
      "Compare shells",
      set,
      el(
        "p",
        { class: "note" },
        "Under each result: the hits needed, the fewest of which at least one penetrates with that chance.",
      ),
      table,
    );
  }

  private threshold(): number {
    return Math.max(
      0,
      this.thresholds.findIndex((r) => r.checked),
    );
  }

  private cell(r: ChanceResult, hits: HitsFigure, best: boolean, current: boolean): HTMLElement {
    const td = el(
      "td",
      { class: [best ? "best" : "", current ? "current" : ""].join(" ").trim() || undefined },
      r.text,
    );
    if (best) td.append(" ", el("span", { class: "badge" }, "best"));
    const label = `hits needed for ${this.choices.hitsThresholds[this.threshold()]}: `;
    td.append(el("span", { class: "hits" }, el("span", { class: "sr-only" }, label), hits.text));
    return td;
  }

  show(list: ComparedShell[], target: Target): void {
    this.last = [list, target];
    const { shellTypeIndex: shell, deflection } = target;
    const t = this.threshold();
    patch(
      this.body,
      ...list.map(({ shell: c, plainHits, deflectionHits }) =>
        el(
          "tr",
          {
            class: c.shellTypeIndex === shell ? "chosen" : undefined,
            "data-shell": String(c.shellTypeIndex),
          },
          el(
            "th",
            { scope: "row" },
            el(
              "button",
              { type: "button", class: "pick", title: "Choose this shell type" },
              this.choices.shellTypes[c.shellTypeIndex] ?? String(c.shellTypeIndex),
            ),
          ),
          this.cell(c.plain, plainHits[t], c.bestPlain, c.shellTypeIndex === shell && !deflection),
          this.cell(
            c.deflection,
            deflectionHits[t],
            c.bestDeflection,
            c.shellTypeIndex === shell && deflection,
          ),
        ),
      ),
    );
  }
}
