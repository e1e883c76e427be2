// The built page in a real browser, opened from disk with the network off.
import assert from "node:assert/strict";
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import {
  axeViolations,
  clearStorage,
  countCalls,
  drawingsDone,
  libraryIdle,
  openBrowser,
  openPage,
  pagePath,
  pageUrl,
  storeLibrary,
  storedLibrary,
} from "./browser.mjs";
import {
  bits,
  cliBreakdown,
  cliPath,
  cliCompare,
  cliResults,
  generateLibrary,
  generateTargets,
  hitsNeeded,
  kRows,
  libraryFile,
  random,
} from "./targets.mjs";

let browser;
before(async () => (browser = await openBrowser()));
after(async () => browser?.close());

const result = (page) => page.textContent("#result");

// Runs page inputs through the page's own calls; doubles come back as bits.
async function pageResults(page, targets) {
  return page.evaluate((targets) => {
    const toBits = (x) => {
      const v = new DataView(new ArrayBuffer(8));
      v.setFloat64(0, x);
      return v.getBigUint64(0).toString(16).padStart(16, "0");
    };
    const { core, calls } = window.armorchance;
    return targets.map((t) => {
      const c = calls.callCalculate(core, t);
      // The notes as the command line lists them: the rows, then the penetration.
      const notes = [];
      c.armorNotes.forEach((list, i) => list.forEach((n) => notes.push({ entry: i, ...n })));
      c.penetrationNotes.forEach((n) => notes.push({ entry: "penetration", ...n }));
      return {
        text: c.text,
        percent: toBits(c.percent),
        rows: c.rows.map((r) => (r.chance === null ? null : toBits(r.chance))),
        notes,
      };
    });
  }, targets);
}

