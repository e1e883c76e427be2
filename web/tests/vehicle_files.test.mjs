// The fixture vehicle files of tests/vehicle_files through the page's
// import, against their verdicts in verdicts.json, the table the command
// line's test reads too (tests/cli/vehicle_fixtures_test.cpp): a refused
// file is refused with the same place and words, an accepted one gives the
// vehicles that armorchance-cli --target reads from it.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { after, before, describe, it } from "node:test";
import { openBrowser, openPage, storedLibrary, storeLibrary } from "./browser.mjs";
import { cliPath, kRows } from "./targets.mjs";

const folder = new URL("../../tests/vehicle_files/", import.meta.url).pathname;
const verdicts = JSON.parse(readFileSync(folder + "verdicts.json", "utf8"));

let browser;
before(async () => (browser = await openBrowser()));
after(async () => browser?.close());

// The rows and kinds of a vehicle as the command line reads it.
function cliVehicle(file, name, library) {
  const args = ["--target", folder + file, "--format", "json", "--quiet"];
  if (library) args.push("--vehicle", name);
  const { rows } = JSON.parse(execFileSync(cliPath, args).toString("utf8"));
  return {
    armor: Object.fromEntries(rows.map((r) => [r.row, r.armor])),
    kind: Object.fromEntries(rows.map((r) => [r.row, r.kind])),
  };
}

describe("vehicle files", () => {
  it("gives every fixture file the command line's verdict", async () => {
    const page = await openPage(browser.context);
    for (const v of verdicts) {
      // Nothing saved, and the page holding that.
      await storeLibrary(page, null);
      await page.evaluate(() => new BroadcastChannel("armorchance.library").postMessage("changed"));
      await page.waitForFunction(
        () => document.querySelectorAll("#vehicle-list option").length === 0,
      );
      await page.evaluate(() => (document.querySelector("#vehicle-message").textContent = ""));
      const bytes = readFileSync(folder + v.file);
      await page.setInputFiles("#vehicle-import", {
        name: v.file,
        mimeType: "application/json",
        buffer: bytes,
      });
      await page.waitForFunction(() => document.querySelector("#vehicle-message").textContent);
      const said = await page.textContent("#vehicle-message");
      const stored = await storedLibrary(page);
      if (v.refused) {
        const [line, column] = v.refused.at.split(":");
        assert.ok(
          said.includes(
            `not imported, nothing was changed: line ${line}, column ${column}: ${v.refused.message}.`,
          ),
          `${v.file}: ${said}`,
        );
        assert.equal(stored, null, v.file);
        continue;
      }
      if (v.vehicles.length === 0) {
        assert.match(said, /holds no vehicle/, v.file);
        continue;
      }
      assert.match(said, new RegExp(`Imported ${v.vehicles.length} vehicle`), v.file);
      // The stored library as the page reads it and exports it (the core's
      // import keeps each entry's text as the file has it).
      const kept = JSON.parse(
        await page.evaluate((text) => {
          const { core, calls } = window.armorchance;
          const read = calls.callReadVehicles(core, { bytes: new TextEncoder().encode(text) });
          return calls.callWriteVehicles(core, {
            vehicles: read.vehicles.map((v) => ({ name: v.name, target: v.target })),
            loadouts: [],
          }).text;
        }, stored),
      );
      const saved = Array.isArray(kept) ? kept : kept.vehicles;
      assert.deepEqual(
        saved.map((s) => s.name),
        v.vehicles,
        v.file,
      );
      // An array, or an object whose first key is a library's.
      const library = /^\s*(\[|\{\s*"(vehicles|loadouts)")/.test(bytes.toString("utf8"));
      for (const s of saved) {
        const cli = cliVehicle(v.file, s.name, library);
        for (const row of kRows) {
          assert.equal(s.armor[row], cli.armor[row], `${v.file} ${s.name} armor ${row}`);
          // The page keeps a kind that names no item as its index.
          assert.equal(
            String(s.kind[row]),
            String(cli.kind[row]),
            `${v.file} ${s.name} kind ${row}`,
          );
        }
      }
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
