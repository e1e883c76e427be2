// What the player typed is kept: back on a new page and after a reload, and
// never replaced without a way back (Undo, and Back). Sharing between
// players (a whole link pasted, the vehicle's name carried, a code too long
// refused as it is pasted, links made before this format still opening),
// and the printed card black on white in the dark scheme. Each test opens
// its pages with the kept inputs cleared (browser.mjs).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { keptKey, libraryIdle, openBrowser, openPage, pageUrl, storeLibrary } from "./browser.mjs";

let browser;
before(async () => (browser = await openBrowser()));
after(async () => browser?.close());

const inputs = (page) => page.evaluate(() => window.armorchance.inputs());
const result = (page) => page.textContent("#result");
// Presses a button and waits for the edit of the library it makes, if any.
async function press(page, name) {
  await page.getByRole("button", { name, exact: true }).click();
  await libraryIdle(page);
}
const codeOf = (page, t) => page.evaluate((t) => window.armorchance.shareCode(t), t);

// The acceptance target: TVK, APCR, penetration 11, Deflection, its nine rows
// by the order of the rows' labels (the cupola last): 54.7%.
const kRows = [
  ["9+3", "sloped"],
  ["8/6", "normal"],
  ["5/5r", "normal"],
  ["7", "sloped"],
  ["6", "round"],
  ["6", "normal"],
  ["4", "normal"],
  ["3", "sloped"],
  ["4", "round"],
];

// Types the acceptance target into the form, as a player does.
async function typeTarget(page) {
  const { choices } = await page.evaluate(() => ({ choices: window.armorchance.choices }));
  for (const [i, [text, kind]] of kRows.entries()) {
    await page.fill(`#armor-${i}`, text);
    const kinds = i === choices.cupolaRow ? choices.cupolaKinds : choices.hitRowKinds;
    await page.check(`input[name="kind-${i}"][value="${kinds.indexOf(kind)}"]`);
  }
  await page.check(`input[name="game"][value="${choices.games.indexOf("TVK")}"]`);
  await page.check(`input[name="shell"][value="${choices.shellTypes.indexOf("APCR")}"]`);
  await page.fill("#penetration", "11");
  await page.check("#deflection");
}

// Waits until the kept record holds the inputs as they stand and `boxes`.
async function kept(page, boxes = {}) {
  await page.waitForFunction(
    ([key, boxes]) => {
      const k = JSON.parse(localStorage.getItem(key) ?? "null");
      const { shareCode, inputs } = window.armorchance;
      return (
        k !== null &&
        k.code === shareCode(inputs()) &&
        Object.entries(boxes).every(([id, text]) => k.boxes[id] === text)
      );
    },
    [keptKey, boxes],
  );
}

const same = async (page, t) => assert.deepEqual(await inputs(page), t);
// Waits until the inputs are those of the share code `code`.
const waitInputs = (page, code) =>
  page.waitForFunction(
    (code) => window.armorchance.shareCode(window.armorchance.inputs()) === code,
    code,
  );

describe("the inputs kept", () => {
  it("comes back on a new page: every input as typed, the panels' boxes included", async () => {
    const page = await openPage(browser.context);
    await typeTarget(page);
    assert.equal(await result(page), "54.7%");
    // The panels below: each box or choice, and how to read it back.
    const boxes = {
      "loadout-0": "11",
      "loadout-6": "12",
      "loadout-3": "",
      "range-from": "3",
      "range-to": "40",
      "hits-to": "30",
      "vehicle-name": "Pz IV",
    };
    // The hits view's box shows once that view is chosen.
    for (const [id, text] of Object.entries(boxes)) {
      if (id === "hits-to") await press(page, "Chance by hits");
      await page.fill(`#${id}`, text);
    }
    await page.check('input[name="hits-for"][value="2"]');
    await kept(page, boxes);
    const typed = await inputs(page);
    await page.close();

    const again = await openPage(browser.context, "", { keep: true });
    await same(again, typed);
    assert.equal(await result(again), "54.7%");
    for (const [id, text] of Object.entries(boxes))
      assert.equal(await again.inputValue(`#${id}`), text, id);
    assert.ok(await again.isChecked('input[name="hits-for"][value="2"]'));
    assert.equal(await again.getAttribute("#view-hits", "aria-pressed"), "true");
    // The chart takes the kept range as the player's own.
    await again.evaluate(() => window.armorchance.chartView("penetration"));
    const penetrations = await again.evaluate(() => {
      window.armorchance.drawChart();
      return Array.from(
        document.querySelectorAll("#sweep-table tr"),
        (/** @type {HTMLTableRowElement} */ r) => Number(r.cells[0]?.textContent),
      ).filter((n) => !Number.isNaN(n));
    });
    assert.deepEqual([penetrations[0], penetrations.at(-1)], [3, 40]);
    assert.deepEqual(again.errors, []);
    await again.close();
  });

  it("keeps a value typed just before a reload, over the address that lags", async () => {
    const page = await openPage(browser.context);
    await typeTarget(page);
    await kept(page);
    // Typed and reloaded at once, as "Reload" after an update does when
    // another tab has switched already.
    await page.evaluate(() => {
      const box = /** @type {HTMLInputElement} */ (document.getElementById("penetration"));
      box.value = "13";
      box.dispatchEvent(new Event("input", { bubbles: true }));
      location.reload();
    });
    await page.waitForFunction(() => "armorchance" in window);
    assert.equal(await page.inputValue("#penetration"), "13");
    assert.equal(await page.inputValue("#armor-0"), "9+3");
    await page.close();
  });

  it("a page whose storage refuses works as before and says so once", async () => {
    const page = await browser.context.newPage();
    await page.addInitScript(() =>
      Object.defineProperty(window, "localStorage", {
        get() {
          throw new DOMException("refused", "SecurityError");
        },
      }),
    );
    await page.goto(pageUrl);
    await page.waitForFunction(() => "armorchance" in window);
    assert.equal(await result(page), "27.1%");
    await page.fill("#penetration", "12");
    assert.equal(await result(page), "72.9%");
    assert.match(await page.textContent("#inputs-message"), /refuses to keep the inputs/);
    await page.close();
  });
});

