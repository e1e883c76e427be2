// "Saved vehicles": the current rows and kinds saved under a name, loaded,
// renamed, deleted, exported to a file and imported from one. A save over a
// saved name and an import that meets saved names ask first; a change can be
// undone once from its message; what cannot be read is set aside, named,
// and kept until the player says otherwise.
import type { Choices, Core } from "../shared/core";
import { download, el, fill, panel } from "../shared/dom";
import type { Form } from "../calculator/form";
import type { Replace } from "../kept/replacing";
import { quoted, shownName } from "../shared/names";
import { callWriteVehicles } from "../shared/messages";
import type { LibraryEditAnswer } from "../shared/messages";
import { type Action, capitalised, StorageMessages } from "./storage_messages";
import {
  editOf,
  kListed,
  readVehicleFile,
  StorageError,
  type Vehicle,
  vehicleFileText,
  VehicleFileError,
  type VehicleStore,
} from "./vehicles";

const plural = (n: number, one: string, many = one + "s") =>
  `${n.toLocaleString("en")} ${n === 1 ? one : many}`;

export class VehiclesPanel {
  readonly element: HTMLElement;
  private readonly name: HTMLInputElement;
  private readonly list: HTMLSelectElement;
  private readonly talk = new StorageMessages("vehicle");
  private readonly setAsideNote: HTMLElement;
  private readonly setAsideButtons: HTMLElement;
  private readonly file: HTMLInputElement;
  private readonly find: HTMLInputElement;
  private readonly findField: HTMLElement;
  private readonly listNote: HTMLElement;
  // The vehicle picked or last saved, listed whether or not Find shows it.
  private chosen = "";

  constructor(
    private readonly form: Form,
    private readonly core: Core,
    private readonly choices: Choices,
    private readonly store: VehicleStore,
    private readonly replace: Replace,
  ) {
    this.name = el("input", { id: "vehicle-name", type: "text", autocomplete: "off" });
    this.list = el("select", { id: "vehicle-list", size: "5" });
    this.find = el("input", { id: "vehicle-find", type: "search", autocomplete: "off" });
    this.findField = el(
      "div",
      { class: "field" },
      el("label", { for: "vehicle-find" }, "Find a saved vehicle"),
      this.find,
    );
    this.listNote = el("p", { id: "vehicle-list-note", class: "note" });
    this.setAsideNote = el("p", { id: "vehicle-set-aside", class: "message bad" });
    this.setAsideButtons = el("div", { class: "buttons" });
    this.file = el("input", {
      id: "vehicle-import",
      type: "file",
      accept: ".json,application/json",
    });
    const fileNote =
      location.protocol === "file:"
        ? el(
            "p",
            { class: "note" },
            "Opened from a file, a browser may keep saved vehicles for this one file location only (Firefox does). Export them to keep a copy you can import anywhere.",
          )
        : "";
    this.element = panel(
      "vehicles",
      "vehicles-title",
      "Saved vehicles",
      fileNote,
      el(
        "div",
        { class: "field" },
        el("label", { for: "vehicle-name" }, "Vehicle name"),
        this.name,
        this.button("vehicle-save", "Save rows", () => this.save()),
      ),
      this.findField,
      el("div", { class: "field" }, el("label", { for: "vehicle-list" }, "Saved"), this.list),
      this.listNote,
      el(
        "div",
        { class: "buttons" },
        this.button("vehicle-load", "Load", () => this.load()),
        this.button("vehicle-rename", "Rename", () => this.rename()),
        this.button("vehicle-delete", "Delete", () => this.remove()),
        this.button("vehicle-export", "Export all", () => this.exportAll()),
      ),
      el(
        "div",
        { class: "field" },
        el("label", { for: "vehicle-import" }, "Import a vehicle file"),
        this.file,
      ),
      this.talk.message,
      this.talk.actions,
      this.setAsideNote,
      this.setAsideButtons,
    );
    this.name.addEventListener("keydown", (e) => {
      if (e.key === "Enter") {
        e.preventDefault();
        this.save();
      }
    });
    this.find.addEventListener("input", () => this.refresh());
    this.list.addEventListener("change", () => {
      this.chosen = this.list.value;
      const v = this.selected();
      if (v) this.name.value = v.name;
    });
    this.list.addEventListener("dblclick", () => this.load());
    this.file.addEventListener("change", () => this.importFile());
    store.onChange(() => this.refresh());
    this.refresh();
    const why = store.unreadable();
    if (why !== null && store.storedText() === null) this.say(why, true);
  }