describe("start values", () => {
  // Each shell type under each game, without and with Deflection.
  const kTable = {
    AP: ["27.1%", "18.8%", "30.2%", "13.2%"],
    APHE: ["27.1%", "18.8%", "30.2%", "13.2%"],
    APBC: ["35.4%", "22.9%", "34.4%", "17.4%"],
    APCR: ["20.8%", "16.7%", "25.7%", "11.5%"],
    HVAP: ["20.8%", "16.7%", "25.7%", "25.7%"],
    APDS: ["20.8%", "16.7%", "25.7%", "25.7%"],
    HEAT: ["29.2%", "21.9%", "26.7%", "13.2%"],
  };

  it("opens with the window's start values and 27.1%, with no error", async () => {
    const page = await openPage(browser.context);
    assert.equal(await result(page), "27.1%");
    assert.equal(await page.inputValue("#penetration"), "8");
    assert.deepEqual(
      await Promise.all(
        ["10", "9", "8", "7", "6", "5", "3", "2", "Cupola"].map((r, i) =>
          page
            .getByRole("textbox", {
              name: r === "Cupola" ? "Cupola armor" : `Armor row ${r}`,
              exact: true,
            })
            .inputValue(),
        ),
      ),
      ["5", "5/5r", "7", "9", "9", "9", "9", "8", "0"],
    );
    assert.equal(
      await page
        .getByRole("group", { name: "Armor kind row 10" })
        .getByRole("radio", { name: "round" })
        .isChecked(),
      true,
    );
    assert.equal(
      await page
        .getByRole("group", { name: "Cupola armor kind" })
        .getByRole("radio", { name: "normal" })
        .isChecked(),
      true,
    );
    assert.equal(await page.getByRole("checkbox", { name: "Deflection" }).isChecked(), false);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it("gives every cell of the start-values table through the controls", async () => {
    const page = await openPage(browser.context);
    const shells = page.getByRole("group", { name: "Shell Type" });
    const games = page.getByRole("group", { name: "Game" });
    for (const [shell, cells] of Object.entries(kTable)) {
      await shells.getByRole("radio", { name: shell, exact: true }).check();
      let cell = 0;
      for (const game of ["Steelmarch", "TVK"]) {
        await games.getByRole("radio", { name: game }).check();
        for (const deflection of [false, true]) {
          await page.getByRole("checkbox", { name: "Deflection" }).setChecked(deflection);
          assert.equal(
            await result(page),
            cells[cell++],
            `${shell}, ${game}, deflection ${deflection}`,
          );
        }
      }
    }
    await page.close();
  });
  it("refuses a core of another message format, and says why", async () => {
    // The page of this build, told to expect another format than its core's.
    const format = readFileSync(
      new URL("../src/shared/messages.ts", import.meta.url),
      "utf8",
    ).match(/kMessageFormat = "([0-9a-f]{8})"/)[1];
    const html = readFileSync(pagePath, "utf8");
    assert.equal(html.split(`"${format}"`).length, 2, "the page names its format once");
    const dir = mkdtempSync(join(tmpdir(), "armorchance-format-"));
    const other = join(dir, "other.html");
    writeFileSync(other, html.replace(`"${format}"`, '"00000000"'));
    const page = await browser.context.newPage();
    await page.goto(`file://${other}`);
    const alert = page.getByRole("alert");
    await alert.waitFor();
    assert.equal(
      await alert.textContent(),
      "The calculator could not start: Error: this page speaks message format 00000000, " +
        `its core ${format}: the page and its core come from different builds ` +
        "(build them together with web/build.sh)",
    );
    assert.equal(await page.evaluate(() => "armorchance" in window), false);
    await page.close();
    rmSync(dir, { recursive: true, force: true });
  });
});

describe("live result", () => {
  it("follows typing, Enter and the Calculate button", async () => {
    const page = await openPage(browser.context);
    const penetration = page.getByRole("textbox", { name: "Penetration" });
    await penetration.fill("");
    await penetration.pressSequentially("12+3");
    assert.equal(await result(page), "72.9%");
    await page.getByRole("textbox", { name: "Cupola armor" }).fill("6");
    await page
      .getByRole("group", { name: "Cupola armor kind" })
      .getByRole("radio", { name: "round" })
      .check();
    await penetration.fill("8");
    assert.equal(await result(page), "26.5%");
    // Enter and the button calculate again, and change nothing.
    await penetration.press("Enter");
    assert.equal(await result(page), "26.5%");
    await page.getByRole("button", { name: "Calculate" }).click();
    assert.equal(await result(page), "26.5%");
    assert.equal(await page.getAttribute("#result", "aria-live"), "polite");
    await page.close();
  });

  it("marks what an entry is read as, and keeps the rules' result", async () => {
    const page = await openPage(browser.context);
    await page.getByRole("textbox", { name: "Penetration" }).fill(" 8");
    assert.equal(await result(page), "0.0%");
    const notes = page.locator("#penetration-notes li");
    assert.equal(await notes.count(), 1);
    assert.match(await notes.first().textContent(), /read as empty/);
    assert.equal(await page.getAttribute("#penetration", "aria-invalid"), "true");
    await page.getByRole("textbox", { name: "Penetration" }).fill("8");
    await page.getByRole("textbox", { name: "Armor row 10" }).fill("99999999999");
    assert.match(
      await page.locator("#notes-0 li").first().textContent(),
      /“99999999999” is read as 0/,
    );
    assert.equal(await page.locator("#penetration-notes li").count(), 0);
    // Forms that read as typed get no note.
    for (const text of ["5/5", "5 5", "5x5", "9+3", "5/5r", ";9"]) {
      await page.getByRole("textbox", { name: "Armor row 9" }).fill(text);
      assert.equal(await page.locator("#notes-1 li").count(), 0, text);
    }
    await page.close();
  });

  it("says how row 10 and the cupola count in the mean", async () => {
    const page = await openPage(browser.context);
    const cases = [
      {
        cupola: "6",
        blend:
          "Row 10 counts 0.7 and the cupola 0.3 of their place in the mean of the eight hit rows.",
        shown: "50.0%",
      },
      {
        cupola: "0",
        blend:
          "No cupola (armor 0 or less): row 10 counts whole in the mean of the eight hit rows.",
        shown: "not counted",
      },
    ];
    for (const c of cases) {
      await page.getByRole("textbox", { name: "Cupola armor" }).fill(c.cupola);
      assert.equal(await page.textContent("#blend"), c.blend, c.cupola);
      assert.equal(await page.textContent("#chance-8"), c.shown, c.cupola);
    }
    await page.close();
  });
});

describe("the same answers as the command line", () => {
  it("gives the text, percent, row chances and reading notes, bit for bit, for thousands of generated targets", async () => {
    const page = await openPage(browser.context);
    const targets = generateTargets(4000, 13);
    const mine = await pageResults(page, targets);
    const theirs = cliResults(targets);
    assert.equal(theirs.length, targets.length);
    targets.forEach((t, i) => {
      const want = theirs[i];
      const got = mine[i];
      const what = JSON.stringify(t);
      assert.equal(got.text, want.result, what);
      assert.equal(got.percent, bits(want.percent), what);
      assert.deepEqual(
        got.rows,
        want.rows.map((r) => (r.chance === null ? null : bits(r.chance))),
        what,
      );
      assert.deepEqual(
        got.notes.map((n) => [
          n.entry === "penetration" ? "penetration" : kRows[n.entry],
          n.text,
          n.kind,
          n.readAs,
        ]),
        want.notes.map((n) => [n.row, n.text, n.kind, n.read_as]),
        what,
      );
    });
    await page.close();
  });

  it("shows the command line's breakdown, comparison and chart points for generated targets", async () => {
    const page = await openPage(browser.context);
    const choices = await page.evaluate(() => window.armorchance.choices);
    const shellNames = choices.shellTypes;
    for (const t of generateTargets(12, 7)) {
      // The inputs go in through a share code, as a player would paste one.
      await page
        .getByRole("textbox", { name: "Share code" })
        .fill(await page.evaluate((t) => window.armorchance.shareCode(t), t));
      await page.getByRole("button", { name: "Restore from code" }).click();

      const [want] = cliResults([t]);
      assert.equal(await result(page), want.result);
      const rows = await page.evaluate(() =>
        Array.from({ length: 9 }, (_, i) => {
          const e = document.getElementById(`chance-${i}`);
          return { text: e.textContent, exact: e.title.replace("exact row chance ", "") };
        }),
      );
      const breakdown = cliBreakdown(t, choices);
      want.rows.forEach((r, i) => {
        assert.equal(
          rows[i].exact === "" ? null : bits(Number(rows[i].exact)),
          r.chance === null ? null : bits(r.chance),
          `row ${kRows[i]}`,
        );
        if (r.chance !== null) assert.equal(rows[i].text, breakdown[i], `row ${kRows[i]}`);
      });

      // Every shell type, without and with Deflection, best marked.
      const compared = cliCompare(t, choices);
      const table = await page
        .locator("#compare tbody tr")
        .evaluateAll((rows) =>
          rows.map((r) =>
            Array.from(r.cells, (c) => [c.firstChild.textContent, c.classList.contains("best")]),
          ),
        );
      assert.deepEqual(
        table,
        compared.map((c) => [
          [c.shell, false],
          [c.result, c.best],
          [c.deflection_result, c.deflection_best],
        ]),
      );

      // Sampled points of the chart's table.
      await page.waitForFunction(() => document.querySelector("#sweep-table tbody tr"));
      const sweep = await page
        .locator("#sweep-table tbody tr")
        .evaluateAll((rows) => rows.map((r) => Array.from(r.cells, (c) => c.textContent)));
      const samples = [0, Math.floor(sweep.length / 2), sweep.length - 1];
      const points = [];
      for (const i of samples)
        for (let s = 0; s < 7; s++)
          points.push({ ...t, shellTypeIndex: s, penetrationText: sweep[i][0] });
      const pointTexts = cliResults(points).map((r) => r.result);
      samples.forEach((i, k) =>
        assert.deepEqual(
          sweep[i].slice(1),
          pointTexts.slice(7 * k, 7 * k + 7),
          `penetration ${sweep[i][0]}`,
        ),
      );
    }
    await page.close();
  });
});

describe("saved vehicles", () => {
  const name = (page) => page.getByRole("textbox", { name: "Vehicle name" });
  const saved = (page) => page.locator("#vehicle-list option").allTextContents();
  const message = (page) => page.textContent("#vehicle-message");
  const stored = storedLibrary;
  // A page whose storage holds one vehicle of that name; gives the stored text.
  const withOneSaved = async (vehicle) => {
    const page = await openPage(browser.context);
    await clearStorage(page);
    await name(page).fill(vehicle);
    await page.getByRole("button", { name: "Save rows" }).click();
    await libraryIdle(page);
    return [page, await stored(page)];
  };

  it("keeps a saved vehicle over a reload, and loads, renames and deletes it", async () => {
    const page = await openPage(browser.context);
    await clearStorage(page);
    await page.getByRole("textbox", { name: "Armor row 10" }).fill("9+3");
    await page
      .getByRole("group", { name: "Armor kind row 9" })
      .getByRole("radio", { name: "sloped" })
      .check();
    await name(page).fill("Tiger <b>I</b>");
    await page.getByRole("button", { name: "Save rows" }).click();
    await libraryIdle(page);
    // A fresh start: the address without the inputs' code (the kept inputs
    // come back with it), then the start values.
    await page.goto(pageUrl);
    await page.waitForFunction(() => "armorchance" in window);
    await page.getByRole("button", { name: "Start values", exact: true }).click();
    assert.deepEqual(await saved(page), ["Tiger <b>I</b>"]);
    assert.equal(await page.locator("#vehicle-list b").count(), 0, "a name is text, never markup");
    assert.equal(await page.inputValue("#armor-0"), "5");
    await page.selectOption("#vehicle-list", "Tiger <b>I</b>");
    await page.getByRole("button", { name: "Load", exact: true }).click();
    assert.equal(await page.inputValue("#armor-0"), "9+3");
    assert.equal(
      await page
        .getByRole("group", { name: "Armor kind row 9" })
        .getByRole("radio", { name: "sloped" })
        .isChecked(),
      true,
    );
    assert.equal(
      await result(page),
      (await pageResults(page, [await page.evaluate(() => window.armorchance.inputs())]))[0].text,
    );

    await name(page).fill("Tiger I");
    await page.getByRole("button", { name: "Rename" }).click();
    await libraryIdle(page);
    assert.deepEqual(await saved(page), ["Tiger I"]);
    await page.selectOption("#vehicle-list", "Tiger I");
    await page.getByRole("button", { name: "Delete", exact: true }).click();
    await libraryIdle(page);
    assert.deepEqual(await saved(page), []);
    await page.close();
  });

  it("exports a library that imports back as the same vehicles", async () => {
    const page = await openPage(browser.context);
    await clearStorage(page);
    await page.getByRole("textbox", { name: "Cupola armor" }).fill("6");
    await page
      .getByRole("group", { name: "Cupola armor kind" })
      .getByRole("radio", { name: "round" })
      .check();
    await name(page).fill("Panther");
    await page.getByRole("button", { name: "Save rows" }).click();
    await libraryIdle(page);
    await page.getByRole("textbox", { name: "Armor row 2" }).fill("5/5r");
    await name(page).fill("Sherman");
    await page.getByRole("button", { name: "Save rows" }).click();
    await libraryIdle(page);
    const before = await stored(page);

    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Export all" }).click(),
    ]);
    const file = readFileSync(await download.path(), "utf8");
    const library = JSON.parse(file);
    // In the window's order, which a parsed object does not keep.
    assert.ok(
      file.indexOf('"10"') < file.indexOf('"9"') && file.indexOf('"2"') < file.indexOf('"cupola"'),
    );
    assert.deepEqual(
      library.map((v) => Object.keys(v)),
      [
        ["name", "armor", "kind"],
        ["name", "armor", "kind"],
      ],
    );
    assert.deepEqual(Object.keys(library[0].armor).sort(), [...kRows].sort());
    assert.equal(library[0].armor.cupola, "6");
    assert.equal(library[0].kind.cupola, "round");
    assert.equal(library[1].armor["2"], "5/5r");

    await clearStorage(page);
    await page.setInputFiles("#vehicle-import", {
      name: "vehicles.json",
      mimeType: "application/json",
      buffer: Buffer.from(file),
    });
    await page.waitForFunction(
      () => document.querySelectorAll("#vehicle-list option").length === 2,
    );
    assert.equal(await stored(page), before);
    assert.match(await message(page), /Imported 2 vehicles/);
    await page.close();
  });

  it("imports one vehicle in the command line's format and says which keys it left aside", async () => {
    const page = await openPage(browser.context);
    await clearStorage(page);
    const vehicle = {
      name: "KV-1",
      armor: { 10: "9", cupola: "7" },
      kind: { 9: "Round", cupola: "round" },
      shell: "heat",
      penetration: 9,
    };
    await page.setInputFiles("#vehicle-import", {
      name: "kv.json",
      mimeType: "application/json",
      buffer: Buffer.from(JSON.stringify(vehicle)),
    });
    await page.waitForFunction(
      () => document.querySelectorAll("#vehicle-list option").length === 1,
    );
    assert.match(await message(page), /Left aside the keys “shell”, “penetration”/);
    // The core's import keeps the file's entry as it is; loaded, a row the
    // file does not give has its start value.
    assert.equal(JSON.parse(await stored(page))[0].name, "KV-1");
    await page.getByRole("button", { name: "Start values", exact: true }).click();
    await page.getByRole("textbox", { name: "Armor row 9" }).fill("1");
    await page.selectOption("#vehicle-list", "KV-1");
    await page.getByRole("button", { name: "Load", exact: true }).click();
    assert.equal(await page.inputValue("#armor-0"), "9");
    assert.equal(await page.getByRole("textbox", { name: "Armor row 9" }).inputValue(), "5/5r");
    assert.equal(
      await page
        .getByRole("group", { name: "Armor kind row 9" })
        .getByRole("radio", { name: "round" })
        .isChecked(),
      true,
    );
    await page.close();
  });

  it("refuses a bad file with a message and keeps what was saved", async () => {
    const [page, before] = await withOneSaved("Kept");
    /** @type {[string, RegExp][]} */
    const bad = [
      ["not json", /line 1, column 1: not valid JSON/],
      ['{"armor":{}}', /"name"/],
      ['{"name":"A","armor":{"11":"5"}}', /unknown row "11"/],
      ['{"name":"A","year":1941}', /unknown key "year"/],
      [
        '{"name":"A","kind":{"cupola":"sloped"}}',
        /unknown kind "sloped" for row "cupola"; the kinds are normal, round/,
      ],
      ['{"name":"A","armor":{"10":[5]}}', /armor of row "10"/],
      ['[{"name":"A"},{"name":"a"}]', /given twice/],
    ];
    for (const [text, why] of bad) {
      await page.setInputFiles("#vehicle-import", {
        name: "bad.json",
        mimeType: "application/json",
        buffer: Buffer.from(text),
      });
      await page.waitForFunction(() =>
        document.querySelector("#vehicle-message").classList.contains("bad"),
      );
      const said = await message(page);
      assert.match(said, /was not imported, nothing was changed/, text);
      assert.match(said, why, text);
      assert.equal(await stored(page), before, text);
      await page.evaluate(() => document.querySelector("#vehicle-message").classList.remove("bad"));
    }
    // An empty library is a library: it is read, and adds nothing.
    await page.setInputFiles("#vehicle-import", {
      name: "empty.json",
      mimeType: "application/json",
      buffer: Buffer.from("[]"),
    });
    await page.waitForFunction(() =>
      document.querySelector("#vehicle-message").textContent.includes("empty.json"),
    );
    assert.match(await message(page), /holds no vehicle; nothing was imported/);
    assert.equal(await stored(page), before);
    await page.close();
  });

  it("takes names as the command line's library does: one in any letter case or form", async () => {
    const [page] = await withOneSaved("\u00C4");
    for (const same of ["\u00E4", "A\u0308"]) {
      await name(page).fill(same);
      await page.getByRole("button", { name: "Save rows" }).click();
      await libraryIdle(page);
      assert.match(await message(page), /is saved already/, same);
      await page.getByRole("button", { name: "Replace it" }).click();
      await libraryIdle(page);
      assert.match(await message(page), /over the vehicle of that name/, same);
    }
    assert.equal((await saved(page)).length, 1);
    await name(page).fill("a\tb");
    await page.getByRole("button", { name: "Save rows" }).click();
    await libraryIdle(page);
    assert.match(await message(page), /holds a control character, U\+0009; nothing was saved/);
    assert.equal((await saved(page)).length, 1);
    await page.close();
  });

  it("says so when the storage is full or turned off, and loses nothing", async () => {
    const [page, before] = await withOneSaved("First");
    // As a full disk does: the library's transaction aborts.
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = function () {
        this.transaction.abort();
        return /** @type {IDBRequest<IDBValidKey>} */ (/** @type {unknown} */ (null));
      };
    });
    await name(page).fill("Second");
    await page.getByRole("button", { name: "Save rows" }).click();
    await libraryIdle(page);
    assert.match(await message(page), /full or refused/);
    assert.deepEqual(await saved(page), ["First"]);
    assert.equal(await stored(page), before);
    await page.close();

    const off = await browser.context.newPage();
    await off.addInitScript(() => {
      for (const storage of ["localStorage", "indexedDB"])
        Object.defineProperty(window, storage, {
          get() {
            throw new DOMException("denied", "SecurityError");
          },
        });
    });
    await off.goto(pageUrl);
    await off.waitForFunction(() => "armorchance" in window);
    assert.match(await off.textContent("#vehicle-message"), /storage is turned off/);
    assert.equal(await off.textContent("#result"), "27.1%");
    await off.close();
  });

  it("tells a page opened from a file where its vehicles are kept and offers the export", async () => {
    const page = await openPage(browser.context);
    assert.match(
      await page.textContent("#vehicles"),
      /for this one file location only \(Firefox does\)/,
    );
    assert.equal(await page.getByRole("button", { name: "Export all" }).isVisible(), true);
    await page.close();
  });
});

