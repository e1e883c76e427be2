// The page's footer and its "About": the version of CMakeLists.txt, the
// release date of its CHANGELOG.md section, and the licences of the page and
// of every library it bundles, as plain text.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, it } from "node:test";
import { axeViolations, openBrowser, openPage, pagePath } from "./browser.mjs";

const root = new URL("../../", import.meta.url);
const read = (path) => readFileSync(new URL(path, root), "utf8");
const [, version] = /project\(armorchance\s+VERSION\s+(\d+\.\d+\.\d+)/.exec(read("CMakeLists.txt"));
const dateHeading = new RegExp(
  `^## ${version.replaceAll(".", "\\.")} \\((\\d{4}-\\d{2}-\\d{2})\\)$`,
  "m",
);
const date = dateHeading.exec(read("CHANGELOG.md"))?.[1];
// The libraries the page bundles, each with its installed version.
const libraries = Object.keys(JSON.parse(read("web/package.json")).dependencies).map((name) => ({
  name,
  version: JSON.parse(read(`web/node_modules/${name}/package.json`)).version,
}));

let browser;
before(async () => (browser = await openBrowser()));
after(async () => browser?.close());

// The page with "About" opened as a keyboard opens it, and its licences shown.
async function openAbout(page) {
  await page.locator("#about summary").focus();
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.getElementById("licences")?.textContent !== "");
}

describe("the footer and About", () => {
  it("names in the page's footer landmark the version of CMakeLists.txt", async () => {
    const page = await openPage(browser.context);
    const footer = page.getByRole("contentinfo");
    assert.equal(await footer.locator("#footer-version").textContent(), `armorchance ${version}`);
    assert.equal(await page.locator("#about").getAttribute("open"), null);
    await page.close();
  });

  it("is in the page's markup, before any script runs, and holds no licence text itself", () => {
    const html = readFileSync(pagePath, "utf8");
    const footer = /<\/main>\n(<footer[^]*?<\/footer>)/.exec(html)?.[1];
    assert.ok(footer, "a footer just after <main>");
    assert.ok(footer.includes(`armorchance ${version}`));
    assert.match(footer, /<pre id="licences" tabindex="0"><\/pre>/);
  });

  it("opens from the keyboard on the version, its date and every licence, as text", async () => {
    const page = await openPage(browser.context);
    await openAbout(page);
    assert.equal(
      await page.evaluate(
        () => /** @type {HTMLDetailsElement} */ (document.getElementById("about")).open,
      ),
      true,
    );
    const said = await page.locator("#about-version").textContent();
    assert.ok(date, `CHANGELOG.md has a section for ${version}`);
    assert.equal(said, `armorchance ${version}, released ${date}.`);
    const shown = await page.evaluate(() => {
      const pre = document.getElementById("licences");
      const comment = document.documentElement.previousSibling;
      return {
        nodes: [...pre.childNodes].map((n) => n.nodeName),
        text: pre.textContent,
        comment: comment instanceof Comment ? comment.data.trim() : null,
      };
    });
    // One text node, the comment's text itself: no markup made of it.
    assert.deepEqual(shown.nodes, ["#text"]);
    assert.equal(shown.text, shown.comment);
    assert.match(shown.text, /^armorchance \(MIT\)\n\nMIT License/);
    assert.ok(shown.text.includes(read("LICENSE").trim()), "the project's own MIT licence");
    for (const { name, version } of libraries) {
      assert.ok(shown.text.includes(`${name} ${version} (`), `About lacks ${name} ${version}`);
    }
    // Closed and opened again, it shows the same once.
    await page.keyboard.press("Enter");
    await page.keyboard.press("Enter");
    assert.equal(await page.locator("#licences").textContent(), shown.text);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  for (const scheme of ["light", "dark"]) {
    it(`is clean for axe, opened, and fits 360 pixels (${scheme})`, async () => {
      const page = await openPage(browser.context);
      await page.emulateMedia({ colorScheme: scheme });
      await page.setViewportSize({ width: 360, height: 740 });
      await openAbout(page);
      assert.deepEqual(
        await axeViolations(page, { rules: { "target-size": { enabled: true } } }),
        [],
      );
      const wide = await page.evaluate(
        () => document.scrollingElement.scrollWidth > document.scrollingElement.clientWidth,
      );
      assert.equal(wide, false, "the page scrolls sideways");
      await page.close();
    });
  }
});