  private button(id: string | undefined, text: string, act: () => void): HTMLButtonElement {
    const b = el("button", { type: "button", id }, text);
    b.addEventListener("click", act);
    return b;
  }

  private say(text: string, bad = false, actions: Action[] = []): void {
    this.talk.say(text, bad, actions);
  }

  private ask(question: string, actions: Action[]): void {
    this.talk.ask(question, actions);
  }

  // An edit of the library by the core's editor, said, with its undo.
  private edit(
    edit: Parameters<VehicleStore["edit"]>[0],
    done: (answer: LibraryEditAnswer) => string,
    nothing = "nothing was changed",
    refused?: (answer: LibraryEditAnswer) => boolean,
  ): void {
    void this.talk.edit(this.store, edit, done, nothing, refused);
  }

  // Draws the list from the store's copy, keeping the one picked: at most
  // kListed names, those that Find matches.
  private refresh(): void {
    const all = this.store.vehicles();
    const find = this.find.value.trim().toLowerCase();
    const matching = find === "" ? all : all.filter((v) => v.name.toLowerCase().includes(find));
    const listed = matching.slice(0, kListed);
    const chosen = this.store.find(this.chosen)?.vehicle;
    if (chosen && chosen.name === this.chosen && !listed.includes(chosen)) listed.push(chosen);
    fill(
      this.list,
      ...listed.map((v) =>
        el(
          "option",
          { value: v.name, dir: "auto", selected: v.name === this.chosen },
          shownName(v.name),
        ),
      ),
    );
    this.findField.hidden = all.length <= kListed && find === "";
    this.listNote.textContent =
      matching.length > kListed
        ? `Listed: the first ${kListed} of ${plural(matching.length, "vehicle")}; type in Find to list others.`
        : find !== "" && matching.length === 0
          ? "No saved vehicle's name holds that text."
          : "";
    this.listNote.hidden = this.listNote.textContent === "";
    this.showSetAside();
  }

  private showSetAside(): void {
    const whole = this.store.unreadable();
    const stored = this.store.storedText();
    const aside = this.store.setAside();
    const exportStored = this.button("vehicle-export-stored", "Export stored text", () => {
      const text = this.store.storedText();
      if (text !== null)
        download(new Blob([text], { type: "application/json" }), "vehicles-stored.json");
    });
    if (whole !== null && stored !== null) {
      this.setAsideNote.textContent = whole;
      fill(
        this.setAsideButtons,
        exportStored,
        this.button("vehicle-clear-stored", "Clear stored text", () => this.clearStored()),
      );
    } else if (aside.length > 0) {
      const named = aside
        .map(
          (e) =>
            `${e.shelf === "loadouts" ? "the loadout " : ""}${e.name === null ? "one without a name" : quoted(e.name)} (${e.fault})`,
        )
        .join(", ");
      const what = aside.every((e) => e.shelf === "vehicles")
        ? ["saved vehicle", "saved vehicles"]
        : aside.every((e) => e.shelf === "loadouts")
          ? ["saved loadout", "saved loadouts"]
          : ["saved entry", "saved entries"];
      this.setAsideNote.textContent = `${plural(aside.length, what[0], what[1])} could not be read and ${aside.length === 1 ? "is" : "are"} set aside, kept as stored: ${named}. The others can be used.`;
      fill(
        this.setAsideButtons,
        exportStored,
        this.button("vehicle-delete-set-aside", "Delete what is set aside", () =>
          this.deleteSetAside(),
        ),
      );
    } else {
      this.setAsideNote.textContent = "";
      fill(this.setAsideButtons);
    }
    this.setAsideNote.hidden = this.setAsideNote.textContent === "";
  }

