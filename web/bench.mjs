// The page's benchmarks in headless chromium: node web/bench.mjs (after
// web/build.sh). Prints each figure beside its target. The benchmarks
// (src/bench.ts) are no part of the page: they are bundled here and added to
// each page they measure.
import { build } from "esbuild";
import { openBrowser, openPage } from "./tests/browser.mjs";
import { statSync, readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { pagePath } from "./tests/browser.mjs";

const bench = await build({
  entryPoints: [new URL("src/bench.ts", import.meta.url).pathname],
  bundle: true,
  format: "iife",
  globalName: "armorchanceBench",
  target: "es2020",
  write: false,
  logLevel: "warning",
});

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const browser = await openBrowser();
try {
  const firsts = [];
  let figures;
  for (let i = 0; i < 7; i++) {
    const page = await openPage(browser.context);
    await page.addScriptTag({ content: bench.outputFiles[0].text });
    const f = await page.evaluate(() => window.armorchanceBench.runBenchmarks());
    firsts.push(f.firstResultMs);
    figures = f;
    await page.close();
  }
  const page = await openPage(browser.context);
  await page.addScriptTag({ content: bench.outputFiles[0].text });
  const lib = await page.evaluate(() => window.armorchanceBench.runLibraryBenchmarks(10000));
  await page.close();
  const html = readFileSync(pagePath);
  const rows = [
    ["file size", `${(statSync(pagePath).size / 1024).toFixed(1)} KiB`, "<= 400 KB"],
    [
      "file size gzipped",
      `${(gzipSync(html, { level: 9 }).length / 1024).toFixed(1)} KiB`,
      "<= 150 KB",
    ],
    ["open to first result (median of 7)", `${median(firsts).toFixed(0)} ms`, "<= 300 ms"],
    [
      "keystroke: result, breakdown, comparison (median)",
      `${figures.keystrokeMedianMs.toFixed(2)} ms`,
      "<= 16 ms",
    ],
    ["keystroke (slowest of 60)", `${figures.keystrokeMaxMs.toFixed(2)} ms`, "<= 16 ms"],
    ["chart sweep, 7 x 200, in the core", `${figures.chartSweepMs.toFixed(1)} ms`, "<= 50 ms"],
    ["chart sweep and drawing with its table", `${figures.chartDrawMs.toFixed(1)} ms`, "<= 50 ms"],
    [
      "one calculation through the page's call",
      `${figures.calculationUs.toFixed(1)} µs`,
      "<= 20 µs",
    ],
    ...[
      ["open: read and draw every list", lib.openMs],
      ["click: pick and load one", lib.clickMs],
      ["save a new one", lib.saveMs],
      ["delete one", lib.deleteMs],
    ].map(([what, ms]) => [
      `${lib.vehicles} saved vehicles, ${what}`,
      `${ms.toFixed(1)} ms`,
      "<= 100 ms",
    ]),
  ];
  for (const [what, got, target] of rows)
    console.log(`${what.padEnd(52)} ${got.padStart(10)}   (${target})`);
} finally {
  await browser.close();
}