describe("sharing", () => {
  it("restores the inputs from a pasted code and from a link", async () => {
    const page = await openPage(browser.context);
    await page.getByRole("textbox", { name: "Penetration" }).fill("11");
    await page.getByRole("group", { name: "Game" }).getByRole("radio", { name: "TVK" }).check();
    await page
      .getByRole("group", { name: "Shell Type" })
      .getByRole("radio", { name: "HEAT" })
      .check();
    await page.getByRole("checkbox", { name: "Deflection" }).check();
    await page.getByRole("textbox", { name: "Armor row 5" }).fill("9+3 _~%é");
    const want = await result(page);
    const inputs = await page.evaluate(() => window.armorchance.inputs());
    const code = await page.inputValue("#share-code");
    await page.waitForFunction((code) => location.hash === "#" + code, code);
    await page.getByRole("button", { name: "Share", exact: true }).click();
    // The clipboard answers in its own time.
    await page.waitForFunction(() => document.getElementById("share-message").textContent !== "");
    assert.match(
      await page.textContent("#share-message"),
      new RegExp(`Copied a link|the link is .*#${code}$`),
    );

    const pasted = await openPage(browser.context);
    await pasted.getByRole("textbox", { name: "Share code" }).fill(code);
    await pasted.getByRole("button", { name: "Restore from code" }).click();
    assert.deepEqual(await pasted.evaluate(() => window.armorchance.inputs()), inputs);
    assert.equal(await result(pasted), want);
    await pasted.close();

    const linked = await openPage(browser.context, "#" + code);
    assert.deepEqual(await linked.evaluate(() => window.armorchance.inputs()), inputs);
    assert.equal(await result(linked), want);
    // A code put into the address of a page already open.
    await linked.evaluate(
      () => (location.hash = window.armorchance.shareCode(window.armorchance.choices.start)),
    );
    await linked.waitForFunction(() => document.getElementById("result").textContent === "27.1%");
    await linked.close();
    await page.close();
  });

  it("puts a code's texts in as text, never as markup", async () => {
    const page = await openPage(browser.context);
    const markup = '<img src=x onerror="window.injected=1">';
    const code = await page.evaluate((markup) => {
      const { choices, shareCode } = window.armorchance;
      const armorText = [...choices.start.armorText];
      armorText[2] = markup;
      return shareCode({ ...choices.start, armorText });
    }, markup);
    const linked = await openPage(browser.context, "#" + code);
    assert.equal(await linked.inputValue("#armor-2"), markup);
    assert.equal(await linked.locator("#notes-2 *:not(li)").count(), 0);
    assert.equal(await linked.locator("img").count(), 0);
    assert.equal(await linked.evaluate(() => window.injected), undefined);
    await linked.close();
    await page.close();
  });
});

