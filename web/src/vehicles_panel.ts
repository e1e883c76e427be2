// "Saved vehicles": the current rows and kinds saved under a name, loaded,
// renamed, deleted, exported to a file and imported from one.
import type { Choices, Core } from "./core";
import { el, fill, panel } from "./dom";
import type { Form } from "./form";
import {
  readVehicleFile,
  sameName,
  StorageError,
  type Vehicle,
  vehicleFileText,
  VehicleFileError,
  VehicleStore,
} from "./vehicles";

export class VehiclesPanel {
  readonly element: HTMLElement;
  private readonly store: VehicleStore;
  private readonly name: HTMLInputElement;
  private readonly list: HTMLSelectElement;
  private readonly message: HTMLElement;
  private readonly file: HTMLInputElement;

  constructor(
    private readonly form: Form,
    private readonly core: Core,
    private readonly choices: Choices,
    private readonly changed: () => void,
    // Runs after every change to the saved vehicles.
    private readonly stored: () => void = () => {},
  ) {
    this.store = new VehicleStore(core, choices);
    this.name = el("input", { id: "vehicle-name", type: "text", autocomplete: "off" });
    this.list = el("select", { id: "vehicle-list", size: "5" });
    this.message = el("p", { id: "vehicle-message", role: "status", class: "message" });
    this.file = el("input", {
      id: "vehicle-import",
      type: "file",
      accept: ".json,application/json",
    });
    const button = (id: string, text: string, act: () => void) => {
      const b = el("button", { type: "button", id }, text);
      b.addEventListener("click", act);
      return b;
    };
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
        button("vehicle-save", "Save rows", () => this.save()),
      ),
      el("div", { class: "field" }, el("label", { for: "vehicle-list" }, "Saved"), this.list),
      el(
        "div",
        { class: "buttons" },
        button("vehicle-load", "Load", () => this.load()),
        button("vehicle-rename", "Rename to name", () => this.rename()),
        button("vehicle-delete", "Delete", () => this.remove()),
        button("vehicle-export", "Export all", () => this.exportAll()),
      ),
      el(
        "div",
        { class: "field" },
        el("label", { for: "vehicle-import" }, "Import a vehicle file"),
        this.file,
      ),
      this.message,
    );
    this.list.addEventListener("change", () => {
      const v = this.selected();
      if (v) this.name.value = v.name;
    });
    this.list.addEventListener("dblclick", () => this.load());
    this.file.addEventListener("change", () => this.importFile());
    this.refresh();
  }

  private say(text: string, bad = false): void {
    this.message.textContent = text;
    this.message.classList.toggle("bad", bad);
  }

  // The saved vehicles, or null after saying why there are none to be had.
  private saved(): Vehicle[] | null {
    try {
      return this.store.list();
    } catch (e) {
      this.say((e as Error).message, true);
      return null;
    }
  }

  private write(vehicles: Vehicle[], done: string, select?: string): boolean {
    try {
      this.store.save(vehicles);
    } catch (e) {
      this.say((e as StorageError).message, true);
      return false;
    }
    this.refresh(select);
    this.say(done);
    this.stored();
    return true;
  }

  private refresh(select?: string): void {
    const vehicles = this.saved() ?? [];
    fill(
      this.list,
      ...vehicles.map((v) =>
        el(
          "option",
          { value: v.name, selected: select !== undefined && sameName(this.core, v.name, select) },
          v.name,
        ),
      ),
    );
  }

  private selected(): Vehicle | undefined {
    const name = this.list.value;
    return (this.saved() ?? []).find((v) => v.name === name);
  }

  private typedName(): string | null {
    const name = this.name.value.trim();
    if (name === "") {
      this.say("Give the vehicle a name first.", true);
      this.name.focus();
      return null;
    }
    const fault = this.core.nameRules(name).fault;
    if (fault !== null) {
      this.say(`The name ${fault}; nothing was saved.`, true);
      this.name.focus();
      return null;
    }
    return name;
  }

  private save(): void {
    const name = this.typedName();
    const vehicles = this.saved();
    if (name === null || vehicles === null) return;
    const p = this.form.read();
    const v: Vehicle = { name, armorText: p.armorText, kindIndex: p.kindIndex };
    const at = vehicles.findIndex((w) => sameName(this.core, w.name, name));
    if (at >= 0) vehicles[at] = v;
    else vehicles.push(v);
    this.write(
      vehicles,
      at >= 0 ? `Saved “${name}” over the vehicle of that name.` : `Saved “${name}”.`,
      name,
    );
  }

  private load(): void {
    const v = this.selected();
    if (!v) return this.say("Pick a saved vehicle first.", true);
    this.form.writeRows(v.armorText, v.kindIndex);
    this.name.value = v.name;
    this.say(`Loaded “${v.name}”.`);
    this.changed();
  }

  private rename(): void {
    const v = this.selected();
    const name = this.typedName();
    const vehicles = this.saved();
    if (!v || name === null || vehicles === null)
      return v ? undefined : this.say("Pick a saved vehicle first.", true);
    if (vehicles.some((w) => w.name !== v.name && sameName(this.core, w.name, name)))
      return this.say(`A vehicle named “${name}” is saved already.`, true);
    const old = v.name;
    vehicles.forEach((w) => {
      if (w.name === old) w.name = name;
    });
    this.write(vehicles, `Renamed “${old}” to “${name}”.`, name);
  }

  private remove(): void {
    const v = this.selected();
    const vehicles = this.saved();
    if (!v || vehicles === null) return this.say("Pick a saved vehicle first.", true);
    this.write(
      vehicles.filter((w) => w.name !== v.name),
      `Deleted “${v.name}”.`,
    );
  }

  private exportAll(): void {
    const vehicles = this.saved();
    if (vehicles === null) return;
    if (vehicles.length === 0) return this.say("There is no saved vehicle to export.", true);
    const text = vehicleFileText(this.core, vehicles, this.choices);
    const url = URL.createObjectURL(new Blob([text], { type: "application/json" }));
    const a = el("a", { href: url, download: "vehicles.json" });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 0);
    this.say(
      `Exported ${vehicles.length} vehicle${vehicles.length === 1 ? "" : "s"} as vehicles.json.`,
    );
  }

  private async importFile(): Promise<void> {
    const f = this.file.files?.[0];
    if (!f) return;
    this.file.value = "";
    let bytes: Uint8Array;
    try {
      bytes = new Uint8Array(await f.arrayBuffer());
    } catch {
      return this.say(`“${f.name}” could not be read; nothing was changed.`, true);
    }
    this.importBytes(bytes, f.name);
  }

  // Adds the file's vehicles to the saved ones, or changes nothing. The
  // bytes go to the core as they are: a byte-order mark or a byte that is
  // not UTF-8 is the file's, not the browser's decoding.
  importBytes(bytes: Uint8Array, fileName: string): void {
    let got;
    try {
      got = readVehicleFile(this.core, bytes);
    } catch (e) {
      if (!(e instanceof VehicleFileError)) throw e;
      return this.say(`“${fileName}” was not imported, nothing was changed: ${e.message}.`, true);
    }
    if (got.vehicles.length === 0)
      return this.say(`“${fileName}” holds no vehicle; nothing was imported.`);
    const vehicles = this.saved();
    if (vehicles === null) return;
    let replaced = 0;
    for (const v of got.vehicles) {
      const at = vehicles.findIndex((w) => sameName(this.core, w.name, v.name));
      if (at >= 0) {
        vehicles[at] = v;
        replaced++;
      } else vehicles.push(v);
    }
    const n = got.vehicles.length;
    let done = `Imported ${n} vehicle${n === 1 ? "" : "s"} from “${fileName}”`;
    if (replaced > 0) done += `, ${replaced} over saved ones of the same name`;
    done += ".";
    if (got.leftAside.length > 0)
      done += ` Left aside the keys ${got.leftAside.map((k) => `“${k}”`).join(", ")}: a vehicle keeps only “name”, “armor” and “kind”.`;
    this.write(vehicles, done, got.vehicles[0].name);
  }
}
