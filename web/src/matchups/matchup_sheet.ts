// "Print matchups": the matchups table as a sheet for the evening, light and
// readable in black and white (each vehicle's best in bold with a star), the
// game, Deflection and loadout named at the top and the header row repeated
// on every printed page. It is made when asked and printed on its own.
import { el, fill } from "../shared/dom";
import { nameElement } from "../shared/names";

export interface SheetRow {
  name: string;
  cells: { text: string; best: boolean }[];
}

export interface Sheet {
  situation: string; // "Game: Steelmarch. Deflection: off."
  loadout: string; // "Loadout: AP 8, HEAT 12."
  heads: string[]; // each carried shell's column
  rows: SheetRow[];
}

const kPrinting = "print-matchups";

export class MatchupSheet {
  readonly element = el("div", { id: "matchup-sheet" });

  constructor() {
    document.body.append(this.element);
    // The page prints the card again once this print is over.
    addEventListener("afterprint", () => document.body.classList.remove(kPrinting));
  }

  // Writes `sheet` and prints it in place of the card.
  print(sheet: Sheet): void {
    this.write(sheet);
    document.body.classList.add(kPrinting);
    window.print();
  }

  write(sheet: Sheet): void {
    fill(
      this.element,
      el("h2", {}, "Matchups: the chance that a hit penetrates"),
      el("p", {}, sheet.situation),
      el("p", {}, sheet.loadout),
      el(
        "table",
        {},
        el(
          "thead",
          {},
          el(
            "tr",
            {},
            el("th", { scope: "col" }, "Vehicle"),
            ...sheet.heads.map((h) => el("th", { scope: "col" }, h)),
          ),
        ),
        el(
          "tbody",
          {},
          ...sheet.rows.map((r) =>
            el(
              "tr",
              {},
              el("th", { scope: "row" }, nameElement(r.name)),
              ...r.cells.map((c) =>
                el("td", c.best ? { class: "best" } : {}, c.best ? `★ ${c.text}` : c.text),
              ),
            ),
          ),
        ),
      ),
    );
  }
}