  private deleteSetAside(): void {
    const n = this.store.setAside().length;
    this.ask(
      `Delete the ${plural(n, "entry", "entries")} set aside? Export the stored text first to keep it.`,
      [
        [
          "Delete them",
          () =>
            void this.talk.said(
              this.store,
              this.store.deleteSetAside(),
              () => `Deleted the ${plural(n, "entry", "entries")} set aside.`,
            ),
        ],
        ["Cancel", () => this.say("Nothing was deleted.")],
      ],
    );
  }

  private clearStored(): void {
    this.ask("Clear the stored text that cannot be read? Export it first to keep it.", [
      [
        "Clear it",
        async () => {
          let was: string | null;
          try {
            was = await this.store.clear();
          } catch (e) {
            if (!(e instanceof StorageError)) throw e;
            return this.say(e.message, true);
          }
          this.say("Cleared the stored text; vehicles can be saved again.", false, [
            [
              "Undo",
              async () => {
                const back = was !== null && (await this.store.putBack(was).catch(() => false));
                if (back) this.say("Put the stored text back.");
                else this.say("Vehicles were saved since; the stored text was not put back.", true);
              },
            ],
          ]);
        },
      ],
      ["Cancel", () => this.say("Nothing was cleared.")],
    ]);
  }

  private selected(): Vehicle | undefined {
    return this.store.find(this.list.value)?.vehicle ?? undefined;
  }

  // Saves the rows under the name as typed; a name that is taken asks
  // whether to replace it or keep both, the new one under a name of the
  // core's choosing.
  private save(): void {
    const name = this.name.value;
    const p = this.form.read();
    const target = { ...this.choices.start, armorText: p.armorText, kindIndex: p.kindIndex };
    const saved = (over: boolean) => () => {
      this.chosen = name;
      return over
        ? `Saved ${quoted(name)} over the vehicle of that name.`
        : `Saved ${quoted(name)}.`;
    };
    const write = (replace: boolean, refused?: (a: LibraryEditAnswer) => boolean) =>
      this.edit(
        editOf({ saveVehicle: { name, target }, replace }),
        saved(replace),
        "nothing was saved",
        refused,
      );
    const keepBoth = () =>
      this.edit(
        editOf({
          import: {
            file: new TextEncoder().encode(
              callWriteVehicles(this.core, { vehicles: [{ name, target }], loadouts: [] }).text,
            ),
            answers: [],
            otherwise: "keepBoth",
          },
        }),
        () => {
          // The one taken in comes last, under the name the core gave it.
          const all = this.store.vehicles();
          this.chosen = all.length > 0 ? all[all.length - 1].name : name;
          return `Saved ${quoted(this.chosen)}.`;
        },
        "nothing was saved",
      );
    write(false, (answer) => {
      if (answer.why !== "taken") return false;
      this.ask(
        `A vehicle named ${quoted(answer.takenName)} is saved already. Replace it with these rows?`,
        [
          ["Replace it", () => write(true)],
          ["Keep both", keepBoth],
          ["Cancel", () => this.say("Nothing was saved.")],
        ],
      );
      return true;
    });
  }

  private load(): void {
    const v = this.selected();
    if (!v) return this.say("Pick a saved vehicle first.", true);
    this.name.value = v.name;
    this.replace(
      { ...this.form.read(), armorText: v.armorText, kindIndex: v.kindIndex },
      `Loaded ${quoted(v.name)}.`,
      (text, bad, actions) => this.say(text, bad, actions),
    );
  }

  // Saves the rows under `name`, as "Save rows" does with that name typed.
  saveAs(name: string): void {
    this.name.value = name;
    this.save();
  }

  private rename(): void {
    const v = this.selected();
    if (!v) return this.say("Pick a saved vehicle first.", true);
    const old = v.name;
    const name = this.name.value;
    this.edit(editOf({ rename: { loadout: false, from: old, to: name } }), () => {
      this.chosen = name;
      return `Renamed ${quoted(old)} to ${quoted(name)}.`;
    });
  }

  private remove(): void {
    const v = this.selected();
    if (!v) return this.say("Pick a saved vehicle first.", true);
    this.edit(
      editOf({ remove: { loadout: false, name: v.name } }),
      () => `Deleted ${quoted(v.name)}.`,
    );
  }

