// The page: the calculator's inputs and its live result with a picker of
// saved vehicles beside the rows, the shell comparison, the volley, the
// chart, the matchups, saved vehicles and sharing, each a panel of its own;
// start() loads the core and wires the panels together.
//
// How the page starts: the form is in the HTML, made at build time
// (page_markup.ts), and paints at once; this script compiles the core while
// it takes input, then shows the first result with the comparison and
// sharing; once that is painted it runs the second script (drawn_panels.ts),
// kept in the page as text, for the volley, the chart, the matchups, the
// saved vehicles and the table. Where there is no document this script is
// the worker that reads a large stored library (library_worker.ts): one
// entry for both keeps the core's binding in the page once, about 5 KB less
// gzipped than a second.
import { ComparisonPanel } from "../comparison/comparison_panel";
import type { DrawnPanels, MakeDrawnPanels } from "./drawn_panels";
import { kDrawnPanelsEvent } from "./drawn_panels_event";
import { Core } from "../shared/core";
import { el, fill } from "../shared/dom";
import { Form } from "../calculator/form";
import { LibraryReader, serveLibraryReads } from "../library/library_worker";
import { kTitle } from "./page_markup";
import { encodeShareCode, type Inputs } from "../share/share";
import { SharePanel } from "../share/share_panel";
import { KeptInputs } from "../kept/kept_inputs";
import { replacer } from "../kept/replacing";
import { Talk } from "../shared/talk";
import * as calls from "../shared/messages";
import { callCalculate, callChoices, callCompare, type VolleyLine } from "../shared/messages";

// The page's second script, the panels drawn from the inputs and the saved
// vehicles (drawn_panels.ts), run now: the element "drawn-panels" holds it
// as text that no browser runs by itself.
function runDrawnPanels(): Promise<MakeDrawnPanels> {
  return new Promise((resolve, reject) => {
    document.addEventListener(
      kDrawnPanelsEvent,
      (e) => resolve((e as CustomEvent<MakeDrawnPanels>).detail),
      { once: true },
    );
    const code = document.getElementById("drawn-panels");
    if (!code) return reject(new Error("the page has no drawn panels"));
    const script = document.createElement("script");
    script.textContent = code.textContent;
    code.remove();
    // It runs as it is added, and has handed its maker back by now unless it
    // failed.
    document.body.append(script);
    reject(new Error("the page's drawn panels did not start"));
  });
}

// Once the frame now being made is painted.
const afterPaint = () =>
  new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

