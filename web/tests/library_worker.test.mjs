// Another tab's change is read off the main thread, in a worker with a core
// of its own: every list follows it, a change made here or in storage while
// the worker reads is never lost, and where no worker starts the page reads
// on its main thread as before.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import {
  clearStorage,
  kLibraryKey as kKey,
  openBrowser,
  openSiteBrowser,
  pageUrl,
  sitePath,
  storedLibrary,
  storeLibrary,
} from "./browser.mjs";
import { serve } from "./server.mjs";

let browser;
before(async () => (browser = await openBrowser()));
after(async () => browser?.close());

// Set before the page's script runs: nothing in the old storage, and `kind` in place of
// the browser's Worker: "held" counts the worker's answers and holds them
// while window.holding is set, until window.release(); "none" has no Worker;
// "failing" starts one whose script fails; "silent" one that never answers.
function workerInPlace({ kind, key }) {
  localStorage.removeItem(key);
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
  else if (kind === "silent")
    window.Worker = class extends Real {
      constructor() {
        super("data:text/javascript,onmessage = () => {}");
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
}

// The page from disk with `worker` in place (workerInPlace).
async function pageWith(worker) {
  const page = await browser.context.newPage();
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(String(e)));
  page.on("console", (m) => {
    if (m.type() === "error") page.errors.push(m.text());
  });
  await page.addInitScript(workerInPlace, { kind: worker, key: kKey });
  // Nothing stored when the page opens.
  await page.goto(pageUrl);
  await clearStorage(page);
  await page.goto(pageUrl);
  await page.waitForFunction(() => "armorchance" in window);
  return page;
}

// The library of vehicles of these names, as the page writes it.
const libraryOf = (page, names) =>
  page.evaluate((names) => {
    const { core, calls, choices } = window.armorchance;
    const vehicles = names.map((name) => ({ name, target: choices.start }));
    return calls.callWriteVehicles(core, { vehicles, loadouts: [] }).text;
  }, names);

// Stores a library of vehicles of these names, as another tab would; with
// `told`, the page hears of it as it hears of another tab's change.
async function store(page, names, told = true) {
  await storeLibrary(page, await libraryOf(page, names));
  if (told)
    await page.evaluate(() => new BroadcastChannel("armorchance.library").postMessage("changed"));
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
    assert.deepEqual(page.errors, []);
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
    // The save is one transaction on the main thread over the stored text.
    await page.getByRole("textbox", { name: "Vehicle name", exact: true }).fill("D");
    await page.getByRole("button", { name: "Save rows", exact: true }).click();
    await until(page, ["A", "D"]);
    await page.evaluate(() => window.release());
    await page.waitForFunction(() => window.answers === 1);
    assert.deepEqual(await listed(page), ["A", "D"]);
    const names = JSON.parse(await storedLibrary(page)).map((v) => v.name);
    assert.deepEqual(names, ["A", "D"]);
    await page.close();
  });

  for (const worker of ["held", "failing"])
    it(`reads a large stored library at the first open, with the worker ${worker}`, async () => {
      const page = await pageWith(worker);
      const names = Array.from({ length: 1100 }, (_, i) => `Vehicle ${i + 1}`);
      const text = await libraryOf(page, names);
      await storeLibrary(page, text);
      await page.goto(pageUrl + "?stored");
      await page.waitForFunction(() => "armorchance" in window);
      const shown = await listed(page);
      assert.equal(shown.length, 200, "a list draws at most 200 names");
      assert.deepEqual(shown.slice(0, 2), ["Vehicle 1", "Vehicle 2"]);
      assert.equal(await page.evaluate(() => window.answers), worker === "held" ? 1 : 0);
      assert.deepEqual(page.errors, []);
      await storeLibrary(page, null);
      await page.close();
    });

  const how = { none: "missing", failing: "failing", silent: "never answering" };
  for (const worker of ["none", "failing", "silent"])
    it(`reads on the main thread where the worker is ${how[worker]}`, async () => {
      const page = await pageWith(worker);
      await store(page, ["A", "B"]);
      await until(page, ["A", "B"]);
      await store(page, ["C"]);
      await until(page, ["C"]);
      await page.close();
    });
});

describe("the stored library read in a worker of the hosted site", () => {
  let work, server, context;
  before(async () => {
    work = mkdtempSync(join(tmpdir(), "armorchance-site-"));
    server = await serve(sitePath);
    context = await openSiteBrowser(work);
  });
  after(async () => {
    await context?.close();
    await server?.stop();
    if (work) rmSync(work, { recursive: true, force: true });
  });

  it("follows another tab's change with the server stopped, read by the worker", async () => {
    const page = await context.newPage();
    await page.addInitScript(workerInPlace, { kind: "held", key: kKey });
    await page.goto(server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await server.stop();
    await page.reload();
    await page.waitForFunction(() => "armorchance" in window);
    await store(page, ["A", "B"]);
    await until(page, ["A", "B"]);
    assert.equal(await page.evaluate(() => window.answers), 1);
  });
});
