// Saved loadouts, kept in the library beside the vehicles: the loadout being
// edited saved under a name, a saved one picked into the boxes, one deleted.
// A save over a saved name asks first, and a save or a delete can be undone
// once from its message, as for vehicles.
import type { Core, LoadoutShell } from "../shared/core";
import { el, fill } from "../shared/dom";
import { callNameRules } from "../shared/messages";
import { quoted, shownName } from "../shared/names";
import { type Action, StorageMessages } from "./storage_messages";
import { kListed, type Loadout, onShelf, type VehicleStore } from "./vehicles";

export class SavedLoadouts {
  readonly element: HTMLElement;
  private readonly name: HTMLInputElement;
  private readonly list: HTMLSelectElement;
  private readonly talk = new StorageMessages("loadout");

  constructor(
    private readonly core: Core,
    private readonly store: VehicleStore,
    // The loadout as the boxes hold it, and a saved one put into them.
    private readonly shells: () => LoadoutShell[],
    private readonly put: (shells: LoadoutShell[]) => void,
  ) {
    this.name = el("input", { id: "loadout-name", type: "text", autocomplete: "off" });
    this.list = el("select", { id: "loadout-pick" });
    const button = (id: string, text: string, act: () => void) => {
      const b = el("button", { type: "button", id }, text);
      b.addEventListener("click", act);
      return b;
    };
    this.element = el(
      "div",
      { class: "saved-loadouts" },
      el(
        "div",
        { class: "field" },
        el("label", { for: "loadout-name" }, "Loadout name"),
        this.name,
        button("loadout-save", "Save loadout", () => this.save()),
      ),
      el(
        "div",
        { class: "field" },
        el("label", { for: "loadout-pick" }, "Saved loadout"),
        this.list,
        button("loadout-delete", "Delete loadout", () => this.remove()),
      ),
      this.talk.message,
      this.talk.actions,
    );
    this.name.addEventListener("keydown", (e) => {
      if (e.key === "Enter") {
        e.preventDefault();
        this.save();
      }
    });
    this.list.addEventListener("change", () => {
      const l = this.picked();
      if (!l) return;
      this.name.value = l.name;
      this.put(l.shells);
      this.talk.say(`Picked ${quoted(l.name)}.`);
    });
    store.onChange(() => this.refresh());
    this.refresh();
  }

  // Draws the saved loadouts as the store holds them, keeping the one picked.
  private refresh(): void {
    const all = this.store.loadouts();
    const chosen = this.list.value;
    fill(
      this.list,
      el("option", { value: "" }, all.length > 0 ? "Pick one" : "None saved yet"),
      ...all
        .slice(0, kListed)
        .map((l) =>
          el(
            "option",
            { value: l.name, dir: "auto", selected: l.name === chosen },
            shownName(l.name),
          ),
        ),
    );
    this.list.disabled = all.length === 0;
  }

  private picked(): Loadout | undefined {
    return this.store.find(this.list.value, "loadouts")?.loadout ?? undefined;
  }

  private change(edit: Parameters<typeof onShelf>[1], done: () => string): void {
    this.talk.change(this.store, onShelf("loadouts", edit), done);
  }

  private save(): void {
    const name = this.name.value.trim();
    const fault = name === "" ? "is empty" : callNameRules(this.core, { name }).fault;
    if (fault !== null) {
      this.name.focus();
      return this.talk.say(
        name === "" ? "Give the loadout a name first." : `The name ${fault}; nothing was saved.`,
        true,
      );
    }
    const shells = this.shells();
    if (shells.length === 0)
      return this.talk.say("Enter a penetration for a shell type first; nothing was saved.", true);
    const why = this.store.unreadable();
    if (why !== null) return this.talk.say(why, true);
    this.store.reload();
    const write = (l: Loadout, over: boolean) =>
      this.change(
        (entries) => {
          const at = entries.indexOf(this.store.find(l.name, "loadouts")!);
          const entry = this.store.entryOfLoadout(l);
          if (at >= 0) entries[at] = entry;
          else entries.push(entry);
          return entries;
        },
        () => {
          this.list.value = l.name;
          return over
            ? `Saved the loadout ${quoted(l.name)} over the one of that name.`
            : `Saved the loadout ${quoted(l.name)}.`;
        },
      );
    const there = this.store.find(name, "loadouts");
    if (there === undefined) return write({ name, shells }, false);
    const other = this.store.freeName(name, "loadouts");
    this.talk.ask(
      `A loadout named ${quoted(there.name!)} is saved already. Replace it with these shells?`,
      [
        ["Replace it", () => write({ name, shells }, true)],
        ...(other === null
          ? []
          : ([["Keep both", () => write({ name: other, shells }, false)]] as Action[])),
        ["Cancel", () => this.talk.say("Nothing was saved.")],
      ],
    );
  }

  private remove(): void {
    const l = this.picked();
    if (!l) return this.talk.say("Pick a saved loadout first.", true);
    this.store.reload();
    this.change(
      (entries) => {
        const at = entries.indexOf(this.store.find(l.name, "loadouts")!);
        if (at < 0) {
          this.talk.say(
            `${quoted(l.name)} is no longer saved (deleted in another tab); nothing was changed.`,
            true,
          );
          return null;
        }
        entries.splice(at, 1);
        return entries;
      },
      () => `Deleted the loadout ${quoted(l.name)}.`,
    );
  }
}
