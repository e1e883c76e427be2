// The page's benchmarks in headless chromium: node web/bench/bench.mjs (after
// web/build.sh). Prints each figure beside its target. The benchmarks
// (bench.ts) are no part of the page: they are bundled here and added to
// each page they measure. Opening and typing are measured at 1, 4 and 6
// times CPU throttling (about a fast, a mid-range and a low-end phone), each
// beside its yardstick loaded the same way: a blank page, a bare input box.
import { build } from "esbuild";
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { openBrowser, pagePath, pageUrl } from "../tests/browser.mjs";

const bench = await build({
  entryPoints: [new URL("bench.ts", import.meta.url).pathname],
  bundle: true,
  format: "iife",
  globalName: "armorchanceBench",
  target: "es2020",
  write: false,
  logLevel: "warning",
});
const benchScript = bench.outputFiles[0].text;

// The yardsticks, files on disk as the page is.
const dir = mkdtempSync(join(tmpdir(), "armorchance-bench-"));
const yardstick = (name, body) => {
  const path = join(dir, name);
  writeFileSync(
    path,
    `<!doctype html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<meta name="viewport" content="width=device-width, initial-scale=1">\n<title>${name}</title>\n</head>\n<body>\n${body}\n</body>\n</html>\n`,
  );
  return pathToFileURL(path).href;
};
const blankUrl = yardstick("blank.html", `<script>performance.mark("first-script")</script>`);
const bareUrl = yardstick(
  "bare.html",
  `<label for="penetration">Penetration</label> <input id="penetration" autocomplete="off"> <output id="result"></output>\n<script>penetration.addEventListener("input", () => { result.textContent = penetration.value; });</script>`,
);

// A library of 100 vehicles, each a little different, for the matchups.
const kinds = ["round", "sloped"];
const library = Array.from({ length: 100 }, (_, i) => ({
  name: `Vehicle ${i + 1}`,
  armor: Object.fromEntries(
    ["cupola", 10, 9, 8, 7, 6, 5, 3, 2].map((row, j) => [row, String(3 + ((i + j) % 9))]),
  ),
  kind: { 10: kinds[i % 2], 8: kinds[(i + 1) % 2], 6: "sloped" },
}));

// ARMORCHANCE_BENCH_RATES: the throttling rates to measure at, if not 1,4,6.
// ARMORCHANCE_BENCH_LIBRARY=only: the large library's figures alone.
const libraryOnly = process.env.ARMORCHANCE_BENCH_LIBRARY === "only";
const rates = libraryOnly
  ? []
  : (process.env.ARMORCHANCE_BENCH_RATES ?? "1,4,6").split(",").map(Number);
const median = (xs) =>
  xs.length ? [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)] : null;
const ms = (x, digits = 0) => (x === null || Number.isNaN(x) ? "none" : `${x.toFixed(digits)} ms`);

const browser = await openBrowser();
// A fresh tab at `rate` times CPU throttling, opened at `url`.
async function open(url, rate) {
  const page = await browser.context.newPage();
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await page.goto(url);
  await page.addScriptTag({ content: benchScript });
  return page;
}
const start = (page) => page.evaluate(() => window.armorchanceBench.startFigures());

// Once what a keystroke asked for after its frame is drawn, and painted.
const settled = (page) =>
  page.evaluate(
    () =>
      new Promise((r) =>
        requestAnimationFrame(() =>
          setTimeout(() => requestAnimationFrame(() => setTimeout(r, 30)), 0),
        ),
      ),
  );

// Keystrokes into the penetration box, each after the last has settled.
async function keystrokes(page, count) {
  const box = page.locator("#penetration");
  await box.fill("1");
  await box.focus();
  await page.waitForTimeout(300);
  const watch = await page.evaluateHandle(
    () => new window.armorchanceBench.KeystrokeWatch("result"),
  );
  for (let i = 0; i < count; i++) {
    await page.keyboard.press(i % 2 ? "Backspace" : String(i % 10));
    await settled(page);
  }
  return watch.evaluate((w) => w.figures());
}

const rows = [];
const row = (what, got, target = "") => rows.push([what, got, target]);
// The machine's load, which every figure here follows.
const load = () =>
  loadavg()
    .map((x) => x.toFixed(2))
    .join(", ");
