// The calculator: the inputs as the window has them (penetration, "Shell
// Type", the cupola and the eight hit rows each with its kind, "Game",
// "Deflection", and the "Calculate" button beside the result "Chance"), and
// what a calculation shows in it: the result, each row's chance beside its
// row, what an entry was read as and how row "10" and the cupola were blended.
import type { Calculation, Choices, ReadingNote, Target } from "../shared/core";
import { el, patch, setText } from "../shared/dom";

interface Row {
  armor: HTMLInputElement;
  kinds: HTMLInputElement[];
  chance: HTMLElement;
  chanceText: Element; // the box that holds the chance's text
  notes: HTMLElement;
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
  patch(list, ...notes.map(noteItem));
  input.classList.toggle("noted", notes.length > 0);
  const invalid = notes.length > 0 ? "true" : "false";
  if (input.getAttribute("aria-invalid") !== invalid) input.setAttribute("aria-invalid", invalid);
}

// What the result box says until the core is ready.
export const kStarting = "The calculator is starting…";

// The calculator's markup with the start values in it: the page carries it
// as HTML (made at build time by this same code, from the core's choices),
// so that it paints and takes input before the core is ready.
export function formMarkup(choices: Choices): HTMLElement {
  const start = choices.start;
  const radios = (
    name: string,
    legend: string,
    items: string[],
    index: number,
    hidden: boolean,
  ) => {
    const [set, inputs] = radioGroup(name, legend, items, hidden);
    inputs[index]?.setAttribute("checked", "");
    return set;
  };
  const lines = choices.rowLabels.map((label, i) => {
    const cupola = i === choices.cupolaRow;
    const armorName = cupola ? `${label} armor` : `Armor row ${label}`;
    const kindName = cupola ? `${label} armor kind` : `Armor kind row ${label}`;
    return el(
      "div",
      { class: "armor-row" },
      el("span", { class: "row-label", "aria-hidden": "true" }, label),
      el("input", {
        id: `armor-${i}`,
        type: "text",
        autocomplete: "off",
        "aria-label": armorName,
        "aria-describedby": `notes-${i}`,
        value: start.armorText[i],
      }),
      radios(
        `kind-${i}`,
        kindName,
        cupola ? choices.cupolaKinds : choices.hitRowKinds,
        start.kindIndex[i],
        true,
      ),
      // The chance's text is in a box of its own (see style.css).
      el("span", { class: "row-chance", id: `chance-${i}` }, el("span")),
      el("ul", { class: "notes", id: `notes-${i}` }),
    );
  });
  // The cupola sits above row "10", as in the window.
  const ordered = [lines[choices.cupolaRow], ...lines.filter((_, i) => i !== choices.cupolaRow)];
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
        el("input", {
          id: "penetration",
          type: "text",
          inputmode: "text",
          autocomplete: "off",
          "aria-describedby": "penetration-notes",
          value: start.penetrationText,
        }),
        el("ul", { id: "penetration-notes", class: "notes" }),
      ),
      radios("shell", "Shell Type", choices.shellTypes, start.shellTypeIndex, false),
      radios("game", "Game", choices.games, start.gameIndex, false),
      el(
        "label",
        { class: "check" },
        el("input", { id: "deflection", type: "checkbox", checked: start.deflection }),
        " Deflection",
      ),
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
        ...ordered,
      ),
      // What the page puts beside the rows, after them in the reading order.
      el("div", { class: "beside-rows" }),
    ),
    el(
      "div",
      { class: "go" },
      el("button", { type: "submit", id: "calculate" }, "Calculate"),
      el("label", { for: "result", class: "strong" }, "Chance"),
      // The benchmarks time the form's first paint by this box (elementtiming).
      el(
        "output",
        { id: "result", class: "starting", "aria-live": "polite", elementtiming: "form" },
        el("span", {}, kStarting),
      ),
    ),
    el("p", { class: "blend", id: "blend" }),
  );
  return el("section", { id: "calculator", "aria-label": "Calculator" }, form);
}

function byId<T extends HTMLElement>(root: HTMLElement, id: string): T {
  const e = root.querySelector<T>(`#${id}`);
  if (!e) throw new Error(`the page's form has no #${id}`);
  return e;
}

function radios(root: HTMLElement, name: string): HTMLInputElement[] {
  return [...root.querySelectorAll<HTMLInputElement>(`input[type=radio][name="${name}"]`)];
}

export class Form {
  private readonly penetration: HTMLInputElement;
  private readonly penetrationNotes: HTMLElement;
  private readonly shellTypes: HTMLInputElement[];
  private readonly games: HTMLInputElement[];
  private readonly deflection: HTMLInputElement;
  private readonly rows: Row[] = []; // by input row
  private readonly result: HTMLOutputElement;
  private readonly resultText: Element;
  private readonly blend: HTMLElement;
  private readonly beside: HTMLElement;

  // The calculator of the page's markup (formMarkup), `element`; `changed`
  // runs on every input and on "Calculate".
  constructor(
    readonly element: HTMLElement,
    choices: Choices,
    changed: () => void,
  ) {
    this.penetration = byId(element, "penetration");
    this.penetrationNotes = byId(element, "penetration-notes");
    this.shellTypes = radios(element, "shell");
    this.games = radios(element, "game");
    this.deflection = byId(element, "deflection");
    choices.rowLabels.forEach((_, i) => {
      const chance = byId(element, `chance-${i}`);
      this.rows[i] = {
        armor: byId(element, `armor-${i}`),
        kinds: radios(element, `kind-${i}`),
        chance,
        chanceText: chance.firstElementChild ?? chance,
        notes: byId(element, `notes-${i}`),
      };
    });
    this.beside = element.querySelector(".beside-rows") ?? element;
    this.result = byId(element, "result");
    this.resultText = this.result.firstElementChild ?? this.result;
    this.blend = byId(element, "blend");
    const form = byId(element, "inputs");
    form.addEventListener("submit", (e) => {
      e.preventDefault();
      changed();
    });
    form.addEventListener("input", changed);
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
    if (this.result.classList.contains("starting")) this.result.classList.remove("starting");
    setText(this.resultText, c.text);
    c.rows.forEach((row, i) => {
      setText(this.rows[i].chanceText, row.text);
      const title = row.chance === null ? "" : `exact row chance ${row.chance}`;
      if (this.rows[i].chance.title !== title) this.rows[i].chance.title = title;
    });
    showNotes(this.penetrationNotes, this.penetration, c.penetrationNotes);
    c.armorNotes.forEach((notes, i) => showNotes(this.rows[i].notes, this.rows[i].armor, notes));
    setText(this.blend, c.blend);
  }
}
