// A panel's message with the buttons of what can follow it (a question's
// answers, or an undo), which the next message takes away.
import { el, fill } from "./dom";

export type Action = [label: string, act: () => void];

export class Talk {
  readonly message: HTMLElement;
  readonly actions: HTMLElement;

  // `id`: the elements are `${id}-message` and `${id}-actions`.
  constructor(id: string) {
    this.message = el("p", { id: `${id}-message`, role: "status", class: "message" });
    this.actions = el("div", { id: `${id}-actions`, class: "buttons" });
  }

  say(text: string, bad = false, actions: Action[] = []): void {
    this.message.textContent = text;
    this.message.classList.toggle("bad", bad);
    fill(
      this.actions,
      ...actions.map(([label, act]) => {
        const b = el("button", { type: "button" }, label);
        b.addEventListener("click", () => {
          fill(this.actions);
          act();
        });
        return b;
      }),
    );
  }
}
