// The shared table of library edits (tests/library_cases/cases.json), which
// the core's editor and armorchance-cli run too, through the page's own
// path: the stored text put into the page's storage, the edit made as the
// panels make it (one transaction, the core's editLibrary call), and the
// verdict, the words and the stored text after it held to the table's.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, it } from "node:test";
import { libraryIdle, openBrowser, openPage, storedLibrary, storeLibrary } from "./browser.mjs";

const { cases } = JSON.parse(
  readFileSync(new URL("../../tests/library_cases/cases.json", import.meta.url), "utf8"),
);

// A stored text as the table gives it: a string, or parts joined.
function textOf(stored) {
  if (stored === null || typeof stored === "string") return stored;
  return stored.parts
    .map((part) => {
      if (typeof part === "string") return part;
      if ("repeat" in part) return part.repeat.repeat(part.times);
      const each = [];
      for (let n = part.from; n <= part.to; n++) each.push(part.each.replaceAll("{n}", String(n)));
      return each.join(part.between);
    })
    .join("");
}

// The table's answers, as the page's call names them.
const kAnswers = { replace: "replace", "keep-both": "keepBoth", skip: "skip" };

// The table's edit as the page's editLibrary call takes it, with the
// page's own choices for its names of rows, kinds and shell types.
function editOf(edit, choices) {
  const none = {
    saveVehicle: null,
    saveLoadout: null,
    replace: false,
    rename: null,
    remove: null,
    import: null,
  };
  const index = (names, name) => {
    const at = names.findIndex((n) => n.toLowerCase() === name.toLowerCase());
    assert.ok(at >= 0, `no item "${name}" among ${names.join(", ")}`);
    return at;
  };
  if (edit["save-vehicle"]) {
    const v = edit["save-vehicle"];
    const armorText = [...choices.start.armorText];
    const kindIndex = [...choices.start.kindIndex];
    let hit = 0;
    for (let row = 0; row < armorText.length; row++) {
      if (row === choices.cupolaRow) {
        armorText[row] = v.cupola.armor;
        kindIndex[row] = index(choices.cupolaKinds, v.cupola.kind);
      } else {
        armorText[row] = v.rows[hit];
        kindIndex[row] = index(choices.hitRowKinds, v.kinds[hit++]);
      }
    }
    const target = { ...choices.start, armorText, kindIndex };
    return { ...none, saveVehicle: { name: v.name, target }, replace: v.replace };
  }
  if (edit["save-loadout"]) {
    const l = edit["save-loadout"];
    const shells = l.shells.map((s) => ({
      shellTypeIndex: index(choices.shellTypes, s.shell),
      penetrationText: s.penetration,
    }));
    return { ...none, saveLoadout: { name: l.name, shells }, replace: l.replace };
  }
  if (edit.rename) {
    const { shelf, from, to } = edit.rename;
    return { ...none, rename: { loadout: shelf === "loadouts", from, to } };
  }
  if (edit.delete) {
    const { shelf, name } = edit.delete;
    return { ...none, remove: { loadout: shelf === "loadouts", name } };
  }
  const { text, answers } = edit.import;
  const given = Object.entries(answers ?? {}).flatMap(([name, answer]) =>
    [false, true].map((loadout) => ({ loadout, name, answer: kAnswers[answer] })),
  );
  return {
    ...none,
    import: { file: [...Buffer.from(text)], answers: given, otherwise: "skip" },
  };
}

let browser;
before(async () => (browser = await openBrowser()));
after(async () => browser?.close());

describe("the shared table of library edits", () => {
  it("gives each case the table's verdict, words and stored text", async () => {
    const page = await openPage(browser.context);
    const choices = await page.evaluate(() => window.armorchance.choices);
    for (const c of cases) {
      const stored = textOf(c.stored);
      await storeLibrary(page, stored);
      await page.reload();
      await libraryIdle(page);
      const answer = await page.evaluate(
        async (edit) => {
          if (edit.import) edit.import.file = new Uint8Array(edit.import.file);
          return window.armorchance.editLibrary(edit);
        },
        editOf(c.edit, choices),
      );
      const after = await storedLibrary(page);
      if (c.verdict === "refused") {
        assert.equal(answer.refusal, c.message, c.name);
        assert.equal(after, stored, `${c.name}: the stored text stays`);
      } else {
        assert.equal(answer.refusal, null, c.name);
        assert.equal(after, c.library, c.name);
        assert.deepEqual(answer.notes, c.notes ?? [], c.name);
      }
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
