// At the table on a phone: the matchups table that keeps its vehicle column
// and header row in sight, one look per shell type in every view, image and
// card, the share link's QR code, the printed matchup sheet, the bolted-on
// armor hint and touch targets, in a real browser.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import jsQR from "jsqr";
import { axeViolations, openBrowser, openPage, storeLibrary } from "./browser.mjs";
import { cliPath, generateLibrary, generateTargets, libraryFile, targetArgs } from "./targets.mjs";

let browser;
before(async () => (browser = await openBrowser()));
after(async () => browser?.close());

// A page whose saved vehicles are `count` generated ones, all seven shell
// types in the loadout.
async function withMatchups(count, viewport) {
  const page = await openPage(browser.context);
  if (viewport) await page.setViewportSize(viewport);
  const choices = await page.evaluate(() => window.armorchance.choices);
  await storeLibrary(page, libraryFile(generateLibrary(count, 36), choices));
  await page.reload();
  await page.waitForFunction(() => "armorchance" in window);
  for (const [i, name] of choices.shellTypes.entries())
    await page
      .getByRole("textbox", { name: `Loadout ${name}`, exact: true })
      .fill(String(6 + 2 * i));
  await page.evaluate(() => window.armorchance.drawMatchups());
  await page.waitForFunction(
    (n) => document.querySelectorAll("#matchups-table tbody tr").length === n,
    count,
  );
  return { page, choices };
}

describe("the matchups table on a phone", () => {
  it("keeps the first visible cell's vehicle and shell on screen once scrolled right and down", async () => {
    const { page } = await withMatchups(12, { width: 360, height: 740 });
    const box = page.locator(".scroll.both");
    await box.scrollIntoViewIfNeeded();
    await box.evaluate((b) => {
      b.scrollLeft = b.scrollWidth;
      b.scrollTop = b.scrollHeight;
    });
    await page.waitForFunction(() => {
      const b = document.querySelector(".scroll.both");
      return b.scrollLeft > 0 && b.scrollTop > 0;
    });
    const seen = await box.evaluate((b) => {
      const inView = (r) =>
        r.left >= 0 && r.right <= innerWidth + 0.5 && r.top >= 0 && r.bottom <= innerHeight + 0.5;
      const within = (r, o) =>
        r.left >= o.left - 0.5 &&
        r.right <= o.right + 0.5 &&
        r.top >= o.top - 0.5 &&
        r.bottom <= o.bottom + 0.5;
      const area = b.getBoundingClientRect();
      const table = b.querySelector("table");
      const head = table.tHead.rows[0];
      const headBottom = head.getBoundingClientRect().bottom;
      const nameRight = table.tBodies[0].rows[0].cells[0].getBoundingClientRect().right;
      // The first cell not under the header or the vehicle column.
      for (const row of table.tBodies[0].rows)
        for (const cell of Array.from(row.cells).slice(1)) {
          const r = cell.getBoundingClientRect();
          if (r.top < headBottom - 0.5 || r.left < nameRight - 0.5 || !within(r, area)) continue;
          const name = row.cells[0].getBoundingClientRect();
          const shell = head.cells[cell.cellIndex].getBoundingClientRect();
          return {
            cell: cell.textContent,
            vehicle: row.cells[0].textContent,
            shell: head.cells[cell.cellIndex].textContent,
            vehicleShown: inView(name) && within(name, area),
            shellShown: inView(shell) && within(shell, area),
            sameRow: Math.abs(name.top - r.top) < 1,
            sameColumn: Math.abs(shell.left - r.left) < 1,
            scrolledPast: [row.rowIndex > 1, cell.cellIndex > 1],
          };
        }
      return null;
    });
    assert.ok(seen, "a cell is in sight");
    assert.deepEqual(
      {
        vehicleShown: seen.vehicleShown,
        shellShown: seen.shellShown,
        sameRow: seen.sameRow,
        sameColumn: seen.sameColumn,
        scrolledPast: seen.scrolledPast,
      },
      {
        vehicleShown: true,
        shellShown: true,
        sameRow: true,
        sameColumn: true,
        scrolledPast: [true, true],
      },
      JSON.stringify(seen),
    );
    // The table is read as before: a region that takes the keys, a caption,
    // column and row heads.
    assert.equal(await box.getAttribute("tabindex"), "0");
    assert.equal(await page.locator("#matchups-table thead th[scope=col]").count(), 8);
    assert.equal(await page.locator("#matchups-table tbody th[scope=row]").count(), 12);
    if (process.env.ARMORCHANCE_SCREENSHOT_DIR)
      await page.screenshot({
        path: join(process.env.ARMORCHANCE_SCREENSHOT_DIR, "matchups-phone.png"),
      });
    await page.close();
  });
});

