// The calculator: the inputs as the window has them (penetration, "Shell
// Type", the cupola and the eight hit rows each with its kind, "Game",
// "Deflection", and the "Calculate" button beside the result "Chance"), and
// what a calculation shows in it: the result, each row's chance beside its
// row, what an entry was read as and how row "10" and the cupola were blended.
import type { Calculation, Choices, ReadingNote, Target } from "./core";
import { el, fill } from "./dom";

interface Row {
  armor: HTMLInputElement;
  kinds: HTMLInputElement[];
  chance: HTMLElement;
  notes: HTMLElement;
  line: HTMLElement;
}

export function radioGroup(
  name: string,
  legend: string,
  items: string[],
  legendHidden: boolean,
): [HTMLFieldSetElement, HTMLInputElement[]] {
  const inputs = items.map((item, i) => el("input", { type: "radio", name, value: String(i) }));
  const set = el(
    "fieldset",
    { class: legendHidden ? "group bare" : "group" },
    el("legend", legendHidden ? { class: "sr-only" } : {}, legend),
    ...items.map((item, i) => el("label", {}, inputs[i], " ", item)),
  );
  return [set, inputs];
}

function checkedIndex(inputs: HTMLInputElement[]): number {
  return inputs.findIndex((r) => r.checked);
}

function check(inputs: HTMLInputElement[], index: number): void {
  inputs.forEach((r, i) => (r.checked = i === index));
}

function noteItem(n: ReadingNote): HTMLElement {
  return el("li", { "data-kind": n.kind }, n.wording);
}

function showNotes(list: HTMLElement, input: HTMLInputElement, notes: ReadingNote[]): void {
  fill(list, ...notes.map(noteItem));
  input.classList.toggle("noted", notes.length > 0);
  input.setAttribute("aria-invalid", notes.length > 0 ? "true" : "false");
}

export class Form {
  readonly element: HTMLElement;
  private readonly penetration: HTMLInputElement;
  private readonly penetrationNotes: HTMLElement;
  private readonly shellTypes: HTMLInputElement[];
  private readonly games: HTMLInputElement[];
  private readonly deflection: HTMLInputElement;
  private readonly rows: Row[] = []; // by input row
  private readonly result: HTMLOutputElement;
  private readonly blend: HTMLElement;
  private readonly beside: HTMLElement;

  // `changed` runs on every input and on "Calculate".
  constructor(choices: Choices, changed: () => void) {
    this.penetration = el("input", {
      id: "penetration",
      type: "text",
      inputmode: "text",
      autocomplete: "off",
      "aria-describedby": "penetration-notes",
    });
    this.penetrationNotes = el("ul", { id: "penetration-notes", class: "notes" });
    const [shellSet, shellTypes] = radioGroup("shell", "Shell Type", choices.shellTypes, false);
    const [gameSet, games] = radioGroup("game", "Game", choices.games, false);
    this.shellTypes = shellTypes;
    this.games = games;
    this.deflection = el("input", { id: "deflection", type: "checkbox" });

    choices.rowLabels.forEach((label, i) => {
      const cupola = i === choices.cupolaRow;
      const armorName = cupola ? `${label} armor` : `Armor row ${label}`;
      const kindName = cupola ? `${label} armor kind` : `Armor kind row ${label}`;
      const armor = el("input", {
        id: `armor-${i}`,
        type: "text",
        autocomplete: "off",
        "aria-label": armorName,
        "aria-describedby": `notes-${i}`,
      });
      const [kindSet, kinds] = radioGroup(
        `kind-${i}`,
        kindName,
        cupola ? choices.cupolaKinds : choices.hitRowKinds,
        true,
      );
      const chance = el("span", { class: "row-chance", id: `chance-${i}` });
      const notes = el("ul", { class: "notes", id: `notes-${i}` });
      const line = el(
        "div",
        { class: "armor-row" },
        el("span", { class: "row-label", "aria-hidden": "true" }, label),
        armor,
        kindSet,
        chance,
        notes,
      );
      this.rows[i] = { armor, kinds, chance, notes, line };
    });
    // The cupola sits above row "10", as in the window.
    const cupola = this.rows[choices.cupolaRow];
    const lines = [cupola, ...this.rows.filter((r) => r !== cupola)].map((r) => r.line);

    // What the page puts beside the rows, after them in the reading order.
    this.beside = el("div", { class: "beside-rows" });
    this.result = el("output", { id: "result", "aria-live": "polite" });
    this.blend = el("p", { class: "blend", id: "blend" });
    const form = el(
      "form",
      { id: "inputs", "aria-label": "Inputs" },
      el(
        "div",
        { class: "shell" },
        el(
          "div",
          { class: "penetration" },
          el("label", { for: "penetration", class: "strong" }, "Penetration"),
          this.penetration,
          this.penetrationNotes,
        ),
        shellSet,
        gameSet,
        el("label", { class: "check" }, this.deflection, " Deflection"),
      ),
      el(
        "div",
        { class: "target" },
        el(
          "div",
          { class: "armor" },
          el(
            "div",
            { class: "armor-head", "aria-hidden": "true" },
            el("span", {}, "Row"),
            el("span", {}, "Armor"),
            el("span", {}, "Kind"),
            el("span", {}, "Chance"),
          ),
          ...lines,
        ),
        this.beside,
      ),
      el(
        "div",
        { class: "go" },
        el("button", { type: "submit", id: "calculate" }, "Calculate"),
        el("label", { for: "result", class: "strong" }, "Chance"),
        this.result,
      ),
      this.blend,
    );
    form.addEventListener("submit", (e) => {
      e.preventDefault();
      changed();
    });
    form.addEventListener("input", changed);
    this.element = el("section", { id: "calculator", "aria-label": "Calculator" }, form);
  }

  // Puts `e` beside the target's rows.
  placeBesideRows(e: HTMLElement): void {
    this.beside.append(e);
  }

  read(): Target {
    return {
      gameIndex: checkedIndex(this.games),
      shellTypeIndex: checkedIndex(this.shellTypes),
      deflection: this.deflection.checked,
      penetrationText: this.penetration.value,
      armorText: this.rows.map((r) => r.armor.value),
      kindIndex: this.rows.map((r) => checkedIndex(r.kinds)),
    };
  }

  write(t: Target): void {
    check(this.games, t.gameIndex);
    check(this.shellTypes, t.shellTypeIndex);
    this.deflection.checked = t.deflection;
    this.penetration.value = t.penetrationText;
    this.writeRows(t.armorText, t.kindIndex);
  }

  // The armor rows and kinds alone: what a saved vehicle holds.
  writeRows(armorText: string[], kindIndex: number[]): void {
    this.rows.forEach((r, i) => {
      r.armor.value = armorText[i];
      check(r.kinds, kindIndex[i]);
    });
  }

  show(c: Calculation): void {
    this.result.textContent = c.text;
    c.rows.forEach((row, i) => {
      this.rows[i].chance.textContent = row.text;
      this.rows[i].chance.title = row.chance === null ? "" : `exact row chance ${row.chance}`;
    });
    showNotes(this.penetrationNotes, this.penetration, c.penetrationNotes);
    c.armorNotes.forEach((notes, i) => showNotes(this.rows[i].notes, this.rows[i].armor, notes));
    this.blend.textContent = c.blend;
  }
}
