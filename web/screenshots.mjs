// Takes the README's pictures of the built page: node web/screenshots.mjs
// writes docs/web-desktop.png, docs/web-phone.png and, printed to PDF and
// drawn by pdftoppm (poppler-utils), the start values' card docs/web-print.png
// and, in the dark scheme with background graphics, docs/web-print-dark.png.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { drawingsDone, openBrowser, openPage } from "./tests/browser.mjs";

const docs = new URL("../docs/", import.meta.url).pathname;

// A few saved vehicles, so that the picker and the matchups show.
const kLibrary = [
  {
    name: "Tiger I",
    armor: { 10: "9", 9: "9", 8: "9", 7: "9", 6: "9", 5: "8", 3: "8", 2: "8", cupola: "6" },
    kind: { 10: "round", 8: "sloped", cupola: "round" },
  },
  {
    name: "Sherman",
    armor: { 10: "5", 9: "5/5r", 8: "7", 7: "6", 6: "6", 5: "4", 3: "4", 2: "4", cupola: "0" },
    kind: { 10: "round", 8: "sloped", 7: "sloped", 6: "sloped" },
  },
  {
    name: "T-34",
    armor: { 10: "6", 9: "6", 8: "6", 7: "6", 6: "6", 5: "5", 3: "5", 2: "4", cupola: "0" },
    kind: { 10: "round", 9: "sloped", 8: "sloped", 7: "sloped", 6: "sloped", 5: "sloped" },
  },
];

const browser = await openBrowser();
try {
  const page = await openPage(browser.context);
  await page.evaluate(() => localStorage.clear());
  await page.setInputFiles("#vehicle-import", {
    name: "vehicles.json",
    mimeType: "application/json",
    buffer: Buffer.from(JSON.stringify(kLibrary)),
  });
  await page.waitForFunction(() => document.querySelectorAll("#vehicle-pick option").length > 1);
  // A cupola and a bolted-on row, so that the blend and the notes show.
  await page.getByRole("textbox", { name: "Cupola armor" }).fill("6");
  await page
    .getByRole("group", { name: "Cupola armor kind" })
    .getByRole("radio", { name: "round" })
    .check();
  await page.getByRole("textbox", { name: "Armor row 3" }).fill("9.5");
  await page.getByRole("textbox", { name: "Penetration" }).fill("8");
  await page.getByRole("textbox", { name: "Loadout APCR", exact: true }).fill("12");
  await page.getByRole("textbox", { name: "Loadout HEAT", exact: true }).fill("10");
  await page.evaluate(() => /** @type {HTMLElement} */ (document.activeElement).blur());
  for (const [name, width, height, fullPage] of [
    ["web-desktop.png", 1280, 1000, true],
    ["web-phone.png", 360, 800, false],
  ]) {
    await page.setViewportSize({ width, height });
    await page.evaluate(() => window.scrollTo(0, 0));
    // The charts take their new width as their box is observed resized, in
    // the frame after the layout: two frames on, then no drawing waits.
    await page.evaluate(
      () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
    );
    await drawingsDone(page);
    await page.screenshot({ path: docs + name, fullPage });
  }
  // The vehicles were this picture's own.
  await page.evaluate(() => localStorage.clear());

  // The printed card of the start values, its chart in the hits view.
  const card = await openPage(browser.context);
  await card.click("#view-hits");
  await card.emulateMedia({ media: "print", colorScheme: "light" });
  const dir = mkdtempSync(join(tmpdir(), "armorchance-card-"));
  try {
    writeFileSync(join(dir, "card.pdf"), await card.pdf({ format: "A4" }));
    execFileSync("pdftoppm", [
      "-r",
      "80",
      "-png",
      "-singlefile",
      join(dir, "card.pdf"),
      join(dir, "card"),
    ]);
    writeFileSync(docs + "web-print.png", readFileSync(join(dir, "card.png")));
    // The same card printed in the dark scheme with background graphics:
    // still black on white.
    await card.emulateMedia({ media: "print", colorScheme: "dark" });
    writeFileSync(join(dir, "dark.pdf"), await card.pdf({ format: "A4", printBackground: true }));
    execFileSync("pdftoppm", [
      "-r",
      "80",
      "-png",
      "-singlefile",
      join(dir, "dark.pdf"),
      join(dir, "dark"),
    ]);
    writeFileSync(docs + "web-print-dark.png", readFileSync(join(dir, "dark.png")));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
} finally {
  await browser.close();
}