  private exportAll(): void {
    const why = this.store.unreadable();
    if (why !== null) return this.say(why, true);
    const vehicles = this.store.vehicles();
    const loadouts = this.store.loadouts();
    if (vehicles.length === 0 && loadouts.length === 0)
      return this.say("There is no saved vehicle to export.", true);
    download(
      new Blob([vehicleFileText(this.core, vehicles, this.choices, loadouts)], {
        type: "application/json",
      }),
      "vehicles.json",
    );
    this.say(`Exported ${this.count(vehicles.length, loadouts.length)} as vehicles.json.`);
  }

  private async importFile(): Promise<void> {
    const f = this.file.files?.[0];
    if (!f) return;
    this.file.value = "";
    let bytes: Uint8Array;
    try {
      bytes = new Uint8Array(await f.arrayBuffer());
    } catch {
      return this.say(`${quoted(f.name)} could not be read; nothing was changed.`, true);
    }
    this.importBytes(bytes, f.name);
  }

  // "2 vehicles", "2 vehicles and 1 loadout".
  private count(vehicles: number, loadouts: number): string {
    const v = plural(vehicles, "vehicle");
    return loadouts === 0 ? v : `${v} and ${plural(loadouts, "loadout")}`;
  }

  // Adds the file's vehicles and loadouts to the saved ones, asking first
  // where their names are saved already, or changes nothing. The bytes go to
  // the core as they are: a byte-order mark or a byte that is not UTF-8 is
  // the file's, not the browser's decoding.
  importBytes(bytes: Uint8Array, fileName: string): void {
    let got;
    try {
      got = readVehicleFile(this.core, bytes);
    } catch (e) {
      if (!(e instanceof VehicleFileError)) throw e;
      return this.say(
        `${quoted(fileName)} was not imported, nothing was changed: ${e.message}.`,
        true,
      );
    }
    const { vehicles, loadouts } = got;
    if (vehicles.length === 0 && loadouts.length === 0)
      return this.say(`${quoted(fileName)} holds no vehicle; nothing was imported.`);
    const why = this.store.unreadable();
    if (why !== null) return this.say(why, true);
    const leftAside =
      got.leftAside.length > 0
        ? ` Left aside the keys ${got.leftAside.map((k) => `“${k}”`).join(", ")}: a saved vehicle loads only its “armor” and “kind”.`
        : "";
    const what = this.count(vehicles.length, loadouts.length);
    // A name taken by another tab after the question is kept beside the
    // stored one, never over it.
    const write = (answer: "replace" | "keepBoth", how: string) =>
      this.edit(
        editOf({ import: { file: bytes, answers: [], otherwise: answer } }),
        (a) => {
          if (vehicles.length > 0) this.chosen = vehicles[0].name;
          // The core's notes say what it passed over.
          if (a.notes.length > 0)
            return `Imported what could be taken in of ${quoted(fileName)}${how}.${leftAside} ${capitalised(a.notes.join("; "))}.`;
          return `Imported ${what} from ${quoted(fileName)}${how}.${leftAside}`;
        },
        "nothing was imported",
      );
    // The names the file would meet, as the core finds them in the library held.
    const meeting = this.store
      .tryEdit(editOf({ import: { file: bytes, answers: [], otherwise: "skip" } }))
      .asked.map((t) => (t.loadout ? `the loadout ${quoted(t.name)}` : quoted(t.name)));
    if (meeting.length === 0) return write("keepBoth", "");
    const n = meeting.length;
    const more = n > 5 ? ` and ${n - 5} more` : "";
    this.ask(
      `${quoted(fileName)} holds ${plural(n, "name")} saved already: ${meeting.slice(0, 5).join(", ")}${more}. Replace the saved ones?`,
      [
        ["Replace them", () => write("replace", `, ${n} over saved ones of the same name`)],
        ["Keep both", () => write("keepBoth", `, ${n} under new names`)],
        ["Cancel", () => this.say("Nothing was imported.")],
      ],
    );
  }
}
