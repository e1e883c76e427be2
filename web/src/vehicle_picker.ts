// The saved vehicles beside the target's rows: picking one fills the rows
// and kinds with its own.
import { el, fill } from "./dom";
import type { Vehicle, VehicleStore } from "./vehicles";

export class VehiclePicker {
  readonly element: HTMLElement;
  private readonly list: HTMLSelectElement;
  private vehicles: Vehicle[] = [];

  constructor(
    private readonly store: VehicleStore,
    pick: (v: Vehicle) => void,
  ) {
    this.list = el("select", { id: "vehicle-pick" });
    this.element = el(
      "div",
      { class: "picker" },
      el("label", { for: "vehicle-pick" }, "Saved vehicle"),
      this.list,
    );
    this.list.addEventListener("change", () => {
      const v = this.vehicles.find((w) => w.name === this.list.value);
      if (v) pick(v);
    });
    // Saved in another tab of the same page.
    window.addEventListener("storage", () => this.refresh());
    this.refresh();
  }

  // Reads the saved vehicles again; none where the storage cannot be read
  // (the vehicles' own panel says why).
  refresh(): void {
    try {
      this.vehicles = this.store.list();
    } catch {
      this.vehicles = [];
    }
    const chosen = this.list.value;
    fill(
      this.list,
      el("option", { value: "" }, this.vehicles.length > 0 ? "Pick one" : "None saved yet"),
      ...this.vehicles.map((v) =>
        el("option", { value: v.name, selected: v.name === chosen }, v.name),
      ),
    );
    this.list.disabled = this.vehicles.length === 0;
  }
}
