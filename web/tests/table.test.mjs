// Taking the answer to the table: the chance by hits against the command
// line, the chart as a PNG and an SVG, the summary for a chat and the
// printed card, in a real browser.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { axeViolations, clearStorage, openBrowser, openPage, storeLibrary } from "./browser.mjs";
import { bits, cliPath, generateTargets, libraryFile, targetArgs } from "./targets.mjs";

let browser;
before(async () => (browser = await openBrowser()));
after(async () => browser?.close());

// A name that is text, never markup, in every file the page makes.
const kName = "Tiger <b>I</b> & co";

// A page whose saved vehicles hold one with the start values' rows.
async function withVehicle() {
  const page = await openPage(browser.context);
  const choices = await page.evaluate(() => window.armorchance.choices);
  const { armorText, kindIndex } = choices.start;
  await storeLibrary(page, libraryFile([{ name: kName, armorText, kindIndex }], choices));
  await page.reload();
  await page.waitForFunction(() => "armorchance" in window);
  return page;
}

// Shows a target by its share code and draws every view at once.
async function showTarget(page, t) {
  await page.evaluate((t) => {
    location.hash = window.armorchance.shareCode(t);
  }, t);
  await page.waitForFunction(
    (t) => JSON.stringify(window.armorchance.inputs()) === JSON.stringify(t),
    t,
  );
  await page.evaluate(() => window.armorchance.drawChart());
}

const run = (args) =>
  execFileSync(cliPath, args, { stdio: ["ignore", "pipe", "ignore"] }).toString("utf8");

// A download's file name and bytes, from a click on the button.
async function downloaded(page, button) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.click(button)]);
  const dir = mkdtempSync(join(tmpdir(), "armorchance-image-"));
  const path = join(dir, download.suggestedFilename());
  await download.saveAs(path);
  const bytes = readFileSync(path);
  rmSync(dir, { recursive: true, force: true });
  return { name: download.suggestedFilename(), bytes };
}

