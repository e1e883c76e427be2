// The "Volley" panel against the command line's --volley --format json, bit
// for bit, on generated targets and volleys; its lines added, removed and
// typed as a player would; the core's wording where the lines make no
// volley.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { after, before, describe, it } from "node:test";
import { axeViolations, keptKey, openBrowser, openPage } from "./browser.mjs";
import { bits, cliPath, generateTargets, random, targetArgs } from "./targets.mjs";

let browser;
before(async () => (browser = await openBrowser()));
after(async () => browser?.close());

// Volleys as players enter them: one to three lines, a few hits each, with
// and without a chance to hit; penetrations of the box's forms, none with
// "x", "@" or a comma.
function generateVolleys(count, seed) {
  const r = random(seed);
  const pick = (xs) => xs[Math.floor(r() * xs.length)];
  return Array.from({ length: count }, () =>
    Array.from({ length: 1 + Math.floor(r() * 3) }, () => {
      const p = 1 + Math.floor(r() * 30);
      return {
        shellTypeIndex: Math.floor(r() * 7),
        penetrationText: pick([String(p), String(p), `${p}+3`, `${p}r`, `${p}.5`, ""]),
        hits: 1 + Math.floor(r() * 4),
        toHitPercent: pick([100, 100, 50, 33.3, 87.5, 0]),
      };
    }),
  );
}

