// What a panel says about the saved library (its message and buttons, a
// Talk), and an edit of the library by the core's editor that is said and
// can be undone once, while the stored text is still what that edit wrote.
import { type Action, Talk } from "../shared/talk";
import type { LibraryEditAnswer } from "../shared/messages";
import { type Edited, type LibraryEdit, StorageError, type VehicleStore } from "./vehicles";

export type { Action };

// A sentence's start from the core's words, which begin in lower case.
export const capitalised = (text: string) => `${text.charAt(0).toUpperCase()}${text.slice(1)}`;

// The core's refusal as a sentence: "The name … is empty; nothing was saved."
export const refusalSentence = (refusal: string, nothing: string) =>
  `${capitalised(refusal)}; ${nothing}.`;

export class StorageMessages extends Talk {
  // Asks first: the answers' buttons, the first of them focused.
  ask(question: string, actions: Action[]): void {
    this.say(question, false, actions);
    (this.actions.firstElementChild as HTMLElement | null)?.focus();
  }

  // Has the core's editor make an edit and says `done(answer)` with an
  // undo; a refusal is said in the core's words, ending "; `nothing`",
  // unless `refused` takes it (and says what it asks instead).
  async edit(
    store: VehicleStore,
    edit: LibraryEdit,
    done: (answer: LibraryEditAnswer) => string,
    nothing = "nothing was changed",
    refused: (answer: LibraryEditAnswer) => boolean = () => false,
  ): Promise<void> {
    await this.said(store, store.edit(edit), done, nothing, refused);
  }

  // Says what a change of the library did, with an undo.
  async said(
    store: VehicleStore,
    change: Promise<Edited>,
    done: (answer: LibraryEditAnswer) => string,
    nothing = "nothing was changed",
    refused: (answer: LibraryEditAnswer) => boolean = () => false,
  ): Promise<void> {
    let edited: Edited;
    try {
      edited = await change;
    } catch (e) {
      if (!(e instanceof StorageError)) throw e;
      return this.say(e.message, true);
    }
    const { answer, before, after } = edited;
    if (answer.refusal !== null) {
      if (refused(answer)) return;
      // A stored text that is no library at all: how to save again.
      const whole = store.unreadable();
      if (answer.why === "unreadable" && whole !== null)
        return this.say(
          `${whole} Nothing was changed: export the stored text to keep it, then clear it to save again.`,
          true,
        );
      return this.say(refusalSentence(answer.refusal, nothing), true);
    }
    const text = done(answer);
    this.say(text, false, [["Undo", () => void this.undo(store, before, after, text)]]);
  }

  private async undo(
    store: VehicleStore,
    before: string | null,
    after: string | null,
    what: string,
  ): Promise<void> {
    let undone: boolean;
    try {
      undone = await store.restore(before, after);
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
