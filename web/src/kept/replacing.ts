// Putting other inputs in place of what the player typed (a saved vehicle
// picked or loaded, a code restored, a link opened, "Start values"): each is
// a step of the browser's history, the address of the step before holding
// the inputs that were there, so that Back returns to them; and its message
// offers to undo it once. A restore that Back or Forward makes is the page
// following its address (SharePanel), which pushes no step.
import type { Action } from "../shared/talk";
import { encodeShareCode, type Inputs } from "../share/share";

export type Say = (text: string, bad?: boolean, actions?: Action[]) => void;

// Puts `next` in place of the inputs and says `text` with its undo; inputs
// equal to those there replace nothing and offer no undo. Inputs without a
// volley leave the volley as it stands.
export type Replace = (next: Inputs, text: string, say: Say) => void;

const codeOf = (t: Inputs) => encodeShareCode(t);

function address(t: Inputs, push: boolean): void {
  try {
    if (push) history.pushState(null, "", "#" + codeOf(t));
    else history.replaceState(null, "", "#" + codeOf(t));
  } catch {
    // A browser that refuses to change a file's address: no step, and the
    // undo still works.
  }
}

// `read` gives the inputs as they stand and `write` shows others.
export function replacer(read: () => Inputs, write: (t: Inputs) => void): Replace {
  return (asked, text, say) => {
    const before = read();
    const next = { ...before, ...asked };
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
