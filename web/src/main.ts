// The page: the calculator's inputs, its live result and breakdown, the shell
// comparison, the chart, saved vehicles and sharing.
import { Chart } from "./chart";
import { Core, type Inputs } from "./core";
import { el, fill } from "./dom";
import { buildForm, readInputs, writeInputs } from "./form";
import { buildComparison, showCalculation, showComparison } from "./results";
import { SharePanel } from "./share_panel";
import { VehiclesPanel } from "./vehicles_panel";
import { runBenchmarks } from "./bench";
import { encodeShareCode } from "./share";

// The chart's range field stops at 999, well inside the core's sweep limit:
// a chart line of more points than the chart is wide shows nothing more, and
// each point is seven calculations to redraw as the player types.
const kChartMax = 999;

// The chart's default range: 1 to twice the penetration, at least 1 to 20.
function defaultRange(penetration: number): [number, number] {
  return [1, Math.max(20, Math.min(kChartMax, 2 * Math.round(penetration)))];
}

async function start(): Promise<void> {
  performance.mark("script");
  const core = await Core.load();
  performance.mark("core-loaded");
  const choices = core.choices();
  const form = buildForm(choices);
  const comparison = buildComparison();
  const chart = new Chart();
  const from = el("input", {
    id: "range-from",
    type: "number",
    min: "0",
    max: String(kChartMax),
    step: "1",
    inputmode: "numeric",
  });
  const to = el("input", {
    id: "range-to",
    type: "number",
    min: "0",
    max: String(kChartMax),
    step: "1",
    inputmode: "numeric",
  });
  const rangeMessage = el("p", { class: "message", role: "status", id: "range-message" });
  const defaultButton = el("button", { type: "button", id: "range-default" }, "Default range");
  let rangeSet = false; // the player chose the range
  let pending = 0;
  let penetration = 0;

  const share = new SharePanel(choices, (p) => {
    writeInputs(form, p);
    update();
  });
  const vehicles = new VehiclesPanel(form, core, choices, () => update());

  // The range the player set, or the default; null, with a message, for a
  // range that cannot be drawn.
  const chartRange = (): [number, number] | null => {
    const [a, b] = rangeSet ? [Number(from.value), Number(to.value)] : defaultRange(penetration);
    const good = Number.isInteger(a) && Number.isInteger(b) && a >= 0 && b <= kChartMax && a < b;
    rangeMessage.textContent = good
      ? ""
      : `The range takes whole penetrations from 0 to ${kChartMax}, the first below the last.`;
    return good ? [a, b] : null;
  };

  const drawChart = (p: Inputs) => {
    const range = chartRange();
    if (!range) return;
    if (!rangeSet) [from.value, to.value] = range.map(String);
    const shells = choices.shellTypes.map((_, i) => i);
    chart.show(
      core.sweep(p, range[0], range[1], shells),
      choices.shellTypes,
      penetration,
      p.shellTypeIndex,
    );
  };

  // The chart follows after the frame that shows the result, so typing never
  // waits for it; a newer keystroke replaces a chart not yet drawn.
  const scheduleChart = (p: Inputs) => {
    cancelAnimationFrame(pending);
    pending = requestAnimationFrame(() => {
      pending = 0;
      setTimeout(() => drawChart(p), 0);
    });
  };

  const update = () => {
    const p = readInputs(form);
    const c = core.calculate(p);
    penetration = c.penetration;
    showCalculation(form, c, choices);
    showComparison(comparison, core.compare(p), choices, p.shellTypeIndex, p.deflection);
    share.show(p);
    scheduleChart(p);
  };

  form.element.addEventListener("submit", (e) => {
    e.preventDefault();
    update();
  });
  form.element.addEventListener("input", update);
  for (const box of [from, to]) {
    box.addEventListener("input", () => {
      rangeSet = true;
      if (chartRange()) scheduleChart(readInputs(form));
    });
  }
  defaultButton.addEventListener("click", () => {
    rangeSet = false;
    scheduleChart(readInputs(form));
  });

  const app = document.getElementById("app")!;
  fill(
    app,
    el("h1", {}, "Armor Penetration Chance"),
    el(
      "p",
      { class: "intro" },
      "Enter the shell's penetration and type, the target's armor in its eight hit rows and cupola, and the game: the chance that a hit penetrates follows as you type. Armor entries: 9, 5/5 (two values), 5/5r (the second rounded), 9+3 (bolted-on armor).",
    ),
    el("section", { id: "calculator", "aria-label": "Calculator" }, form.element),
    el(
      "section",
      { id: "comparison", "aria-labelledby": "compare-title" },
      el("h2", { id: "compare-title" }, "Compare shells"),
      comparison,
    ),
    el(
      "section",
      { id: "by-penetration", "aria-labelledby": "chart-title" },
      el("h2", { id: "chart-title" }, "Chance by penetration"),
      el(
        "div",
        { class: "range" },
        el("label", { for: "range-from" }, "From penetration"),
        from,
        el("label", { for: "range-to" }, "to"),
        to,
        defaultButton,
      ),
      rangeMessage,
      chart.element,
    ),
    vehicles.element,
    share.element,
  );

  writeInputs(form, share.fromAddress() ?? choices.start);
  update();
  // A code typed or pasted into the address of the open page.
  window.addEventListener("hashchange", () => {
    const p = share.fromAddress();
    if (p) {
      writeInputs(form, p);
      update();
    }
  });
  performance.mark("first-result");
  // For the page's benchmarks and its tests in a browser.
  Object.assign(window, {
    armorchance: {
      core,
      choices,
      shareCode: encodeShareCode,
      inputs: () => readInputs(form),
      runBenchmarks: () => runBenchmarks(core, form, chart, choices),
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