// Each action that puts other inputs in place of the typed ones: `act`
// replaces them with `next` (null: the start values), and its message,
// `where`, offers Undo.
const kReplacing = [
  {
    name: "a saved vehicle picked",
    where: "#inputs-actions",
    async act(page) {
      await page.selectOption("#vehicle-pick", "Tiger");
    },
  },
  {
    name: "Load",
    where: "#vehicle-actions",
    async act(page) {
      await page.selectOption("#vehicle-list", "Tiger");
      await press(page, "Load");
    },
  },
  {
    name: "Restore from code",
    where: "#share-actions",
    async act(page, next) {
      await page.fill("#share-code", await codeOf(page, next));
      await press(page, "Restore from code");
    },
  },
  {
    name: "Start values",
    where: "#inputs-actions",
    start: true,
    async act(page) {
      await press(page, "Start values");
    },
  },
];

describe("what is typed is never replaced without a way back", () => {
  for (const c of kReplacing)
    it(`${c.name}: Undo gives the typed inputs back, Back and Forward step over it`, async () => {
      const page = await openPage(browser.context);
      // The vehicle "Tiger", saved from other rows, then the target typed.
      await page.fill("#armor-0", "11");
      await page.fill("#vehicle-name", "Tiger");
      await press(page, "Save rows");
      await typeTarget(page);
      await kept(page);
      const typed = await codeOf(page, await inputs(page));
      const start = await page.evaluate(() => window.armorchance.choices.start);
      const tiger = { armorText: ["11", ...start.armorText.slice(1)], kindIndex: start.kindIndex };
      const next = c.start ? start : { ...(await inputs(page)), ...tiger };
      const nextCode = await codeOf(page, next);

      await c.act(page, next);
      await waitInputs(page, nextCode);
      await page.evaluate(() => history.back());
      await waitInputs(page, typed);
      await page.evaluate(() => history.forward());
      await waitInputs(page, nextCode);
      await page.locator(c.where).getByRole("button", { name: "Undo" }).click();
      await waitInputs(page, typed);
      assert.equal(await result(page), "54.7%");
      // Back after the undo stays on the page, with the typed inputs.
      await page.evaluate(() => history.back());
      await waitInputs(page, typed);
      assert.equal(await result(page), "54.7%");
      assert.deepEqual(page.errors, []);
      await page.close();
    });

  it("a link opened over other kept inputs replaces them as a step that can be undone", async () => {
    const page = await openPage(browser.context);
    await typeTarget(page);
    await kept(page);
    const typed = await inputs(page);
    const start = await page.evaluate(() => window.armorchance.choices.start);
    const link = await codeOf(page, start);
    const keptCode = await codeOf(page, typed);
    await page.close();

    const opened = await openPage(browser.context, "#" + link, { keep: true });
    await same(opened, start);
    assert.match(await opened.textContent("#inputs-message"), /Opened the link's inputs/);
    await opened.evaluate(() => history.back());
    await waitInputs(opened, keptCode);
    await opened.evaluate(() => history.forward());
    await waitInputs(opened, link);
    await opened.locator("#inputs-actions").getByRole("button", { name: "Undo" }).click();
    await waitInputs(opened, keptCode);
    await kept(opened);
    await opened.close();

    // A link equal to the kept inputs replaces nothing and offers no undo.
    const equal = await openPage(browser.context, "#" + keptCode, { keep: true });
    await same(equal, typed);
    assert.equal(await equal.textContent("#inputs-message"), "");
    assert.equal(await equal.locator("#inputs-actions button").count(), 0);
    await equal.close();
  });
});

describe("sharing between players", () => {
  it("takes a whole link in the code box, and codes made before this format", async () => {
    const page = await openPage(browser.context);
    // The acceptance target's code as the page made it before named fields,
    // and before the volley was one of them.
    const olds = [
      "1131100120011_11_9+3_8/6_5/5r_7_6_6_4_3_4~1988",
      "2131100120011_11_9+3_8/6_5/5r_7_6_6_4_3_4~svkt",
    ];
    for (const code of [...olds, ...olds.map((old) => `${pageUrl}#${old}`)]) {
      await press(page, "Start values");
      await page.fill("#share-code", code);
      await press(page, "Restore from code");
      assert.equal(await result(page), "54.7%", code);
    }
    await page.close();
    for (const old of olds) {
      const opened = await openPage(browser.context, "#" + old);
      assert.equal(await result(opened), "54.7%");
      // The volley's start lines: none set.
      assert.equal(await opened.evaluate(() => window.armorchance.volleyCode()), "");
      await opened.close();
    }
  });

  it("refuses a 2 MB code as it is pasted, before the page takes any of it", async () => {
    const page = await openPage(browser.context);
    const before = await inputs(page);
    const [box, taken, ms] = await page.evaluate(() => {
      const code = document.getElementById("share-code");
      const data = new DataTransfer();
      data.setData("text/plain", "1" + "0".repeat(2 * 1024 * 1024) + "~abcd");
      const t0 = performance.now();
      code.dispatchEvent(
        new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }),
      );
      // Said within the paste's own handler: the page never waits on the code.
      const said = document.getElementById("share-message").textContent;
      return [/** @type {HTMLInputElement} */ (code).value.length, said, performance.now() - t0];
    });
    assert.match(taken, /longer than any code this page makes/);
    assert.ok(box < 2000, `the box took ${box} characters`);
    await same(page, before);
    console.log(`# a 2 MB code refused in ${ms.toFixed(1)} ms`);
    await page.close();
  });

  it("a link of a saved vehicle's rows carries its name, which the friend's page offers to save", async () => {
    const page = await openPage(browser.context);
    await typeTarget(page);
    await page.fill("#vehicle-name", "Pz IV");
    await press(page, "Save rows");
    // The clipboard as the page writes it.
    await page.evaluate(() => {
      navigator.clipboard.writeText = async (text) => void (window.copied = text);
    });
    await press(page, "Share");
    await page.waitForFunction(() =>
      /Copied/.test(document.getElementById("share-message").textContent),
    );
    // Opened from a file, the page says the link opens this copy only.
    assert.match(await page.textContent("#share-message"), /opens this copy only/);
    const link = await page.evaluate(() => window.copied);
    assert.match(link, /_n=Pz%20IV~/);
    // The friend's page, with nothing saved.
    await storeLibrary(page, null);
    await page.close();
    const friend = await openPage(browser.context, link.slice(link.indexOf("#")));
    assert.equal(await result(friend), "54.7%");
    assert.match(await friend.textContent("#share-message"), /These rows are “\u2068Pz IV\u2069”/);
    await friend
      .locator("#share-actions")
      .getByRole("button", { name: /Save as/ })
      .click();
    await friend.waitForFunction(() =>
      [...document.querySelectorAll("#vehicle-list option")].some(
        (/** @type {HTMLOptionElement} */ o) => o.value === "Pz IV",
      ),
    );
    await friend.close();
  });
});

