// "Compare shells": every shell type against the target, without and with
// Deflection, the best of each column marked and the current choice shown,
// and under each result the hits needed for the chance the player chose. A
// row's shell type, clicked, becomes the chosen one.
import type { Choices, ChanceResult, ComparedShell, HitsFigure, Target } from "../shared/core";
import { BestBadge, captionedTable, el, panel, setData } from "../shared/dom";
import { radioGroup } from "../calculator/form";

// A cell of the comparison as last written: its result, its "best" badge
// (in the cell while it is the best), its hits and their label.
interface Cell {
  td: HTMLElement;
  result: Text;
  badge: BestBadge;
  hits: HTMLElement;
  label: Text;
  count: Text;
  mark: string; // the cell's classes
}

interface Row {
  tr: HTMLElement;
  name: HTMLElement;
  cells: [Cell, Cell]; // without and with Deflection
  shell: number;
  chosen: boolean;
}

export class ComparisonPanel {
  readonly element: HTMLElement;
  private readonly body: HTMLElement;
  private readonly thresholds: HTMLInputElement[];
  private last: [ComparedShell[], Target] | null = null;
  private readonly rows: Row[] = [];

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
    const table = captionedTable(
      { id: "compare", class: "compare" },
      el("caption", { class: "sr-only" }, "Compare shells"),
      ["Shell Type", "Deflection off", "Deflection on"],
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

  // A row's cells, made once and written in place from then on, so that a
  // keystroke changes only the texts and marks that differ.
  private row(): Row {
    const cell = (): Cell => {
      const result = document.createTextNode("");
      const label = document.createTextNode("");
      const count = document.createTextNode("");
      const hits = el("span", { class: "hits" }, el("span", { class: "sr-only" }, label), count);
      return {
        td: el("td", {}, result, hits),
        result,
        badge: new BestBadge(),
        hits,
        label,
        count,
        mark: "",
      };
    };
    const name = el("button", { type: "button", class: "pick", title: "Choose this shell type" });
    const cells: [Cell, Cell] = [cell(), cell()];
    const tr = el("tr", {}, el("th", { scope: "row" }, name), cells[0].td, cells[1].td);
    return { tr, name, cells, shell: -1, chosen: false };
  }

  private writeCell(
    cell: Cell,
    r: ChanceResult,
    hits: HitsFigure,
    best: boolean,
    current: boolean,
    label: string,
  ): void {
    setData(cell.result, r.text);
    cell.badge.show(best, (...badge) => cell.hits.before(...badge));
    const mark = [best ? "best" : "", current ? "current" : ""].join(" ").trim();
    if (mark !== cell.mark) {
      if (mark) cell.td.setAttribute("class", mark);
      else cell.td.removeAttribute("class");
      cell.mark = mark;
    }
    setData(cell.label, label);
    setData(cell.count, hits.text);
  }

  show(list: ComparedShell[], target: Target): void {
    this.last = [list, target];
    const { shellTypeIndex: shell, deflection } = target;
    const t = this.threshold();
    const label = `hits needed for ${this.choices.hitsThresholds[t]}: `;
    while (this.rows.length < list.length) {
      const row = this.row();
      this.rows.push(row);
      this.body.append(row.tr);
    }
    for (const extra of this.rows.splice(list.length)) extra.tr.remove();
    list.forEach(({ shell: c, plainHits, deflectionHits }, i) => {
      const row = this.rows[i];
      const index = c.shellTypeIndex;
      if (row.shell !== index) {
        row.tr.dataset.shell = String(index);
        row.name.textContent = this.choices.shellTypes[index] ?? String(index);
        row.shell = index;
      }
      const chosen = index === shell;
      if (chosen !== row.chosen) {
        if (chosen) row.tr.setAttribute("class", "chosen");
        else row.tr.removeAttribute("class");
        row.chosen = chosen;
      }
      const [plain, deflected] = row.cells;
      this.writeCell(plain, c.plain, plainHits[t], c.bestPlain, chosen && !deflection, label);
      this.writeCell(
        deflected,
        c.deflection,
        deflectionHits[t],
        c.bestDeflection,
        chosen && deflection,
        label,
      );
    });
  }
}
