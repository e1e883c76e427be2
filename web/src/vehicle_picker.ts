// The saved vehicles beside the target's rows: picking one fills the rows
// and kinds with its own.
import { el, fill } from "./dom";
import { shownName } from "./names";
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
    store.onChange(() => this.refresh());
    this.refresh();
  }

  // Draws the saved vehicles as the store holds them; none where the
  // storage cannot be read (the vehicles' own panel says why).
  refresh(): void {
    this.vehicles = this.store.vehicles();
    const chosen = this.list.value;
    fill(
      this.list,
      el("option", { value: "" }, this.vehicles.length > 0 ? "Pick one" : "None saved yet"),
      ...this.vehicles.map((v) =>
        el(
          "option",
          { value: v.name, dir: "auto", selected: v.name === chosen },
          shownName(v.name),
        ),
      ),
    );
    this.list.disabled = this.vehicles.length === 0;
  }
}
