// What a panel says about the saved library (its message and buttons, a
// Talk), and a change to the library that is said and can be undone once,
// while the stored text is still what that change wrote.
import { type Action, Talk } from "../shared/talk";
import { type Shelves, StorageError, type VehicleStore } from "./vehicles";

export type { Action };

export class StorageMessages extends Talk {
  // Asks first: the answers' buttons, the first of them focused.
  ask(question: string, actions: Action[]): void {
    this.say(question, false, actions);
    (this.actions.firstElementChild as HTMLElement | null)?.focus();
  }

  // Makes a change to the library (null from `edit`: none, and it said why)
  // and says `done()` with an undo.
  change(
    store: VehicleStore,
    edit: (shelves: Shelves) => Shelves | null,
    done: () => string,
  ): void {
    const before = store.snapshot();
    let wrote = false;
    try {
      store.change((shelves) => {
        const next = edit(shelves);
        wrote = next !== null;
        return next;
      });
    } catch (e) {
      if (!(e instanceof StorageError)) throw e;
      return this.say(e.message, true);
    }
    if (!wrote) return;
    const after = store.storedText();
    const text = done();
    this.say(text, false, [["Undo", () => this.undo(store, before, after, text)]]);
  }

  private undo(store: VehicleStore, before: Shelves, after: string | null, what: string): void {
    let undone: boolean;
    try {
      undone = store.restore(before, after);
    } catch (e) {
      if (!(e instanceof StorageError)) throw e;
      return this.say(e.message, true);
    }
    if (undone) this.say(`Undone: ${what}`);
    else
      this.say(
        "The saved library has changed since, in this tab or another; nothing was undone.",
        true,
      );
  }
}
