// What the page keeps never goes: saved vehicles over deletes, overwrites,
// imports, other tabs and bad stored text, and typed inputs over damaged
// share codes and links. One table of cases, each on a fresh page.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, it } from "node:test";
import {
  addressWrites,
  clearStorage,
  kLibraryKey as kKey,
  libraryIdle,
  openBrowser,
  openPage,
  storedLibrary as stored,
  storeLibrary,
} from "./browser.mjs";

let browser;
before(async () => (browser = await openBrowser()));
after(async () => browser?.close());

const saved = (page) => page.locator("#vehicle-list option").allTextContents();
const message = (page) => page.textContent("#vehicle-message");
const inputs = (page) => page.evaluate(() => window.armorchance.inputs());
const fill = (page, name, value) => page.getByRole("textbox", { name, exact: true }).fill(value);
// Presses a button and waits for the edit of the library it makes, if any.
async function press(page, name) {
  await page.getByRole("button", { name, exact: true }).click();
  await libraryIdle(page);
}
// A name in a message: quoted and isolated.
const quoted = (name) => `“\u2068${name}\u2069”`;

async function save(page, name) {
  await fill(page, "Vehicle name", name);
  await press(page, "Save rows");
}

async function pick(page, name) {
  await page.selectOption("#vehicle-list", name);
}

// A page whose storage holds `text` (nothing for null) when it opens.
async function withStored(text) {
  const page = await openPage(browser.context);
  await clearStorage(page);
  await storeLibrary(page, text);
  await page.reload();
  await page.waitForFunction(() => "armorchance" in window);
  return page;
}

async function reload(page) {
  await page.reload();
  await page.waitForFunction(() => "armorchance" in window);
}

async function importFile(page, name, text) {
  await page.setInputFiles("#vehicle-import", {
    name,
    mimeType: "application/json",
    buffer: Buffer.from(text),
  });
}

// Waits until the vehicles' message says something matching `re`.
async function said(page, re) {
  await page.waitForFunction(
    (source) => new RegExp(source).test(document.getElementById("vehicle-message").textContent),
    re.source,
  );
}

// The text of a download that a press starts.
async function downloaded(page, button) {
  const [d] = await Promise.all([page.waitForEvent("download"), press(page, button)]);
  return readFileSync(await d.path(), "utf8");
}

