// A table of texts written in place: a caption, a head row of column heads
// and rows that each open with their own head. Its rows and cells are made
// as they are first needed and a redraw changes only the texts that differ,
// so that it makes no elements and leaves the browser little to lay out.
import { el, setData } from "../shared/dom";

export class TextTable {
  private readonly caption = document.createTextNode("");
  private readonly headRow = el("tr");
  private readonly body = el("tbody");
  private readonly heads: Text[] = [];
  private readonly rows: { tr: HTMLElement; cells: Text[] }[] = [];

  constructor(readonly table: HTMLTableElement) {}

  // `rows` are each the row's head and then its cells.
  write(caption: string, heads: string[], rows: string[][]): void {
    if (this.body.parentNode !== this.table)
      this.table.replaceChildren(
        el("caption", {}, this.caption),
        el("thead", {}, this.headRow),
        this.body,
      );
    setData(this.caption, caption);
    fit(this.heads, heads.length, this.headRow, () => "th", { scope: "col" });
    heads.forEach((h, i) => setData(this.heads[i], h));
    while (this.rows.length < rows.length) {
      const row = { tr: el("tr"), cells: [] };
      this.rows.push(row);
      this.body.append(row.tr);
    }
    for (const extra of this.rows.splice(rows.length)) extra.tr.remove();
    rows.forEach((texts, r) => {
      const row = this.rows[r];
      fit(row.cells, texts.length, row.tr, (i) => (i === 0 ? "th" : "td"), { scope: "row" });
      texts.forEach((t, i) => setData(row.cells[i], t));
    });
  }
}

// Makes `parent` hold `count` cells, each with the text node `texts` keeps
// for it; the first cell of a row is its head, with `attrs`.
function fit(
  texts: Text[],
  count: number,
  parent: HTMLElement,
  tag: (i: number) => "th" | "td",
  attrs: Record<string, string>,
): void {
  while (texts.length < count) {
    const i = texts.length;
    const text = document.createTextNode("");
    texts.push(text);
    parent.append(el(tag(i), tag(i) === "th" ? attrs : {}, text));
  }
  for (const extra of texts.splice(count)) extra.parentElement?.remove();
}
