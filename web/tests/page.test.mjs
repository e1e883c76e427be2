// The built page in a real browser, opened from disk with the network off.
import assert from "node:assert/strict";
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { openBrowser, openPage, pagePath, pageUrl } from "./browser.mjs";
import { bits, cliBreakdown, cliCompare, cliResults, generateTargets, kRows } from "./targets.mjs";

const require = createRequire(import.meta.url);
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
    const { core } = window.armorchance;
    return targets.map((t) => {
      const c = core.calculate(t);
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
    const format = readFileSync(new URL("../src/messages.ts", import.meta.url), "utf8").match(
      /kMessageFormat = "([0-9a-f]{8})"/,
    )[1];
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
  const stored = (page) => page.evaluate(() => localStorage.getItem("armorchance.vehicles"));
  // A page whose storage holds one vehicle of that name; gives the stored text.
  const withOneSaved = async (vehicle) => {
    const page = await openPage(browser.context);
    await page.evaluate(() => localStorage.clear());
    await name(page).fill(vehicle);
    await page.getByRole("button", { name: "Save rows" }).click();
    return [page, await stored(page)];
  };

  it("keeps a saved vehicle over a reload, and loads, renames and deletes it", async () => {
    const page = await openPage(browser.context);
    await page.evaluate(() => localStorage.clear());
    await page.getByRole("textbox", { name: "Armor row 10" }).fill("9+3");
    await page
      .getByRole("group", { name: "Armor kind row 9" })
      .getByRole("radio", { name: "sloped" })
      .check();
    await name(page).fill("Tiger <b>I</b>");
    await page.getByRole("button", { name: "Save rows" }).click();
    // A fresh start: the address without the inputs' code.
    await page.goto(pageUrl);
    await page.waitForFunction(() => "armorchance" in window);
    assert.deepEqual(await saved(page), ["Tiger <b>I</b>"]);
    assert.equal(await page.locator("#vehicle-list b").count(), 0, "a name is text, never markup");
    assert.equal(await page.inputValue("#armor-0"), "5");
    await page.selectOption("#vehicle-list", "Tiger <b>I</b>");
    await page.getByRole("button", { name: "Load" }).click();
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
    await page.getByRole("button", { name: "Rename to name" }).click();
    assert.deepEqual(await saved(page), ["Tiger I"]);
    await page.selectOption("#vehicle-list", "Tiger I");
    await page.getByRole("button", { name: "Delete" }).click();
    assert.deepEqual(await saved(page), []);
    await page.close();
  });

  it("exports a library that imports back as the same vehicles", async () => {
    const page = await openPage(browser.context);
    await page.evaluate(() => localStorage.clear());
    await page.getByRole("textbox", { name: "Cupola armor" }).fill("6");
    await page
      .getByRole("group", { name: "Cupola armor kind" })
      .getByRole("radio", { name: "round" })
      .check();
    await name(page).fill("Panther");
    await page.getByRole("button", { name: "Save rows" }).click();
    await page.getByRole("textbox", { name: "Armor row 2" }).fill("5/5r");
    await name(page).fill("Sherman");
    await page.getByRole("button", { name: "Save rows" }).click();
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

    await page.evaluate(() => localStorage.clear());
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
    await page.evaluate(() => localStorage.clear());
    const vehicle = {
      name: "KV-1",
      armor: { 10: "9", cupola: "7" },
      kind: { 9: "Round", cupola: "round" },
      year: 1941,
      note: "x",
    };
    await page.setInputFiles("#vehicle-import", {
      name: "kv.json",
      mimeType: "application/json",
      buffer: Buffer.from(JSON.stringify(vehicle)),
    });
    await page.waitForFunction(
      () => document.querySelectorAll("#vehicle-list option").length === 1,
    );
    assert.match(await message(page), /Left aside the keys “year”, “note”/);
    const [kv] = JSON.parse(await stored(page));
    assert.equal(kv.armor["10"], "9");
    assert.equal(kv.armor["9"], "5/5r", "a row the file does not give keeps its start value");
    assert.equal(kv.kind["9"], "round");
    assert.deepEqual(Object.keys(kv), ["name", "armor", "kind"]);
    await page.close();
  });

  it("refuses a bad file with a message and keeps what was saved", async () => {
    const [page, before] = await withOneSaved("Kept");
    const bad = [
      ["not json", /not JSON/],
      ["[]", /no vehicle/],
      ['{"armor":{}}', /"name"/],
      ['{"name":"A","armor":{"11":"5"}}', /unknown row "11"/],
      [
        '{"name":"A","kind":{"cupola":"sloped"}}',
        /kind of row "cupola" must be one of normal, round/,
      ],
      ['{"name":"A","armor":{"10":[5]}}', /armor of row "10"/],
      ['[{"name":"A"},{"name":"a"}]', /there twice/],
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
    await page.close();
  });

  it("says so when the storage is full or turned off, and loses nothing", async () => {
    const [page, before] = await withOneSaved("First");
    await page.evaluate(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException("full", "QuotaExceededError");
      };
    });
    await name(page).fill("Second");
    await page.getByRole("button", { name: "Save rows" }).click();
    assert.match(await message(page), /full or refused/);
    assert.deepEqual(await saved(page), ["First"]);
    assert.equal(await stored(page), before);
    await page.close();

    const off = await browser.context.newPage();
    await off.addInitScript(() =>
      Object.defineProperty(window, "localStorage", {
        get() {
          throw new DOMException("denied", "SecurityError");
        },
      }),
    );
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
    await page.getByRole("button", { name: "Copy" }).click();
    // The clipboard answers in its own time.
    await page.waitForFunction(() => document.getElementById("share-message").textContent !== "");
    assert.match(await page.textContent("#share-message"), /Copied|select the code/);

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

  it("keeps the inputs as typed and says what is wrong with a damaged or empty code", async () => {
    const page = await openPage(browser.context);
    const code = await page.evaluate(() =>
      window.armorchance.shareCode({ ...window.armorchance.choices.start, penetrationText: "12" }),
    );
    const cases = [
      { code: code.replace("_12_", "_13_"), fault: /check letters/ },
      { code: code.slice(0, -1), fault: /check letters/ },
      { code: "nonsense", fault: /check letters/ },
      { code: "", fault: /empty/ },
    ];
    await page.getByRole("textbox", { name: "Penetration" }).fill("13");
    await page.getByRole("textbox", { name: "Armor row 10" }).fill("11+2");
    const typed = await page.evaluate(() => window.armorchance.inputs());
    for (const { code: bad, fault } of cases) {
      await page.getByRole("textbox", { name: "Share code" }).fill(bad);
      await page.getByRole("button", { name: "Restore from code" }).click();
      assert.deepEqual(await page.evaluate(() => window.armorchance.inputs()), typed, bad);
      assert.match(await page.textContent("#share-message"), fault, bad);
      assert.match(await page.textContent("#share-message"), /inputs are as they were/, bad);
    }
    await page.close();
  });

  it("leaves a damaged link in the address until an input changes", async () => {
    const page = await openPage(browser.context);
    const code = await page.evaluate(() =>
      window.armorchance.shareCode({ ...window.armorchance.choices.start, penetrationText: "12" }),
    );
    const damaged = [code.replace("_12_", "_13_"), code.slice(0, -1), code.replace(/^1/, "2")];
    for (const bad of damaged) {
      const linked = await openPage(browser.context, "#" + bad);
      assert.equal(await result(linked), "27.1%", bad);
      assert.match(await linked.textContent("#share-message"), /could not be read/, bad);
      // Longer than the page waits before it writes the address.
      await linked.waitForTimeout(400);
      assert.equal(await linked.evaluate(() => location.hash.slice(1)), bad);
      await linked.getByRole("textbox", { name: "Penetration" }).fill("9");
      const mended = await linked.inputValue("#share-code");
      await linked.waitForFunction((c) => location.hash === "#" + c, mended);
      await linked.close();
    }
    // A damaged code put into the address of an open page keeps its inputs.
    await page.getByRole("textbox", { name: "Penetration" }).fill("13");
    await page.evaluate((bad) => (location.hash = bad), damaged[0]);
    await page.waitForFunction(() =>
      /could not be read/.test(document.getElementById("share-message").textContent),
    );
    assert.equal(await page.inputValue("#penetration"), "13");
    await page.close();
  });
});

describe("chart", () => {
  it("is drawn after the keystroke's frame, once for a burst of keystrokes", async () => {
    const page = await openPage(browser.context);
    const seen = await page.evaluate(async () => {
      const { core } = window.armorchance;
      const sweep = core.sweep.bind(core);
      let sweeps = 0;
      core.sweep = (...args) => (sweeps++, sweep(...args));
      await new Promise((r) => setTimeout(r, 200));
      sweeps = 0;
      const box = document.getElementById("penetration");
      const seen = [];
      for (const text of ["1", "12", "12+3"]) {
        box.value = text;
        box.dispatchEvent(new Event("input", { bubbles: true }));
        seen.push([document.getElementById("result").textContent, sweeps]);
      }
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 50)));
      seen.push(["after", sweeps]);
      return seen;
    });
    const start = await page.evaluate(() => window.armorchance.choices.start);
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
    // The keys start at the current penetration and the chosen shell type.
    await page.focus(".plot");
    await page.keyboard.press("ArrowRight");
    assert.equal(await page.textContent("#chart-readout"), `AP at penetration 18: ${table[17][1]}`);
    await page.keyboard.press("ArrowDown");
    assert.equal(
      await page.textContent("#chart-readout"),
      `APHE at penetration 18: ${table[17][2]}`,
    );
    await page.keyboard.press("Home");
    assert.equal(await page.textContent("#chart-readout"), `APHE at penetration 1: ${table[0][2]}`);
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
    // The core itself refuses a range it cannot sweep (one past its limit of
    // 100,000 penetrations), and calculates on.
    const after = await page.evaluate(() => {
      const { core, choices } = window.armorchance;
      const refused = [
        [5, 3],
        [0, 100000],
      ].map(([a, b]) => {
        try {
          core.sweep(choices.start, a, b, [0]);
          return "swept";
        } catch (e) {
          return e.message;
        }
      });
      return [...refused, core.calculate(choices.start).text];
    });
    assert.deepEqual(after, [
      "the core refused the message",
      "the core refused the message",
      "27.1%",
    ]);
    await page.close();
  });
});

describe("access and layout", () => {
  const axeSource = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

  for (const scheme of ["light", "dark"]) {
    it(`has no accessibility violations in the ${scheme} scheme`, async () => {
      const page = await openPage(browser.context);
      await page.emulateMedia({ colorScheme: scheme });
      await page.getByRole("textbox", { name: "Penetration" }).fill(" 8.5");
      await page.waitForFunction(
        () => document.querySelectorAll("#sweep-table tbody tr").length > 0,
      );
      await page.addScriptTag({ content: axeSource });
      const found = await page.evaluate(async () =>
        (await window.axe.run(document)).violations.map(
          (v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`,
        ),
      );
      assert.deepEqual(found, []);
      await page.close();
    });
  }

  it("fits 360 pixels without scrolling sideways", async () => {
    const page = await openPage(browser.context);
    await page.setViewportSize({ width: 360, height: 740 });
    await page.waitForTimeout(100);
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 360);
    await page.close();
  });

  it("reaches every control with the keyboard alone", async () => {
    const page = await openPage(browser.context);
    const reached = new Set();
    for (let i = 0; i < 80; i++) {
      await page.keyboard.press("Tab");
      reached.add(
        await page.evaluate(
          () =>
            document.activeElement.id ||
            document.activeElement.name ||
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