row("load average (1, 5, 15 minutes) at the start", load());
try {
  const html = readFileSync(pagePath);
  row("file size", `${(statSync(pagePath).size / 1024).toFixed(1)} KiB`, "<= 400 KB");
  row(
    "file size gzipped",
    `${(gzipSync(html, { level: 9 }).length / 1024).toFixed(1)} KiB`,
    "<= 150 KB",
  );
  const fresh = 7;
  for (const rate of rates) {
    const at = `${rate}x:`;
    // Opening: fresh tabs taking turns with the blank page.
    const blank = [];
    const paint = [];
    const first = [];
    for (let i = 0; i < fresh; i++) {
      const b = await open(blankUrl, rate);
      blank.push((await start(b)).firstScriptMs);
      await b.close();
      const p = await open(pageUrl, rate);
      await p.waitForFunction(() => "armorchance" in window);
      const f = await start(p);
      paint.push(f.formPaintMs);
      first.push(f.firstResultMs);
      await p.close();
    }
    const yard = median(blank);
    row(`${at} blank page's first script (median of ${fresh})`, ms(yard));
    row(`${at} form painted, after that`, ms(median(paint) - yard), rate === 4 ? "<= 300 ms" : "");
    row(`${at} first result, after that`, ms(median(first) - yard), rate === 4 ? "<= 600 ms" : "");

    // Typing: the page (with 100 saved vehicles and a full loadout, so that
    // the matchups are drawn) beside the bare input box.
    const bare = await open(bareUrl, rate);
    const bareKeys = await keystrokes(bare, 30);
    await bare.close();
    const page = await open(pageUrl, rate);
    await page.waitForFunction(() => "armorchance" in window);
    await page.evaluate(() => localStorage.clear());
    await page.setInputFiles("#vehicle-import", {
      name: "vehicles.json",
      mimeType: "application/json",
      buffer: Buffer.from(JSON.stringify(library)),
    });
    for (let i = 0; i < 7; i++) await page.locator(`#loadout-${i}`).fill(String(6 + i));
    await page.waitForFunction(
      () => document.querySelectorAll("#matchups-table tbody tr").length >= 100,
    );
    const keys = await keystrokes(page, 30);
    const redrawn = await page.evaluate(() => window.armorchanceBench.redrawnAfterFrame(9));
    await page.evaluate(() => localStorage.clear());
    await page.close();

    const reported = (k) => `${k.durationsMs.length} of 30 reported`;
    const dur = median(keys.durationsMs);
    const bareDur = median(bareKeys.durationsMs);
    row(
      `${at} keystroke: result written after keydown (median)`,
      ms(median(keys.writtenMs), 1),
      rate === 4 ? "<= 16 ms" : "",
    );
    row(`${at} bare input box: text written after keydown`, ms(median(bareKeys.writtenMs), 1));
    row(`${at} keystroke: Event Timing duration (median, ${reported(keys)})`, ms(dur));
    row(`${at} bare input box: Event Timing duration (${reported(bareKeys)})`, ms(bareDur));
    const ratio = dur !== null && bareDur ? (dur / bareDur).toFixed(2) : "under 16 ms";
    row(`${at} keystroke's duration / bare box's`, ratio, rate === 4 ? "<= 1.3" : "");
    row(
      `${at} matchups, 100 vehicles x 7 shells, after the result's frame`,
      ms(redrawn.matchups, 1),
      rate === 4 ? "<= 50 ms" : "",
    );
    row(`${at} chart, after the result's frame`, ms(redrawn.chart, 1));
  }

  if (!libraryOnly) await pageFigures();
  await libraryFigures();
  row("load average at the end", load());
  for (const [what, got, target] of rows)
    console.log(`${what.padEnd(66)} ${got.padStart(12)}   ${target ? `(${target})` : ""}`);
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}

// Typing, the chart and one calculation, by script.
async function pageFigures() {
  const page = await open(pageUrl, 1);
  await page.waitForFunction(() => "armorchance" in window);
  const figures = await page.evaluate(() => window.armorchanceBench.runBenchmarks());
  await page.close();
  row(
    "1x: keystroke by script: result, breakdown, comparison (median)",
    ms(figures.keystrokeMedianMs, 2),
    "<= 16 ms",
  );
  row("1x: keystroke by script (slowest of 60)", ms(figures.keystrokeMaxMs, 2), "<= 16 ms");
  row("1x: chart sweep, 7 x 200, in the core", ms(figures.chartSweepMs, 1), "<= 50 ms");
  row("1x: chart sweep and drawing with its table", ms(figures.chartDrawMs, 1), "<= 50 ms");
  row(
    "1x: one calculation through the page's call",
    `${figures.calculationUs.toFixed(1)} µs`,
    "<= 20 µs",
  );
}

// The saved vehicles of a large library: opened, clicked, saved, deleted.
async function libraryFigures() {
  const libraryPage = await open(pageUrl, 1);
  await libraryPage.waitForFunction(() => "armorchance" in window);
  const lib = await libraryPage.evaluate(() => window.armorchanceBench.runLibraryBenchmarks(10000));
  await libraryPage.close();
  for (const [what, took] of [
    ["open: read and draw every list", lib.openMs],
    ["click: pick and load one", lib.clickMs],
    ["save a new one", lib.saveMs],
    ["delete one", lib.deleteMs],
  ])
    row(`1x: ${lib.vehicles} saved vehicles, ${what}`, ms(took, 1), "<= 100 ms");
}
