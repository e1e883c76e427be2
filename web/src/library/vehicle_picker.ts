// The saved vehicles beside the target's rows: picking one fills the rows
// and kinds with its own.
import { el, fill } from "../shared/dom";
import { shownName } from "../shared/names";
import { kListed, type Vehicle, type VehicleStore } from "./vehicles";

export class VehiclePicker {
  readonly element: HTMLElement;
  private readonly list: HTMLSelectElement;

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
      const v = this.store.find(this.list.value)?.vehicle;
      if (v) pick(v);
    });
    store.onChange(() => this.refresh());
    this.refresh();
  }

  // Draws the saved vehicles as the store holds them, the first kListed of
  // a larger library (the vehicles' own panel finds the others); none where
  // the storage cannot be read (that panel says why).
  refresh(): void {
    const all = this.store.vehicles();
    const chosen = this.list.value;
    const listed = all.slice(0, kListed);
    const more = all.length - listed.length;
    fill(
      this.list,
      el("option", { value: "" }, all.length > 0 ? "Pick one" : "None saved yet"),
      ...listed.map((v) =>
        el(
          "option",
          { value: v.name, dir: "auto", selected: v.name === chosen },
          shownName(v.name),
        ),
      ),
      ...(more > 0
        ? [
            el(
              "option",
              { value: "", disabled: true },
              `${more.toLocaleString("en")} more: load them from Saved vehicles`,
            ),
          ]
        : []),
    );
    this.list.disabled = all.length === 0;
  }
}