describe("chart", () => {
  it("is drawn after the keystroke's frame, once for a burst of keystrokes", async () => {
    const page = await openPage(browser.context);
    // The first chart is drawn before the sweeps are counted.
    await drawingsDone(page);
    const start = await page.evaluate(() => window.armorchance.choices.start);
    await countCalls(page, "callSweep", { target: start, from: 1, to: 1, shellTypes: [] });
    const seen = await page.evaluate(() => {
      const box = /** @type {HTMLInputElement} */ (document.getElementById("penetration"));
      const seen = [];
      for (const text of ["1", "12", "12+3"]) {
        box.value = text;
        box.dispatchEvent(new Event("input", { bubbles: true }));
        seen.push([document.getElementById("result").textContent, window.callsMade]);
      }
      return seen;
    });
    await drawingsDone(page);
    seen.push(["after", await page.evaluate(() => window.callsMade)]);
    const want = cliResults(
      ["1", "12", "12+3"].map((penetrationText) => ({ ...start, penetrationText })),
    ).map((r) => r.result);
    // Each keystroke shows its result at once; the chart waits for the frame.
    assert.deepEqual(seen, [
      [want[0], 0],
      [want[1], 0],
      [want[2], 0],
      ["after", 1],
    ]);
    await page.close();
  });

  it("covers 1 to twice the penetration, at least 20, and reads every point by keyboard", async () => {
    const page = await openPage(browser.context);
    await page.waitForFunction(() => document.querySelectorAll("#sweep-table tbody tr").length > 0);
    assert.deepEqual(
      [await page.inputValue("#range-from"), await page.inputValue("#range-to")],
      ["1", "20"],
    );
    await page.getByRole("textbox", { name: "Penetration" }).fill("17");
    await page.waitForFunction(
      () => document.querySelectorAll("#sweep-table tbody tr").length === 34,
    );
    const table = await page
      .locator("#sweep-table tbody tr")
      .evaluateAll((rows) => rows.map((r) => Array.from(r.cells, (c) => c.textContent)));
    // The keys start at the current penetration and the chosen shell type's
    // line; at the start values the first game draws AP and APHE as one line,
    // and APCR, HVAP and APDS as another.
    await page.focus(".plot");
    await page.keyboard.press("ArrowRight");
    assert.equal(
      await page.textContent("#chart-readout"),
      `AP = APHE at penetration 18: ${table[17][1]}`,
    );
    await page.keyboard.press("ArrowDown");
    assert.equal(
      await page.textContent("#chart-readout"),
      `APBC at penetration 18: ${table[17][3]}`,
    );
    await page.keyboard.press("Home");
    assert.equal(await page.textContent("#chart-readout"), `APBC at penetration 1: ${table[0][3]}`);
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("End");
    assert.equal(
      await page.textContent("#chart-readout"),
      `HEAT at penetration 34: ${table[33][7]}`,
    );

    await page.fill("#range-from", "30");
    await page.fill("#range-to", "40");
    // Each field redraws the chart on its own: wait for the one both asked for.
    await page.waitForFunction(() => {
      const heads = Array.from(
        document.querySelectorAll("#sweep-table tbody tr th"),
        (th) => th.textContent,
      );
      return heads[0] === "30" && heads[heads.length - 1] === "40";
    });
    assert.equal(await page.locator("#sweep-table tbody tr").count(), 11);
    await page.fill("#range-to", "20");
    assert.match(await page.textContent("#range-message"), /first below the last/);
    await page.fill("#range-from", "");
    assert.match(await page.textContent("#range-message"), /“From penetration” box is empty/);
    // The core itself refuses a range it cannot sweep (one past its limit of
    // 100,000 penetrations), and calculates on.
    const after = await page.evaluate(() => {
      const { core, calls, choices } = window.armorchance;
      const refused = [
        [5, 3],
        [0, 100000],
      ].map(([from, to]) => {
        try {
          calls.callSweep(core, { target: choices.start, from, to, shellTypes: [0] });
          return "swept";
        } catch (e) {
          return e.message;
        }
      });
      return [...refused, calls.callCalculate(core, choices.start).text];
    });
    assert.deepEqual(after, [
      "the core refused the message",
      "the core refused the message",
      "27.1%",
    ]);
    await page.close();
  });

  it("draws lines equal at every point once, named together, each line with a dash of its own", async () => {
    const page = await openPage(browser.context);
    const seen = new Set();
    for (const t of [...generateTargets(6, 17), null]) {
      if (t)
        await page
          .getByRole("textbox", { name: "Share code" })
          .fill(await page.evaluate((t) => window.armorchance.shareCode(t), t));
      if (t) await page.getByRole("button", { name: "Restore from code" }).click();
      const [lines, table] = await page.evaluate(() => {
        window.armorchance.drawChart();
        return [
          window.armorchance.chartLines(),
          Array.from(
            document.querySelectorAll("#sweep-table tr"),
            (/** @type {HTMLTableRowElement} */ r) => Array.from(r.cells, (c) => c.textContent),
          ),
        ];
      });
      const heads = table[0];
      const column = (name) => table.slice(1).map((r) => r[heads.indexOf(name)]);
      const named = lines.map((l) => l.label.split(" = "));
      assert.deepEqual(named.flat().sort(), heads.slice(1).sort(), "every shell type is drawn");
      for (const [i, names] of named.entries()) {
        for (const n of names) assert.deepEqual(column(n), column(names[0]), lines[i].label);
        for (const other of named.slice(i + 1))
          assert.notDeepEqual(column(other[0]), column(names[0]), `${names} and ${other}`);
        if (names.length > 1) seen.add("shared");
      }
      assert.equal(new Set(lines.map((l) => JSON.stringify(l.dash))).size, lines.length);
      assert.equal(new Set(lines.map((l) => l.stroke)).size, lines.length);
    }
    assert.ok(seen.has("shared"), "some lines were drawn as one");
    await page.close();
  });

  // The contrast ratio of two sRGB colours, as WCAG defines it.
  const luminance = (rgb) =>
    rgb
      .map((v) => v / 255)
      .map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
      .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
  const contrast = (a, b) => {
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  };
  const rgbOf = (css) =>
    css.startsWith("#")
      ? [1, 3, 5].map((i) => parseInt(css.slice(i, i + 2), 16))
      : css.match(/\d+/g).slice(0, 3).map(Number);

  for (const scheme of ["light", "dark"]) {
    it(`gives every line at least 3:1 contrast against the chart's background in the ${scheme} scheme`, async () => {
      const page = await openPage(browser.context);
      await page.emulateMedia({ colorScheme: scheme });
      const [lines, background] = await page.evaluate(() => {
        window.armorchance.drawChart();
        return [
          window.armorchance.chartLines(),
          getComputedStyle(document.getElementById("by-penetration")).backgroundColor,
        ];
      });
      // Every colour the chart may give a line, not only those drawn now:
      // each line takes its first shell type's.
      const [palette, names] = await page.evaluate(
        (scheme) => [window.armorchance.lineColors[scheme], window.armorchance.choices.shellTypes],
        scheme,
      );
      assert.deepEqual(
        lines.map((l) => l.stroke),
        lines.map((l) => palette[names.indexOf(l.shell)]),
      );
      assert.ok(palette.length >= 7);
      for (const color of palette) {
        const ratio = contrast(rgbOf(color), rgbOf(background));
        assert.ok(ratio >= 3, `${color} on ${background}: ${ratio.toFixed(2)}`);
      }
      await page.close();
    });
  }
});