// The command line's answer for a volley at a target's rows, kinds, game
// and Deflection.
function cliVolley(t, lines, choices) {
  const list = lines
    .map(
      (l) =>
        `${choices.shellTypes[l.shellTypeIndex]}=${l.penetrationText}x${l.hits}@${l.toHitPercent}`,
    )
    .join(",");
  const args = targetArgs(t, choices);
  args.splice(args.indexOf("-p"), 2); // each line has its own penetration
  if (t.deflection) args.push("-d");
  const out = execFileSync(cliPath, ["--volley", list, "--format", "json", "--quiet", ...args], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  return JSON.parse(out.toString("utf8"));
}

// What the panel shows: at least one in large type, the bars, its table,
// the expected number.
function shown(page) {
  return page.evaluate(() => {
    const v = document.getElementById("volley");
    return {
      big: v.querySelector(".volley-one .big")?.textContent ?? null,
      bars: Array.from(v.querySelectorAll(".volley-bar .value"), (e) => e.textContent),
      table: Array.from(
        v.querySelectorAll("#volley-table tbody tr"),
        (/** @type {HTMLTableRowElement} */ tr) => Array.from(tr.cells, (c) => c.textContent),
      ),
      expected: v.querySelector(".volley-expected").textContent,
      fault: /** @type {HTMLElement} */ (v.querySelector(".fault")).hidden
        ? null
        : v.querySelector(".fault").textContent,
    };
  });
}

async function restore(page, t) {
  await page
    .getByRole("textbox", { name: "Share code" })
    .fill(await page.evaluate((t) => window.armorchance.shareCode(t), t));
  await page.getByRole("button", { name: "Restore from code" }).click();
}

describe("volley", () => {
  it("shows the command line's figures for generated targets and volleys, to the bit", async () => {
    const page = await openPage(browser.context);
    const choices = await page.evaluate(() => window.armorchance.choices);
    const volleys = generateVolleys(10, 35);
    const targets = generateTargets(volleys.length, 35);
    for (const [i, t] of targets.entries()) {
      await restore(page, t);
      const lines = volleys[i];
      const got = await page.evaluate((l) => {
        window.armorchance.setVolley(l);
        return window.armorchance.volley();
      }, lines);
      const want = cliVolley(t, lines, choices);
      const what = JSON.stringify(lines);
      assert.equal(got.fault, null, what);
      const f = got.figures;
      assert.deepEqual(
        f.lineResults.map((r) => [r.text, bits(r.percent)]),
        want.lines.map((l) => [l.result, bits(l.percent)]),
        what,
      );
      assert.deepEqual(
        f.exactly.map((r, k) => [
          r.text,
          bits(r.percent),
          f.atLeast[k].text,
          bits(f.atLeast[k].percent),
        ]),
        want.counts.map((c) => [
          c.exactly,
          bits(c.exactly_percent),
          c.at_least,
          bits(c.at_least_percent),
        ]),
        what,
      );
      assert.equal(bits(f.expected), bits(want.expected), what);
      const view = await shown(page);
      assert.equal(view.big, want.counts[1].at_least, what);
      assert.deepEqual(
        view.table,
        want.counts.map((c) => [String(c.k), c.exactly, c.at_least]),
        what,
      );
      assert.deepEqual(
        view.bars,
        want.counts
          .slice(1, 13)
          .map((c) => c.at_least)
          .slice(0, view.bars.length),
      );
      assert.equal(view.expected, `Expected penetrations: ${want.expected_text}`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it("takes lines added, typed and removed, and words a volley it cannot make", async () => {
    const page = await openPage(browser.context);
    const choices = await page.evaluate(() => window.armorchance.choices);
    await page.waitForFunction(() => window.armorchance.volley() !== null);
    // The start: two AP hits and a HEAT shot, as ap=8x2,heat=12.
    const start = cliVolley(
      choices.start,
      [
        { shellTypeIndex: 0, penetrationText: "8", hits: 2, toHitPercent: 100 },
        { shellTypeIndex: 6, penetrationText: "12", hits: 1, toHitPercent: 100 },
      ],
      choices,
    );
    assert.equal((await shown(page)).big, start.counts[1].at_least);

    await page.getByRole("button", { name: "Add line" }).click();
    await page.getByRole("combobox", { name: "Line 3 shell type" }).selectOption("APCR");
    await page.getByRole("textbox", { name: "Line 3 pen" }).fill("11");
    await page.getByRole("spinbutton", { name: "Line 3 hits" }).fill("3");
    await page.getByRole("spinbutton", { name: "Line 3 chance to hit" }).fill("50");
    await page.getByRole("button", { name: "Remove line 1" }).click();
    const lines = [
      { shellTypeIndex: 6, penetrationText: "12", hits: 1, toHitPercent: 100 },
      { shellTypeIndex: 3, penetrationText: "11", hits: 3, toHitPercent: 50 },
    ];
    const want = cliVolley(choices.start, lines, choices);
    const view = await shown(page);
    assert.deepEqual(
      view.table,
      want.counts.map((c) => [String(c.k), c.exactly, c.at_least]),
    );
    // The lines are named by their places again after the removal.
    assert.equal(await page.getByRole("textbox", { name: "Line 2 pen" }).inputValue(), "11");
    // The last line stays; a new one starts as the last one.
    await page.getByRole("button", { name: "Remove line 1" }).click();
    assert.equal(await page.getByRole("button", { name: "Remove line 1" }).isDisabled(), true);
    await page.getByRole("button", { name: "Add line" }).click();
    assert.equal(await page.getByRole("textbox", { name: "Line 2 pen" }).inputValue(), "11");

    // Too many in all, however many: 2^32 + 1 is not 1.
    for (const hits of ["1000", "4294967297"]) {
      await page.getByRole("spinbutton", { name: "Line 2 hits" }).fill(hits);
      const refused = await shown(page);
      assert.match(refused.fault, /^a volley has 1 to 1000 hits in all, not \d+ or more$/, hits);
      assert.equal(refused.big, null);
      assert.deepEqual(refused.table, []);
    }
    await page.getByRole("spinbutton", { name: "Line 2 hits" }).fill("0");
    assert.equal((await shown(page)).fault, "each line of a volley has at least 1 hit, not 0");
    assert.deepEqual(await axeViolations(page), []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// Lines with texts a code must part carefully: an "x", an "@" and a comma in
// a penetration, a letter beyond ASCII, hits left empty, a chance to hit with
// a point.
const kOddLines = [
  { shellTypeIndex: 3, penetrationText: "11x,@é", hits: 3, toHitPercent: 33.3 },
  { shellTypeIndex: 6, penetrationText: "12", hits: 1, toHitPercent: 100 },
  { shellTypeIndex: 0, penetrationText: "9+3", hits: 2, toHitPercent: 0 },
];

// The panel's lines as the share code writes them, with what it shows.
const panelState = async (page) => ({
  code: await page.evaluate(() => window.armorchance.volleyCode()),
  view: await shown(page),
});

// Waits until the address holds the code of the inputs and volley shown.
const addressHolds = (page) =>
  page.waitForFunction(() => {
    const { shareCode, inputs, volleyCode } = window.armorchance;
    return location.hash.slice(1) === shareCode({ ...inputs(), volley: volleyCode() });
  });

describe("the volley kept and shared", () => {
  it("goes with the link to a fresh page, which shows the same lines and figures", async () => {
    const page = await openPage(browser.context);
    await page.evaluate((l) => window.armorchance.setVolley(l), kOddLines);
    await page.fill("#penetration", "10");
    const sent = await panelState(page);
    assert.notEqual(sent.code, "");
    assert.equal(sent.view.fault, null);
    await addressHolds(page);
    const link = page.url();
    assert.match(link, /_v=/);
    await page.close();

    const friend = await openPage(browser.context, link.slice(link.indexOf("#")));
    assert.deepEqual(await panelState(friend), sent);
    assert.equal(await friend.inputValue("#penetration"), "10");
    assert.equal(await friend.getByRole("textbox", { name: "Line 1 pen" }).inputValue(), "11x,@é");
    assert.equal(
      await friend.getByRole("spinbutton", { name: "Line 1 chance to hit" }).inputValue(),
      "33.3",
    );
    assert.deepEqual(friend.errors, []);
    await friend.close();
  });

  it("survives a reload; Start values clears it and Undo and Back bring it back", async () => {
    const page = await openPage(browser.context);
    await page.evaluate((l) => window.armorchance.setVolley(l), kOddLines);
    const typed = await panelState(page);
    await page.waitForFunction(
      ([key, code]) => JSON.parse(localStorage.getItem(key) ?? "null")?.volley === code,
      [keptKey, typed.code],
    );
    await page.reload();
    await page.waitForFunction(() => "armorchance" in window);
    assert.deepEqual(await panelState(page), typed);

    const volleyIs = (code) =>
      page.waitForFunction((code) => window.armorchance.volleyCode() === code, code);
    await addressHolds(page);
    await page.getByRole("button", { name: "Start values", exact: true }).click();
    await volleyIs("");
    assert.equal(await page.getByRole("textbox", { name: "Line 1 pen" }).inputValue(), "8");
    await page.locator("#inputs-actions").getByRole("button", { name: "Undo" }).click();
    await volleyIs(typed.code);
    await page.getByRole("button", { name: "Start values", exact: true }).click();
    await volleyIs("");
    await page.evaluate(() => history.back());
    await volleyIs(typed.code);
    assert.deepEqual(await panelState(page), typed);
    await page.evaluate(() => history.forward());
    await volleyIs("");
    await page.evaluate(() => history.back());
    await volleyIs(typed.code);
    // Inputs the calculator's own actions replace leave the volley as it stands.
    await page.locator("#compare").getByRole("button", { name: "HEAT", exact: true }).click();
    assert.equal(await page.isChecked("input[name=shell][value='6']"), true);
    assert.equal(await page.evaluate(() => window.armorchance.volleyCode()), typed.code);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  it("is named in the summary and on the printed card, in the core's words", async () => {
    const page = await openPage(browser.context);
    const lines = [
      { shellTypeIndex: 0, penetrationText: "8", hits: 2, toHitPercent: 50 },
      { shellTypeIndex: 6, penetrationText: "12", hits: 1, toHitPercent: 100 },
    ];
    await page.evaluate((l) => window.armorchance.setVolley(l), lines);
    const { big } = await shown(page);
    const named = `Volley of AP 8 x2 (50% to hit), HEAT 12: ${big} that at least one gets through`;
    await page.waitForFunction(
      (named) => document.getElementById("summary-text").textContent.includes(named + "\n"),
      named,
    );
    const summary = (await page.textContent("#summary-text")).split("\n");
    assert.equal(summary.at(-3), named);
    // The link, last, carries the volley.
    const code = await page.evaluate(() => {
      const { shareCode, inputs, volleyCode } = window.armorchance;
      return shareCode({ ...inputs(), volley: volleyCode() });
    });
    assert.match(code, /_v=/);
    assert.ok(summary.at(-2).endsWith("#" + code), summary.at(-2));

    await page.emulateMedia({ media: "print" });
    await page.waitForFunction(() => document.getElementById("card").textContent !== "");
    assert.equal(await page.textContent("#card .card-volley"), named);
    const pdf = await page.pdf({ format: "A4", printBackground: true });
    assert.equal((pdf.toString("latin1").match(/\/Type\s*\/Page[^s]/g) ?? []).length, 1);
    await page.close();
  });
});
