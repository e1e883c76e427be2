// "Matchups": the saved vehicles, all or those picked, against a loadout of
// one penetration for each shell type carried, in the game and with the
// Deflection of the inputs. Each cell is the core's result with the best of
// each vehicle marked in words; the table sorts by any column and exports as
// CSV. Like the chart, it follows the result after the frame that shows it.
import type { Choices, Core, LoadoutShell, MatchupRow, Target } from "../shared/core";
import { AfterFrame, BestBadge, download, el, fill, panel, setData } from "../shared/dom";
import { callMatchups, callMatchupsCsv } from "../shared/messages";
import { nameElement } from "../shared/names";
import { SavedLoadouts } from "../library/saved_loadouts";
import { MatchupSheet } from "./matchup_sheet";
import { kListed, type Vehicle, type VehicleStore } from "../library/vehicles";

interface Line {
  vehicle: Vehicle;
  row?: MatchupRow; // worked out when it is shown, sorted or exported
}

// A row of the table as last written: its vehicle, and each cell with its
// text and its "best" badge (in the cell while it is the best).
interface DrawnCell {
  td: HTMLElement;
  text: Text;
  badge: BestBadge;
}

interface DrawnRow {
  tr: HTMLElement;
  vehicle: Vehicle | null;
  cells: DrawnCell[];
}

function drawnCell(): DrawnCell {
  const text = document.createTextNode("");
  return { td: el("td", {}, text), text, badge: new BestBadge() };
}

// Makes `drawn` show `vehicle`'s matchups, changing only what differs.
function writeRow(drawn: DrawnRow, vehicle: Vehicle, line: MatchupRow): void {
  if (drawn.vehicle?.name !== vehicle.name) {
    const name = el("th", { scope: "row" }, nameElement(vehicle.name));
    if (drawn.tr.firstChild) drawn.tr.firstChild.replaceWith(name);
    else drawn.tr.append(name);
  }
  drawn.vehicle = vehicle;
  while (drawn.cells.length < line.cells.length) {
    const cell = drawnCell();
    drawn.cells.push(cell);
    drawn.tr.append(cell.td);
  }
  for (const extra of drawn.cells.splice(line.cells.length)) extra.td.remove();
  line.cells.forEach((c, i) => {
    const cell = drawn.cells[i];
    setData(cell.text, c.result.text);
    if (cell.badge.show(c.best, (...badge) => cell.td.append(...badge))) {
      if (c.best) cell.td.setAttribute("class", "best");
      else cell.td.removeAttribute("class");
    }
  });
}

