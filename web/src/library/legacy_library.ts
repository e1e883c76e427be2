// The library an older copy of the page keeps in localStorage, taken into
// the database: the first time into an empty database as it is, set aside
// entries and all; later through the core's import, each taken name kept
// beside the stored one, never over it. The old copy goes once its text is
// committed here, and not before: a failure part-way leaves it for the
// next start, and a copy taken in already is known by its digest.
import type { Core } from "../shared/core";
import { callEditLibrary } from "../shared/messages";
import { changeLibraryRecord, digestOf, kLegacyKey } from "./library_database";

// "none": nothing to take in; "taken": the database changed or held it
// already; "kept": the core refused it, or the storage did.
export type TakenIn = "none" | "taken" | "kept";

export async function takeInLegacyLibrary(db: IDBDatabase, core: Core): Promise<TakenIn> {
  let legacy: string | null;
  try {
    legacy = window.localStorage.getItem(kLegacyKey);
  } catch {
    return "none";
  }
  if (legacy === null) return "none";
  const text = legacy;
  const digest = digestOf(text);
  let taken: boolean;
  try {
    ({ result: taken } = await changeLibraryRecord(db, (stored) => {
      if (stored.legacy === digest) return { result: true };
      if (stored.text === null) return { write: { text, legacy: digest }, result: true };
      const answer = callEditLibrary(core, {
        stored: stored.text,
        saveVehicle: null,
        saveLoadout: null,
        replace: false,
        rename: null,
        remove: null,
        import: { file: new TextEncoder().encode(text), answers: [], otherwise: "keepBoth" },
      });
      if (answer.refusal !== null) return { result: false };
      return { write: { text: answer.text, legacy: digest }, result: true };
    }));
  } catch {
    return "kept";
  }
  if (!taken) return "kept";
  try {
    if (window.localStorage.getItem(kLegacyKey) === text)
      window.localStorage.removeItem(kLegacyKey);
  } catch {
    // Known again by its digest at the next start.
  }
  return "taken";
}