// `script`: the page's own script, which a worker runs to read the stored
// library off the main thread.
async function start(script: string): Promise<void> {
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
  const module = await compiled;
  const core = await Core.fromModule(module);
  inputs.removeEventListener("input", early);
  inputs.removeEventListener("submit", hold);

  const choices = callChoices(core);
  const form = new Form(calculator, choices, () => update());
  // What is drawn from the inputs, made once the first result is painted.
  let drawn: DrawnPanels | null = null;
  // The volley's lines as a share code writes them, until its panel is made.
  let volleyBefore = "";
  const volleyNow = () => drawn?.volley.code() ?? volleyBefore;
  const read = (): Inputs => ({ ...form.read(), volley: volleyNow() });
  // Inputs without a volley leave the volley as it stands.
  const restore = (t: Inputs) => {
    form.write(t);
    if (t.volley !== undefined) {
      volleyBefore = t.volley;
      drawn?.volley.write(t.volley);
    }
    update();
  };
  const comparison = new ComparisonPanel(choices, (shellTypeIndex) =>
    restore({ ...form.read(), shellTypeIndex }),
  );
  const replace = replacer(read, restore);
  // What the inputs' own actions say ("Start values", a saved vehicle
  // picked, a link opened), under the calculator.
  const talk = new Talk("inputs");
  const say = (text: string, bad = false, actions: [string, () => void][] = []) =>
    talk.say(text, bad, actions);
  const startValues = el("button", { type: "button", id: "start-values" }, "Start values");
  startValues.addEventListener("click", () =>
    replace({ ...choices.start, volley: "" }, "Put the start values back.", say),
  );
  calculator.append(
    el(
      "div",
      { class: "inputs-talk" },
      el("div", { class: "buttons" }, startValues),
      talk.message,
      talk.actions,
    ),
  );
  const share = new SharePanel(choices, restore, replace);
  const kept = new KeptInputs(choices);

  // Every input shows its result, breakdown and comparison at once; the
  // matchups and the chart follow.
  const update = () => {
    const t = form.read();
    const c = callCalculate(core, t);
    form.show(c);
    const compared = callCompare(core, t);
    comparison.show(compared, t);
    share.show({ ...t, volley: volleyNow() });
    drawn?.matchups.show(t);
    drawn?.chart.show(t, c.penetration);
    drawn?.table.show(t, c, compared);
    drawn?.volley.show(t);
    kept.schedule();
  };

  const app = document.getElementById("app")!;
  app.append(comparison.element);
  // The inputs kept from last time, unless a link opened brings others: those
  // replace them as a step that can be undone. The page's own address (a
  // reload, Back or Forward) may lag behind what was kept, which wins over it.
  const address = share.fromAddress();
  const before = kept.opened?.target ?? null;
  const own = KeptInputs.ownAddress();
  if (typed) update();
  else if (address && before && !own && encodeShareCode(before) !== encodeShareCode(address)) {
    restore(before);
    replace(address, "Opened the link's inputs in place of those kept from last time.", say);
  } else restore((own ? before : null) ?? address ?? before ?? choices.start);
  if (address && !own) share.opened(address);
  kept.watch({
    read: () => form.read(),
    volley: volleyNow,
    rangeChosen: () => drawn?.chart.rangeChosen() ?? false,
    refused: () =>
      say(
        "This browser refuses to keep the inputs (its storage is off or full): they go when the page closes.",
        true,
      ),
  });
  performance.mark("first-result");

  // The worker that reads the stored library, started when first needed.
  let reader: LibraryReader | null | undefined;
  const libraryReader = () =>
    reader === undefined ? (reader = LibraryReader.start(script, module)) : reader;

  await afterPaint();
  drawn = await (await runDrawnPanels())(core, choices, form, libraryReader, replace, say);
  app.append(...drawn.elements, share.element, drawn.table.element);
  drawn.volley.write(volleyBefore);
  drawn.volley.changed = () => {
    share.show(read());
    drawn?.table.volleyChanged();
    kept.schedule();
  };
  share.nameVehicles(drawn.savedName, drawn.saveAs);
  if (kept.opened) kept.putBack(kept.opened);
  update();
  const { chart, matchups, table, volley } = drawn;

  // The page's hook for its browser tests and benchmarks (web/tests/,
  // web/bench/bench.mjs), once every panel is there: the core, its calls and its choices, the
  // inputs as they stand, the share code of any inputs, the chart drawn at
  // once, its lines as drawn and the colours it gives them, and the matchups
  // drawn at once, the chart's view, the hits view's lines, marks and
  // figures, the summary, the volley's lines typed, their code and its
  // answer, and where the saved vehicles are stored. The mark "first-result" tells when the
  // page first showed a result, and the form's elementtiming "form" when it
  // was first painted.
  Object.assign(window, {
    armorchance: {
      core,
      calls,
      choices,
      inputs: () => form.read(),
      volleyCode: () => volley.code(),
      shareCode: encodeShareCode,
      drawChart: () => chart.draw(),
      chartLines: () => chart.lines(),
      lineColors: drawn.lineColors,
      drawMatchups: () => matchups.draw(),
      chartView: (view: "penetration" | "hits") => chart.showView(view),
      hitsLines: () => chart.hitsLines(),
      hitsMarks: () => chart.hitsMarks(),
      hitsTable: () => chart.hitsTable(),
      summary: () => table.summary(),
      setVolley: (lines: VolleyLine[]) => volley.type(lines),
      volley: () => volley.figures(),
      libraryKey: drawn.libraryKey,
      editLibrary: drawn.editLibrary,
    },
  });
}

// Where there is no document the script runs as the library's worker.
if (typeof document === "undefined") serveLibraryReads();
else
  start(document.currentScript?.textContent ?? "").catch((e) => {
    const app = document.getElementById("app");
    if (app)
      fill(
        app,
        el("h1", {}, kTitle),
        el("p", { role: "alert" }, `The calculator could not start: ${String(e)}`),
      );
  });
