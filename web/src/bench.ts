// The page's benchmarks, run in the browser (web/tests/bench.mjs prints
// them): opening to the first result, a keystroke's result, breakdown and
// comparison, the chart, and one calculation through the page's own call.
import type { Chart } from "./chart";
import type { Choices, Core } from "./core";
import type { Form } from "./form";

export interface BenchFigures {
  firstResultMs: number;
  keystrokeMedianMs: number;
  keystrokeMaxMs: number;
  chartSweepMs: number; // 7 shell types by 200 penetrations, in the core
  chartDrawMs: number; // the same, with the chart and its table drawn
  calculationUs: number; // one calculation, inputs in and breakdown out
}

function median(xs: number[]): number {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

const nextFrame = () => new Promise<void>((r) => requestAnimationFrame(() => r()));

export async function runBenchmarks(
  core: Core,
  form: Form,
  chart: Chart,
  choices: Choices,
): Promise<BenchFigures> {
  const first = performance.getEntriesByName("first-result")[0];
  const shells = choices.shellTypes.map((_, i) => i);
  const p = { ...choices.start, shellTypeIndex: 0 };

  const keystrokes: number[] = [];
  for (let i = 0; i < 60; i++) {
    await nextFrame();
    form.penetration.value = String(5 + (i % 20));
    const t0 = performance.now();
    form.penetration.dispatchEvent(new Event("input", { bubbles: true }));
    keystrokes.push(performance.now() - t0);
  }

  const sweeps: number[] = [];
  const draws: number[] = [];
  for (let i = 0; i < 15; i++) {
    await nextFrame();
    const t0 = performance.now();
    const s = core.sweep(p, 1, 200, shells);
    const t1 = performance.now();
    chart.show(s, choices.shellTypes, 8, 0);
    const t2 = performance.now();
    sweeps.push(t1 - t0);
    draws.push(t2 - t0);
  }

  const n = 5000;
  const targets = Array.from({ length: 16 }, (_, i) => ({
    ...p,
    shellTypeIndex: i % 7,
    gameIndex: i % 2,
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
