// Vehicles: a name with the nine rows' armor texts and kinds, kept in the
// browser and written to files in the command line's target format. The
// core reads and writes every such file (its one reader of vehicle files
// and libraries), so the page and the command line take the same files.
import { type Choices, type Core, Writer } from "./core";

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

export function sameName(a: string, b: string): boolean {
  return a.toLowerCase() === b.toLowerCase();
}

// The vehicles as a library's text, written by the core.
export function vehicleFileText(core: Core, vehicles: Vehicle[], choices: Choices): string {
  const w = new Writer();
  w.int(vehicles.length);
  for (const v of vehicles) {
    w.text(v.name);
    w.target({ ...choices.start, armorText: v.armorText, kindIndex: v.kindIndex });
  }
  return core.exchange("_ac_write_vehicles", w.data()).text();
}

// Reads a file's bytes as they are; throws VehicleFileError with a message
// for a person.
export function readVehicleFile(core: Core, bytes: Uint8Array): ImportResult {
  const r = core.exchange("_ac_read_vehicles", bytes);
  if (!r.flag()) {
    const line = r.int();
    const column = r.int();
    throw new VehicleFileError(`line ${line}, column ${column}: ${r.text()}`);
  }
  r.flag(); // a library or one vehicle: the page keeps both alike
  const leftAside = new Set<string>();
  const vehicles: Vehicle[] = [];
  let unnamed = false;
  for (let n = r.int(); n > 0; n--) {
    const named = r.flag();
    const name = r.text();
    const { armorText, kindIndex } = r.inputs();
    for (const key of r.names()) if (!kKept.includes(key)) leftAside.add(key);
    unnamed ||= !named || name.trim() === "";
    vehicles.push({ name, armorText, kindIndex });
  }
  if (unnamed) throw new VehicleFileError('the vehicle has no "name" to be saved under');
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
  }
}