const hitsWording = (n) => (n === null ? "over 1000" : n === 1 ? "1 hit" : `${n} hits`);

describe("hits needed", () => {
  it("gives every shell type's hits needed, in both Deflection columns, from the command line's results for generated targets", async () => {
    const page = await openPage(browser.context);
    // A target of 0% too, where no count of hits reaches any chance.
    const targets = [
      ...generateTargets(400, 21),
      {
        ...generateTargets(1, 1)[0],
        penetrationText: "1",
        armorText: [...Array(8).fill("30"), "0"],
        kindIndex: Array(9).fill(0),
      },
    ];
    const mine = await page.evaluate((targets) => {
      const { core, calls } = window.armorchance;
      return targets.map((t) => calls.callCompare(core, t));
    }, targets);
    const lines = targets.flatMap((t) =>
      [false, true].flatMap((deflection) =>
        [0, 1, 2, 3, 4, 5, 6].map((shellTypeIndex) => ({ ...t, shellTypeIndex, deflection })),
      ),
    );
    const theirs = cliResults(lines);
    const seen = new Set();
    targets.forEach((t, i) => {
      mine[i].forEach((c, s) => {
        [
          [c.shell.plain, c.plainHits, theirs[14 * i + s]],
          [c.shell.deflection, c.deflectionHits, theirs[14 * i + 7 + s]],
        ].forEach(([result, hits, want]) => {
          const what = `${JSON.stringify(t)}, shell ${s}`;
          assert.equal(bits(result.percent), bits(want.percent), what);
          const needed = hitsNeeded(want.percent);
          assert.deepEqual(
            hits.map((h) => h.hits),
            needed,
            what,
          );
          assert.deepEqual(
            hits.map((h) => h.text),
            needed.map(hitsWording),
            what,
          );
          needed.forEach((n) => seen.add(n === null ? "none" : n === 1 ? "one" : "more"));
        });
      });
    });
    assert.deepEqual([...seen].sort(), ["more", "none", "one"], "every kind of figure is met");
    await page.close();
  });

  it("shows the chosen chance's hits under each result of the command line's comparison", async () => {
    const page = await openPage(browser.context);
    const choices = await page.evaluate(() => window.armorchance.choices);
    assert.deepEqual(choices.hitsThresholds, ["50%", "90%", "99%"]);
    for (const t of generateTargets(4, 5)) {
      await page
        .getByRole("textbox", { name: "Share code" })
        .fill(await page.evaluate((t) => window.armorchance.shareCode(t), t));
      await page.getByRole("button", { name: "Restore from code" }).click();
      const compared = cliCompare(t, choices);
      for (const [k, chance] of choices.hitsThresholds.entries()) {
        await page
          .getByRole("group", { name: "Hits needed for" })
          .getByRole("radio", { name: chance })
          .check();
        // The hits as shown, without the label that only a screen reader reads.
        const table = await page.locator("#compare tbody tr").evaluateAll((rows) =>
          rows.map((r) =>
            Array.from(r.cells)
              .slice(1)
              .map((td) => td.querySelector(".hits").lastChild.textContent),
          ),
        );
        assert.deepEqual(
          table,
          compared.map((c) => {
            // The command line gives the figures itself where it is new enough to.
            if (c.hits_needed)
              assert.deepEqual(Object.values(c.hits_needed), hitsNeeded(c.percent));
            return [c.percent, c.deflection_percent].map((p) => hitsWording(hitsNeeded(p)[k]));
          }),
          `${JSON.stringify(t)} at ${chance}`,
        );
        assert.match(
          await page.locator("#compare tbody td .hits .sr-only").first().textContent(),
          new RegExp(`hits needed for ${chance}`),
        );
      }
    }
    await page.close();
  });
});

