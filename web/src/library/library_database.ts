// Where the saved library is kept: one record in the browser's IndexedDB,
// the library's text with the digest of the old storage's text last taken
// in. Every change is one readwrite transaction over the freshest record,
// across every tab of the browser; a read is a transaction of its own.

export const kDatabase = "armorchance";
export const kObjectStore = "library";
export const kRecordKey = "library";
// Where the page kept the library before, in localStorage; an older copy of
// the page still writes there.
export const kLegacyKey = "armorchance.vehicles";
// The channel a tab tells the others on that it changed the library.
export const kChannel = "armorchance.library";

export interface LibraryRecord {
  text: string | null; // null: no library made yet
  legacy: string | null; // the digest of the old storage's text last taken in
}

const kEmpty: LibraryRecord = { text: null, legacy: null };

export class StorageError extends Error {}

const kNoStorage = "This browser keeps no saved vehicles here (its storage is turned off).";

// The database, made at its first opening.
export function openLibraryDatabase(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    let request: IDBOpenDBRequest;
    try {
      request = indexedDB.open(kDatabase, 1);
    } catch {
      return reject(new StorageError(kNoStorage));
    }
    request.onupgradeneeded = () => request.result.createObjectStore(kObjectStore);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(new StorageError(kNoStorage));
    request.onblocked = () => reject(new StorageError(kNoStorage));
  });
}

function recordOf(value: unknown): LibraryRecord {
  if (typeof value !== "object" || value === null) return kEmpty;
  const r = value as Partial<LibraryRecord>;
  return {
    text: typeof r.text === "string" ? r.text : null,
    legacy: typeof r.legacy === "string" ? r.legacy : null,
  };
}

// The record as stored now, read in a transaction of its own.
export function readLibraryRecord(db: IDBDatabase): Promise<LibraryRecord> {
  return new Promise((resolve, reject) => {
    try {
      const get = db
        .transaction(kObjectStore, "readonly")
        .objectStore(kObjectStore)
        .get(kRecordKey);
      get.onsuccess = () => resolve(recordOf(get.result));
      get.onerror = () => reject(new StorageError(kNoStorage));
    } catch {
      reject(new StorageError(kNoStorage));
    }
  });
}

// What one step of a change does with the record it read: the record to
// write (none: nothing) and what the change gives.
export interface Step<T> {
  write?: LibraryRecord;
  result: T;
}

// Runs `step` on the freshest record inside one readwrite transaction and
// writes what it gives; `step` runs synchronously, so that nothing else is
// awaited while the transaction is open. Gives the step's result and the
// record written, once the transaction is committed.
export function changeLibraryRecord<T>(
  db: IDBDatabase,
  step: (stored: LibraryRecord) => Step<T>,
): Promise<{ result: T; written: LibraryRecord | null }> {
  return new Promise((resolve, reject) => {
    const refused = () =>
      reject(
        new StorageError(
          "The browser's storage is full or refused the vehicles: nothing was changed; export them to keep a copy.",
        ),
      );
    let tx: IDBTransaction;
    try {
      tx = db.transaction(kObjectStore, "readwrite");
    } catch {
      return refused();
    }
    const store = tx.objectStore(kObjectStore);
    let done: { result: T; written: LibraryRecord | null } | null = null;
    const get = store.get(kRecordKey);
    get.onsuccess = () => {
      const out = step(recordOf(get.result));
      if (out.write !== undefined) store.put(out.write, kRecordKey);
      done = { result: out.result, written: out.write ?? null };
    };
    tx.oncomplete = () => (done === null ? refused() : resolve(done));
    tx.onabort = refused;
  });
}

// A short digest of a text (FNV-1a over its UTF-16 units, with its length),
// by which a text taken in once is known again.
export function digestOf(text: string): string {
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    h ^= text.charCodeAt(i);
    h = Math.imul(h, 16777619) >>> 0;
  }
  return `${text.length}:${h.toString(16)}`;
}
