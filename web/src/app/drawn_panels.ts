// The panels drawn from the inputs and the saved vehicles, in the page's
// order: the volley, the chart, the matchups, the saved vehicles and taking
// the answer to the table, with the picker of saved vehicles beside the
// form's rows.
// The page's second script: the build bundles it on its own and the page
// runs it once its first result is painted (main.ts), so that the first
// result waits neither for its parsing nor for the chart's library.
import { ChartPanel } from "../chart/chart_panel";
import type { Choices, Core, Target } from "../shared/core";
import { type Scheme, shellLook } from "../shared/shell_look";
import { kDrawnPanelsEvent } from "./drawn_panels_event";
import type { Form } from "../calculator/form";
import type { LibraryReader } from "../library/library_worker";
import { MatchupsPanel } from "../matchups/matchups_panel";
import { savedName, TablePanel } from "../table/table_panel";
import { VehiclePicker } from "../library/vehicle_picker";
import { type LibraryEdit, VehicleStore } from "../library/vehicles";
import type { LibraryEditAnswer } from "../shared/messages";
import { VehiclesPanel } from "../library/vehicles_panel";
import type { Replace, Say } from "../kept/replacing";
import { quoted } from "../shared/names";
import { VolleyPanel } from "../volley/volley_panel";
import { showLicencesOnOpen } from "./about";

export interface DrawnPanels {
  chart: ChartPanel;
  matchups: MatchupsPanel;
  table: TablePanel; // its panel goes last, after sharing
  volley: VolleyPanel;
  elements: HTMLElement[];
  lineColors: Record<Scheme, string[]>; // each shell type's, in the choices' order
  savedName: (t: Target) => string; // the saved vehicle whose rows `t` has, or ""
  saveAs: (name: string) => void; // saves the rows under `name`, as "Save rows" does
  libraryKey: string; // where an older copy of the page stored the saved vehicles
  // One edit of the saved library, as the page's panels make it.
  editLibrary: (edit: LibraryEdit) => Promise<LibraryEditAnswer>;
}

export type MakeDrawnPanels = (
  core: Core,
  choices: Choices,
  form: Form,
  libraryReader: () => LibraryReader | null,
  replace: Replace,
  say: Say,
) => Promise<DrawnPanels>;

// The panels, once a large stored library is read.
const make: MakeDrawnPanels = async (core, choices, form, libraryReader, replace, say) => {
  const store = new VehicleStore(core, choices, libraryReader);
  await store.readFirst();
  const chart = new ChartPanel(core, choices);
  const matchups = new MatchupsPanel(core, choices, store);
  const volley = new VolleyPanel(core, choices);
  const table = new TablePanel(core, choices, store, chart, volley);
  const picker = new VehiclePicker(store, (v) =>
    replace(
      { ...form.read(), armorText: v.armorText, kindIndex: v.kindIndex },
      `Picked ${quoted(v.name)}.`,
      say,
    ),
  );
  form.placeBesideRows(picker.element);
  showLicencesOnOpen();
  const vehicles = new VehiclesPanel(form, core, choices, store, replace);
  return {
    savedName: (t) => savedName(store, t),
    saveAs: (name) => vehicles.saveAs(name),
    chart,
    matchups,
    table,
    volley,
    elements: [volley.element, chart.element, matchups.element, vehicles.element],
    lineColors: {
      light: choices.shellTypes.map((s) => shellLook(s).color.light),
      dark: choices.shellTypes.map((s) => shellLook(s).color.dark),
    },
    libraryKey: VehicleStore.key,
    editLibrary: async (edit) => (await store.edit(edit)).answer,
  };
};

document.dispatchEvent(new CustomEvent(kDrawnPanelsEvent, { detail: make }));
