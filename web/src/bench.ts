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
