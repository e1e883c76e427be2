// The page: the calculator's inputs and its live result with a picker of
// saved vehicles beside the rows, the shell comparison, the chart, the
// matchups, saved vehicles and sharing, each a panel of its own; start()
// loads the core and wires the panels together.
import { kLineColors } from "./chart";
import { ChartPanel } from "./chart_panel";
import { ComparisonPanel } from "./comparison_panel";
import { Core, type Target } from "./core";
import { el, fill } from "./dom";
import { Form } from "./form";
import { MatchupsPanel } from "./matchups_panel";
import { encodeShareCode } from "./share";
import { SharePanel } from "./share_panel";
import { TablePanel } from "./table_panel";
import { VehiclePicker } from "./vehicle_picker";
import { VehicleStore } from "./vehicles";
import { VehiclesPanel } from "./vehicles_panel";

function heading(): HTMLElement[] {
  return [
    el("h1", {}, "Armor Penetration Chance"),
    el(
      "p",
      { class: "intro" },
      "Enter the shell's penetration and type, the target's armor in its eight hit rows and cupola, and the game: the chance that a hit penetrates follows as you type. Armor entries: 9, 5/5 (two values), 5/5r (the second rounded), 9+3 (bolted-on armor).",
    ),
  ];
}

async function start(): Promise<void> {
  const core = await Core.load();
  const choices = core.choices();
  const form = new Form(choices, () => update());
  const restore = (t: Target) => {
    form.write(t);
    update();
  };
  const comparison = new ComparisonPanel(choices, (shellTypeIndex) =>
    restore({ ...form.read(), shellTypeIndex }),
  );
  const chart = new ChartPanel(core, choices);
  const share = new SharePanel(choices, restore);
  const store = new VehicleStore(core, choices);
  const matchups = new MatchupsPanel(core, choices, store);
  const table = new TablePanel(core, choices, store, chart);
  const picker = new VehiclePicker(store, (v) => {
    form.writeRows(v.armorText, v.kindIndex);
    update();
  });
  form.placeBesideRows(picker.element);
  const vehicles = new VehiclesPanel(
    form,
    core,
    choices,
    () => update(),
    () => {
      picker.refresh();
      matchups.refresh();
    },
  );

  // Every input shows its result, breakdown and comparison at once; the
  // chart and the matchups follow.
  const update = () => {
    const t = form.read();
    const c = core.calculate(t);
    form.show(c);
    const compared = core.compare(t);
    comparison.show(compared, t);
    share.show(t);
    chart.show(t, c.penetration);
    matchups.show(t);
    table.show(t, c, compared);
  };

  fill(
    document.getElementById("app")!,
    ...heading(),
    form.element,
    comparison.element,
    chart.element,
    matchups.element,
    vehicles.element,
    share.element,
    table.element,
  );
  restore(share.fromAddress() ?? choices.start);

  // The page's hook for its browser tests and benchmarks (web/tests/,
  // web/bench.mjs): the core and its choices, the inputs as they stand, the
  // share code of any inputs, the chart drawn at once, its lines as drawn and
  // the colours it gives them, the matchups drawn at once, the chart's view,
  // the hits view's lines, marks and figures, and the summary. The mark
  // "first-result" tells when the page first showed a result.
  performance.mark("first-result");
  Object.assign(window, {
    armorchance: {
      core,
      choices,
      inputs: () => form.read(),
      shareCode: encodeShareCode,
      drawChart: () => chart.draw(),
      chartLines: () => chart.lines(),
      lineColors: kLineColors,
      drawMatchups: () => matchups.draw(),
      chartView: (view: "penetration" | "hits") => chart.showView(view),
      hitsLines: () => chart.hitsLines(),
      hitsMarks: () => chart.hitsMarks(),
      hitsTable: () => chart.hitsTable(),
      summary: () => table.summary(),
    },
  });
}

start().catch((e) => {
  const app = document.getElementById("app");
  if (app)
    fill(
      app,
      el("h1", {}, "Armor Penetration Chance"),
      el("p", { role: "alert" }, `The calculator could not start: ${String(e)}`),
    );
});
