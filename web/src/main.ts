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
import { kTitle } from "./page_markup";
import { encodeShareCode } from "./share";
import { SharePanel } from "./share_panel";
import { VehiclePicker } from "./vehicle_picker";
import { VehicleStore } from "./vehicles";
import { VehiclesPanel } from "./vehicles_panel";

async function start(): Promise<void> {
  // The core compiles while the form of the page's markup paints and takes
  // input; "Calculate" waits for it, and what is typed until then counts
  // once it is ready.
  const compiled = Core.compilePage();
  const calculator = document.getElementById("calculator")!;
  const inputs = calculator.querySelector("form")!;
  let typed = false;
  const early = () => (typed = true);
  const hold = (e: Event) => e.preventDefault();
  inputs.addEventListener("input", early);
  inputs.addEventListener("submit", hold);
  const core = await Core.fromModule(await compiled);
  inputs.removeEventListener("input", early);
  inputs.removeEventListener("submit", hold);

  const choices = core.choices();
  const form = new Form(calculator, choices, () => update());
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
    comparison.show(core.compare(t), t);
    share.show(t);
    chart.show(t, c.penetration);
    matchups.show(t);
  };

  document
    .getElementById("app")!
    .append(comparison.element, chart.element, matchups.element, vehicles.element, share.element);
  const address = share.fromAddress();
  if (typed) update();
  else restore(address ?? choices.start);

  // The page's hook for its browser tests and benchmarks (web/tests/,
  // web/bench.mjs): the core and its choices, the inputs as they stand, the
  // share code of any inputs, the chart drawn at once, its lines as drawn and
  // the colours it gives them, and the matchups drawn at once. The mark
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
    },
  });
}

start().catch((e) => {
  const app = document.getElementById("app");
  if (app)
    fill(
      app,
      el("h1", {}, kTitle),
      el("p", { role: "alert" }, `The calculator could not start: ${String(e)}`),
    );
});
