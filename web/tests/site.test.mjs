// The hosted site (build-web/site, or the folder ARMORCHANCE_SITE names)
// over a real server on the loopback address, in chromium with a profile of
// its own as a player's browser has: installable, offline once opened, and
// updated only when the player chooses.
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { writeServiceWorker } from "../site.mjs";
import { libraryIdle, openSiteBrowser, sitePath } from "./browser.mjs";
import { serve } from "./server.mjs";

const require = createRequire(import.meta.url);

// A PNG's width and height, from its header.
const pngSize = (file) => {
  const b = readFileSync(file);
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
};

describe("the hosted site", () => {
  let work, server, context, page;
  const errors = [];
  const result = () => page.textContent("#result");
  const ready = () => page.waitForFunction(() => "armorchance" in window);
  const offer = () => page.getByRole("button", { name: "Reload", exact: true });
  const saved = () => page.locator("#vehicle-list option").allTextContents();
  const cached = () =>
    page.evaluate(async () => {
      const names = await caches.keys();
      const files = await Promise.all(
        names.map(async (n) => (await (await caches.open(n)).keys()).map((r) => r.url)),
      );
      return { names, files };
    });

  before(async () => {
    work = mkdtempSync(join(tmpdir(), "armorchance-site-"));
    server = await serve(sitePath);
    context = await openSiteBrowser(work);
    page = context.pages()[0] ?? (await context.newPage());
    page.on("pageerror", (e) => errors.push(String(e)));
    page.on("console", (m) => {
      if (m.type() === "error") errors.push(m.text());
    });
    // Counts the page's requests for persistent storage.
    await page.addInitScript(() => {
      const storage = navigator.storage;
      const persist = storage.persist.bind(storage);
      window.persistAsked = 0;
      storage.persist = () => (window.persistAsked++, persist());
    });
  });
  after(async () => {
    await context?.close();
    await server?.stop();
    if (work) rmSync(work, { recursive: true, force: true });
  });

  it("is installable, its service worker controls the page and holds every file", async () => {
    await page.goto(server.url);
    await ready();
    assert.equal(await result(), "27.1%");
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);

    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send("Page.getAppManifest");
    assert.equal(manifest.url, server.url + "manifest.webmanifest");
    assert.deepEqual(manifest.errors, []);
    assert.deepEqual((await cdp.send("Page.getInstallabilityErrors")).installabilityErrors, []);
    await cdp.detach();

    const data = JSON.parse(manifest.data);
    assert.equal(data.display, "standalone");
    assert.match(data.theme_color, /^#/);
    assert.match(data.background_color, /^#/);
    assert.deepEqual(
      data.icons.map((i) => [i.sizes, i.purpose, pngSize(join(sitePath, i.src)).join("x")]),
      [
        ["192x192", "any", "192x192"],
        ["512x512", "any", "512x512"],
        ["512x512", "maskable", "512x512"],
      ],
    );
    // The page gives the browser a colour for each scheme.
    assert.deepEqual(
      await page
        .locator('meta[name="theme-color"]')
        .evaluateAll((m) => m.map((e) => e.getAttribute("media"))),
      ["(prefers-color-scheme: light)", "(prefers-color-scheme: dark)"],
    );

    // One cache, of this version, with every file of the site but the worker.
    const { names, files } = await cached();
    assert.equal(names.length, 1);
    const want = readdirSync(sitePath, { recursive: true, withFileTypes: true })
      .filter((e) => e.isFile() && e.name !== "sw.js")
      .map((e) => new URL(join(e.parentPath, e.name).slice(sitePath.length + 1), server.url).href)
      .sort();
    assert.deepEqual(files[0].sort(), want);
    // A first visit has nothing to offer.
    assert.equal(await offer().count(), 0);
  });

  it("works with the server stopped: the calculator, and a saved vehicle kept", async () => {
    const startHash = await page.evaluate(() => location.hash);
    await page.getByRole("textbox", { name: "Armor row 10" }).fill("9+3");
    await page.getByRole("textbox", { name: "Vehicle name" }).fill("Tiger");
    await page.getByRole("button", { name: "Save rows" }).click();
    await libraryIdle(page);
    assert.deepEqual(await saved(), ["Tiger"]);
    assert.ok((await page.evaluate(() => window.persistAsked)) >= 1, "asked to keep the storage");
    const tiger = await result();
    assert.notEqual(tiger, "27.1%");

    // The page puts the inputs' code in the address once typing pauses.
    await page.waitForFunction(
      (before) => location.hash !== "" && location.hash !== before,
      startHash,
    );

    await server.stop();
    assert.equal(
      await page.evaluate(() =>
        fetch("./?probe", { cache: "no-store" }).then(
          () => "answered",
          () => "no answer",
        ),
      ),
      "no answer",
    );
    // The one error the page may show: that refused probe.
    errors.splice(0, errors.length, ...errors.filter((e) => !/ERR_CONNECTION_REFUSED/.test(e)));
    // The address still holds the inputs' code.
    await page.reload();
    await ready();
    assert.equal(await result(), tiger);
    // The start address, as the home screen opens it: the inputs kept.
    await page.goto(server.url);
    await ready();
    assert.equal(await result(), tiger);
    assert.equal(await page.inputValue("#armor-0"), "9+3");
    assert.deepEqual(await saved(), ["Tiger"]);
    await page.getByRole("button", { name: "Start values", exact: true }).click();
    assert.equal(await result(), "27.1%");
    await page.selectOption("#vehicle-list", "Tiger");
    await page.getByRole("button", { name: "Load", exact: true }).click();
    assert.equal(await result(), tiger);
    assert.deepEqual(errors, []);
  });

  it("refills a cleared cache on a visit with the network, and then opens offline", async () => {
    const files = readdirSync(sitePath, { recursive: true, withFileTypes: true }).filter(
      (e) => e.isFile() && e.name !== "sw.js",
    ).length;
    await server.start();
    await page.evaluate(async () => {
      for (const name of await caches.keys()) await caches.delete(name);
    });
    await page.reload();
    await ready();
    await page.waitForFunction(
      async (n) => {
        const names = await caches.keys();
        return names.length === 1 && (await (await caches.open(names[0])).keys()).length === n;
      },
      files,
      { polling: 100 },
    );
    const shown = await result();
    await server.stop();
    await page.reload();
    await ready();
    assert.equal(await result(), shown);
    assert.deepEqual(errors, []);
  });

  it("says once where the browser gives too little storage, and works online", async () => {
    const small = await openSiteBrowser(join(work, "small"));
    try {
      const tight = small.pages()[0] ?? (await small.newPage());
      await server.start();
      const cdp = await small.newCDPSession(tight);
      await cdp.send("Storage.overrideQuotaForOrigin", {
        origin: new URL(server.url).origin,
        quotaSize: 1000,
      });
      await tight.goto(server.url);
      await tight.waitForFunction(() => "armorchance" in window);
      await tight.waitForFunction(() =>
        document.getElementById("update-message")?.textContent.includes("will not work offline"),
      );
      assert.equal(
        await tight.textContent("#update-message"),
        "This site will not work offline on this device: the browser would not store its " +
          "files, as when it gives the site too little storage. It works online as before.",
      );
      assert.equal(await tight.textContent("#result"), "27.1%");
      await tight.getByRole("textbox", { name: "Penetration" }).fill("12");
      await tight.waitForFunction(() => document.getElementById("result").textContent !== "27.1%");
      await cdp.detach();
    } finally {
      await small.close();
      await server.stop();
    }
  });

  it("offers a rebuilt site's version with a reload, and switches only when asked", async () => {
    // A rebuild with another version: the page changed, and so its worker.
    const rebuilt = join(work, "rebuilt");
    cpSync(sitePath, rebuilt, { recursive: true });
    const index = join(rebuilt, "index.html");
    const html = readFileSync(index, "utf8");
    writeFileSync(index, html.replace(/<title>([^<]*)<\/title>/, "<title>$1 (rebuilt)</title>"));
    const version = await writeServiceWorker(rebuilt, "1.0.0-rebuilt");
    const [oldName] = (await cached()).names;
    assert.ok(!oldName.endsWith(version));
    const oldTitle = await page.title();

    server.folder = rebuilt;
    await server.start();
    await page.reload();
    await ready();
    await offer().waitFor();
    assert.equal(await page.textContent("#update-message"), "A new version is ready: Reload");
    assert.equal(await page.title(), oldTitle);
    // Reloading by itself keeps the version the page has, and the offer.
    await page.reload();
    await ready();
    await offer().waitFor();
    assert.equal(await page.title(), oldTitle);

    const axe = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
    await page.addScriptTag({ content: axe });
    for (const scheme of ["light", "dark"]) {
      await page.emulateMedia({ colorScheme: scheme });
      const found = await page.evaluate(async () =>
        (await window.axe.run(document)).violations.map(
          (v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`,
        ),
      );
      assert.deepEqual(found, [], scheme);
    }

    // The reload keeps every input, a value typed at once before it included.
    await page.fill("#loadout-6", "12");
    await page.fill("#penetration", "9");
    const inputs = await page.evaluate(() => window.armorchance.inputs());
    const shown = await result();
    // A new document's load: the address the page rewrites as typing pauses
    // is a navigation too, within the same document.
    const loaded = page.waitForEvent("load");
    await offer().click();
    await loaded;
    await ready();
    assert.equal(await page.title(), `${oldTitle} (rebuilt)`);
    assert.deepEqual(await page.evaluate(() => window.armorchance.inputs()), inputs);
    assert.equal(await result(), shown);
    assert.equal(await page.inputValue("#loadout-6"), "12");
    assert.equal(await offer().count(), 0);
    // The old version's cache is gone.
    const { names } = await cached();
    assert.equal(names.length, 1);
    assert.ok(names[0].endsWith(" " + version), names[0]);
    assert.deepEqual(errors, []);
  });
});
