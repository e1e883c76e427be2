// The saved library over several tabs of one browser: saves and imports
// close together all stay, the library kept by an older copy of the page
// moves over once (and stays where it was until the move is done), and an
// imported name is judged by the core's name rules.
import assert from "node:assert/strict";
import { setTimeout as delay } from "node:timers/promises";
import { after, before, describe, it } from "node:test";
import {
  allTabsRunning,
  clearStorage,
  kLibraryKey,
  libraryIdle,
  openBrowser,
  openPage,
  storedLibrary,
  storeLibrary,
} from "./browser.mjs";

let browser;
before(async () => (browser = await openBrowser(allTabsRunning)));
after(async () => browser?.close());

const names = (text) => {
  if (text === null) return [];
  const library = JSON.parse(text);
  return (Array.isArray(library) ? library : library.vehicles).map((v) => v.name);
};
const message = (page) => page.textContent("#vehicle-message");
const quoted = (name) => `“\u2068${name}\u2069”`;

// Types a name into "Vehicle name" as an input event, which a tab behind
// another takes at once.
const typeName = (page, name) =>
  page.$eval(
    "#vehicle-name",
    (e, name) => {
      e.value = name;
      e.dispatchEvent(new Event("input", { bubbles: true }));
    },
    name,
  );

// Two tabs of one browser with nothing saved.
async function twoTabs() {
  const a = await openPage(browser.context);
  await clearStorage(a);
  await a.reload();
  await libraryIdle(a);
  const b = await openPage(browser.context);
  await libraryIdle(b);
  return [a, b];
}

async function closeAll(...pages) {
  for (const p of pages) {
    assert.deepEqual(p.errors, []);
    await p.close();
  }
}

describe("the library over tabs", () => {
  it("keeps every save of two tabs saving 0 to 50 ms apart", async () => {
    const [a, b] = await twoTabs();
    const want = [];
    for (const ms of [0, 1, 2, 5, 10, 20, 50]) {
      for (let i = 0; i < 24; i++) {
        const [na, nb] = [`A ${ms} ${i}`, `B ${ms} ${i}`];
        await typeName(a, na);
        await typeName(b, nb);
        // The delay between the two clicks is what is under test; the click
        // is dispatched, as a tab behind another waits long for a frame.
        const click = (page) => page.locator("#vehicle-save").dispatchEvent("click");
        await Promise.all([click(a), delay(ms).then(() => click(b))]);
        await Promise.all([libraryIdle(a), libraryIdle(b)]);
        assert.equal(await message(a), `Saved ${quoted(na)}.`);
        assert.equal(await message(b), `Saved ${quoted(nb)}.`);
        want.push(na, nb);
      }
    }
    assert.deepEqual(names(await storedLibrary(a)).sort(), want.sort());
    // The other tab follows every save of the first.
    await b.waitForFunction(
      (n) => document.getElementById("vehicle-list-note").textContent.includes(`of ${n} vehicles`),
      want.length,
    );
    await closeAll(a, b);
  });

  it("keeps a save made in one tab while another imports a large file", async () => {
    const [a, b] = await twoTabs();
    const file = await a.evaluate(() => {
      const { core, calls, choices } = window.armorchance;
      const vehicles = Array.from({ length: 5000 }, (_, i) => ({
        name: `Imported ${i}`,
        target: { ...choices.start, armorText: choices.start.armorText.map(() => String(i % 30)) },
      }));
      return calls.callWriteVehicles(core, { vehicles, loadouts: [] }).text;
    });
    for (let round = 0; round < 3; round++) {
      await b.fill("#vehicle-name", `Saved ${round}`);
      await Promise.all([
        a.setInputFiles("#vehicle-import", {
          name: `big${round}.json`,
          mimeType: "application/json",
          buffer: Buffer.from(file),
        }),
        b.click("#vehicle-save"),
      ]);
      // The first import takes every name in; the later ones meet them and ask.
      if (round > 0) {
        await a.waitForSelector("#vehicle-actions button");
        await a.click("#vehicle-actions button >> text=Replace them");
      }
      await a.waitForFunction(() =>
        /Imported/.test(document.getElementById("vehicle-message").textContent),
      );
      await Promise.all([libraryIdle(a), libraryIdle(b)]);
      assert.match(await message(b), /^Saved /);
      const stored = names(await storedLibrary(a));
      assert.equal(stored.length, 5000 + round + 1, `round ${round}`);
      for (let r = 0; r <= round; r++) assert.ok(stored.includes(`Saved ${r}`), `round ${round}`);
    }
    await closeAll(a, b);
  });

  it("refuses an imported name with a control character in the core's words", async () => {
    const [a, b] = await twoTabs();
    await a.setInputFiles("#vehicle-import", {
      name: "bad.json",
      mimeType: "application/json",
      buffer: Buffer.from(
        JSON.stringify([
          { name: "bad\u0001name", armor: { 10: "9" } },
          { name: "good", armor: { 10: "9" } },
        ]),
      ),
    });
    await a.waitForFunction(() =>
      /Imported/.test(document.getElementById("vehicle-message").textContent),
    );
    assert.match(
      await message(a),
      /Imported vehicle 1: the name .* holds a control character, U\+0001, so it was not taken in\.$/,
    );
    assert.deepEqual(names(await storedLibrary(a)), ["good"]);
    await closeAll(a, b);
  });
});

