// Saved loadouts, kept in the library beside the vehicles: the loadout being
// edited saved under a name, a saved one picked into the boxes, one deleted;
// past kListed, a find box narrows the list by name.
// A save over a saved name asks first, and a save or a delete can be undone
// once from its message, as for vehicles.
import type { Core, LoadoutShell } from "../shared/core";
import { el, fill } from "../shared/dom";
import { quoted, shownName } from "../shared/names";
import { callWriteVehicles } from "../shared/messages";
import { StorageMessages } from "./storage_messages";
import { editOf, kListed, type Loadout, type VehicleStore } from "./vehicles";

export class SavedLoadouts {
  readonly element: HTMLElement;
  private readonly name: HTMLInputElement;
  private readonly list: HTMLSelectElement;
  private readonly talk = new StorageMessages("loadout");
  private readonly find: HTMLInputElement;
  private readonly findField: HTMLElement;

  constructor(
    private readonly core: Core,
    private readonly store: VehicleStore,
    // The loadout as the boxes hold it, and a saved one put into them.
    private readonly shells: () => LoadoutShell[],
    private readonly put: (shells: LoadoutShell[]) => void,
  ) {
    this.name = el("input", { id: "loadout-name", type: "text", autocomplete: "off" });
    this.list = el("select", { id: "loadout-pick" });
    this.find = el("input", { id: "loadout-find", type: "search", autocomplete: "off" });
    this.findField = el(
      "div",
      { class: "field" },
      el("label", { for: "loadout-find" }, "Find a saved loadout"),
      this.find,
    );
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
      this.findField,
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
    this.find.addEventListener("input", () => this.refresh());
    store.onChange(() => this.refresh());
    this.refresh();
  }

  // Draws the saved loadouts as the store holds them, keeping the one
  // picked: at most kListed, those whose names hold what Find holds.
  private refresh(): void {
    const all = this.store.loadouts();
    const chosen = this.list.value;
    const find = this.find.value.trim().toLowerCase();
    const matching = find === "" ? all : all.filter((l) => l.name.toLowerCase().includes(find));
    const listed = matching.slice(0, kListed);
    const kept = this.store.find(chosen, "loadouts")?.loadout;
    if (kept && kept.name === chosen && !listed.includes(kept)) listed.push(kept);
    const more = matching.length - Math.min(matching.length, kListed);
    fill(
      this.list,
      el(
        "option",
        { value: "" },
        all.length === 0 ? "None saved yet" : matching.length === 0 ? "None found" : "Pick one",
      ),
      ...listed.map((l) =>
        el(
          "option",
          { value: l.name, dir: "auto", selected: l.name === chosen },
          shownName(l.name),
        ),
      ),
      ...(more > 0
        ? [
            el(
              "option",
              { value: "", disabled: true },
              `${more.toLocaleString("en")} more: type in Find to list them`,
            ),
          ]
        : []),
    );
    this.findField.hidden = all.length <= kListed && find === "";
    this.list.disabled = all.length === 0;
  }

  private picked(): Loadout | undefined {
    return this.store.find(this.list.value, "loadouts")?.loadout ?? undefined;
  }

  private save(): void {
    const name = this.name.value;
    const shells = this.shells();
    const write = (replace: boolean) =>
      void this.talk.edit(
        this.store,
        editOf({ saveLoadout: { name, shells }, replace }),
        () => {
          this.list.value = name;
          return replace
            ? `Saved the loadout ${quoted(name)} over the one of that name.`
            : `Saved the loadout ${quoted(name)}.`;
        },
        "nothing was saved",
        (answer) => {
          if (answer.why !== "taken") return false;
          this.talk.ask(
            `A loadout named ${quoted(answer.takenName)} is saved already. Replace it with these shells?`,
            [
              ["Replace it", () => write(true)],
              ["Keep both", keepBoth],
              ["Cancel", () => this.talk.say("Nothing was saved.")],
            ],
          );
          return true;
        },
      );
    // The new one under a name of the core's choosing, which comes last.
    const keepBoth = () =>
      void this.talk.edit(
        this.store,
        editOf({
          import: {
            file: new TextEncoder().encode(
              callWriteVehicles(this.core, { vehicles: [], loadouts: [{ name, shells }] }).text,
            ),
            answers: [],
            otherwise: "keepBoth",
          },
        }),
        () => {
          const all = this.store.loadouts();
          const as = all.length > 0 ? all[all.length - 1].name : name;
          this.list.value = as;
          return `Saved the loadout ${quoted(as)}.`;
        },
        "nothing was saved",
      );
    write(false);
  }

  private remove(): void {
    const l = this.picked();
    if (!l) return this.talk.say("Pick a saved loadout first.", true);
    void this.talk.edit(
      this.store,
      editOf({ remove: { loadout: true, name: l.name } }),
      () => `Deleted the loadout ${quoted(l.name)}.`,
    );
  }
}
