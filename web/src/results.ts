// What a calculation shows: the result, each row's chance beside its row,
// how row "10" and the cupola were blended, what an entry was read as, and
// every shell type compared.
import {
  type Calculation,
  type Choices,
  type ReadingNote,
  type RowResult,
  RowWeight,
  type ShellComparison,
} from "./core";
import { el, fill } from "./dom";
import type { Form } from "./form";

const kNoteWords: Record<string, string> = {
  "not-a-whole-number": "not a whole number",
  "leading-blank": "a leading blank empties the entry",
  "values-ignored": "values after the second are ignored",
  "penetration-extra": "only the first value of a penetration counts",
};

function noteItem(n: ReadingNote): HTMLElement {
  const why = kNoteWords[n.kind] ?? n.kind;
  return el("li", { "data-kind": n.kind }, `“${n.text}” is read as ${n.readAs}: ${why}`);
}

function showNotes(list: HTMLElement, input: HTMLInputElement, notes: ReadingNote[]): void {
  fill(list, ...notes.map(noteItem));
  input.classList.toggle("noted", notes.length > 0);
  input.setAttribute("aria-invalid", notes.length > 0 ? "true" : "false");
}

function rowChanceText(row: RowResult): string {
  if (row.chance === null) return row.weight === RowWeight.NotCounted ? "not counted" : "–";
  return row.text;
}

export function showCalculation(f: Form, c: Calculation, choices: Choices): void {
  f.result.textContent = c.text;
  c.rows.forEach((row, i) => {
    f.rows[i].chance.textContent = rowChanceText(row);
    f.rows[i].chance.title = row.chance === null ? "" : `exact row chance ${row.chance}`;
  });
  showNotes(f.penetrationNotes, f.penetration, c.penetrationNotes);
  c.armorNotes.forEach((notes, i) => showNotes(f.rows[i].notes, f.rows[i].armor, notes));
  const ten = choices.rowLabels[0];
  const cupola = choices.rowLabels[8];
  f.blend.textContent = c.hasCupola
    ? `Row ${ten} counts 0.7 and the ${cupola.toLowerCase()} 0.3 of their place in the mean of the eight hit rows.`
    : `No ${cupola.toLowerCase()} (armor 0 or less): row ${ten} counts whole in the mean of the eight hit rows.`;
}

export function buildComparison(): HTMLTableElement {
  return el(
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
    el("tbody"),
  );
}

function cell(r: { text: string }, best: boolean, current: boolean): HTMLElement {
  const td = el(
    "td",
    { class: [best ? "best" : "", current ? "current" : ""].join(" ").trim() || undefined },
    r.text,
  );
  if (best) td.append(" ", el("span", { class: "badge" }, "best"));
  return td;
}

export function showComparison(
  table: HTMLTableElement,
  list: ShellComparison[],
  choices: Choices,
  shell: number,
  deflection: boolean,
): void {
  const body = table.tBodies[0];
  fill(
    body,
    ...list.map((c) =>
      el(
        "tr",
        { class: c.shellTypeIndex === shell ? "chosen" : undefined },
        el(
          "th",
          { scope: "row" },
          choices.shellTypes[c.shellTypeIndex] ?? String(c.shellTypeIndex),
        ),
        cell(c.plain, c.bestPlain, c.shellTypeIndex === shell && !deflection),
        cell(c.deflection, c.bestDeflection, c.shellTypeIndex === shell && deflection),
      ),
    ),
  );
}