describe("a library larger than a list shows", () => {
  it("reaches every saved loadout through the find box", async () => {
    const page = await openPage(browser.context);
    const text = await page.evaluate(() => {
      const { core, calls } = window.armorchance;
      const loadouts = Array.from({ length: 250 }, (_, i) => ({
        name: `Loadout ${i + 1}`,
        shells: [{ shellTypeIndex: 0, penetrationText: String(i + 1) }],
      }));
      return calls.callWriteVehicles(core, { vehicles: [], loadouts }).text;
    });
    await storeLibrary(page, text);
    await page.reload();
    await libraryIdle(page);
    const options = () => page.locator("#loadout-pick option").allTextContents();
    const shown = await options();
    assert.equal(shown.length, 1 + 200 + 1, "Pick one, 200 names and a line of the others");
    assert.equal(shown.at(-1), "50 more: type in Find to list them");
    await page.fill("#loadout-find", "loadout 250");
    assert.deepEqual(await options(), ["Pick one", "Loadout 250"]);
    await page.selectOption("#loadout-pick", "Loadout 250");
    assert.equal(await page.inputValue("#loadout-name"), "Loadout 250");
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe("the move from the old storage", () => {
  // Where an older copy of the page kept a library: two vehicles and one
  // that cannot be read, which moves over as stored.
  const kOld =
    '[{"name":"Tiger","armor":{"10":"9"}},{"name":"Odd","armor":"9"},{"name":"Panther"}]';

  it("moves once, keeps the old copy until the move is done, and takes in later saves", async () => {
    const own = await openBrowser();
    try {
      const page = await openPage(own.context);
      // The first start after the old copy: every write of the database fails.
      await page.addInitScript(() => {
        if (sessionStorage.getItem("fail-writes") === null) return;
        // As a full disk does: the transaction aborts.
        IDBObjectStore.prototype.put = function () {
          this.transaction.abort();
          return /** @type {IDBRequest<IDBValidKey>} */ (/** @type {unknown} */ (null));
        };
      });
      await page.evaluate(
        ([key, text]) => {
          localStorage.setItem(key, text);
          sessionStorage.setItem("fail-writes", "1");
        },
        [kLibraryKey, kOld],
      );
      await page.reload();
      await libraryIdle(page);
      assert.match(await message(page), /could not be moved/);
      assert.equal(await page.evaluate((k) => localStorage.getItem(k), kLibraryKey), kOld);
      assert.equal(await storedLibrary(page), null);

      // The next start moves it, as it was stored, and the old copy goes.
      await page.evaluate(() => sessionStorage.removeItem("fail-writes"));
      await page.reload();
      await libraryIdle(page);
      assert.equal(await storedLibrary(page), kOld);
      assert.equal(await page.evaluate((k) => localStorage.getItem(k), kLibraryKey), null);
      assert.deepEqual(await page.locator("#vehicle-list option").allTextContents(), [
        "Tiger",
        "Panther",
      ]);

      // An older copy in another document saves into localStorage: taken in,
      // its taken name beside the stored one.
      await page.evaluate(
        ([key]) => {
          const frame = document.createElement("iframe");
          frame.srcdoc = "";
          document.body.append(frame);
          frame.contentWindow.localStorage.setItem(
            key,
            '[{"name":"Tiger","armor":{"10":"5"}},{"name":"Maus","armor":{"10":"12"}}]',
          );
          frame.remove();
        },
        [kLibraryKey],
      );
      await page.waitForFunction(
        () => document.querySelectorAll("#vehicle-list option").length === 4,
      );
      assert.deepEqual(await page.locator("#vehicle-list option").allTextContents(), [
        "Tiger",
        "Panther",
        "Tiger (2)",
        "Maus",
      ]);
      assert.equal(await page.evaluate((k) => localStorage.getItem(k), kLibraryKey), null);
      assert.deepEqual(page.errors, []);
    } finally {
      await own.close();
    }
  });
});
