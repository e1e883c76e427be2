// The inputs, as the window has them: penetration, "Shell Type", the cupola
// and the eight hit rows each with its kind, "Game", "Deflection", and the
// "Calculate" button beside the result "Chance".
import type { Choices, Inputs } from "./core";
import { el } from "./dom";

// The cupola sits above row "10", as in the window.
export const kDisplayOrder = [8, 0, 1, 2, 3, 4, 5, 6, 7];

export interface Row {
  armor: HTMLInputElement;
  kinds: HTMLInputElement[];
  chance: HTMLElement;
  notes: HTMLElement;
  line: HTMLElement;
}

export interface Form {
  element: HTMLFormElement;
  penetration: HTMLInputElement;
  penetrationNotes: HTMLElement;
  shellTypes: HTMLInputElement[];
  games: HTMLInputElement[];
  deflection: HTMLInputElement;
  rows: Row[]; // as Inputs.armorText
  result: HTMLOutputElement;
  blend: HTMLElement;
}

function radioGroup(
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

export function buildForm(choices: Choices): Form {
  const penetration = el("input", {
    id: "penetration",
    type: "text",
    inputmode: "text",
    autocomplete: "off",
    "aria-describedby": "penetration-notes",
  });
  const penetrationNotes = el("ul", { id: "penetration-notes", class: "notes" });
  const [shellSet, shellTypes] = radioGroup("shell", "Shell Type", choices.shellTypes, false);
  const [gameSet, games] = radioGroup("game", "Game", choices.games, false);
  const deflection = el("input", { id: "deflection", type: "checkbox" });

  const rows: Row[] = [];
  const lines: HTMLElement[] = [];
  choices.rowLabels.forEach((label, i) => {
    const cupola = i === 8;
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
    rows[i] = { armor, kinds, chance, notes, line };
  });
  for (const i of kDisplayOrder) lines.push(rows[i].line);

  const result = el("output", { id: "result", "aria-live": "polite" });
  const blend = el("p", { class: "blend", id: "blend" });
  const element = el(
    "form",
    { id: "inputs", "aria-label": "Inputs" },
    el(
      "div",
      { class: "shell" },
      el(
        "div",
        { class: "penetration" },
        el("label", { for: "penetration", class: "strong" }, "Penetration"),
        penetration,
        penetrationNotes,
      ),
      shellSet,
      gameSet,
      el("label", { class: "check" }, deflection, " Deflection"),
    ),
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
    el(
      "div",
      { class: "go" },
      el("button", { type: "submit", id: "calculate" }, "Calculate"),
      el("label", { for: "result", class: "strong" }, "Chance"),
      result,
    ),
    blend,
  );
  return {
    element,
    penetration,
    penetrationNotes,
    shellTypes,
    games,
    deflection,
    rows,
    result,
    blend,
  };
}

function checkedIndex(inputs: HTMLInputElement[]): number {
  return inputs.findIndex((r) => r.checked);
}

export function readInputs(f: Form): Inputs {
  return {
    gameIndex: checkedIndex(f.games),
    shellTypeIndex: checkedIndex(f.shellTypes),
    deflection: f.deflection.checked,
    penetrationText: f.penetration.value,
    armorText: f.rows.map((r) => r.armor.value),
    kindIndex: f.rows.map((r) => checkedIndex(r.kinds)),
  };
}

function check(inputs: HTMLInputElement[], index: number): void {
  inputs.forEach((r, i) => (r.checked = i === index));
}

export function writeInputs(f: Form, p: Inputs): void {
  check(f.games, p.gameIndex);
  check(f.shellTypes, p.shellTypeIndex);
  f.deflection.checked = p.deflection;
  f.penetration.value = p.penetrationText;
  f.rows.forEach((r, i) => {
    r.armor.value = p.armorText[i];
    check(r.kinds, p.kindIndex[i]);
  });
}

// The armor rows and kinds alone: what a saved vehicle holds.
export function writeRows(f: Form, armorText: string[], kindIndex: number[]): void {
  f.rows.forEach((r, i) => {
    r.armor.value = armorText[i];
    check(r.kinds, kindIndex[i]);
  });
}
