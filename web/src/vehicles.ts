// Vehicles: a name with the nine rows' armor texts and kinds, kept in the
// browser and written to files in the command line's target format. The
// core reads and writes every such file (its one reader of vehicle files
// and libraries), so the page and the command line take the same files.
import type { Choices, Core } from "./core";
import { callReadStored, callVehicleText, callWriteStored } from "./messages";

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

// The vehicles as a library's text, written by the core.
export function vehicleFileText(
  core: Core,
  vehicles: readonly Vehicle[],
  choices: Choices,
): string {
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

// The most names a list of saved vehicles draws at once, so that a large
// library draws as fast as a small one; the others are found by name.
export const kListed = 200;

// One entry of the stored library: a vehicle, or text set aside because it
// cannot be read, kept as it was stored.
export interface Entry {
  text: string; // as stored
  key: string; // the name's key; "" for an entry without a name
  name: string | null;
  vehicle: Vehicle | null; // null: set aside
  fault: string | null; // why it is set aside
}

// The saved vehicles in localStorage, as one library in the file format,
// held in memory as last read. Every change reads the stored text afresh,
// changes it and writes it in one step, so a change made in another tab is
// never written over; the storage event of another tab's change reads it.
export class VehicleStore {
  static readonly key = "armorchance.vehicles";

  // The stored text as last read (null: none stored), and what it holds.
  private text: string | null = null;
  private read = false;
  private all: Entry[] = [];
  private good: Vehicle[] = [];
  private readonly byKey = new Map<string, number>();
  private readonly byName = new Map<string, number>();
  // Why the stored text as a whole cannot be read, or why there is no storage.
  private fault: string | null = null;
  private readonly listeners: (() => void)[] = [];
  // Whether this page asked the browser to keep the site's storage.
  private askedToKeep = false;

  constructor(
    private readonly core: Core,
    private readonly choices: Choices,
  ) {
    window.addEventListener("storage", (e) => {
      if (e.key === VehicleStore.key || e.key === null) this.reload();
    });
  }

  // Runs after every change, made here or in another tab.
  onChange(listener: () => void): void {
    this.listeners.push(listener);
  }

  // Reads the stored text again and tells the listeners when it changed.
  reload(): void {
    const before = this.text;
    const hadFault = this.fault;
    this.refresh();
    if (before !== this.text || hadFault !== this.fault) this.notify();
  }

  // The vehicles, in the library's order.
  vehicles(): readonly Vehicle[] {
    this.ensureRead();
    return this.good;
  }

  // Every entry, in the library's order.
  entries(): Entry[] {
    this.ensureRead();
    return [...this.all];
  }

  // The entries that cannot be read, kept as stored.
  setAside(): Entry[] {
    this.ensureRead();
    return this.all.filter((e) => e.vehicle === null);
  }

  // Why nothing stored can be read (the text as a whole, or the storage).
  unreadable(): string | null {
    this.ensureRead();
    return this.fault;
  }

  // The stored text as it is, for an export of what cannot be read.
  storedText(): string | null {
    this.ensureRead();
    return this.text;
  }

  // The entry a name finds: by its exact name, else by its key; checked
  // with a hash each, never name against name.
  find(name: string): Entry | undefined {
    this.ensureRead();
    const at = this.byName.get(name) ?? this.byKey.get(this.keyOf(name));
    return at === undefined ? undefined : this.all[at];
  }

  keyOf(name: string): string {
    return this.core.nameRules(name).key;
  }

  // An entry for a vehicle, written as the command line writes one.
  entryOf(v: Vehicle): Entry {
    const target = { ...this.choices.start, armorText: v.armorText, kindIndex: v.kindIndex };
    return {
      text: callVehicleText(this.core, { name: v.name, target }).text,
      key: this.keyOf(v.name),
      name: v.name,
      vehicle: v,
      fault: null,
    };
  }

  // Reads the stored library afresh, lets `change` make the new entries from
  // it (null: nothing to write) and writes them, in one step. Throws
  // StorageError, having changed nothing, where the storage cannot be read
  // or written.
  change(change: (entries: Entry[]) => Entry[] | null): void {
    const storage = this.storage();
    this.refresh();
    if (this.fault !== null)
      throw new StorageError(
        `${this.fault} Nothing was changed: export the stored text to keep it, then clear it to save again.`,
      );
    const next = change([...this.all]);
    if (next === null) return;
    this.writeText(storage, this.libraryText(next), next);
  }

  // Clears the stored text after the player's word, whatever it holds; gives
  // what was stored.
  clear(): string | null {
    const storage = this.storage();
    this.refresh();
    const was = this.text;
    this.writeText(storage, null);
    return was;
  }

  // Puts back a stored text taken away by clear(), when nothing was stored since.
  putBack(text: string): boolean {
    const storage = this.storage();
    this.refresh();
    if (this.text !== null && this.all.length > 0) return false;
    this.writeText(storage, text);
    return true;
  }

  private libraryText(entries: Entry[]): string {
    // An empty library is a library.
    return callWriteStored(this.core, { entries: entries.map((e) => e.text) }).text;
  }

  // Writes the text of `entries` (null: the text to be read) and holds it.
  private writeText(storage: Storage, text: string | null, entries: Entry[] | null = null): void {
    try {
      if (text === null) storage.removeItem(VehicleStore.key);
      else storage.setItem(VehicleStore.key, text);
    } catch {
      throw new StorageError(
        "The browser's storage is full or refused the vehicles: nothing was changed; export them to keep a copy.",
      );
    }
    if (entries === null) this.parse(text);
    else this.hold(text, entries);
    this.notify();
    if (text !== null) this.askToKeepStorage();
  }

  private notify(): void {
    for (const l of this.listeners) l();
  }

  private ensureRead(): void {
    if (!this.read) this.refresh();
  }

  // Reads the stored text, and parses it only when it is not the one held.
  private refresh(): void {
    let text: string | null;
    try {
      text = this.storage().getItem(VehicleStore.key);
    } catch (e) {
      this.parse(null);
      this.read = false;
      this.fault = (e as Error).message;
      return;
    }
    if (this.read && text === this.text) return;
    this.parse(text);
  }

  private parse(text: string | null): void {
    this.hold(text, []);
    if (text === null) return;
    const read = callReadStored(this.core, { bytes: new TextEncoder().encode(text) });
    if (read.fault) {
      const { line, column, message } = read.fault;
      this.fault = `The saved vehicles could not be read (line ${line}, column ${column}: ${message}); they are kept as they are.`;
      return;
    }
    this.hold(
      text,
      read.entries.map((e) => ({
        text: e.text,
        key: e.key,
        name: e.name,
        fault: e.fault,
        vehicle:
          e.fault === null && e.name !== null
            ? { name: e.name, armorText: e.target.armorText, kindIndex: e.target.kindIndex }
            : null,
      })),
    );
  }

  // Holds the entries of a stored text, with their names' hashes.
  private hold(text: string | null, entries: Entry[]): void {
    this.read = true;
    this.text = text;
    this.fault = null;
    this.all = entries;
    this.good = entries.flatMap((e) => (e.vehicle ? [e.vehicle] : []));
    this.byKey.clear();
    this.byName.clear();
    entries.forEach((e, i) => {
      if (e.vehicle === null) return;
      if (!this.byKey.has(e.key)) this.byKey.set(e.key, i);
      if (!this.byName.has(e.vehicle.name)) this.byName.set(e.vehicle.name, i);
    });
  }

  private storage(): Storage {
    try {
      const s = window.localStorage;
      if (!s) throw new Error();
      return s;
    } catch {
      throw new StorageError(
        "This browser keeps no saved vehicles here (its storage is turned off).",
      );
    }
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