// A grey picture (PGM, 8-bit): its share of dark pixels, the mean grey of
// its top half, and the darkest grey of its top tenth (the card's heading).
function greys(pgm) {
  const header = pgm.toString("latin1", 0, 64).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
  const pixels = pgm.subarray(header[0].length);
  const width = Number(header[1]);
  const half = (Number(header[2]) / 2) * width;
  const tenth = (Number(header[2]) / 10) * width;
  let dark = 0;
  let topSum = 0;
  let headingDarkest = 255;
  for (let i = 0; i < pixels.length; i++) {
    if (pixels[i] < 128) dark++;
    if (i < half) topSum += pixels[i];
    if (i < tenth) headingDarkest = Math.min(headingDarkest, pixels[i]);
  }
  return { darkShare: dark / pixels.length, topMean: topSum / half, headingDarkest };
}

describe("the printed card", () => {
  for (const printBackground of [false, true])
    it(`is dark text on white in the dark scheme, ${printBackground ? "with" : "without"} background graphics`, async () => {
      const page = await openPage(browser.context);
      await page.emulateMedia({ colorScheme: "dark" });
      await typeTarget(page);
      const dir = mkdtempSync(join(tmpdir(), "armorchance-card-"));
      try {
        const pdf = join(dir, "card.pdf");
        writeFileSync(pdf, await page.pdf({ printBackground, format: "A4" }));
        execFileSync("pdftoppm", [
          "-r",
          "50",
          "-gray",
          "-f",
          "1",
          "-l",
          "1",
          pdf,
          join(dir, "card"),
        ]);
        const g = greys(readFileSync(join(dir, "card-1.pgm")));
        // White paper, its top half included, with text near black on it.
        assert.ok(g.topMean > 230, `the top half's mean grey is ${g.topMean}`);
        assert.ok(g.darkShare > 0.002 && g.darkShare < 0.2, `dark share ${g.darkShare}`);
        assert.ok(g.headingDarkest < 60, `the heading's darkest grey is ${g.headingDarkest}`);
      } finally {
        rmSync(dir, { recursive: true, force: true });
      }
      await page.close();
    });
});
