// The panels drawn from the inputs and the saved vehicles, in the page's
// order: the chart, the matchups, the saved vehicles and taking the answer
// to the table, with the picker of saved vehicles beside the form's rows.
// The page's second script: the build bundles it on its own and the page
// runs it once its first result is painted (main.ts), so that the first
// result waits neither for its parsing nor for the chart's library.
import { kLineColors } from "../chart/chart";
import { ChartPanel } from "../chart/chart_panel";
import type { Choices, Core } from "../shared/core";
import { kDrawnPanelsEvent } from "./drawn_panels_event";
import type { Form } from "../calculator/form";
import type { LibraryReader } from "../library/library_worker";
import { MatchupsPanel } from "../matchups/matchups_panel";
import { TablePanel } from "../table/table_panel";
import { VehiclePicker } from "../library/vehicle_picker";
import { VehicleStore } from "../library/vehicles";
import { VehiclesPanel } from "../library/vehicles_panel";

export interface DrawnPanels {
  chart: ChartPanel;
  matchups: MatchupsPanel;
  table: TablePanel; // its panel goes last, after sharing
  elements: HTMLElement[];
  lineColors: typeof kLineColors;
  libraryKey: string; // where the saved vehicles are stored
}

export type MakeDrawnPanels = (
  core: Core,
  choices: Choices,
  form: Form,
  update: () => void,
  libraryReader: () => LibraryReader | null,
) => Promise<DrawnPanels>;

// The panels, once a large stored library is read.
const make: MakeDrawnPanels = async (core, choices, form, update, libraryReader) => {
  const store = new VehicleStore(core, choices, libraryReader);
  await store.readFirst();
  const chart = new ChartPanel(core, choices);
  const matchups = new MatchupsPanel(core, choices, store);
  const table = new TablePanel(core, choices, store, chart);
  const picker = new VehiclePicker(store, (v) => {
    form.writeRows(v.armorText, v.kindIndex);
    update();
  });
  form.placeBesideRows(picker.element);
  const vehicles = new VehiclesPanel(form, core, choices, store, () => update());
  return {
    chart,
    matchups,
    table,
    elements: [chart.element, matchups.element, vehicles.element],
    lineColors: kLineColors,
    libraryKey: VehicleStore.key,
  };
};

document.dispatchEvent(new CustomEvent(kDrawnPanelsEvent, { detail: make }));
