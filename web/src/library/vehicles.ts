// Vehicles: a name with the nine rows' armor texts and kinds, kept in the
// browser and written to files in the command line's target format. The
// core reads and writes every such file (its one reader of vehicle files
// and libraries), so the page and the command line take the same files.
import type { Choices, Core, LoadoutShell } from "../shared/core";
import type { LibraryReader } from "./library_worker";
import {
  callLoadoutText,
  callNameRules,
  callReadStored,
  callReadVehicles,
  callVehicleText,
  callWriteStored,
  callWriteVehicles,
  type StoredLibrary,
} from "../shared/messages";

export interface Vehicle {
  name: string;
  armorText: string[]; // nine, as the calculation's inputs
  kindIndex: number[];
}

export interface ImportResult {
  vehicles: Vehicle[];
  loadouts: Loadout[]; // a library's
  leftAside: string[]; // keys of the file that a saved vehicle does not keep
}

// What a saved vehicle keeps of a file's keys.
const kKept = ["name", "armor", "kind"];

export class VehicleFileError extends Error {}

// The vehicles and loadouts as a library's text, written by the core.
export function vehicleFileText(
  core: Core,
  vehicles: readonly Vehicle[],
  choices: Choices,
  loadouts: readonly Loadout[] = [],
): string {
  return callWriteVehicles(core, {
    vehicles: vehicles.map((v) => ({
      name: v.name,
      target: { ...choices.start, armorText: v.armorText, kindIndex: v.kindIndex },
    })),
    loadouts: loadouts.map((l) => ({ name: l.name, shells: l.shells })),
  }).text;
}

// Reads a file's bytes as they are; throws VehicleFileError with a message
// for a person.
export function readVehicleFile(core: Core, bytes: Uint8Array): ImportResult {
  const read = callReadVehicles(core, { bytes });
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
  const loadouts = read.loadouts.map((l) => ({ name: l.name, shells: l.shells }));
  return { vehicles, loadouts, leftAside: [...leftAside] };
}

export class StorageError extends Error {}

// The most names a list of saved vehicles draws at once, so that a large
// library draws as fast as a small one; the others are found by name.
export const kListed = 200;

// The length of stored text from which a page's first read of it is made off
// the main thread, where a worker can (about 1,000 vehicles): a page with a
// few saved vehicles starts no second core.
const kReadFirstOffThread = 256 * 1024;

// A saved loadout: a name and its shells, each shell type at most once.
export interface Loadout {
  name: string;
  shells: LoadoutShell[];
}

// A library's two lists, each of its own names.
export type Shelf = "vehicles" | "loadouts";
export type Shelves = Record<Shelf, Entry[]>;

// A change of one shelf as a change of the library.
export function onShelf(
  shelf: Shelf,
  edit: (entries: Entry[]) => Entry[] | null,
): (shelves: Shelves) => Shelves | null {
  return (shelves) => {
    const next = edit(shelves[shelf]);
    return next === null ? null : { ...shelves, [shelf]: next };
  };
}

// Whether an entry is read, not set aside.
export const isRead = (e: Entry) => e.vehicle !== null || e.loadout !== null;

// One entry of the stored library: a vehicle, a loadout, or text set aside
// because it cannot be read, kept as it was stored.
export interface Entry {
  shelf: Shelf;
  text: string; // as stored
  key: string; // the name's key; "" for an entry without a name
  name: string | null;
  vehicle: Vehicle | null;
  loadout: Loadout | null; // neither: set aside
  fault: string | null; // why it is set aside
}

// What a shelf holds, found by name with a hash each, never name against name.
class ShelfIndex {
  readonly byKey = new Map<string, number>();
  readonly byName = new Map<string, number>();
  constructor(entries: Entry[]) {
    entries.forEach((e, i) => {
      if (e.name === null || !isRead(e)) return;
      if (!this.byKey.has(e.key)) this.byKey.set(e.key, i);
      if (!this.byName.has(e.name)) this.byName.set(e.name, i);
    });
  }
}

// The saved vehicles and loadouts in localStorage, as one library in the
// file format, held in memory as last read. Every change reads the stored
// text afresh, changes it and writes it in one step, so a change made in
// another tab is never written over; the storage event of another tab's
// change reads it.
export class VehicleStore {
  static readonly key = "armorchance.vehicles";

