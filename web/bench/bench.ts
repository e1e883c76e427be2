// The page's benchmarks, run in the browser from outside the page's bundle:
// web/bench/bench.mjs bundles this file on its own, adds it to each open page and
// prints what its functions return. They reach the page through the page's
// hook (window.armorchance, see main.ts), its marks and its controls alone;
// the same functions measure the yardsticks (a blank page, a bare input box)
// that bench.mjs loads the same way.
import type { Choices, Core, Target } from "../src/shared/core";
import {
  callCalculate,
  callMatchups,
  callMatchupsCsv,
  callSweep,
  callWriteVehicles,
} from "../src/shared/messages";

interface Hook {
  core: Core;
  choices: Choices;
  inputs(): Target;
  drawChart(): void;
  drawMatchups(): void;
  libraryKey: string;
}

export interface BenchFigures {
  keystrokeMedianMs: number;
  keystrokeMaxMs: number;
  chartSweepMs: number; // every shell type by 200 penetrations, in the core
  chartDrawMs: number; // the same, with the chart and its table drawn
  calculationUs: number; // one calculation, inputs in and breakdown out
}

export interface StartFigures {
  firstScriptMs: number | null; // the mark "first-script" of a blank page
  formPaintMs: number | null; // the form's first paint
  firstResultMs: number | null; // the mark "first-result"
  shownMs: number | null; // the first frame that shows the result watched for
}

