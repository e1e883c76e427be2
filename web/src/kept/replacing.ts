// Putting other inputs in place of what the player typed (a saved vehicle
// picked or loaded, a code restored, a link opened, "Start values"): each is
// a step of the browser's history, the address of the step before holding
// the inputs that were there, so that Back returns to them; and its message
// offers to undo it once. A restore that Back or Forward makes is the page
// following its address (SharePanel), which pushes no step.
import type { Target } from "../shared/core";
import type { Action } from "../shared/talk";
import { encodeShareCode } from "../share/share";

export type Say = (text: string, bad?: boolean, actions?: Action[]) => void;

// Puts `next` in place of the inputs and says `text` with its undo; inputs
// equal to those there replace nothing and offer no undo.
export type Replace = (next: Target, text: string, say: Say) => void;

const codeOf = (t: Target) => encodeShareCode(t);

function address(t: Target, push: boolean): void {
  try {
    if (push) history.pushState(null, "", "#" + codeOf(t));
    else history.replaceState(null, "", "#" + codeOf(t));
  } catch {
    // A browser that refuses to change a file's address: no step, and the
    // undo still works.
  }
}

// `read` gives the inputs as they stand and `write` shows others.
export function replacer(read: () => Target, write: (t: Target) => void): Replace {
  return (next, text, say) => {
    const before = read();
    if (codeOf(before) === codeOf(next)) return say(text);
    address(before, false);
    write(next);
    address(next, true);
    say(text, false, [
      [
        "Undo",
        () => {
          write(before);
          address(before, false);
          say(`Undone: ${text}`);
        },
      ],
    ]);
  };
}
