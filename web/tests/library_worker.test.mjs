// Another tab's change is read off the main thread, in a worker with a core
// of its own: every list follows it, a change made here or in storage while
// the worker reads is never lost, and where no worker starts the page reads
// on its main thread as before.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { openBrowser, pageUrl } from "./browser.mjs";

let browser;
before(async () => (browser = await openBrowser()));
after(async () => browser?.close());

const kKey = "armorchance.vehicles";

// A page with nothing stored, and `worker` in place of the browser's Worker,
// set before the page's script runs: "held" counts the worker's answers and
// holds them while window.holding is set, until window.release(); "none"
// has no Worker; "failing" starts one whose script fails.
async function pageWith(worker) {
  const page = await browser.context.newPage();
  await page.addInitScript((kind) => {
    // Each page starts with nothing stored.
    localStorage.removeItem("armorchance.vehicles");
    const Real = window.Worker;
    window.answers = 0;
    window.held = [];
    window.holding = false;
    window.release = () => {
      window.holding = false;
      for (const answer of window.held.splice(0)) answer();
    };
    if (kind === "none") window.Worker = undefined;
    else if (kind === "failing")
      window.Worker = class extends Real {
        constructor() {
          super("data:text/javascript,throw new Error('no worker here')");
        }
      };
    else
      window.Worker = class extends Real {
        set onmessage(handler) {
          super.onmessage = (e) => {
            const answer = () => {
              window.answers++;
              handler.call(this, e);
            };
            if (window.holding) window.held.push(answer);
            else answer();
          };
        }
      };
  }, worker);
  await page.goto(pageUrl);
  await page.waitForFunction(() => "armorchance" in window);
  return page;
}

// Stores a library of vehicles of these names, as another tab would; with
// `told`, the page hears of it as it hears of another tab's change.
async function store(page, names, told = true) {
  await page.evaluate(
    ([k, names, told]) => {
      const { core, choices } = window.armorchance;
      const text = core.writeVehicles(names.map((name) => ({ name, target: choices.start })));
      localStorage.setItem(k, text);
      if (told) window.dispatchEvent(new StorageEvent("storage", { key: k }));
    },
    [kKey, names, told],
  );
}

const listed = (page) => page.locator("#vehicle-list option").allTextContents();
const until = (page, names) =>
  page.waitForFunction(
    (names) =>
      [...document.querySelectorAll("#vehicle-list option")]
        .map((o) => o.textContent)
        .join("\n") === names.join("\n"),
    names,
  );

describe("the stored library read in a worker", () => {
  it("follows another tab's change in every list, read by the worker", async () => {
    const page = await pageWith("held");
    await store(page, ["A", "B"]);
    await until(page, ["A", "B"]);
    assert.equal(await page.locator("#vehicle-pick option").count(), 3, "the picker follows too");
    await store(page, ["C"]);
    await until(page, ["C"]);
    assert.equal(await page.evaluate(() => window.answers), 2);
    assert.deepEqual(page.errors ?? [], []);
    await page.close();
  });

  it("reads again when the storage changed while the worker read", async () => {
    const page = await pageWith("held");
    await page.evaluate(() => (window.holding = true));
    await store(page, ["A"]);
    await page.waitForFunction(() => window.held.length === 1);
    await store(page, ["B", "C"], false);
    await page.evaluate(() => window.release());
    await until(page, ["B", "C"]);
    assert.equal(await page.evaluate(() => window.answers), 2);
    await page.close();
  });

  it("keeps a save made here while the worker read", async () => {
    const page = await pageWith("held");
    await page.evaluate(() => (window.holding = true));
    await store(page, ["A"]);
    await page.waitForFunction(() => window.held.length === 1);
    assert.deepEqual(await listed(page), [], "the lists wait for the answer");
    // The save reads the stored text on the main thread and writes in one step.
    await page.getByRole("textbox", { name: "Vehicle name", exact: true }).fill("D");
    await page.getByRole("button", { name: "Save rows", exact: true }).click();
    assert.deepEqual(await listed(page), ["A", "D"]);
    await page.evaluate(() => window.release());
    await page.waitForFunction(() => window.answers === 1);
    assert.deepEqual(await listed(page), ["A", "D"]);
    const names = await page.evaluate(
      (k) => JSON.parse(localStorage.getItem(k)).map((v) => v.name),
      kKey,
    );
    assert.deepEqual(names, ["A", "D"]);
    await page.close();
  });

  for (const worker of ["none", "failing"])
    it(`reads on the main thread where the worker is ${worker === "none" ? "missing" : "failing"}`, async () => {
      const page = await pageWith(worker);
      await store(page, ["A", "B"]);
      await until(page, ["A", "B"]);
      await store(page, ["C"]);
      await until(page, ["C"]);
      await page.close();
    });
});
