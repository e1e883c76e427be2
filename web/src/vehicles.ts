// Vehicles: a name with the nine rows' armor texts and kinds, kept in the
// browser and written to files in the command line's target format. The
// core reads and writes every such file (its one reader of vehicle files
// and libraries), so the page and the command line take the same files.
import type { Choices, Core } from "./core";

export interface Vehicle {
  name: string;
  armorText: string[]; // nine, as the calculation's inputs
  kindIndex: number[];
}

export interface ImportResult {
  vehicles: Vehicle[];
  leftAside: string[]; // keys of the file that a saved vehicle does not keep
}

// What a saved vehicle keeps of a file's keys.
const kKept = ["name", "armor", "kind"];

export class VehicleFileError extends Error {}

// Two names are one when they are the same in any letter case or form
// ("Ä", "ä" and "a" with a combining diaeresis), by the core's name rules,
// which the command line's library keeps too.
export function sameName(core: Core, a: string, b: string): boolean {
  return a === b || core.nameRules(a).key === core.nameRules(b).key;
}

// The vehicles as a library's text, written by the core.
export function vehicleFileText(core: Core, vehicles: Vehicle[], choices: Choices): string {
  return core.writeVehicles(
    vehicles.map((v) => ({
      name: v.name,
      target: { ...choices.start, armorText: v.armorText, kindIndex: v.kindIndex },
    })),
  );
}

// Reads a file's bytes as they are; throws VehicleFileError with a message
// for a person.
export function readVehicleFile(core: Core, bytes: Uint8Array): ImportResult {
  const read = core.readVehicles(bytes);
  if (read.fault) {
    const { line, column, message } = read.fault;
    throw new VehicleFileError(`line ${line}, column ${column}: ${message}`);
  }
  const leftAside = new Set<string>();
  const vehicles: Vehicle[] = [];
  for (const v of read.vehicles) {
    for (const key of v.keys) if (!kKept.includes(key)) leftAside.add(key);
    if (v.name === null || v.name.trim() === "")
      throw new VehicleFileError('the vehicle has no "name" to be saved under');
    vehicles.push({ name: v.name, armorText: v.target.armorText, kindIndex: v.target.kindIndex });
  }
  return { vehicles, leftAside: [...leftAside] };
}

export class StorageError extends Error {}

// The saved vehicles in localStorage, as one library in the file format.
export class VehicleStore {
  static readonly key = "armorchance.vehicles";

  constructor(
    private readonly core: Core,
    private readonly choices: Choices,
  ) {}

  // Whether this page asked the browser to keep the site's storage.
  private askedToKeep = false;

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
      return readVehicleFile(this.core, new TextEncoder().encode(text)).vehicles;
    } catch {
      throw new StorageError("the saved vehicles could not be read; they are left as they are");
    }
  }

  save(vehicles: Vehicle[]): void {
    const text = vehicleFileText(this.core, vehicles, this.choices);
    try {
      this.storage().setItem(VehicleStore.key, text);
    } catch (e) {
      if (e instanceof StorageError) throw e;
      throw new StorageError(
        "the browser's storage is full or refused the vehicles: nothing was changed; export them to keep a copy",
      );
    }
    this.askToKeepStorage();
  }

  // Asks the browser, once a page, to keep this site's storage when space
  // runs short rather than clear it with other sites' data. Whatever it
  // answers, or where it cannot be asked, the vehicles are saved as before.
  private askToKeepStorage(): void {
    if (this.askedToKeep) return;
    this.askedToKeep = true;
    navigator.storage?.persist?.().catch(() => {});
  }
}
