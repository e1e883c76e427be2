// Takes the README's pictures of the built page: node web/screenshots.mjs
// writes docs/web-desktop.png and docs/web-phone.png.
import { openBrowser, openPage } from "./tests/browser.mjs";

const docs = new URL("../docs/", import.meta.url).pathname;
const browser = await openBrowser();
try {
  const page = await openPage(browser.context);
  // A cupola and a bolted-on row, so that the blend and the notes show.
  await page.getByRole("textbox", { name: "Cupola armor" }).fill("6");
  await page
    .getByRole("group", { name: "Cupola armor kind" })
    .getByRole("radio", { name: "round" })
    .check();
  await page.getByRole("textbox", { name: "Armor row 3" }).fill("9.5");
  await page.getByRole("textbox", { name: "Penetration" }).fill("8");
  await page.setViewportSize({ width: 1280, height: 1000 });
  await page.waitForTimeout(300);
  await page.screenshot({ path: docs + "web-desktop.png", fullPage: true });
  await page.setViewportSize({ width: 360, height: 800 });
  await page.waitForTimeout(300);
  await page.screenshot({ path: docs + "web-phone.png" });
} finally {
  await browser.close();
}
