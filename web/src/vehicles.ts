// Vehicles: a name with the nine rows' armor texts and kinds, kept in the
// browser and written to files in the command line's target format: one
// object {"name", "armor", "kind"}, or an array of them as a library, rows
// named "10" to "2" and "cupola", kinds by name.
import type { Choices } from "./core";

export interface Vehicle {
  name: string;
  armorText: string[]; // nine, as the calculation's inputs
  kindIndex: number[];
}

export interface ImportResult {
  vehicles: Vehicle[];
  leftAside: string[]; // keys of the file that are not vehicle keys
}

const kKeys = ["name", "armor", "kind"];

export class VehicleFileError extends Error {}

// A row's name in a file: the window's label, the cupola's in lower case.
export function rowNames(choices: Choices): string[] {
  return choices.rowLabels.map((label, i) =>
    i === choices.cupolaRow ? label.toLowerCase() : label,
  );
}

function kindNames(choices: Choices, row: number): string[] {
  return row === choices.cupolaRow ? choices.cupolaKinds : choices.hitRowKinds;
}

export function sameName(a: string, b: string): boolean {
  return a.toLowerCase() === b.toLowerCase();
}

// The vehicles as a file's text, an array as a library, one vehicle to a
// line. Written by hand because a JavaScript object puts the rows named by
// numbers in ascending order; a file keeps the window's.
export function vehicleFileText(vehicles: Vehicle[], choices: Choices): string {
  const names = rowNames(choices);
  const map = (values: string[]) =>
    "{" +
    names.map((row, i) => `${JSON.stringify(row)}:${JSON.stringify(values[i])}`).join(",") +
    "}";
  const one = (v: Vehicle) => {
    const kinds = v.kindIndex.map((k, i) => kindNames(choices, i)[k] ?? kindNames(choices, i)[0]);
    return `{"name":${JSON.stringify(v.name)},"armor":${map(v.armorText)},"kind":${map(kinds)}}`;
  };
  return "[\n" + vehicles.map(one).join(",\n") + "\n]\n";
}

function isObject(x: unknown): x is Record<string, unknown> {
  return typeof x === "object" && x !== null && !Array.isArray(x);
}

function refuse(where: string, what: string): never {
  throw new VehicleFileError(`${where}: ${what}`);
}

function readVehicle(x: unknown, where: string, choices: Choices, leftAside: Set<string>): Vehicle {
  if (!isObject(x)) refuse(where, 'a vehicle must be an object with "name", "armor" and "kind"');
  for (const key of Object.keys(x)) if (!kKeys.includes(key)) leftAside.add(key);
  if (typeof x.name !== "string" || x.name.trim() === "")
    refuse(where, '"name" must be a text that is not empty');
  const name = x.name.trim();
  const names = rowNames(choices);
  // Rows the file does not give keep the start values, as on the command line.
  const v: Vehicle = {
    name,
    armorText: [...choices.start.armorText],
    kindIndex: [...choices.start.kindIndex],
  };
  const rowOf = (row: string, field: string): number => {
    const i = names.indexOf(row.toLowerCase());
    if (i < 0)
      refuse(
        `${where} "${name}"`,
        `"${field}" has an unknown row "${row}"; the rows are ${names.join(", ")}`,
      );
    return i;
  };
  if (x.armor !== undefined) {
    if (!isObject(x.armor))
      refuse(`${where} "${name}"`, '"armor" must be an object from row to armor text');
    for (const [row, text] of Object.entries(x.armor)) {
      const i = rowOf(row, "armor");
      if (typeof text === "string") v.armorText[i] = text;
      else if (Number.isInteger(text)) v.armorText[i] = String(text);
      else
        refuse(
          `${where} "${name}"`,
          `the armor of row "${row}" must be a text such as "9" or "5/5r"`,
        );
    }
  }
  if (x.kind !== undefined) {
    if (!isObject(x.kind))
      refuse(`${where} "${name}"`, '"kind" must be an object from row to kind');
    for (const [row, kind] of Object.entries(x.kind)) {
      const i = rowOf(row, "kind");
      const kinds = kindNames(choices, i);
      const k = typeof kind === "string" ? kinds.findIndex((n) => sameName(n, kind)) : -1;
      if (k < 0)
        refuse(`${where} "${name}"`, `the kind of row "${row}" must be one of ${kinds.join(", ")}`);
      v.kindIndex[i] = k;
    }
  }
  return v;
}

// Reads a file's text; throws VehicleFileError with a message for a person.
export function readVehicleFile(text: string, choices: Choices): ImportResult {
  let data: unknown;
  try {
    data = JSON.parse(text);
  } catch {
    throw new VehicleFileError("the file is not JSON");
  }
  const leftAside = new Set<string>();
  const list = Array.isArray(data) ? data : [data];
  if (list.length === 0) throw new VehicleFileError("the file holds no vehicle");
  const vehicles = list.map((x, i) =>
    readVehicle(x, Array.isArray(data) ? `vehicle ${i + 1}` : "the vehicle", choices, leftAside),
  );
  vehicles.forEach((v, i) => {
    if (vehicles.findIndex((w) => sameName(w.name, v.name)) !== i) {
      throw new VehicleFileError(
        `the name "${v.name}" is there twice (names differ in more than letter case)`,
      );
    }
  });
  return { vehicles, leftAside: [...leftAside] };
}

export class StorageError extends Error {}

// The saved vehicles in localStorage, as one library in the file format.
export class VehicleStore {
  static readonly key = "armorchance.vehicles";

  constructor(private readonly choices: Choices) {}

  private storage(): Storage {
    try {
      const s = window.localStorage;
      if (!s) throw new Error();
      return s;
    } catch {
      throw new StorageError(
        "this browser keeps no saved vehicles here (its storage is turned off)",
      );
    }
  }

  list(): Vehicle[] {
    const text = this.storage().getItem(VehicleStore.key);
    if (text === null) return [];
    try {
      return readVehicleFile(text, this.choices).vehicles;
    } catch {
      throw new StorageError("the saved vehicles could not be read; they are left as they are");
    }
  }

  save(vehicles: Vehicle[]): void {
    const text = vehicleFileText(vehicles, this.choices);
    try {
      this.storage().setItem(VehicleStore.key, text);
    } catch (e) {
      if (e instanceof StorageError) throw e;
      throw new StorageError(
        "the browser's storage is full or refused the vehicles: nothing was changed; export them to keep a copy",
      );
    }
    askToKeepStorage();
  }
}

// Asks the browser, once a page, to keep this site's storage when space runs
// short rather than clear it with other sites' data. Whatever it answers, or
// where it cannot be asked, the vehicles are saved as before.
let askedToKeep = false;
function askToKeepStorage(): void {
  if (askedToKeep) return;
  askedToKeep = true;
  navigator.storage?.persist?.().catch(() => {});
}
