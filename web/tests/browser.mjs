// Opens the built page from disk in Debian's chromium, headless, with the
// network off: what every browser test and the benchmarks start from.
import { chromium } from "playwright-core";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

export const pagePath = resolve(
  process.env.ARMORCHANCE_PAGE ??
    new URL("../../build-web/armorchance.html", import.meta.url).pathname,
);
export const pageUrl = pathToFileURL(pagePath).href;

// Headless chromium with nothing of its own going to the network.
export const chromiumFlags = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
];

// Flags that keep a page behind another running as if in front: for tests
// of several tabs at once.
export const allTabsRunning = [
  "--disable-background-timer-throttling",
  "--disable-renderer-backgrounding",
  "--disable-backgrounding-occluded-windows",
];

// A browser with a fresh profile and `args` beside the usual flags; close()
// removes the profile too.
export async function openBrowser(args = []) {
  const profile = mkdtempSync(join(tmpdir(), "armorchance-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: "/usr/bin/chromium",
    headless: true,
    offline: true,
    args: [...chromiumFlags, ...args],
  });
  // Nothing but the file itself may load.
  await context.route(/^(?!file:|data:|blob:)/, (route) => route.abort());
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The hosted site's folder, as web/build.sh writes it.
export const sitePath = resolve(
  process.env.ARMORCHANCE_SITE ?? new URL("../../build-web/site", import.meta.url).pathname,
);

// A browser for the hosted site with a persistent profile in `folder` (a
// throwaway one is "in-incognito", which can install nothing), where no host
// name resolves and only the loopback address is reached.
export function openSiteBrowser(folder) {
  return chromium.launchPersistentContext(join(folder, "profile"), {
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: [...chromiumFlags, "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"],
  });
}

// What the page keeps of the inputs typed (web/src/kept/kept_inputs.ts).
export const keptKey = "armorchance.kept";

// Clears the kept inputs as a page first opens, and never on its reloads:
// the tests of a file share a profile, and none opens with another's.
export async function clearKeptOnOpen(page) {
  await page.addInitScript((key) => {
    if (sessionStorage.getItem("armorchance.test-opened") !== null) return;
    sessionStorage.setItem("armorchance.test-opened", "1");
    localStorage.removeItem(key);
  }, keptKey);
}

// A page at the given fragment, with the calculator ready; it opens with
// the kept inputs cleared unless `keep`.
export async function openPage(context, hash = "", { keep = false } = {}) {
  const page = await context.newPage();
  if (!keep) await clearKeptOnOpen(page);
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  await page.goto(pageUrl + hash);
  await page.waitForFunction(() => "armorchance" in window);
  page.errors = errors;
  return page;
}

const axeSource = readFileSync(
  createRequire(import.meta.url).resolve("axe-core/axe.min.js"),
  "utf8",
);

// What axe-core finds on the page as it stands: one line for each rule broken;
// `options` as axe.run takes them, such as rules it leaves off by default.
export async function axeViolations(page, options = {}) {
  await page.addScriptTag({ content: axeSource });
  return page.evaluate(
    async (options) =>
      (await window.axe.run(document, options)).violations.map(
        (v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`,
      ),
    options,
  );
}

// Where an older copy of the page stored its saved vehicles, and where the
// page keeps them now: one record of IndexedDB (web/src/library/library_database.ts).
export const kLibraryKey = "armorchance.vehicles";
export const kLibraryDatabase = { name: "armorchance", store: "library", key: "library" };

// Runs one request ("get", "put" of `text`, "clear") in a transaction on the
// page's library database; gives its result.
const inLibraryDatabase = (page, act, argument) =>
  page.evaluate(
    ([db, act, argument]) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open(db.name, 1);
        open.onupgradeneeded = () => open.result.createObjectStore(db.store);
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const tx = open.result.transaction(db.store, act === "get" ? "readonly" : "readwrite");
          const store = tx.objectStore(db.store);
          const request =
            act === "get"
              ? store.get(db.key)
              : act === "put"
                ? store.put({ text: argument, legacy: null }, db.key)
                : store.clear();
          tx.oncomplete = () => {
            open.result.close();
            resolve(request.result);
          };
          tx.onabort = () => reject(tx.error);
        };
      }),
    [kLibraryDatabase, act, argument ?? null],
  );

// The page's stored library text, null with none.
export const storedLibrary = async (page) => (await inLibraryDatabase(page, "get"))?.text ?? null;

// Stores `text` as the page's library, null for none (its next load reads it).
export const storeLibrary = (page, text) => inLibraryDatabase(page, "put", text);

// Clears what the page keeps, localStorage and the library's database, and
// reloads the page, which holds its library as last read.
export async function clearStorage(page) {
  await page.evaluate(() => localStorage.clear());
  await inLibraryDatabase(page, "clear");
  await page.reload();
  await libraryIdle(page);
}

// Once the library is read and no edit of it waits on its transaction;
// polled on a timer, which a tab behind another still runs.
export function libraryIdle(page) {
  return page.waitForFunction(
    () =>
      document.documentElement.hasAttribute("data-library-ready") &&
      !document.documentElement.hasAttribute("data-library-busy"),
    null,
    { polling: 10 },
  );
}

// From now on, counts in window.callsMade the page's calls of the core by
// the generated call `name` (such as "callSweep"), whose number it learns by
// making the call once with `request`.
export function countCalls(page, name, request) {
  return page.evaluate(
    ([name, request]) => {
      const { core, calls } = window.armorchance;
      const call = core.call.bind(core);
      let number = -1;
      core.call = (n) => ((number = n), call(n));
      calls[name](core, request);
      window.callsMade = 0;
      core.call = (n) => (n === number && window.callsMade++, call(n));
    },
    [name, request],
  );
}

// Once no panel's drawing waits for the next frame (the page marks a panel
// "data-drawing" from a request until its drawing has run).
export function drawingsDone(page) {
  return page.waitForFunction(() => !document.querySelector("[data-drawing]"));
}

// Once no rewrite of the address waits (the share panel is marked
// "data-address-waiting" from the inputs shown until the address is written
// or left as it is); then the number of rewrites made.
export async function addressWrites(page) {
  await page.waitForFunction(
    () => !document.getElementById("share").hasAttribute("data-address-waiting"),
  );
  return page.evaluate(() =>
    Number(document.getElementById("share").getAttribute("data-address-writes") ?? 0),
  );
}