  // The stored text as last read (null: none stored), and what it holds.
  private text: string | null = null;
  private read = false;
  private shelves: Shelves = { vehicles: [], loadouts: [] };
  private index: Record<Shelf, ShelfIndex> = {
    vehicles: new ShelfIndex([]),
    loadouts: new ShelfIndex([]),
  };
  private good: Vehicle[] = [];
  private goodLoadouts: Loadout[] = [];
  // Why the stored text as a whole cannot be read, or why there is no storage.
  private fault: string | null = null;
  private readonly listeners: (() => void)[] = [];
  // Whether this page asked the browser to keep the site's storage.
  private askedToKeep = false;
  // The text posted to be read off the main thread, until its answer.
  private posted: string | null = null;

  // `offThread`: the worker that reads another tab's change, where one starts.
  constructor(
    private readonly core: Core,
    private readonly choices: Choices,
    private readonly offThread: () => LibraryReader | null = () => null,
  ) {
    window.addEventListener("storage", (e) => {
      if (e.key === VehicleStore.key || e.key === null) this.reloadOffThread();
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

  // Reads the stored text again off the main thread where a worker can,
  // holding what it held until the answer; every change made meanwhile reads
  // the stored text on the main thread, as ever.
  private reloadOffThread(): void {
    let text: string | null;
    try {
      text = this.storage().getItem(VehicleStore.key);
    } catch {
      return this.reload();
    }
    if (text === null || (this.read && text === this.text)) return this.reload();
    const reader = this.offThread();
    if (reader === null) return this.reload();
    this.posted = text;
    const posted = text;
    reader.read(
      posted,
      (read) => this.answered(posted, read),
      () => {
        if (this.posted !== posted) return;
        this.posted = null;
        this.reload();
      },
    );
  }

  // Holds the worker's read of `posted` where it is still the stored text.
  private answered(posted: string, read: StoredLibrary): void {
    // A later text is on its way.
    if (this.posted !== posted) return;
    this.posted = null;
    let text: string | null;
    try {
      text = this.storage().getItem(VehicleStore.key);
    } catch {
      return this.reload();
    }
    // The storage changed while the worker read: read it again.
    if (text !== posted) return this.reloadOffThread();
    // A change made here meanwhile has read it already.
    if (this.read && text === this.text) return;
    const before = this.text;
    const hadFault = this.fault;
    this.holdRead(text, read);
    if (before !== this.text || hadFault !== this.fault) this.notify();
  }

  // The first read of a large stored text, off the main thread where a
  // worker can; done once its answer is held, or once it cannot be (the
  // stored text is then read on the main thread when first asked for).
  readFirst(): Promise<void> {
    let text: string | null;
    try {
      text = this.storage().getItem(VehicleStore.key);
    } catch {
      return Promise.resolve();
    }
    if (this.read || text === null || text.length < kReadFirstOffThread) return Promise.resolve();
    const reader = this.offThread();
    if (reader === null) return Promise.resolve();
    const posted = text;
    this.posted = posted;
    return new Promise((done) =>
      reader.read(
        posted,
        (read) => {
          this.answered(posted, read);
          done();
        },
        () => {
          if (this.posted === posted) this.posted = null;
          done();
        },
      ),
    );
  }

  // The vehicles, in the library's order.
  vehicles(): readonly Vehicle[] {
    this.ensureRead();
    return this.good;
  }

  // The loadouts, in the library's order.
  loadouts(): readonly Loadout[] {
    this.ensureRead();
    return this.goodLoadouts;
  }

  // The entries that cannot be read, kept as stored: vehicles, then loadouts.
  setAside(): Entry[] {
    this.ensureRead();
    return [...this.shelves.vehicles, ...this.shelves.loadouts].filter((e) => !isRead(e));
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

  // The entry a name finds on a shelf: by its exact name, else by its key.
  find(name: string, shelf: Shelf = "vehicles"): Entry | undefined {
    this.ensureRead();
    const { byName, byKey } = this.index[shelf];
    const at = byName.get(name) ?? byKey.get(this.keyOf(name));
    return at === undefined ? undefined : this.shelves[shelf][at];
  }

  // A name like `name` that nothing on the shelf has, nor any key of `taken`
  // (which takes it): "Tiger (2)", "Tiger (3)".
  freeName(name: string, shelf: Shelf = "vehicles", taken = new Set<string>()): string | null {
    for (let n = 2; n < 1000; n++) {
      const candidate = `${name} (${n})`;
      const key = this.keyOf(candidate);
      if (
        !taken.has(key) &&
        this.find(candidate, shelf) === undefined &&
        callNameRules(this.core, { name: candidate }).fault === null
      ) {
        taken.add(key);
        return candidate;
      }
    }
    return null;
  }

  keyOf(name: string): string {
    return callNameRules(this.core, { name }).key;
  }

  // An entry for a vehicle, written as the command line writes one.
  entryOf(v: Vehicle): Entry {
    const target = { ...this.choices.start, armorText: v.armorText, kindIndex: v.kindIndex };
    return {
      shelf: "vehicles",
      text: callVehicleText(this.core, { name: v.name, target }).text,
      key: this.keyOf(v.name),
      name: v.name,
      vehicle: v,
      loadout: null,
      fault: null,
    };
  }

  // An entry for a loadout, written as the command line writes one.
  entryOfLoadout(l: Loadout): Entry {
    return {
      shelf: "loadouts",
      text: callLoadoutText(this.core, { name: l.name, shells: l.shells }).text,
      key: this.keyOf(l.name),
      name: l.name,
      vehicle: null,
      loadout: l,
      fault: null,
    };
  }

  // Reads the stored library afresh, lets `change` make its new shelves from
  // it (null: nothing to write) and writes them, in one step. Throws
  // StorageError, having changed nothing, where the storage cannot be read
  // or written.
  change(change: (shelves: Shelves) => Shelves | null): void {
    const storage = this.storage();
    this.refresh();
    if (this.fault !== null)
      throw new StorageError(
        `${this.fault} Nothing was changed: export the stored text to keep it, then clear it to save again.`,
      );
    const next = change({
      vehicles: [...this.shelves.vehicles],
      loadouts: [...this.shelves.loadouts],
    });
    if (next !== null) this.write(storage, next);
  }

  // Every entry of every shelf, as the library holds them now.
  snapshot(): Shelves {
    this.ensureRead();
    return { ...this.shelves };
  }

  // Puts back a snapshot, in one step, where the stored text is still
  // `after`; whether it did.
  restore(snapshot: Shelves, after: string | null): boolean {
    const storage = this.storage();
    this.refresh();
    if (this.text !== after) return false;
    this.write(storage, snapshot);
    return true;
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
    if (this.text !== null && this.shelves.vehicles.length + this.shelves.loadouts.length > 0)
      return false;
    this.writeText(storage, text);
    return true;
  }

  private write(storage: Storage, shelves: Shelves): void {
    // An empty library is a library.
    const text = callWriteStored(this.core, {
      entries: shelves.vehicles.map((e) => e.text),
      loadouts: shelves.loadouts.map((e) => e.text),
    }).text;
    this.writeText(storage, text, shelves);
  }

  // Writes the text of `shelves` (null: the text to be read) and holds it.
  private writeText(storage: Storage, text: string | null, shelves: Shelves | null = null): void {
    try {
      if (text === null) storage.removeItem(VehicleStore.key);
      else storage.setItem(VehicleStore.key, text);
    } catch {
      throw new StorageError(
        "The browser's storage is full or refused the vehicles: nothing was changed; export them to keep a copy.",
      );
    }
    if (shelves === null) this.parse(text);
    else this.hold(text, shelves);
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
    this.hold(text, { vehicles: [], loadouts: [] });
    if (text === null) return;
    this.holdRead(text, callReadStored(this.core, { bytes: new TextEncoder().encode(text) }));
  }

  // Holds the entries of `text` as the core's readStored call read them.
  private holdRead(text: string, read: StoredLibrary): void {
    if (read.fault) {
      this.hold(text, { vehicles: [], loadouts: [] });
      const { line, column, message } = read.fault;
      this.fault = `The saved library could not be read (line ${line}, column ${column}: ${message}); it is kept as it is.`;
      return;
    }
    const shelves: Shelves = { vehicles: [], loadouts: [] };
    for (const e of read.entries) {
      const good = e.fault === null && e.name !== null;
      const shelf: Shelf = e.loadout ? "loadouts" : "vehicles";
      shelves[shelf].push({
        shelf,
        // A slice of the stored string, which the entry's text is.
        text: text.slice(e.begin, e.end),
        key: e.key,
        name: e.name,
        fault: e.fault,
        vehicle:
          good && !e.loadout
            ? { name: e.name!, armorText: e.target.armorText, kindIndex: e.target.kindIndex }
            : null,
        loadout: good && e.loadout ? { name: e.name!, shells: e.shells } : null,
      });
    }
    this.hold(text, shelves);
  }

  // Holds the entries of a stored text, with their names' hashes.
  private hold(text: string | null, shelves: Shelves): void {
    this.read = true;
    this.text = text;
    this.fault = null;
    this.shelves = shelves;
    this.index = {
      vehicles: new ShelfIndex(shelves.vehicles),
      loadouts: new ShelfIndex(shelves.loadouts),
    };
    this.good = shelves.vehicles.flatMap((e) => (e.vehicle ? [e.vehicle] : []));
    this.goodLoadouts = shelves.loadouts.flatMap((e) => (e.loadout ? [e.loadout] : []));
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