// Parses CSV as the command line writes it: fields quoted where they hold a
// comma, a quote or a line break.
function parseCsv(text) {
  const rows = [];
  let row = [];
  let field = "";
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') field += text[i++];
      else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ",") (row.push(field), (field = ""));
    else if (c === "\n") (row.push(field), rows.push(row), (row = []), (field = ""));
    else field += c;
  }
  return rows;
}

// The command line's matchups of a library against a loadout as CSV.
function cliMatchupsCsv(library, choices, situation, carried) {
  const dir = mkdtempSync(join(tmpdir(), "armorchance-matchups-"));
  try {
    const file = join(dir, "library.json");
    writeFileSync(file, libraryFile(library, choices));
    const args = [
      "--matchups",
      "--target",
      file,
      "--loadout",
      carried.map(([s, text]) => `${choices.shellTypes[s]}=${text}`).join(","),
      "-g",
      choices.games[situation.gameIndex],
      "--format",
      "csv",
    ];
    if (situation.deflection) args.push("-d");
    return execFileSync(cliPath, args, { stdio: ["ignore", "pipe", "ignore"] }).toString("utf8");
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

describe("compare shells", () => {
  it("chooses a row's shell type when the row is clicked or its name pressed", async () => {
    const page = await openPage(browser.context);
    const row = (name) =>
      page.locator("#compare tbody tr", { has: page.getByRole("button", { name }) });
    await row("HEAT").locator("td").first().click();
    assert.equal(await page.isChecked("input[name=shell][value='6']"), true);
    assert.equal(
      await result(page),
      (await row("HEAT").locator("td").first().textContent()).match(/^[\d.]+%/)[0],
    );
    await page.getByRole("button", { name: "APBC", exact: true }).focus();
    await page.keyboard.press("Enter");
    assert.equal(await page.isChecked("input[name=shell][value='2']"), true);
    await page.close();
  });
});

describe("matchups", () => {
  // The table as shown: its column heads, then each row's vehicle and cells.
  const shown = (page) =>
    page.locator("#matchups-table").evaluate((table) => ({
      heads: Array.from(table.tHead.rows[0].cells, (c) => c.textContent),
      sorted: Array.from(table.tHead.rows[0].cells, (c) => c.getAttribute("aria-sort")),
      rows: Array.from(table.tBodies[0].rows, (r) => [
        r.cells[0].textContent,
        ...Array.from(r.cells)
          .slice(1)
          .map((c) => [c.firstChild.textContent, c.classList.contains("best"), c.textContent]),
      ]),
    }));

  // Loadouts from a seed: each shell type carried or not, at a penetration
  // in one of the entry's forms.
  const loadouts = (count, seed) => {
    const r = random(seed);
    return Array.from({ length: count }, () => ({
      gameIndex: Math.floor(r() * 2),
      deflection: r() < 0.5,
      boxes: Array.from({ length: 7 }, () => {
        if (r() < 0.35) return "";
        const p = 1 + Math.floor(r() * 30);
        return [String(p), `${p}+2`, ` ${p}`, `${p}.5`][Math.floor(r() * 4)];
      }),
    }));
  };

  it("shows the command line's result for every saved vehicle and shell, marks each vehicle's best, sorts by any column and exports the table", async () => {
    const page = await openPage(browser.context);
    await clearStorage(page);
    const choices = await page.evaluate(() => window.armorchance.choices);
    const library = generateLibrary(9, 31);
    await page.setInputFiles("#vehicle-import", {
      name: "library.json",
      mimeType: "application/json",
      buffer: Buffer.from(libraryFile(library, choices)),
    });
    await page.waitForFunction(
      (n) => document.querySelectorAll("#matchups .picks input").length === n,
      library.length,
    );
    const cases = loadouts(6, 3);
    cases[0].boxes = ["8", "", "", "", "", "", ""];
    cases[1].boxes[2] = "14";
    for (const c of cases) {
      await page
        .getByRole("group", { name: "Game" })
        .getByRole("radio", { name: choices.games[c.gameIndex] })
        .check();
      await page.getByRole("checkbox", { name: "Deflection" }).setChecked(c.deflection);
      for (const [i, text] of c.boxes.entries())
        await page
          .getByRole("textbox", { name: `Loadout ${choices.shellTypes[i]}`, exact: true })
          .fill(text);
      await page.evaluate(() => window.armorchance.drawMatchups());
      const carried = c.boxes.flatMap((text, s) => (text.trim() === "" ? [] : [[s, text]]));
      const want = cliResults(
        library.flatMap((v) =>
          carried.map(([shellTypeIndex, penetrationText]) => ({
            ...v,
            gameIndex: c.gameIndex,
            deflection: c.deflection,
            shellTypeIndex,
            penetrationText,
          })),
        ),
      );
      const table = await shown(page);
      const what = JSON.stringify(c);
      assert.deepEqual(
        table.heads,
        ["Vehicle", ...carried.map(([s, text]) => `${choices.shellTypes[s]} ${text}`)],
        what,
      );
      assert.deepEqual(
        table.rows,
        library.map((v, i) => {
          const results = want.slice(i * carried.length, (i + 1) * carried.length);
          const best = Math.max(...results.map((r) => r.percent));
          return [
            v.name,
            ...results.map((r) => [
              r.result,
              r.percent === best,
              r.percent === best ? `${r.result} best` : r.result,
            ]),
          ];
        }),
        what,
      );
    }

    // Sorting by a shell's column: highest first, then turned round; by the
    // vehicle: by name.
    const percentOf = (name, column) =>
      cliResults([
        {
          ...library.find((v) => v.name === name),
          gameIndex: cases.at(-1).gameIndex,
          deflection: cases.at(-1).deflection,
          ...(([s, penetrationText]) => ({ shellTypeIndex: s, penetrationText }))(
            cases.at(-1).boxes.flatMap((text, s) => (text.trim() === "" ? [] : [[s, text]]))[
              column
            ],
          ),
        },
      ])[0].percent;
    const heads = page.locator("#matchups-table thead button");
    await heads.nth(1).click();
    let table = await shown(page);
    assert.equal(table.sorted[1], "descending");
    const down = table.rows.map((r) => percentOf(r[0], 0));
    assert.deepEqual(
      down,
      [...down].sort((a, b) => b - a),
    );
    await heads.nth(1).click();
    table = await shown(page);
    assert.equal(table.sorted[1], "ascending");
    const up = table.rows.map((r) => percentOf(r[0], 0));
    assert.deepEqual(
      up,
      [...up].sort((a, b) => a - b),
    );
    await heads.nth(0).click();
    table = await shown(page);
    assert.deepEqual(
      table.rows.map((r) => r[0]),
      library.map((v) => v.name).sort((a, b) => (a.toLowerCase() < b.toLowerCase() ? -1 : 1)),
    );
    assert.deepEqual(table.sorted, ["ascending", ...table.sorted.slice(1).map(() => null)]);

    // The export: the command line's --matchups --format csv for the same
    // library and loadout, each vehicle's lines in the table's order.
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Export CSV" }).click(),
    ]);
    assert.equal(download.suggestedFilename(), "matchups.csv");
    const exported = readFileSync(await download.path(), "utf8");
    const last = cases.at(-1);
    const carried = last.boxes.flatMap((text, s) => (text.trim() === "" ? [] : [[s, text]]));
    const [header, ...lines] = cliMatchupsCsv(library, choices, last, carried)
      .trimEnd()
      .split("\n");
    const byVehicle = new Map(
      library.map((v, i) => [v.name, lines.slice(i * carried.length, (i + 1) * carried.length)]),
    );
    assert.equal(
      exported,
      [header, ...table.rows.flatMap(([name]) => byVehicle.get(name))].join("\n") + "\n",
    );
    assert.ok(parseCsv(exported).every((fields) => fields.length === 9));

    // Only the vehicles picked.
    await page.getByRole("checkbox", { name: library[1].name }).uncheck();
    await page.getByRole("checkbox", { name: library[3].name }).uncheck();
    await page.evaluate(() => window.armorchance.drawMatchups());
    table = await shown(page);
    assert.equal(table.rows.length, library.length - 2);
    assert.ok(!table.rows.some((r) => r[0] === library[1].name || r[0] === library[3].name));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it("follows typing after the frame that shows the result", async () => {
    const page = await openPage(browser.context);
    await clearStorage(page);
    const choices = await page.evaluate(() => window.armorchance.choices);
    await page.setInputFiles("#vehicle-import", {
      name: "library.json",
      mimeType: "application/json",
      buffer: Buffer.from(libraryFile(generateLibrary(3, 2), choices)),
    });
    await page.waitForFunction(() => document.querySelector("#matchups-table tbody tr"));
    // What was asked for before is drawn first.
    await drawingsDone(page);
    await countCalls(page, "callMatchups", {
      vehicles: [],
      loadout: [],
      gameIndex: 0,
      deflection: false,
    });
    const at = await page.evaluate(() => {
      const game = /** @type {HTMLInputElement} */ (
        document.querySelector("input[name=game][value='1']")
      );
      game.checked = true;
      game.dispatchEvent(new Event("input", { bubbles: true }));
      return window.callsMade;
    });
    await drawingsDone(page);
    assert.deepEqual([at, await page.evaluate(() => window.callsMade)], [0, 1]);
    await page.close();
  });

  it("fills the target's rows from the saved vehicle picked beside them", async () => {
    const page = await openPage(browser.context);
    await clearStorage(page);
    const choices = await page.evaluate(() => window.armorchance.choices);
    const library = generateLibrary(3, 8);
    await page.setInputFiles("#vehicle-import", {
      name: "library.json",
      mimeType: "application/json",
      buffer: Buffer.from(libraryFile(library, choices)),
    });
    const picker = page.getByRole("combobox", { name: "Saved vehicle" });
    await page.waitForFunction(
      () => document.querySelectorAll("#vehicle-pick option").length === 4,
    );
    await picker.selectOption(library[2].name);
    const inputs = await page.evaluate(() => window.armorchance.inputs());
    assert.deepEqual(inputs.armorText, library[2].armorText);
    assert.deepEqual(inputs.kindIndex, library[2].kindIndex);
    assert.equal(await result(page), cliResults([inputs])[0].result);
    await page.close();
  });
});

describe("access and layout", () => {
  // A page with saved vehicles, every shell type carried in the matchups.
  const withLibrary = async () => {
    const page = await openPage(browser.context);
    const choices = await page.evaluate(() => window.armorchance.choices);
    const library = generateLibrary(6, 4);
    library[5].name = "A vehicle with a name far longer than a phone is wide";
    await storeLibrary(page, libraryFile(library, choices));
    await page.reload();
    await page.waitForFunction(() => "armorchance" in window);
    for (const i of choices.shellTypes.keys()) await page.fill(`#loadout-${i}`, String(10 + i));
    return page;
  };

  for (const scheme of ["light", "dark"]) {
    it(`has no accessibility violations in the ${scheme} scheme`, async () => {
      const page = await withLibrary();
      await page.emulateMedia({ colorScheme: scheme });
      await page.getByRole("textbox", { name: "Penetration" }).fill(" 8.5");
      await page.waitForFunction(
        () =>
          document.querySelectorAll("#sweep-table tbody tr").length > 0 &&
          document.querySelectorAll("#matchups-table tbody tr").length > 0,
      );
      assert.deepEqual(await axeViolations(page), []);
      await page.close();
    });
  }

  it("fits 360 pixels without scrolling sideways; a wide table scrolls in its own box", async () => {
    const page = await withLibrary();
    await page.setViewportSize({ width: 360, height: 740 });
    await drawingsDone(page);
    await page.evaluate(() => window.armorchance.drawMatchups());
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 360);
    const box = await page
      .locator("#matchups .scroll")
      .evaluate((e) => [e.scrollWidth > e.clientWidth, getComputedStyle(e).overflowX]);
    assert.deepEqual(box, [true, "auto"]);
    await page.close();
  });

  it("reaches the first armor box in at most 5 presses of Tab", async (t) => {
    const page = await openPage(browser.context);
    let presses = 0;
    for (; presses < 20;) {
      await page.keyboard.press("Tab");
      presses++;
      if (
        await page.evaluate(
          () => document.activeElement === document.querySelector(".armor-row input"),
        )
      )
        break;
    }
    t.diagnostic(`Tab presses to the first armor box: ${presses}`);
    assert.ok(presses <= 5, `${presses} presses`);
    assert.equal(
      await page.evaluate(() => document.activeElement.getAttribute("aria-label")),
      "Cupola armor",
    );
    await page.close();
  });

  it("reaches every control with the keyboard alone", async () => {
    const page = await openPage(browser.context);
    const reached = new Set();
    for (let i = 0; i < 120; i++) {
      await page.keyboard.press("Tab");
      reached.add(
        await page.evaluate(
          () =>
            document.activeElement.id ||
            /** @type {HTMLInputElement} */ (document.activeElement).name ||
            document.activeElement.className,
        ),
      );
    }
    for (const id of [
      "penetration",
      "shell",
      "game",
      "deflection",
      "armor-8",
      "kind-8",
      "armor-0",
      "kind-7",
      "calculate",
      "range-from",
      "range-default",
      "plot",
      "vehicle-name",
      "vehicle-list",
      "vehicle-import",
      "loadout-0",
      "loadout-6",
      "share-code",
      "share-copy",
    ]) {
      assert.ok(reached.has(id), id);
    }
    // Arrow keys move within a group, as in the window.
    await page.focus("input[name=shell][value='0']");
    await page.keyboard.press("ArrowRight");
    assert.equal(await result(page), "27.1%");
    assert.equal(await page.isChecked("input[name=shell][value='1']"), true);
    await page.close();
  });
});
