// The page's benchmarks in headless chromium: node web/bench/bench.mjs (after
// web/build.sh). Prints each figure beside its target. The benchmarks
// (bench.ts) are no part of the page: they are bundled here and added to
// each page they measure. Opening and typing are measured at 1, 4 and 6
// times CPU throttling (about a fast, a mid-range and a low-end phone), each
// beside its yardstick loaded the same way: a blank page, a bare input box.
import { build } from "esbuild";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";
import { chromiumFlags, openBrowser, pagePath, pageUrl } from "../tests/browser.mjs";
import { gzippedSize, kGzippedBudgetBytes } from "../size_budget.mjs";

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
// The page's call of one calculation natively (bench/page_call_bench.cpp,
// built by bench/run.sh); ARMORCHANCE_NATIVE_CALL names another build's.
const nativeCall =
  process.env.ARMORCHANCE_NATIVE_CALL ??
  new URL("../../build-bench/bench/bench_page_call", import.meta.url).pathname;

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

// Opening as a player waits for it: each page in a browser context of its
// own, so that nothing one open compiled or kept is at hand to the next (a
// tab of the same context may be served by a renderer that has the page's
// scripts compiled), throttled before it navigates, the page watched from
// before its first script for the first frame that shows the start values'
// result.
const openers = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: chromiumFlags,
});
const kStartResult = "27.1%";
async function openFresh(url, rate, { watch = false } = {}) {
  const context = await openers.newContext({ offline: true });
  await context.route(/^(?!file:|data:|blob:)/, (route) => route.abort());
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  // The bundle's global, made the window's (an init script may run in a
  // scope of its own), and the watch of the first frame where asked.
  const watching = watch
    ? `armorchanceBench.watchFirstFrame("result", ${JSON.stringify(kStartResult)});`
    : "";
  await page.addInitScript({
    content: `${benchScript}\nwindow.armorchanceBench = armorchanceBench;\n${watching}`,
  });
  await page.goto(url);
  return { page, close: () => context.close() };
}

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
  row("file size gzipped", `${gzippedSize(html)} bytes`, `<= ${kGzippedBudgetBytes} bytes`);
  const fresh = 7;
  for (const rate of rates) {
    const at = `${rate}x:`;
    // Opening: fresh tabs taking turns with the blank page.
    const blank = [];
    const paint = [];
    const first = [];
    const marked = [];
    for (let i = 0; i < fresh; i++) {
      const b = await openFresh(blankUrl, rate);
      blank.push((await start(b.page)).firstScriptMs);
      await b.close();
      const p = await openFresh(pageUrl, rate, { watch: true });
      await p.page.waitForFunction(() => performance.getEntriesByName("result-shown").length > 0);
      const f = await start(p.page);
      paint.push(f.formPaintMs);
      first.push(f.shownMs);
      marked.push(f.firstResultMs);
      await p.close();
    }
    const yard = median(blank);
    row(`${at} blank page's first script (median of ${fresh})`, ms(yard));
    row(`${at} form painted, after that`, ms(median(paint) - yard), rate === 4 ? "<= 300 ms" : "");
    row(
      `${at} first result shown (its first frame), after that`,
      ms(median(first) - yard),
      rate === 4 ? "<= 600 ms" : "",
    );
    row(`${at} the page's own mark "first-result", after that`, ms(median(marked) - yard));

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
  await openers.close();
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}

// Typing, the chart and one calculation, by script.
async function pageFigures() {
  const page = await open(pageUrl, 1);
  await page.waitForFunction(() => "armorchance" in window);
  const figures = await page.evaluate(() => window.armorchanceBench.runBenchmarks());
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
  // The same call natively, the page's and the native program's taking turns.
  const native = [];
  const own = [];
  if (existsSync(nativeCall)) {
    for (let turn = 0; turn < 3; turn++) {
      native.push(Number(execFileSync(nativeCall, ["5000"], { encoding: "utf8" })));
      own.push(await page.evaluate(() => window.armorchanceBench.calculationMicroseconds()));
    }
    const [p, n] = [Math.min(...own), Math.min(...native)];
    row(
      "1x: the page's call / the same call natively, in turns",
      `${(p / n).toFixed(2)} (${p.toFixed(2)} µs / ${n.toFixed(2)} µs)`,
      "<= 2",
    );
  } else row("1x: the page's call / the same call natively", `none: no ${nativeCall}`, "<= 2");
  const csv = await page.evaluate(() => window.armorchanceBench.matchupsExport(10000));
  row(
    "1x: CSV export / matchups call, 10,000 vehicles x 7 shells",
    `${(csv.csvMs / csv.callMs).toFixed(2)} (${ms(csv.csvMs)} / ${ms(csv.callMs)})`,
    "<= 2",
  );
  await page.close();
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