// Machado, Oliveira and Fernandes' matrices for full protanopia, deuteranopia
// and tritanopia, on linear sRGB.
const kVision = {
  normal: [
    [1, 0, 0],
    [0, 1, 0],
    [0, 0, 1],
  ],
  protan: [
    [0.152286, 1.052583, -0.204868],
    [0.114503, 0.786281, 0.099216],
    [-0.003882, -0.048116, 1.051998],
  ],
  deutan: [
    [0.367322, 0.860646, -0.227968],
    [0.280085, 0.672501, 0.047413],
    [-0.01182, 0.04294, 0.968881],
  ],
  tritan: [
    [1.255528, -0.076749, -0.178779],
    [-0.078411, 0.930809, 0.147602],
    [0.004733, 0.691367, 0.3039],
  ],
};
const linear = (hex) =>
  [1, 3, 5]
    .map((i) => parseInt(hex.slice(i, i + 2), 16) / 255)
    .map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
const luminance = (l) => 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
const contrast = (a, b) => {
  const [hi, lo] = [luminance(linear(a)), luminance(linear(b))].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
};
const lab = (l) => {
  const f = (t) => (t > 0.008856 ? Math.cbrt(t) : 7.787 * t + 16 / 116);
  const x = f((0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047);
  const y = f(luminance(l));
  const z = f((0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883);
  return [116 * y - 16, 500 * (x - y), 200 * (y - z)];
};
const seenAs = (m, l) =>
  m.map((r) => Math.min(1, Math.max(0, r[0] * l[0] + r[1] * l[1] + r[2] * l[2])));
// The least CIELAB distance between two of the hues as `vision` sees them.
const leastApart = (hues, vision) => {
  const seen = hues.map((h) => lab(seenAs(kVision[vision], linear(h))));
  let least = Infinity;
  for (let i = 0; i < seen.length; i++)
    for (let j = i + 1; j < seen.length; j++)
      least = Math.min(least, Math.hypot(...seen[i].map((v, k) => v - seen[j][k])));
  return least;
};

describe("one look per shell type", () => {
  for (const [scheme, background] of [
    ["light", "#ffffff"],
    ["dark", "#21241f"],
  ]) {
    it(`gives the seven shell types hues at 3:1 on the ${scheme} background, apart for every common colour vision`, async () => {
      const page = await openPage(browser.context);
      await page.emulateMedia({ colorScheme: scheme });
      const [hues, card] = await page.evaluate(
        (scheme) => [
          window.armorchance.lineColors[scheme],
          getComputedStyle(document.getElementById("by-penetration")).backgroundColor,
        ],
        scheme,
      );
      assert.equal(card, scheme === "light" ? "rgb(255, 255, 255)" : "rgb(33, 36, 31)");
      assert.equal(hues.length, 7);
      for (const hue of hues) assert.ok(contrast(hue, background) >= 3, `${hue} on ${background}`);
      for (const vision of Object.keys(kVision))
        assert.ok(
          leastApart(hues, vision) >= 25,
          `${scheme}, ${vision}: ${leastApart(hues, vision)}`,
        );
      await page.close();
    });
  }

  // Each line's look by its first shell type, as a view draws it.
  const looks = (lines) =>
    Object.fromEntries(lines.map((l) => [l.shell, [l.stroke, l.dash.join(" ")]]));

  // The lines of an SVG by the shell type they are of, in the order drawn:
  // colour, dash, width and where each marker starts.
  const svgLines = (page, text) =>
    page.evaluate((text) => {
      const svg = new DOMParser().parseFromString(text, "image/svg+xml");
      return Array.from(
        svg.querySelectorAll("polyline[data-shell]"),
        (/** @type {SVGElement} */ p) => ({
          shell: p.dataset.shell,
          stroke: p.getAttribute("stroke"),
          dash: (p.getAttribute("stroke-dasharray") ?? "none").replace("none", "").split(" "),
          width: Number(p.getAttribute("stroke-width")),
          markers: Array.from(
            svg
              .querySelector(`path[data-marker="${p.dataset.shell}"]`)
              ?.getAttribute("d")
              .matchAll(/M([\d.]+ [\d.]+)/g) ?? [],
            (m) => m[1],
          ),
        }),
      );
    }, text);

  // The image as saved, as its file holds it.
  const image = async (page) => {
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#image-svg")]);
    const dir = mkdtempSync(join(tmpdir(), "armorchance-look-"));
    try {
      const path = join(dir, "chart.svg");
      await download.saveAs(path);
      return await svgLines(page, readFileSync(path, "utf8"));
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  };

  it("draws each shell type in its own colour and dash in both views, the image and the card, the chosen one on top and thicker", async () => {
    const page = await openPage(browser.context);
    const choices = await page.evaluate(() => window.armorchance.choices);
    const seen = new Map(); // shell type: [colour, dash] in the light scheme
    const targets = [
      null,
      ...generateTargets(4, 5).map((t, i) => ({
        ...t,
        gameIndex: i === 1 ? 0 : 1,
        shellTypeIndex: 4,
      })),
    ];
    for (const t of targets) {
      if (t) {
        await page
          .getByRole("textbox", { name: "Share code" })
          .fill(await page.evaluate((t) => window.armorchance.shareCode(t), t));
        await page.getByRole("button", { name: "Restore from code" }).click();
      }
      const chosen = choices.shellTypes[(t ?? choices.start).shellTypeIndex];
      await page.click("#view-penetration");
      const byPenetration = await page.evaluate(() => {
        window.armorchance.drawChart();
        return window.armorchance.chartLines();
      });
      await page.click("#view-hits");
      const byHits = await page.evaluate(() => {
        window.armorchance.drawChart();
        return window.armorchance.hitsLines();
      });
      // The image of the hits view (the PNG is drawn from it) and the card.
      await page.check("#image-light");
      const saved = await image(page);
      await page.emulateMedia({ media: "print" });
      await page.waitForFunction(() => document.querySelector("#card svg polyline") !== null);
      const card = await svgLines(
        page,
        await page.locator("#card svg").evaluate((s) => new XMLSerializer().serializeToString(s)),
      );
      await page.emulateMedia({ media: "screen" });
      for (const [view, lines] of [
        ["Chance by penetration", byPenetration],
        ["Chance by hits", byHits],
        ["the image", saved],
        ["the card", card],
      ]) {
        for (const [shell, look] of Object.entries(looks(lines))) {
          if (!seen.has(shell)) seen.set(shell, look);
          assert.deepEqual(look, seen.get(shell), `${shell} in ${view}`);
        }
        const named = lines.filter((l) => (l.label ?? l.shell).split(" = ").includes(chosen));
        if (lines === byPenetration || lines === byHits)
          assert.deepEqual(
            lines.filter((l) => l.chosen).map((l) => l.label),
            [lines.find((l) => l.label.split(" = ").includes(chosen)).label],
            view,
          );
        else {
          // Drawn last and thicker than the rest.
          const last = lines[lines.length - 1];
          assert.ok(last.width > Math.max(...lines.slice(0, -1).map((l) => l.width)), view);
          assert.ok(named.length <= 1);
        }
      }
    }
    assert.ok(seen.has("HVAP"), "HVAP had a line of its own");
    await page.close();
  });

  it("marks every shell type, those of a shared line in turn, and no two markers at one place", async () => {
    const page = await openPage(browser.context);
    // The start values' chart: some lines are shared, as "AP = APHE".
    await page.emulateMedia({ colorScheme: "light" });
    await page.evaluate(() => window.armorchance.drawChart());
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#image-svg")]);
    const dir = mkdtempSync(join(tmpdir(), "armorchance-markers-"));
    const path = join(dir, "chart.svg");
    await download.saveAs(path);
    const markers = await page.evaluate(
      (text) => {
        const svg = new DOMParser().parseFromString(text, "image/svg+xml");
        return Array.from(
          svg.querySelectorAll("path[data-marker]"),
          (/** @type {SVGElement} */ p) => [
            p.dataset.marker,
            Array.from(p.getAttribute("d").matchAll(/M([\d.]+ [\d.]+)/g), (m) => m[1]),
          ],
        );
      },
      readFileSync(path, "utf8"),
    );
    rmSync(dir, { recursive: true, force: true });
    const lines = await page.evaluate(() => window.armorchance.chartLines());
    assert.ok(
      lines.some((l) => l.shells.length > 1),
      "a shared line",
    );
    const choices = await page.evaluate(() => window.armorchance.choices);
    assert.deepEqual(markers.map(([shell]) => shell).sort(), [...choices.shellTypes].sort());
    const all = markers.flatMap(([, at]) => at);
    assert.ok(
      markers.every(([, at]) => at.length > 0),
      "every shell type has markers",
    );
    assert.equal(new Set(all).size, all.length, "no two markers at one place");
    await page.close();
  });
});

describe("the share link's QR code", () => {
  // The code as drawn, read back by a decoder.
  const decoded = (page) =>
    page
      .locator("#share-qr")
      .evaluate((c) => ({
        width: c.width,
        height: c.height,
        shownWidth: c.getBoundingClientRect().width,
        data: Array.from(c.getContext("2d").getImageData(0, 0, c.width, c.height).data),
      }))
      .then((d) => ({
        shownWidth: d.shownWidth,
        text:
          /** @type {any} */ (jsQR)(Uint8ClampedArray.from(d.data), d.width, d.height)?.data ??
          null,
      }));

  it("decodes to the link shown under it, and follows the inputs", async () => {
    const page = await openPage(browser.context);
    await page.setViewportSize({ width: 360, height: 740 });
    const link = (code) =>
      page.evaluate((code) => location.href.replace(/#.*$/, "") + "#" + code, code);
    const codeOf = () =>
      page.evaluate(() => window.armorchance.shareCode(window.armorchance.inputs()));
    for (const change of [null, () => page.fill("#penetration", "11+2")]) {
      if (change) await change();
      const want = await link(await codeOf());
      await page.waitForFunction(
        (want) => document.getElementById("share-qr").dataset.link === want,
        want,
      );
      const qr = await decoded(page);
      assert.equal(qr.text, want);
      assert.equal(await page.textContent("#share-link"), want);
      assert.ok(qr.shownWidth >= 200, `shown ${qr.shownWidth} px wide`);
    }
    // Opened from a file, the page says whom the link reaches.
    assert.match(await page.textContent("#share"), /the link opens this copy only/);
    await page.close();
  });
});

describe("the printed matchup sheet", () => {
  const pdfText = (pdf) => {
    const dir = mkdtempSync(join(tmpdir(), "armorchance-sheet-"));
    try {
      const path = join(dir, "sheet.pdf");
      writeFileSync(path, pdf);
      const pages = Number(
        execFileSync("pdfinfo", [path])
          .toString()
          .match(/Pages:\s+(\d+)/)[1],
      );
      const text = Array.from({ length: pages }, (_, i) =>
        execFileSync("pdftotext", [
          "-f",
          String(i + 1),
          "-l",
          String(i + 1),
          "-layout",
          path,
          "-",
        ]).toString("utf8"),
      );
      if (process.env.ARMORCHANCE_SHEET_PDF) writeFileSync(process.env.ARMORCHANCE_SHEET_PDF, pdf);
      return text;
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  };

  for (const [format, count] of [
    ["A4", 12],
    ["Letter", 130],
  ]) {
    it(`prints ${count} vehicles on ${format} with the header on every page`, async () => {
      const { page, choices } = await withMatchups(count);
      await page.getByRole("checkbox", { name: "Deflection" }).check();
      await page.evaluate(() => {
        window.armorchance.drawMatchups();
        window.print = () => {};
      });
      await page.click("#matchups-print");
      await page.emulateMedia({ media: "print", colorScheme: "dark" });
      const shown = await page.evaluate(() =>
        Array.from(document.body.children)
          .filter((e) => getComputedStyle(e).display !== "none")
          .map((e) => e.id),
      );
      assert.deepEqual(shown, ["matchup-sheet"]);
      const pages = pdfText(await page.pdf({ format, printBackground: true }));
      const heads = choices.shellTypes.map((s, i) => `${s} ${6 + 2 * i}`);
      assert.match(pages[0], /Game: Steelmarch\. Deflection: on\./);
      assert.ok(pages[0].replace(/\s+/g, " ").includes(`Loadout: ${heads.join(", ")}.`));
      const header = new RegExp(["Vehicle", ...heads].join("\\s+"));
      for (const [i, text] of pages.entries()) assert.match(text, header, `page ${i + 1}`);
      // Every vehicle once, in the table's order, the pages well filled.
      const names = generateLibrary(count, 36).map((v) => v.name);
      const printed = pages.join("\n");
      let at = 0;
      for (const name of names) {
        const found = printed.indexOf(name.replace(/\u00a0/g, " "), at);
        assert.ok(found >= at, `${name} in order`);
        at = found + 1;
      }
      const perPage = pages.slice(0, -1).map((p) => (p.match(/\d+\.\d%/g) ?? []).length / 7);
      for (const rows of perPage) assert.ok(rows >= 30, `${rows} rows on a page`);
      // Once printed, the page prints its card again.
      await page.evaluate(() => dispatchEvent(new Event("afterprint")));
      assert.equal(
        await page.evaluate(() => document.body.classList.contains("print-matchups")),
        false,
      );
      await page.close();
    });
  }
});

describe("the bolted-on armor hint", () => {
  for (const [game, armor, hinted] of [
    ["Steelmarch", "9+3", true],
    ["Steelmarch", "9", false],
    ["Steelmarch", "9+", false],
    ["TVK", "9+3", false],
  ]) {
    it(`${hinted ? "says" : "does not say"} how ${game} counts row 10 at ${armor}, on the page and in --breakdown`, async () => {
      const page = await openPage(browser.context);
      const choices = await page.evaluate(() => window.armorchance.choices);
      const t = {
        ...choices.start,
        gameIndex: choices.games.indexOf(game),
        penetrationText: "11",
        armorText: [armor, ...choices.start.armorText.slice(1)],
      };
      await page
        .getByRole("textbox", { name: "Share code" })
        .fill(await page.evaluate((t) => window.armorchance.shareCode(t), t));
      await page.getByRole("button", { name: "Restore from code" }).click();
      await page.waitForFunction(
        () => /** @type {HTMLInputElement} */ (document.getElementById("armor-0")).value !== "",
      );
      const hint = (await page.textContent("#hint-0")).trim();
      const result = await page.textContent("#result");
      const args = [
        "--breakdown",
        "-s",
        choices.shellTypes[t.shellTypeIndex],
        ...targetArgs(t, choices),
      ];
      const breakdown = execFileSync(cliPath, args).toString("utf8");
      const row = breakdown.split("\n").find((l) => l.startsWith("10 "));
      const oneLine = execFileSync(cliPath, [
        "-s",
        choices.shellTypes[t.shellTypeIndex],
        ...targetArgs(t, choices),
      ])
        .toString("utf8")
        .trim();
      if (hinted) {
        assert.match(hint, /weighted 1\/3 and 5\/3/);
        assert.ok(row.endsWith(hint), row);
      } else {
        assert.equal(hint, "");
        assert.doesNotMatch(row, /1\/3/);
      }
      // The result itself says nothing more.
      assert.ok(result.includes(oneLine.match(/\d+\.\d%/)[0]), `${result} | ${oneLine}`);
      assert.doesNotMatch(oneLine, /bolted/);
      assert.equal(
        await page.locator("#armor-0").getAttribute("aria-invalid"),
        "false",
        "the hint is no reading note",
      );
      await page.close();
    });
  }
});

describe("touch", () => {
  for (const scheme of ["light", "dark"]) {
    it(`gives every choice a 24 by 24 pixel target at 360 px, a number keyboard for penetrations, and axe finds nothing, target sizes included (${scheme})`, async () => {
      const { page } = await withMatchups(3, { width: 360, height: 740 });
      await page.emulateMedia({ colorScheme: scheme });
      const small = await page.evaluate(() =>
        Array.from(
          document.querySelectorAll("input[type=radio], input[type=checkbox]"),
          (i) => /** @type {HTMLInputElement} */ (i),
        )
          .map((i) => /** @type {[HTMLElement, HTMLInputElement]} */ ([i.closest("label") ?? i, i]))
          .filter(([label]) => {
            const r = label.getBoundingClientRect();
            return r.width > 0 && (r.width < 24 || r.height < 24);
          })
          .map(
            ([label, i]) =>
              `${i.name || i.id || i.value}: ${label.getBoundingClientRect().width}x${label.getBoundingClientRect().height}`,
          ),
      );
      assert.deepEqual(small, []);
      assert.equal(await page.getAttribute("#penetration", "inputmode"), "decimal");
      assert.equal(await page.getAttribute("#loadout-0", "inputmode"), "decimal");
      assert.deepEqual(
        await axeViolations(page, { rules: { "target-size": { enabled: true } } }),
        [],
      );
      await page.close();
    });
  }
});