describe("chance by hits", () => {
  it("shows the start values' chances and marks their hits needed", async () => {
    const page = await openPage(browser.context);
    await page.click("#view-hits");
    assert.equal(await page.textContent("#chart-title"), "Chance by hits");
    assert.equal(await page.getAttribute("#view-hits", "aria-pressed"), "true");
    const ap = await page
      .locator("#hits-table tbody tr")
      .evaluateAll((rows) => rows.slice(0, 3).map((r) => r.cells[1].textContent));
    assert.deepEqual(ap, ["27.1%", "46.8%", "61.2%"]);
    assert.equal(await page.locator("#hits-table tbody tr").count(), 20);
    const marks = await page.evaluate(() => window.armorchance.hitsMarks());
    assert.deepEqual(
      marks.filter((m) => m.axis === "x").map((m) => m.value),
      [3, 8, 15],
    );
    assert.deepEqual(
      marks.filter((m) => m.axis === "y").map((m) => m.value),
      [50, 90, 99],
    );
    assert.match(
      await page.textContent("#hits-marks"),
      /AP: 3 hits for 50%, 8 hits for 90%, 15 hits for 99%/,
    );
    // No line hides another: "AP" and "APHE" are one line, named together.
    const lines = await page.evaluate(() => window.armorchance.hitsLines());
    assert.equal(lines[0].label, "AP = APHE");
    assert.equal(new Set(lines.map((l) => l.dash.join())).size, lines.length);
    // The keys read the points, starting on the chosen shell type at 1 hit.
    await page.focus("#hits-view .plot");
    await page.keyboard.press("ArrowRight");
    assert.equal(await page.textContent("#hits-chart-readout"), "AP = APHE in 2 hits: 46.8%");
    await page.keyboard.press("ArrowDown");
    assert.match(await page.textContent("#hits-chart-readout"), /^APBC in 2 hits: /);
    await page.fill("#hits-to", "1000");
    await page.waitForFunction(
      () => document.querySelectorAll("#hits-table tbody tr").length === 1000,
    );
    await page.fill("#hits-to", "1001");
    assert.match(await page.textContent("#hits-message"), /from 2 to 1000/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it("gives the command line's --hits figures to the bit on generated targets", async () => {
    const page = await openPage(browser.context);
    const choices = await page.evaluate(() => window.armorchance.choices);
    await page.click("#view-hits");
    for (const t of generateTargets(12, 2201)) {
      await showTarget(page, t);
      const shown = await page.evaluate(() => {
        const table = window.armorchance.hitsTable();
        const rows = Array.from(
          document.querySelectorAll("#hits-table tbody tr"),
          (/** @type {HTMLTableRowElement} */ r) => Array.from(r.cells, (c) => c.textContent),
        );
        return { percents: table.results.map((r) => r.percent), rows };
      });
      const args = ["--hits", "1..20", "-s", "all", "--format", "json", "--quiet"];
      if (t.deflection) args.push("-d");
      const cli = run([...args, ...targetArgs(t, choices)])
        .trimEnd()
        .split("\n")
        .map((l) => JSON.parse(l));
      assert.equal(cli.length, 20);
      cli.forEach((line, i) => {
        assert.equal(shown.rows[i][0], String(line.hits));
        choices.shellTypes.forEach((name, s) => {
          assert.equal(shown.rows[i][s + 1], line.results[name].result, `${name} ${line.hits}`);
          assert.equal(
            bits(shown.percents[i * choices.shellTypes.length + s]),
            bits(line.results[name].percent),
          );
        });
      });
    }
    await page.close();
  });
});

describe("the chart as an image", () => {
  // The SVG as a browser parses it: its root, its texts and whether any
  // element came from the name.
  const parseSvg = (page, text) =>
    page.evaluate((text) => {
      const doc = new DOMParser().parseFromString(text, "image/svg+xml");
      const root = doc.documentElement;
      return {
        root: `${root.namespaceURI} ${root.localName}`,
        error: doc.querySelector("parsererror") !== null,
        texts: Array.from(doc.querySelectorAll("text"), (t) => t.textContent),
        legend: Array.from(doc.querySelectorAll(".legend text"), (t) => t.textContent),
        fromName: doc.querySelectorAll("b").length,
        background: root.querySelector("rect").getAttribute("fill"),
      };
    }, text);

  for (const view of ["penetration", "hits"]) {
    it(`saves the ${view} view as an SVG and a PNG with its legend and target`, async () => {
      const page = await withVehicle();
      await page.emulateMedia({ colorScheme: "light" });
      await page.click(`#view-${view}`);
      await page.evaluate(() => window.armorchance.drawChart());
      const lines = await page.evaluate(
        (view) =>
          view === "hits" ? window.armorchance.hitsLines() : window.armorchance.chartLines(),
        view,
      );
      const svg = await downloaded(page, "#image-svg");
      assert.equal(svg.name, `chance-by-${view}-Tiger-b-I-b-co-light.svg`);
      const parsed = await parseSvg(page, svg.bytes.toString("utf8"));
      assert.equal(parsed.root, "http://www.w3.org/2000/svg svg");
      assert.equal(parsed.error, false);
      assert.deepEqual(
        parsed.legend,
        lines.map((l) => (l.chosen ? `${l.label} (chosen)` : l.label)),
      );
      assert.ok(
        parsed.texts.includes(view === "hits" ? "Chance by hits" : "Chance by penetration"),
      );
      assert.ok(parsed.texts.includes(`Target: \u2068${kName}\u2069`), parsed.texts.join("|"));
      assert.equal(parsed.fromName, 0);

      const png = await downloaded(page, "#image-png");
      assert.equal(png.name, `chance-by-${view}-Tiger-b-I-b-co-light.png`);
      assert.deepEqual([...png.bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10]);
      const decoded = await page.evaluate(async (b64) => {
        const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const ctx = canvas.getContext("2d");
        ctx.drawImage(bitmap, 0, 0);
        // Not one colour: the chart is drawn on its background.
        const data = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
        const colours = new Set();
        for (let i = 0; i < data.length; i += 4 * 97) colours.add(data.slice(i, i + 3).join());
        return { width: bitmap.width, height: bitmap.height, colours: colours.size };
      }, png.bytes.toString("base64"));
      assert.equal(decoded.width, 1600);
      assert.ok(decoded.height > 800, String(decoded.height));
      assert.ok(decoded.colours > 10, String(decoded.colours));
      await page.close();
    });
  }

  it("draws in the scheme shown, or in light for print", async () => {
    const page = await openPage(browser.context);
    // No saved vehicle: the file is named by the situation.
    await clearStorage(page);
    await page.reload();
    await page.waitForFunction(() => "armorchance" in window);
    await page.emulateMedia({ colorScheme: "dark" });
    const dark = await downloaded(page, "#image-svg");
    assert.match(dark.name, /^chance-by-penetration-Steelmarch-AP-penetration-8-dark\.svg$/);
    assert.equal((await parseSvg(page, dark.bytes.toString("utf8"))).background, "#21241f");
    await page.check("#image-light");
    const light = await downloaded(page, "#image-svg");
    assert.match(light.name, /-light\.svg$/);
    assert.equal((await parseSvg(page, light.bytes.toString("utf8"))).background, "#ffffff");
    await page.close();
  });
});

describe("the summary for a chat", () => {
  it("holds the figures the page shows and is the command line's, with the link", async () => {
    const page = await withVehicle();
    await browser.context.grantPermissions(["clipboard-read", "clipboard-write"]);
    await page.click("#summary-copy");
    await page.waitForFunction(() => document.getElementById("summary-message").textContent);
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    const text = await page.textContent("#summary-text");
    assert.equal(copied, text);
    const lines = text.split("\n");
    // The name isolated, as the page's lists show one.
    assert.equal(lines[0], `\u2068${kName}\u2069`);
    assert.ok(lines[1].endsWith(`: ${await page.textContent("#result")}`), lines[1]);
    assert.equal(lines[1], "Steelmarch, AP, penetration 8: 27.1%");
    assert.equal(lines[2], "Hits needed: 3 for 50%, 8 for 90%, 15 for 99%");
    assert.equal(lines[3], "Best shell type: APBC (35.4%)");
    const best = await page
      .locator("#compare td.best")
      .first()
      .evaluate((td) => [td.closest("tr").querySelector("th").textContent, td.firstChild.data]);
    assert.deepEqual(best, ["APBC", "35.4%"]);
    // The link carries the saved vehicle's name that the rows are.
    const code = await page.evaluate(
      (name) => window.armorchance.shareCode(window.armorchance.inputs(), { name }),
      kName,
    );
    assert.ok(lines[4].endsWith("#" + code), lines[4]);
    assert.equal(lines[5], "");

    // The command line words it alike, without the link.
    const dir = mkdtempSync(join(tmpdir(), "armorchance-summary-"));
    const choices = await page.evaluate(() => window.armorchance.choices);
    const file = join(dir, "library.json");
    const { armorText, kindIndex } = choices.start;
    writeFileSync(file, libraryFile([{ name: kName, armorText, kindIndex }], choices));
    const cli = run(["--summary", "--target", file, "--vehicle", kName]);
    rmSync(dir, { recursive: true, force: true });
    assert.equal(cli, [kName, ...lines.slice(1, 4)].join("\n") + "\n");

    // A changed row is no longer the saved vehicle.
    await page.getByRole("textbox", { name: "Armor row 9" }).fill("3");
    await page.click("#summary-copy");
    await page.waitForFunction(
      (name) => !document.getElementById("summary-text").textContent.startsWith(name),
      `\u2068${kName}\u2069`,
    );
    assert.match(await page.textContent("#summary-text"), /^Steelmarch, AP, penetration 8: /);
    await page.close();
  });
});

describe("the printed card", () => {
  const pages = (pdf) => (pdf.toString("latin1").match(/\/Type\s*\/Page[^s]/g) ?? []).length;

  for (const format of ["A4", "Letter"]) {
    it(`prints the start values on one ${format} page`, async () => {
      const page = await withVehicle();
      await page.evaluate(() => window.armorchance.drawChart());
      await page.click("#view-hits");
      await page.emulateMedia({ media: "print" });
      const shown = await page.evaluate(() =>
        Array.from(document.body.children)
          .filter((e) => getComputedStyle(e).display !== "none")
          .map((e) => e.id),
      );
      assert.deepEqual(shown, ["card"]);
      // The change to print media reaches the page's listeners at its next frame.
      await page.waitForFunction(() => document.getElementById("card").textContent !== "");
      const card = await page.textContent("#card");
      assert.match(card, /Chance: 27\.1%/);
      assert.ok(card.includes(`Target: \u2068${kName}\u2069`));
      assert.match(card, /15 hits/);
      assert.equal((await page.locator("#card svg .legend text").count()) > 0, true);
      assert.equal(await page.locator("#card button, #card input").count(), 0);
      const pdf = await page.pdf({ format, printBackground: true });
      assert.equal(pages(pdf), 1);
      if (process.env.ARMORCHANCE_CARD_PDF && format === "A4")
        writeFileSync(process.env.ARMORCHANCE_CARD_PDF, pdf);
      await page.close();
    });
  }
});

describe("accessibility and small screens", () => {
  for (const scheme of ["light", "dark"]) {
    it(`has no accessibility violations with the hits view in the ${scheme} scheme`, async () => {
      const page = await withVehicle();
      await page.emulateMedia({ colorScheme: scheme });
      await page.click("#view-hits");
      await page.click("#summary-copy");
      await page.waitForFunction(() => document.getElementById("summary-text").textContent);
      assert.deepEqual(await axeViolations(page), []);
      await page.close();
    });
  }

  it("fits 360 pixels in the hits view without scrolling sideways", async () => {
    const page = await withVehicle();
    await page.setViewportSize({ width: 360, height: 740 });
    await page.click("#view-hits");
    await page.click("#summary-copy");
    await page.waitForFunction(() => document.getElementById("summary-text").textContent);
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 360);
    for (const id of ["view-penetration", "view-hits", "hits-to", "image-png", "image-svg"]) {
      assert.ok(await page.locator(`#${id}`).isVisible(), id);
    }
    await page.close();
  });
});
