// Vehicles: a name with the nine rows' armor texts and kinds, kept in the
// browser and written to files in the command line's target format. The
// core reads and writes every such file (its one reader of vehicle files
// and libraries), so the page and the command line take the same files.
import type { Choices, Core, LoadoutShell } from "../shared/core";
import type { LibraryReader } from "./library_worker";
import {
  callEditLibrary,
  callNameRules,
  callReadStored,
  callReadVehicles,
  callWriteStored,
  callWriteVehicles,
  type LibraryEditAnswer,
  type LibraryEditRequest,
  type StoredLibrary,
} from "../shared/messages";
import { takeInLegacyLibrary } from "./legacy_library";
import {
  changeLibraryRecord,
  kChannel,
  kLegacyKey,
  type LibraryRecord,
  openLibraryDatabase,
  readLibraryRecord,
  StorageError,
} from "./library_database";

export { StorageError };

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
    if (v.name === null) throw new VehicleFileError('the vehicle has no "name" to be saved under');
    vehicles.push({ name: v.name, armorText: v.target.armorText, kindIndex: v.target.kindIndex });
  }
  const loadouts = read.loadouts.map((l) => ({ name: l.name, shells: l.shells }));
  return { vehicles, loadouts, leftAside: [...leftAside] };
}

// The most names a list of saved vehicles draws at once, so that a large
// library draws as fast as a small one; the others are found by name.
export const kListed = 200;

// The length of stored text from which a read of it is made off the main
// thread, where a worker can (about 1,000 vehicles): a page with a few saved
// vehicles starts no second core.
const kReadFirstOffThread = 256 * 1024;

// A saved loadout: a name and its shells, each shell type at most once.
export interface Loadout {
  name: string;
  shells: LoadoutShell[];
}

// A library's two lists, each of its own names.
export type Shelf = "vehicles" | "loadouts";
export type Shelves = Record<Shelf, Entry[]>;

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

// An edit of the library as the core's editor takes it, without the stored
// text, which the store reads afresh.
export type LibraryEdit = Omit<LibraryEditRequest, "stored">;

// What an edit did: the core's answer, and the stored text before and after
// (the same where the editor refused).
export interface Edited {
  answer: LibraryEditAnswer;
  before: string | null;
  after: string | null;
}

// A request with none of the edits given, to be given one.
const kNoEdit: LibraryEdit = {
  saveVehicle: null,
  saveLoadout: null,
  replace: false,
  rename: null,
  remove: null,
  import: null,
};

export const editOf = (edit: Partial<LibraryEdit>): LibraryEdit => ({ ...kNoEdit, ...edit });

// The saved vehicles and loadouts in the browser's IndexedDB, as one
// library in the file format, held in memory as last read. Every change is
// one transaction that reads the stored text afresh and has the core's
// editor change it, so a change made in another tab is never written over;
// the other tabs are told on a BroadcastChannel and read it again.
export class VehicleStore {
  // Where an older copy of the page keeps the library.
  static readonly key = kLegacyKey;

  private db: IDBDatabase | null = null;
  private channel: BroadcastChannel | null = null;
  // The stored text as last read (null: none stored), and what it holds.
  private text: string | null = null;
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
  // Reads asked for since the last one began: each starts once the one
  // before it ends.
  private reading: Promise<void> = Promise.resolve();
  private readAgain = false;
  // Edits whose transactions are open.
  private busy = 0;

  // `offThread`: the worker that reads a large library, where one starts.
  constructor(
    private readonly core: Core,
    private readonly choices: Choices,
    private readonly offThread: () => LibraryReader | null = () => null,
  ) {}

  // Runs after every change, made here or in another tab.
  onChange(listener: () => void): void {
    this.listeners.push(listener);
  }

  // Opens the database, takes in what the old storage holds, and reads the
  // library, off the main thread where it is large and a worker can; done
  // once it is held, or once it cannot be (unreadable() says why).
  async readFirst(): Promise<void> {
    this.mark();
    try {
      this.db = await openLibraryDatabase();
    } catch (e) {
      this.fault = (e as Error).message;
      return this.ready();
    }
    try {
      this.channel = new BroadcastChannel(kChannel);
      this.channel.onmessage = () => void this.readNow(true);
    } catch {
      this.channel = null;
    }
    window.addEventListener("storage", (e) => {
      if ((e.key === kLegacyKey && e.newValue !== null) || e.key === null)
        void this.takeInLegacy().then(() => this.reload());
    });
    await this.takeInLegacy();
    await this.readNow(false);
    this.ready();
  }