const kCases = [
  {
    name: "delete the last vehicle, then save: the new one is kept over a reload",
    async run(page) {
      await save(page, "A");
      await pick(page, "A");
      await press(page, "Delete");
      assert.deepEqual(await saved(page), []);
      await save(page, "B");
      assert.equal(await message(page), `Saved ${quoted("B")}.`);
      await reload(page);
      assert.deepEqual(await saved(page), ["B"]);
    },
  },
  {
    name: "a damaged code and an empty code keep the inputs as typed and say what is wrong",
    async run(page) {
      const code = await page.evaluate(() =>
        window.armorchance.shareCode({
          ...window.armorchance.choices.start,
          penetrationText: "12",
        }),
      );
      await fill(page, "Penetration", "13");
      await fill(page, "Armor row 10", "11+2");
      const typed = await inputs(page);
      for (const [bad, fault] of [
        [code.replace("_12_", "_13_"), /check letters/],
        [code.slice(0, -1), /check letters/],
        ["nonsense", /check letters/],
        ["", /empty/],
      ]) {
        await fill(page, "Share code", bad);
        await press(page, "Restore from code");
        assert.deepEqual(await inputs(page), typed, bad);
        assert.equal(await page.inputValue("#penetration"), "13");
        assert.equal(await page.inputValue("#armor-0"), "11+2");
        assert.match(await page.textContent("#share-message"), fault, bad);
        assert.match(await page.textContent("#share-message"), /inputs are as they were/, bad);
      }
    },
  },
  {
    name: "a damaged link stays in the address until an input changes",
    async run(page) {
      const code = await page.evaluate(() =>
        window.armorchance.shareCode({
          ...window.armorchance.choices.start,
          penetrationText: "12",
        }),
      );
      for (const bad of [
        code.replace("_12_", "_13_"),
        code.slice(0, -1),
        code.replace(/^2/, "9"),
      ]) {
        const linked = await openPage(browser.context, "#" + bad);
        assert.equal(await linked.textContent("#result"), "27.1%", bad);
        assert.match(await linked.textContent("#share-message"), /could not be read/, bad);
        assert.equal(await addressWrites(linked), 0, bad);
        assert.equal(await linked.evaluate(() => location.hash.slice(1)), bad);
        await fill(linked, "Penetration", "9");
        const mended = await linked.inputValue("#share-code");
        await linked.waitForFunction((c) => location.hash === "#" + c, mended);
        assert.deepEqual(linked.errors, []);
        await linked.close();
      }
      // Put into the address of an open page, it keeps the inputs too.
      await fill(page, "Penetration", "13");
      await page.evaluate((bad) => (location.hash = bad), code.slice(0, -1));
      await page.waitForFunction(() =>
        /could not be read/.test(document.getElementById("share-message").textContent),
      );
      assert.equal(await page.inputValue("#penetration"), "13");
    },
  },
  {
    name: "a save over a saved name asks first: declined, kept both, accepted and undone",
    async run(page) {
      await fill(page, "Armor row 10", "9");
      await save(page, "Tiger");
      await fill(page, "Armor row 10", "12");
      // Enter in the name box saves.
      await fill(page, "Vehicle name", "TIGER");
      await page.getByRole("textbox", { name: "Vehicle name" }).press("Enter");
      await libraryIdle(page);
      assert.match(await message(page), /is saved already/);
      const before = await stored(page);
      await press(page, "Cancel");
      assert.equal(await message(page), "Nothing was saved.");
      await reload(page);
      assert.equal(await stored(page), before);
      await pick(page, "Tiger");
      await press(page, "Load");
      assert.equal(await page.inputValue("#armor-0"), "9", "declined: the saved vehicle as it was");

      await fill(page, "Armor row 10", "12");
      await save(page, "Tiger");
      await press(page, "Keep both");
      assert.deepEqual(await saved(page), ["Tiger", "Tiger (2)"]);
      await save(page, "Tiger");
      await press(page, "Replace it");
      assert.match(await message(page), /over the vehicle of that name/);
      assert.equal(JSON.parse(await stored(page))[0].armor["10"], "12");
      await press(page, "Undo");
      assert.match(await message(page), /^Undone/);
      assert.equal(JSON.parse(await stored(page))[0].armor["10"], "9");
      assert.deepEqual(await saved(page), ["Tiger", "Tiger (2)"]);
    },
  },
  {
    name: "an import that meets saved names asks first",
    async run(page) {
      await fill(page, "Armor row 10", "9");
      await save(page, "A");
      const file = JSON.stringify([
        { name: "a", armor: { 10: "3" } },
        { name: "C", armor: { 10: "4" } },
      ]);
      const before = await stored(page);
      await importFile(page, "more.json", file);
      await said(page, /holds 1 name saved already/);
      assert.match(await message(page), new RegExp(`${quoted("a")}\\. Replace the saved ones`));
      await press(page, "Cancel");
      assert.equal(await stored(page), before);
      assert.deepEqual(await saved(page), ["A"]);

      await importFile(page, "more.json", file);
      await said(page, /holds 1 name saved already/);
      await press(page, "Keep both");
      assert.deepEqual(await saved(page), ["A", "a (2)", "C"]);
      assert.match(await message(page), /Imported 2 vehicles .*, 1 under new names/);

      await importFile(page, "more.json", file);
      await said(page, /holds 2 names saved already/);
      await press(page, "Replace them");
      assert.deepEqual(await saved(page), ["a", "a (2)", "C"]);
      assert.equal(JSON.parse(await stored(page))[0].armor["10"], "3");
    },
  },
  {
    name: "a delete is undone from its message, in its place, over a reload",
    async run(page) {
      for (const n of ["A", "B", "C"]) await save(page, n);
      await pick(page, "B");
      await press(page, "Delete");
      assert.equal(await message(page), `Deleted ${quoted("B")}.`);
      assert.deepEqual(await saved(page), ["A", "C"]);
      await press(page, "Undo");
      await reload(page);
      assert.deepEqual(await saved(page), ["A", "B", "C"]);
    },
  },
  {
    name: "two tabs: a delete in one shows in the other, and what both save is kept",
    async run(page) {
      await save(page, "X");
      const other = await openPage(browser.context);
      assert.deepEqual(await saved(other), ["X"]);
      await pick(other, "X");
      await press(other, "Delete");
      await page.waitForFunction(
        () => document.querySelectorAll("#vehicle-list option").length === 0,
      );
      assert.equal(await page.locator("#vehicle-pick option").count(), 1, "the picker follows too");
      await save(page, "Y");
      await save(other, "Z");
      await page.waitForFunction(
        () => document.querySelectorAll("#vehicle-list option").length === 2,
      );
      assert.deepEqual(await saved(page), ["Y", "Z"]);
      assert.deepEqual(await saved(other), ["Y", "Z"]);
      // A name the other tab saved meanwhile is asked about, not written over.
      await save(other, "y");
      assert.match(await message(other), /is saved already/);
      // An undo after the other tab's change puts nothing back over it.
      await pick(page, "Y");
      await press(page, "Delete");
      await save(other, "W");
      await press(page, "Undo");
      assert.match(
        await message(page),
        /changed since, in this tab or another; nothing was undone/,
      );
      assert.deepEqual(
        JSON.parse(await stored(page)).map((v) => v.name),
        ["Z", "W"],
      );
      assert.deepEqual(other.errors, []);
      await other.close();
    },
  },
  {
    name: "one bad stored vehicle is set aside, named, while the good ones work",
    stored:
      '[{"name":"Good","armor":{"10":"7"}},\n {"name":"Bad","armor":{"11":"5"}},\n {"name":"Fine"}]',
    async run(page) {
      const before = await stored(page);
      assert.deepEqual(await saved(page), ["Good", "Fine"]);
      const aside = await page.textContent("#vehicle-set-aside");
      assert.match(aside, new RegExp(`^1 saved vehicle could not be read .*${quoted("Bad")}`));
      assert.match(aside, /unknown row "11"/);
      await pick(page, "Good");
      await press(page, "Load");
      assert.equal(await page.inputValue("#armor-0"), "7");
      assert.equal(await downloaded(page, "Export stored text"), before);
      // Saving keeps the bad one as it was stored.
      await save(page, "New");
      assert.ok((await stored(page)).includes('{"name":"Bad","armor":{"11":"5"}}'));
      assert.deepEqual(await saved(page), ["Good", "Fine", "New"]);
      // Dropped only on the player's word, and that can be undone.
      await press(page, "Delete what is set aside");
      await press(page, "Delete them");
      assert.ok(!(await stored(page)).includes("Bad"));
      assert.equal(await page.isVisible("#vehicle-set-aside"), false);
      await press(page, "Undo");
      assert.ok((await stored(page)).includes('{"name":"Bad","armor":{"11":"5"}}'));
    },
  },
  {
    name: "stored garbage is kept, can be exported, and is cleared only on the player's word",
    stored: "not a library {",
    async run(page) {
      assert.match(await page.textContent("#vehicle-set-aside"), /could not be read \(line 1/);
      await save(page, "A");
      assert.match(await message(page), /could not be read/);
      assert.equal(await stored(page), "not a library {");
      assert.equal(await downloaded(page, "Export stored text"), "not a library {");
      await press(page, "Clear stored text");
      await press(page, "Cancel");
      assert.equal(await stored(page), "not a library {");
      await press(page, "Clear stored text");
      await press(page, "Clear it");
      await save(page, "A");
      assert.deepEqual(await saved(page), ["A"]);
    },
  },
  {
    name: "right-to-left and hostile names are shown isolated, never reordered or as markup",
    async run(page) {
      await save(page, "\u202eknaT");
      assert.deepEqual(await saved(page), ["[U+202E]knaT"]);
      assert.equal(await message(page), `Saved ${quoted("[U+202E]knaT")}.`);
      await save(page, "טנק 3");
      assert.equal(await page.getAttribute("#vehicle-list option >> nth=1", "dir"), "auto");
      assert.equal(await message(page), `Saved ${quoted("טנק 3")}.`);
      await importFile(page, "\u202egnp.exe", '{"name":"<b>x</b>"}');
      await said(page, /Imported 1 vehicle/);
      assert.equal(await message(page), `Imported 1 vehicle from ${quoted("[U+202E]gnp.exe")}.`);
      assert.equal(await page.locator("#vehicles b, #matchups b").count(), 0);
      assert.equal((await page.locator("#matchups bdi").count()) > 0, true);
      // Rename is a plain "Rename" of the picked vehicle to the typed name.
      await pick(page, "<b>x</b>");
      await fill(page, "Vehicle name", "x");
      await press(page, "Rename");
      assert.equal(await message(page), `Renamed ${quoted("<b>x</b>")} to ${quoted("x")}.`);
    },
  },
  {
    name: "a large library lists 200 names at a time, and Find reaches the others",
    async run(page) {
      await clearStorage(page);
      // Stored where an older copy of the page kept it, and moved at the reload.
      await page.evaluate((k) => {
        const { core, calls, choices } = window.armorchance;
        const vehicles = Array.from({ length: 500 }, (_, i) => ({
          name: `V${i}`,
          target: {
            ...choices.start,
            armorText: choices.start.armorText.map(() => String(i % 20)),
          },
        }));
        localStorage.setItem(k, calls.callWriteVehicles(core, { vehicles, loadouts: [] }).text);
      }, kKey);
      await reload(page);
      assert.equal(await page.locator("#vehicle-list option").count(), 200);
      assert.match(await page.textContent("#vehicle-list-note"), /first 200 of 500 vehicles/);
      assert.equal(
        await page.locator("#vehicle-pick option").count(),
        202,
        "Pick one, 200, and the rest",
      );
      await page.evaluate(() => window.armorchance.drawMatchups());
      assert.equal(await page.locator("#matchups-table tbody tr").count(), 200);
      assert.match(await page.textContent("#matchups-message"), /first 200 of 500/);
      await page.getByRole("searchbox", { name: "Find a saved vehicle" }).fill("V49");
      assert.deepEqual(await saved(page), [
        "V49",
        "V490",
        "V491",
        "V492",
        "V493",
        "V494",
        "V495",
        "V496",
        "V497",
        "V498",
        "V499",
      ]);
      await pick(page, "V499");
      await press(page, "Load");
      assert.equal(await page.inputValue("#armor-0"), "19");
      await press(page, "Delete");
      assert.equal(JSON.parse(await stored(page)).length, 499);
    },
  },
  {
    name: "a loadout is saved with the vehicles, picked, asked over, deleted and undone; other tabs follow",
    async run(page) {
      await save(page, "T");
      await fill(page, "Loadout AP", "8");
      await fill(page, "Loadout HEAT", "12");
      await fill(page, "Loadout name", "75mm");
      await page.getByRole("textbox", { name: "Loadout name" }).press("Enter");
      await libraryIdle(page);
      assert.equal(
        await page.textContent("#loadout-message"),
        `Saved the loadout ${quoted("75mm")}.`,
      );
      const library = JSON.parse(await stored(page));
      assert.deepEqual(library.loadouts, [
        {
          name: "75mm",
          shells: [
            { shell: "AP", penetration: "8" },
            { shell: "HEAT", penetration: "12" },
          ],
        },
      ]);
      assert.deepEqual(
        library.vehicles.map((v) => v.name),
        ["T"],
      );
      // Exported with the vehicles, and imported back beside them.
      const file = await downloaded(page, "Export all");
      assert.deepEqual(JSON.parse(file), library);
      await importFile(page, "vehicles.json", file);
      await said(page, new RegExp(`holds 2 names saved already: ${quoted("T")}, the loadout`));
      await press(page, "Keep both");
      assert.deepEqual(
        JSON.parse(await stored(page)).loadouts.map((l) => l.name),
        ["75mm", "75mm (2)"],
      );
      // Each panel has its own undo.
      await page.locator("#vehicles").getByRole("button", { name: "Undo" }).click();
      assert.deepEqual(JSON.parse(await stored(page)), library);
      const other = await openPage(browser.context);
      await reload(page);
      // The boxes are kept over the reload: emptied, so that the pick shows.
      await fill(page, "Loadout HEAT", "");
      await page.selectOption("#loadout-pick", "75mm");
      assert.equal(await page.inputValue("#loadout-0"), "8");
      assert.equal(await page.inputValue("#loadout-6"), "12");
      await fill(page, "Loadout HEAT", "");
      await press(page, "Save loadout");
      assert.match(await page.textContent("#loadout-message"), /is saved already/);
      await press(page, "Cancel");
      assert.equal(JSON.parse(await stored(page)).loadouts[0].shells.length, 2);
      await press(page, "Save loadout");
      await press(page, "Replace it");
      assert.equal(JSON.parse(await stored(page)).loadouts[0].shells.length, 1);
      await page.selectOption("#loadout-pick", "75mm");
      await press(page, "Delete loadout");
      await other.waitForFunction(
        () => document.querySelectorAll("#loadout-pick option").length === 1,
      );
      assert.equal(JSON.parse(await stored(page)).length, 1, "an array again, without a loadout");
      await press(page, "Undo");
      await other.waitForFunction(
        () => document.querySelectorAll("#loadout-pick option").length === 2,
      );
      assert.deepEqual(other.errors, []);
      await other.close();
    },
  },
  {
    name: "a bad stored loadout is set aside, named, while the good ones work",
    stored: JSON.stringify({
      vehicles: [{ name: "A" }],
      loadouts: [
        { name: "L", shells: [{ shell: "AP", penetration: "8" }] },
        {
          name: "Bad",
          shells: [
            { shell: "AP", penetration: "8" },
            { shell: "AP", penetration: "9" },
          ],
        },
      ],
    }),
    async run(page) {
      assert.deepEqual(await saved(page), ["A"]);
      assert.deepEqual(await page.locator("#loadout-pick option").allTextContents(), [
        "Pick one",
        "L",
      ]);
      assert.match(
        await page.textContent("#vehicle-set-aside"),
        new RegExp(`^1 saved loadout could not be read .*the loadout ${quoted("Bad")}`),
      );
      await save(page, "B");
      assert.ok((await stored(page)).includes('"name":"Bad"'));
    },
  },
];

describe("what the page keeps", () => {
  for (const c of kCases) {
    it(c.name, async () => {
      const page = await withStored(c.stored ?? null);
      await c.run(page);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});