// Run before the page's own scripts (an init script): marks "result-shown"
// at the first animation frame at which the element `id` shows `text`, the
// frame a player sees the result in, whatever the page marks of itself. The
// mark is the time its callback runs: a frame's own timestamp is when it was
// due, which a long task before it leaves far behind.
export function watchFirstFrame(id: string, text: string): void {
  const look = () => {
    if (document.getElementById(id)?.textContent === text) performance.mark("result-shown");
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

function median(xs: number[]): number {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

const nextFrame = () => new Promise<void>((r) => requestAnimationFrame(() => r()));

function type(id: string, value: string): void {
  const box = document.getElementById(id) as HTMLInputElement;
  box.value = value;
  box.dispatchEvent(new Event("input", { bubbles: true }));
}

const mark = (name: string) => performance.getEntriesByName(name)[0]?.startTime ?? null;

// The paint of the element marked elementtiming="form", from the browser's
// buffer of element timings; a page without that mark builds its form with
// its first result, so that result's mark stands for it.
function formPaint(): Promise<number | null> {
  if (!document.querySelector('[elementtiming="form"]'))
    return Promise.resolve(mark("first-result"));
  return new Promise((resolve) => {
    new PerformanceObserver((list, observer) => {
      const e = list
        .getEntries()
        .find((x) => (x as PerformanceEntry & { identifier: string }).identifier === "form");
      if (!e) return;
      observer.disconnect();
      resolve((e as PerformanceEntry & { renderTime: number }).renderTime || e.startTime);
    }).observe({ type: "element", buffered: true });
  });
}

// The marks of opening the page, in milliseconds after its navigation began.
export async function startFigures(): Promise<StartFigures> {
  return {
    firstScriptMs: mark("first-script"),
    formPaintMs: await formPaint(),
    firstResultMs: mark("first-result"),
    shownMs: mark("result-shown"),
  };
}

// Keystrokes: each as its Event Timing duration (from the key's press to the
// next paint after its handlers; the browser reports only those of 16 ms or
// more) and as the time from its keydown to the change of the output
// element. A watch counts the keystrokes from its making on.
export interface KeystrokeFigures {
  writtenMs: number[]; // keydown to the output written, in order
  durationsMs: number[]; // Event Timing durations of those the browser reported
}

export class KeystrokeWatch {
  private readonly written: number[] = [];
  private readonly durations = new Map<number, number>(); // by interaction
  private down = 0;

  constructor(outputId: string) {
    window.addEventListener("keydown", (e) => (this.down = e.timeStamp), { capture: true });
    new MutationObserver(() => {
      if (this.down) this.written.push(performance.now() - this.down);
      this.down = 0;
    }).observe(document.getElementById(outputId)!, {
      childList: true,
      subtree: true,
      characterData: true,
    });
    new PerformanceObserver((list) => {
      for (const e of list.getEntries() as (PerformanceEventTiming & { interactionId: number })[]) {
        if (!e.interactionId) continue;
        const was = this.durations.get(e.interactionId) ?? 0;
        this.durations.set(e.interactionId, Math.max(was, e.duration));
      }
    }).observe({ type: "event", durationThreshold: 16 } as PerformanceObserverInit);
  }

  async figures(): Promise<KeystrokeFigures> {
    // The last keystroke's entries arrive after its paint.
    await nextFrame();
    await nextFrame();
    await new Promise((r) => setTimeout(r, 50));
    return { writtenMs: [...this.written], durationsMs: [...this.durations.values()] };
  }
}

// The matchups and the chart redrawn after an input that changes both
// (Deflection turned): from the frame that shows its result to each table
// written. Medians of `times` inputs.
export async function redrawnAfterFrame(
  times: number,
): Promise<{ matchups: number; chart: number }> {
  const written = (id: string) =>
    new Promise<number>((resolve) => {
      const o = new MutationObserver(() => {
        o.disconnect();
        resolve(performance.now());
      });
      o.observe(document.getElementById(id)!, {
        childList: true,
        subtree: true,
        characterData: true,
      });
    });
  const matchups: number[] = [];
  const chart: number[] = [];
  for (let i = 0; i < times; i++) {
    await nextFrame();
    await new Promise((r) => setTimeout(r, 20));
    let frame = 0;
    const drawn = [written("matchups-table"), written("sweep-table")];
    document.getElementById("deflection")!.click();
    requestAnimationFrame(() => (frame = performance.now()));
    const [m, c] = await Promise.all(drawn);
    matchups.push(m - frame);
    chart.push(c - frame);
  }
  return { matchups: median(matchups), chart: median(chart) };
}

// The figures of the open page at its own speed: keystrokes dispatched by
// script, the chart and one calculation through the page's own call.
export async function runBenchmarks(): Promise<BenchFigures> {
  const { core, choices, inputs, drawChart } = (window as unknown as { armorchance: Hook })
    .armorchance;
  const shells = choices.shellTypes.map((_, i) => i);

  const keystrokes: number[] = [];
  for (let i = 0; i < 60; i++) {
    await nextFrame();
    const t0 = performance.now();
    type("penetration", String(5 + (i % 20)));
    keystrokes.push(performance.now() - t0);
  }

  type("penetration", choices.start.penetrationText);
  type("range-from", "1");
  type("range-to", "200");
  const sweeps: number[] = [];
  const draws: number[] = [];
  for (let i = 0; i < 15; i++) {
    await nextFrame();
    const t0 = performance.now();
    callSweep(core, { target: inputs(), from: 1, to: 200, shellTypes: shells });
    const t1 = performance.now();
    drawChart();
    const t2 = performance.now();
    sweeps.push(t1 - t0);
    draws.push(t2 - t1);
  }

  return {
    keystrokeMedianMs: median(keystrokes),
    keystrokeMaxMs: Math.max(...keystrokes),
    chartSweepMs: median(sweeps),
    chartDrawMs: median(draws),
    calculationUs: await calculationMicroseconds(),
  };
}

// One calculation through the page's own call, inputs in and breakdown
// out, in microseconds: the start values under each shell type and game,
// penetrations 4 to 19, as bench/page_call_bench.cpp makes them natively.
// The best of five rounds of `n` calls.
export async function calculationMicroseconds(n = 5000): Promise<number> {
  const { core, choices } = (window as unknown as { armorchance: Hook }).armorchance;
  const targets = Array.from({ length: 16 }, (_, i) => ({
    ...choices.start,
    shellTypeIndex: i % choices.shellTypes.length,
    gameIndex: i % choices.games.length,
    penetrationText: String(4 + i),
  }));
  // Warm: the browser compiles hot wasm again, optimised, in the background.
  for (let i = 0; i < 3000; i++) callCalculate(core, targets[i % 16]);
  await new Promise((r) => setTimeout(r, 300));
  let best = Infinity;
  for (let round = 0; round < 5; round++) {
    const t0 = performance.now();
    for (let i = 0; i < n; i++) callCalculate(core, targets[i % 16]);
    best = Math.min(best, ((performance.now() - t0) * 1000) / n);
  }
  return best;
}

// The matchups of `n` vehicles by every shell type, as one call and as the
// CSV export's call, taking turns: the median of each over `times` turns.
export function matchupsExport(n: number, times = 5): { callMs: number; csvMs: number } {
  const { core, choices } = (window as unknown as { armorchance: Hook }).armorchance;
  const vehicles = Array.from({ length: n }, (_, i) => ({
    name: `Vehicle ${String(i + 1).padStart(5, "0")}`,
    armorText: choices.start.armorText.map((a, r) => (r === 0 ? String(1 + (i % 20)) : a)),
    kindIndex: choices.start.kindIndex.map((k, r) => (r === 1 ? i % 3 : k)),
  }));
  const loadout = choices.shellTypes.map((_, i) => ({
    shellTypeIndex: i,
    penetrationText: String(6 + i),
  }));
  const call: number[] = [];
  const csv: number[] = [];
  for (let i = 0; i < times; i++) {
    let t0 = performance.now();
    callMatchups(core, { vehicles, loadout, gameIndex: 0, deflection: false });
    call.push(performance.now() - t0);
    t0 = performance.now();
    callMatchupsCsv(core, {
      matchups: { vehicles, loadout, gameIndex: 0, deflection: false },
      names: vehicles.map((v) => v.name),
    });
    csv.push(performance.now() - t0);
  }
  return { callMs: median(call), csvMs: median(csv) };
}

export interface LibraryFigures {
  vehicles: number;
  openMs: number; // the stored library read and every list of it drawn
  clickMs: number; // a vehicle picked in the list and loaded
  saveMs: number; // a new vehicle saved
  deleteMs: number; // a vehicle deleted
}

function press(id: string): void {
  (document.getElementById(id) as HTMLButtonElement).click();
}

// The main-thread time of the answers of the page's worker since the
// `seen`th ("stored-library-read", from an answer's arrival to every list
// drawn), once one has come; none where the page read on its main thread.
async function offThreadMs(seen: number): Promise<number> {
  const answers = () => performance.getEntriesByName("stored-library-read").slice(seen);
  const until = performance.now() + 10000;
  while (answers().length === 0 && performance.now() < until) await nextFrame();
  return answers().reduce((sum, e) => sum + e.duration, 0);
}

// Main-thread time of `act` and of the matchups it asks for after its frame,
// drawn at once, with `offThread`: and of the answers of the read it sets
// going off the main thread, with the matchups drawn after them; the median
// of `times` runs, each after `before` (untimed).
async function timed(
  times: number,
  act: (i: number) => void,
  before: (i: number) => void = () => {},
  offThread = false,
): Promise<number> {
  const { drawMatchups } = (window as unknown as { armorchance: Hook }).armorchance;
  const runs: number[] = [];
  for (let i = 0; i < times; i++) {
    await nextFrame();
    before(i);
    const seen = performance.getEntriesByName("stored-library-read").length;
    const t0 = performance.now();
    act(i);
    drawMatchups();
    let ms = performance.now() - t0;
    if (offThread) {
      ms += await offThreadMs(seen);
      const t1 = performance.now();
      drawMatchups();
      ms += performance.now() - t1;
    }
    runs.push(ms);
  }
  return median(runs);
}

// A library of `n` vehicles stored as another tab would store it, read by
// the page through the storage event; then a click, a save and a delete.
export async function runLibraryBenchmarks(n: number): Promise<LibraryFigures> {
  const {
    core,
    choices,
    libraryKey: key,
  } = (window as unknown as { armorchance: Hook }).armorchance;
  const kinds = [0, 1, 2];
  const library = callWriteVehicles(core, {
    vehicles: Array.from({ length: n }, (_, i) => ({
      name: `Vehicle ${String(i + 1).padStart(5, "0")}`,
      target: {
        ...choices.start,
        armorText: choices.start.armorText.map((a, r) => (r === 0 ? String(1 + (i % 20)) : a)),
        kindIndex: choices.start.kindIndex.map((k, r) => (r === 1 ? kinds[i % 3] : k)),
      },
    })),
    loadouts: [],
  }).text;
  // The other tab's write is that tab's time, not this page's.
  const openMs = await timed(
    3,
    () => window.dispatchEvent(new StorageEvent("storage", { key })),
    (i) => localStorage.setItem(key, i % 2 === 0 ? library : library + " "),
    true,
  );
  // A click reaches the names the list draws.
  const list = document.getElementById("vehicle-list") as HTMLSelectElement;
  const pickListed = (i: number) => {
    list.selectedIndex = (i * 13) % list.options.length;
    list.dispatchEvent(new Event("change", { bubbles: true }));
  };
  const clickMs = await timed(9, (i) => {
    pickListed(i);
    press("vehicle-load");
  });
  const name = document.getElementById("vehicle-name") as HTMLInputElement;
  const saveMs = await timed(9, (i) => {
    name.value = `New ${i}`;
    press("vehicle-save");
  });
  const deleteMs = await timed(9, (i) => {
    pickListed(i + 1);
    press("vehicle-delete");
  });
  localStorage.removeItem(key);
  return { vehicles: n, openMs, clickMs, saveMs, deleteMs };
}