  private ready(): void {
    document.documentElement.setAttribute("data-library-ready", "");
  }

  // Marks the page while an edit's transaction is open, for whoever waits on it.
  private mark(): void {
    if (this.busy > 0) document.documentElement.setAttribute("data-library-busy", "");
    else document.documentElement.removeAttribute("data-library-busy");
  }

  // Takes in what an older copy of the page keeps in localStorage
  // (legacy_library.ts); where it cannot, says so, and it is tried again at
  // the next start.
  private async takeInLegacy(): Promise<void> {
    if (this.db === null) return;
    const taken = await takeInLegacyLibrary(this.db, this.core);
    if (taken === "kept")
      this.fault =
        "The saved vehicles could not be moved into this browser's database; they are kept where they were, and moved when the page next starts.";
    if (taken === "taken") this.tell();
  }

  // Reads the stored library again and tells the listeners when it changed.
  reload(): void {
    void this.readNow(false);
  }

  // Reads the record in a transaction of its own. Another tab's change is
  // read by the worker where one starts, as is a large library at the first
  // read, in a transaction of the worker's own; its answer is held where the
  // record is still what it read. Reads asked for meanwhile make one more
  // read after this one.
  private readNow(told: boolean): Promise<void> {
    if (this.readAgain) return this.reading;
    this.readAgain = true;
    this.reading = this.reading.then(() => this.readOnce(told));
    return this.reading;
  }

  private async readOnce(told: boolean): Promise<void> {
    this.readAgain = false;
    if (this.db === null) return;
    let record: LibraryRecord | null = null;
    try {
      if (!told) record = await readLibraryRecord(this.db);
      if (record !== null && record.text === this.text && this.fault === null) return;
      const large = record?.text != null && record.text.length >= kReadFirstOffThread;
      const reader = told || large ? this.offThread() : null;
      if (reader !== null) {
        const read = await new Promise<{ text: string | null; read: StoredLibrary } | null>(
          (done) =>
            reader.read(
              (text, read) => done({ text, read }),
              () => done(null),
            ),
        );
        if (read !== null) {
          record = await readLibraryRecord(this.db);
          if (record.text === read.text) return this.holdChanged(read.text, read.read);
          // A change of this tab's, held already; else one made while the
          // worker read, read again.
          if (record.text === this.text) return;
          return this.readOnce(told);
        }
      }
      record ??= await readLibraryRecord(this.db);
    } catch (e) {
      this.fault = (e as Error).message;
      return this.notify();
    }
    this.holdChanged(record.text, null);
  }

  private holdChanged(text: string | null, read: StoredLibrary | null): void {
    const before = this.text;
    const hadFault = this.fault;
    if (text !== before || read !== null) {
      if (text !== null && read !== null) this.holdRead(text, read);
      else this.parse(text);
    }
    if (before !== this.text || hadFault !== this.fault) this.notify();
  }

  // The vehicles, in the library's order.
  vehicles(): readonly Vehicle[] {
    return this.good;
  }

  // The loadouts, in the library's order.
  loadouts(): readonly Loadout[] {
    return this.goodLoadouts;
  }

  // The entries that cannot be read, kept as stored: vehicles, then loadouts.
  setAside(): Entry[] {
    return [...this.shelves.vehicles, ...this.shelves.loadouts].filter((e) => !isRead(e));
  }

  // Why nothing stored can be read (the text as a whole, or the storage).
  unreadable(): string | null {
    return this.fault;
  }

  // The stored text as it is, for an export of what cannot be read.
  storedText(): string | null {
    return this.text;
  }

  // The entry a name finds on a shelf: by its exact name, else by its key.
  find(name: string, shelf: Shelf = "vehicles"): Entry | undefined {
    const { byName, byKey } = this.index[shelf];
    const at = byName.get(name) ?? byKey.get(callNameRules(this.core, { name }).key);
    return at === undefined ? undefined : this.shelves[shelf][at];
  }