function order(a: number | string, b: number | string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

export class MatchupsPanel {
  readonly element: HTMLElement;
  private readonly boxes: HTMLInputElement[];
  private readonly picks: HTMLElement;
  private readonly table: HTMLTableElement;
  private readonly message: HTMLElement;
  private readonly exportButton: HTMLButtonElement;
  private readonly printButton: HTMLButtonElement;
  private readonly sheet = new MatchupSheet();
  private vehicles: readonly Vehicle[] = [];
  private readonly left = new Set<string>(); // names the player unticked
  private target: Target | null = null;
  private loadout: LoadoutShell[] = [];
  private lines: Line[] = [];
  // Each vehicle's row as last drawn, for the loadout and situation of `rowsOf`:
  // a saved or deleted vehicle costs its own row, not the library's.
  private rows = new Map<Vehicle, MatchupRow>();
  private rowsOf = "";
  private situation = { gameIndex: 0, deflection: false };

  // The rows of the table as written, and what its head was written for.
  private drawnRows: DrawnRow[] = [];
  private headOf = "";

  private sortColumn: number | null = null; // -1 the vehicle, else a loadout shell
  private descending = false;
  private readonly later = new AfterFrame(
    () => this.draw(),
    () => this.element,
  );

  constructor(
    private readonly core: Core,
    private readonly choices: Choices,
    private readonly store: VehicleStore,
  ) {
    this.boxes = choices.shellTypes.map((_, i) =>
      el("input", {
        id: `loadout-${i}`,
        type: "text",
        autocomplete: "off",
        inputmode: "decimal",
      }),
    );
    this.boxes[choices.start.shellTypeIndex].value = choices.start.penetrationText;
    const loadout = el(
      "fieldset",
      { class: "group loadout" },
      el("legend", {}, "Loadout: each shell type's penetration (blank: not carried)"),
      ...choices.shellTypes.map((name, i) =>
        el(
          "label",
          { for: `loadout-${i}` },
          el("span", { class: "sr-only" }, "Loadout "),
          name,
          this.boxes[i],
        ),
      ),
    );
    loadout.addEventListener("input", () => this.schedule());
    const saved = new SavedLoadouts(
      core,
      store,
      () => this.readLoadout(),
      (shells) => {
        for (const box of this.boxes) box.value = "";
        for (const s of shells) this.boxes[s.shellTypeIndex].value = s.penetrationText;
        this.schedule();
      },
    );
    this.picks = el("fieldset", { class: "group picks" });
    this.picks.addEventListener("change", (e) => {
      const box = e.target as HTMLInputElement;
      if (box.checked) this.left.delete(box.value);
      else this.left.add(box.value);
      this.schedule();
    });
    this.table = el("table", { id: "matchups-table", class: "compare" });
    this.message = el("p", { id: "matchups-message", role: "status", class: "message" });
    this.exportButton = el("button", { type: "button", id: "matchups-export" }, "Export CSV");
    this.exportButton.addEventListener("click", () => this.exportCsv());
    this.printButton = el("button", { type: "button", id: "matchups-print" }, "Print matchups");
    this.printButton.addEventListener("click", () => this.print());
    this.element = panel(
      "matchups",
      "matchups-title",
      "Matchups",
      el(
        "p",
        { class: "note" },
        "Your saved vehicles against a loadout, in the game and with the Deflection of the inputs above.",
      ),
      loadout,
      saved.element,
      this.picks,
      this.message,
      el(
        "div",
        {
          class: "scroll both",
          tabindex: "0",
          role: "region",
          "aria-label": "Matchups table",
        },
        this.table,
      ),
      el("div", { class: "buttons" }, this.exportButton, this.printButton),
    );
    store.onChange(() => this.refresh());
    this.refresh();
  }

  // The game and Deflection of `target`, once the frame of its result is drawn.
  show(target: Target): void {
    const was = this.target;
    this.target = target;
    // The table takes nothing else of the inputs.
    if (was?.gameIndex === target.gameIndex && was.deflection === target.deflection) return;
    this.schedule();
  }

  // Takes the saved vehicles as the store holds them.
  refresh(): void {
    this.vehicles = this.store.vehicles();
    // A library too large to tick through is taken whole.
    const tickable = this.vehicles.length <= kListed;
    if (!tickable) this.left.clear();
    fill(
      this.picks,
      el("legend", {}, "Vehicles"),
      ...(tickable ? this.vehicles : []).map((v) =>
        el(
          "label",
          {},
          el("input", { type: "checkbox", value: v.name, checked: !this.left.has(v.name) }),
          " ",
          nameElement(v.name),
        ),
      ),
    );
    this.picks.hidden = this.vehicles.length === 0 || !tickable;
    this.schedule();
  }

  // Draws the table at once.
  draw(): void {
    if (!this.target) return;
    this.loadout = this.readLoadout();
    const vehicles = this.vehicles.filter((v) => !this.left.has(v.name));
    const why =
      this.vehicles.length === 0
        ? "Save vehicles below to see them here."
        : vehicles.length === 0
          ? "Tick a vehicle to see it here."
          : this.loadout.length === 0
            ? "Enter a penetration for a shell type to carry it."
            : "";
    this.message.textContent = why;
    this.exportButton.disabled = why !== "";
    this.printButton.disabled = why !== "";
    if (why !== "") {
      this.lines = [];
      this.drawnRows = [];
      fill(this.table);
      return;
    }
    const { gameIndex, deflection } = this.target;
    const of = JSON.stringify([this.loadout, gameIndex, deflection]);
    if (of !== this.rowsOf) {
      this.rows = new Map();
      this.rowsOf = of;
      this.situation = { gameIndex, deflection };
    }
    this.lines = vehicles.map((vehicle) => ({ vehicle, row: this.rows.get(vehicle) }));
    if (this.rows.size > vehicles.length)
      this.rows = new Map(this.lines.flatMap((l) => (l.row ? [[l.vehicle, l.row]] : [])));
    this.showTable();
  }

  // Works out the rows of the lines that have none yet, in one call.
  private fillRows(lines: Line[]): void {
    const missing = lines.filter((l) => !l.row);
    if (missing.length === 0) return;
    const { gameIndex, deflection } = this.situation;
    const rows = callMatchups(this.core, {
      vehicles: missing.map((l) => l.vehicle),
      loadout: this.loadout,
      gameIndex,
      deflection,
    });
    missing.forEach((l, i) => {
      l.row = rows[i];
      this.rows.set(l.vehicle, rows[i]);
    });
  }

  // The loadout as the boxes hold it: each shell type with a penetration.
  private readLoadout(): LoadoutShell[] {
    return this.boxes.flatMap((box, shellTypeIndex) =>
      box.value.trim() === "" ? [] : [{ shellTypeIndex, penetrationText: box.value }],
    );
  }

  // A newer request replaces a table not yet drawn.
  private schedule(): void {
    this.later.request();
  }

  private sorted(): Line[] {
    const c = this.sortColumn;
    if (c === null) return this.lines;
    if (c >= 0) this.fillRows(this.lines);
    const key = (l: Line) =>
      c < 0 ? l.vehicle.name.toLowerCase() : l.row!.cells[c].result.percent;
    const lines = [...this.lines].sort((a, b) => order(key(a), key(b)));
    return this.descending ? lines.reverse() : lines;
  }

  private sortBy(column: number): void {
    // A second press turns the order round; a shell's column opens highest first.
    this.descending = this.sortColumn === column ? !this.descending : column >= 0;
    this.sortColumn = column;
    this.showTable();
  }

  private head(column: number, text: string): HTMLElement {
    const sorted = this.sortColumn === column;
    const button = el("button", { type: "button", class: "sort" }, text);
    button.addEventListener("click", () => this.sortBy(column));
    return el(
      "th",
      {
        scope: "col",
        "aria-sort": sorted ? (this.descending ? "descending" : "ascending") : undefined,
      },
      button,
    );
  }

  private shellName(s: LoadoutShell): string {
    return `${this.choices.shellTypes[s.shellTypeIndex]} ${s.penetrationText}`;
  }

  // Writes the table in place: its head when the loadout or the order
  // changes, and in each shown row only the name, texts and marks that
  // differ, so that a redraw makes no new elements unless it shows more rows.
  private showTable(): void {
    const sorted = this.sorted();
    const shown = sorted.slice(0, kListed);
    this.fillRows(shown);
    if (this.table.tBodies.length === 0) {
      this.drawnRows = [];
      this.headOf = "";
      fill(
        this.table,
        el("caption", { class: "sr-only" }, "Matchups: the chance that a hit penetrates"),
        el("thead"),
        el("tbody"),
      );
    }
    const headOf = JSON.stringify([this.loadout, this.sortColumn, this.descending]);
    if (headOf !== this.headOf) {
      fill(
        this.table.tHead!,
        el(
          "tr",
          {},
          this.head(-1, "Vehicle"),
          ...this.loadout.map((s, i) => this.head(i, this.shellName(s))),
        ),
      );
      this.headOf = headOf;
    }
    const body = this.table.tBodies[0];
    while (this.drawnRows.length < shown.length) {
      const row: DrawnRow = { tr: el("tr"), vehicle: null, cells: [] };
      this.drawnRows.push(row);
      body.append(row.tr);
    }
    for (const extra of this.drawnRows.splice(shown.length)) extra.tr.remove();
    shown.forEach(({ vehicle, row }, i) => writeRow(this.drawnRows[i], vehicle, row!));
    this.message.textContent =
      sorted.length > kListed
        ? `Shown: the first ${kListed} of ${sorted.length.toLocaleString("en")} vehicles in the table's order; the CSV export holds them all.`
        : "";
  }

  // The table as it is sorted, as the command line writes it: a line for
  // each vehicle and shell.
  csv(): string {
    const { gameIndex, deflection } = this.situation;
    const vehicles = this.sorted().map((l) => l.vehicle);
    return callMatchupsCsv(this.core, {
      matchups: { vehicles, loadout: this.loadout, gameIndex, deflection },
      names: vehicles.map((v) => v.name),
    }).text;
  }

  // Prints the rows the table shows, in its order, with what they are of.
  private print(): void {
    if (this.lines.length === 0) return;
    const shown = this.sorted().slice(0, kListed);
    this.fillRows(shown);
    const { gameIndex, deflection } = this.situation;
    this.sheet.print({
      situation: `Game: ${this.choices.games[gameIndex]}. Deflection: ${deflection ? "on" : "off"}.`,
      loadout: `Loadout: ${this.loadout.map((s) => this.shellName(s)).join(", ")}.`,
      heads: this.loadout.map((s) => this.shellName(s)),
      rows: shown.map(({ vehicle, row }) => ({
        name: vehicle.name,
        cells: row!.cells.map((c) => ({ text: c.result.text, best: c.best })),
      })),
    });
  }

  private exportCsv(): void {
    if (this.lines.length === 0) return;
    download(new Blob([this.csv()], { type: "text/csv" }), "matchups.csv");
    this.message.textContent = "Exported the table as matchups.csv.";
  }
}
