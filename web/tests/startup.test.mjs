// The page's start and its typing: the form of the page's markup takes input
// before the core is ready, and what was typed counts once it is; the chart
// and the matchups follow the last input.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { after, before, describe, it } from "node:test";
import {
  clearKeptOnOpen,
  clearStorage,
  drawingsDone,
  openBrowser,
  openPage,
  pageUrl,
} from "./browser.mjs";
import { generateLibrary, libraryFile } from "./targets.mjs";

const require = createRequire(import.meta.url);
let browser;
before(async () => (browser = await openBrowser()));
after(async () => browser?.close());

// The page at `hash` with its core held back: its compile waits until the
// test calls window.releaseCore().
async function heldPage(hash = "") {
  const page = await browser.context.newPage();
  await clearKeptOnOpen(page);
  await page.addInitScript(() => {
    const compile = WebAssembly.compileStreaming;
    let release;
    const held = new Promise((r) => (release = r));
    window.releaseCore = release;
    WebAssembly.compileStreaming = (source) => held.then(() => compile(source));
  });
  await page.goto(pageUrl + hash);
  return page;
}

const ready = (page) => page.waitForFunction(() => "armorchance" in window);

describe("before the core is ready", () => {
  it("shows the whole form with its start values, says the calculator is starting, and is clean for axe", async () => {
    const page = await heldPage();
    await page.waitForSelector("#result");
    assert.equal(await page.textContent("#result"), "The calculator is starting…");
    for (const name of ["Cupola armor", "Armor row 10", "Armor row 2"])
      await page.getByRole("textbox", { name, exact: true }).waitFor();
    for (const name of ["Shell Type", "Game", "Cupola armor kind", "Armor kind row 9"])
      await page.getByRole("group", { name, exact: true }).waitFor();
    await page.getByRole("checkbox", { name: "Deflection" }).waitFor();
    await page.getByRole("button", { name: "Calculate" }).waitFor();
    await page.addScriptTag({
      content: readFileSync(require.resolve("axe-core/axe.min.js"), "utf8"),
    });
    const found = await page.evaluate(async () =>
      (await window.axe.run(document)).violations.map(
        (v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`,
      ),
    );
    assert.deepEqual(found, []);
    assert.equal(await page.evaluate(() => "armorchance" in window), false, "the core was held");
    await page.evaluate(() => window.releaseCore());
    await ready(page);
    // The markup's values are the core's start values.
    const [inputs, start] = await page.evaluate(() => [
      window.armorchance.inputs(),
      window.armorchance.choices.start,
    ]);
    assert.deepEqual(inputs, start);
    await page.close();
  });

  it("reaches the cupola's box with the fifth press of Tab", async () => {
    const page = await heldPage();
    await page.waitForSelector("#result");
    for (let i = 0; i < 5; i++) await page.keyboard.press("Tab");
    assert.equal(
      await page.evaluate(() => document.activeElement.getAttribute("aria-label")),
      "Cupola armor",
    );
    await page.close();
  });

  // Typed into the start values, and into a link's: what was typed wins.
  const linked = {
    gameIndex: 1,
    shellTypeIndex: 2,
    deflection: true,
    penetrationText: "7",
    armorText: ["4", "4", "4", "4", "4", "4", "4", "4", "2"],
    kindIndex: [0, 0, 0, 0, 0, 0, 0, 0, 0],
  };
  for (const link of [false, true]) {
    it(`counts what is typed${link ? " into a link's page" : ""} once the core is ready`, async () => {
      let hash = "";
      if (link) {
        const page = await openPage(browser.context);
        hash = "#" + (await page.evaluate((t) => window.armorchance.shareCode(t), linked));
        await page.close();
      }
      const page = await heldPage(hash);
      await page.getByRole("textbox", { name: "Penetration" }).fill("12");
      await page.getByRole("textbox", { name: "Cupola armor" }).fill("6");
      await page.getByRole("textbox", { name: "Armor row 10" }).fill("9+3");
      await page
        .getByRole("group", { name: "Shell Type" })
        .getByRole("radio", { name: "APCR" })
        .check();
      await page.getByRole("button", { name: "Calculate" }).click();
      assert.equal(await page.textContent("#result"), "The calculator is starting…");
      await page.evaluate(() => window.releaseCore());
      await ready(page);
      const [inputs, want, shown] = await page.evaluate(() => {
        const { core, calls, inputs } = window.armorchance;
        const c = calls.callCalculate(core, inputs());
        return [
          inputs(),
          [c.text, c.rows.map((r) => r.text)],
          [
            document.getElementById("result").textContent,
            Array.from(document.querySelectorAll(".row-chance"), (e) => e.textContent).sort(),
          ],
        ];
      });
      assert.equal(inputs.penetrationText, "12");
      assert.equal(inputs.armorText[8], "6");
      assert.equal(inputs.armorText[0], "9+3");
      const choices = await page.evaluate(() => window.armorchance.choices);
      assert.equal(choices.shellTypes[inputs.shellTypeIndex], "APCR");
      assert.deepEqual(shown, [want[0], [...want[1]].sort()]);
      assert.notEqual(shown[0], "The calculator is starting…");
      // The page's address, not a form submission, holds the inputs.
      assert.equal(new URL(page.url()).search, "");
      await page.close();
    });
  }
});

describe("after a keystroke", () => {
  it("draws the chart and the matchups once, for the last of a burst of inputs", async () => {
    const page = await openPage(browser.context);
    await clearStorage(page);
    const choices = await page.evaluate(() => window.armorchance.choices);
    await page.setInputFiles("#vehicle-import", {
      name: "vehicles.json",
      mimeType: "application/json",
      buffer: Buffer.from(libraryFile(generateLibrary(12, 5), choices)),
    });
    await page.waitForFunction(
      () => document.querySelectorAll("#matchups-table tbody tr").length >= 12,
    );
    for (const i of choices.shellTypes.keys()) await page.fill(`#loadout-${i}`, String(8 + i));
    await drawingsDone(page);
    const snapshot = () =>
      page.evaluate(() =>
        ["#sweep-table", "#matchups-table", "#range-to"].map((s) => {
          const e = document.querySelector(s);
          return e instanceof HTMLInputElement ? e.value : e.textContent;
        }),
      );
    const before = await snapshot();

    // One task of inputs: each replaces the drawing the one before asked for.
    await page.evaluate(() => {
      const counts = (window.counts = { chart: 0, matchups: 0 });
      const watch = (id, key) =>
        new MutationObserver(() => counts[key]++).observe(document.getElementById(id), {
          childList: true,
          subtree: true,
          characterData: true,
        });
      watch("sweep-table", "chart");
      watch("matchups-table", "matchups");
      const box = /** @type {HTMLInputElement} */ (document.getElementById("penetration"));
      for (const text of ["1", "13", "137"]) {
        box.value = text;
        box.dispatchEvent(new Event("input", { bubbles: true }));
      }
      document.getElementById("deflection").click();
      /** @type {HTMLInputElement} */ (document.querySelectorAll('input[name="game"]')[1]).click();
    });
    await drawingsDone(page);
    assert.deepEqual(await page.evaluate(() => window.counts), { chart: 1, matchups: 1 });
    const drawn = await snapshot();
    assert.notDeepEqual(drawn, before);
    assert.equal(drawn[2], "274", "the chart's range follows the last penetration");
    // Drawn at once for the inputs as they stand, they are the same.
    await page.evaluate(() => {
      window.armorchance.drawChart();
      window.armorchance.drawMatchups();
    });
    assert.deepEqual(await snapshot(), drawn);
    await clearStorage(page);
    await page.close();
  });
});
