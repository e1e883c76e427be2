// The page's benchmarks, run in the browser from outside the page's bundle:
// web/bench.mjs bundles this file on its own, adds it to the open page and
// prints what runBenchmarks returns. It reaches the page through the page's
// hook (window.armorchance, see main.ts) and its controls alone: opening to
// the first result, a keystroke's result, breakdown and comparison, the
// chart, and one calculation through the page's own call.
import type { Choices, Core, Target } from "./core";

interface Hook {
  core: Core;
  choices: Choices;
  inputs(): Target;
  drawChart(): void;
  drawMatchups(): void;
}

export interface BenchFigures {
  firstResultMs: number;
  keystrokeMedianMs: number;
  keystrokeMaxMs: number;
  chartSweepMs: number; // every shell type by 200 penetrations, in the core
  chartDrawMs: number; // the same, with the chart and its table drawn
  calculationUs: number; // one calculation, inputs in and breakdown out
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

export async function runBenchmarks(): Promise<BenchFigures> {
  const { core, choices, inputs, drawChart } = (window as unknown as { armorchance: Hook })
    .armorchance;
  const first = performance.getEntriesByName("first-result")[0];
  const shells = choices.shellTypes.map((_, i) => i);
  const p = { ...choices.start, shellTypeIndex: 0 };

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
    core.sweep(inputs(), 1, 200, shells);
    const t1 = performance.now();
    drawChart();
    const t2 = performance.now();
    sweeps.push(t1 - t0);
    draws.push(t2 - t1);
  }

  const n = 5000;
  const targets = Array.from({ length: 16 }, (_, i) => ({
    ...p,
    shellTypeIndex: i % shells.length,
    gameIndex: i % choices.games.length,
    penetrationText: String(4 + i),
  }));
  // Warm: the browser compiles hot wasm again, optimised, in the background.
  for (let i = 0; i < 3000; i++) core.calculate(targets[i % 16]);
  await new Promise((r) => setTimeout(r, 300));
  for (let i = 0; i < 500; i++) core.calculate(targets[i % 16]);
  const t0 = performance.now();
  for (let i = 0; i < n; i++) core.calculate(targets[i % 16]);
  const calculationUs = ((performance.now() - t0) * 1000) / n;

  return {
    firstResultMs: first ? first.startTime : NaN,
    keystrokeMedianMs: median(keystrokes),
    keystrokeMaxMs: Math.max(...keystrokes),
    chartSweepMs: median(sweeps),
    chartDrawMs: median(draws),
    calculationUs,
  };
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

// Main-thread time of `act` and of the matchups it asks for after its frame,
// drawn at once; the median of `times` runs.
async function timed(times: number, act: (i: number) => void): Promise<number> {
  const { drawMatchups } = (window as unknown as { armorchance: Hook }).armorchance;
  const runs: number[] = [];
  for (let i = 0; i < times; i++) {
    await nextFrame();
    const t0 = performance.now();
    act(i);
    drawMatchups();
    runs.push(performance.now() - t0);
  }
  return median(runs);
}

// A library of `n` vehicles stored as another tab would store it, read by
// the page through the storage event; then a click, a save and a delete.
export async function runLibraryBenchmarks(n: number): Promise<LibraryFigures> {
  const { core, choices } = (window as unknown as { armorchance: Hook }).armorchance;
  const kinds = [0, 1, 2];
  const library = core.writeVehicles(
    Array.from({ length: n }, (_, i) => ({
      name: `Vehicle ${String(i + 1).padStart(5, "0")}`,
      target: {
        ...choices.start,
        armorText: choices.start.armorText.map((a, r) => (r === 0 ? String(1 + (i % 20)) : a)),
        kindIndex: choices.start.kindIndex.map((k, r) => (r === 1 ? kinds[i % 3] : k)),
      },
    })),
  );
  const key = "armorchance.vehicles";
  const openMs = await timed(3, (i) => {
    localStorage.setItem(key, i % 2 === 0 ? library : library + " ");
    window.dispatchEvent(new StorageEvent("storage", { key }));
  });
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