  // What the core's editor would make of an edit of the library as held,
  // writing nothing: an import's taken names, before the player is asked.
  tryEdit(edit: LibraryEdit): LibraryEditAnswer {
    return callEditLibrary(this.core, { ...edit, stored: this.text });
  }

  // One edit by the core's editor, in one transaction over the freshest
  // stored text; the editor's refusal is the answer's, and writes nothing.
  // Throws StorageError, having changed nothing, where the storage cannot be
  // read or written or the stored text as a whole cannot be read.
  edit(edit: LibraryEdit): Promise<Edited> {
    return this.change((stored) => {
      const answer = callEditLibrary(this.core, { ...edit, stored });
      return { text: answer.refusal === null ? answer.text : undefined, answer };
    });
  }

  // Puts back the text before an edit, in one step, where the stored text
  // is still `after`; whether it did.
  async restore(before: string | null, after: string | null): Promise<boolean> {
    const { answer } = await this.change((stored) =>
      stored === after ? { text: before, answer: true } : { answer: false },
    );
    return answer;
  }

  // Clears the stored text after the player's word, whatever it holds; gives
  // what was stored.
  async clear(): Promise<string | null> {
    const { before } = await this.change(() => ({ text: null, answer: true }));
    return before;
  }

  // Puts back a stored text taken away by clear(), when nothing was stored since.
  async putBack(text: string): Promise<boolean> {
    const { answer } = await this.change((stored) =>
      stored === null ? { text, answer: true } : { answer: false },
    );
    return answer;
  }

  // Deletes every entry that cannot be read, keeping the others as stored.
  async deleteSetAside(): Promise<Edited> {
    return this.change((stored) => {
      if (stored === null) return { answer: kUnchanged };
      const read = callReadStored(this.core, { bytes: new TextEncoder().encode(stored) });
      if (read.fault !== null) return { answer: kUnchanged };
      const kept = (loadout: boolean) =>
        read.entries
          .filter((e) => e.loadout === loadout && e.fault === null && e.name !== null)
          .map((e) => stored.slice(e.begin, e.end));
      const text = callWriteStored(this.core, { entries: kept(false), loadouts: kept(true) }).text;
      return { text, answer: { ...kUnchanged, text } };
    });
  }

  // One change in one readwrite transaction: `step` gives the text to write
  // from the freshest stored one (undefined: nothing to write), synchronously.
  private async change<T>(
    step: (stored: string | null) => { text?: string | null; answer: T },
  ): Promise<{ answer: T; before: string | null; after: string | null }> {
    if (this.db === null) throw new StorageError(this.fault ?? "No storage.");
    this.busy++;
    this.mark();
    try {
      const { result, written } = await changeLibraryRecord(this.db, (stored) => {
        const out = step(stored.text);
        const done = { answer: out.answer, before: stored.text, after: stored.text };
        if (out.text === undefined) return { result: done };
        done.after = out.text;
        return { write: { text: out.text, legacy: stored.legacy }, result: done };
      });
      if (written !== null) {
        this.holdChanged(written.text, null);
        this.tell();
        if (written.text !== null) this.askToKeepStorage();
      } else if (result.before !== this.text) {
        this.holdChanged(result.before, null);
      }
      return result;
    } finally {
      this.busy--;
      this.mark();
    }
  }

  // Tells the other tabs that the library changed.
  private tell(): void {
    this.channel?.postMessage("changed");
  }

  private notify(): void {
    for (const l of this.listeners) l();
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

  // Asks the browser, once a page, to keep this site's storage when space
  // runs short rather than clear it with other sites' data. Whatever it
  // answers, or where it cannot be asked, the vehicles are saved as before.
  private askToKeepStorage(): void {
    if (this.askedToKeep) return;
    this.askedToKeep = true;
    navigator.storage?.persist?.().catch(() => {});
  }
}

// The answer of a change that is no edit of the core's.
const kUnchanged: LibraryEditAnswer = {
  refusal: null,
  why: "",
  takenName: "",
  text: "",
  notes: [],
  asked: [],
};
