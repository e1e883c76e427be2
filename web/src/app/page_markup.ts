// The page's markup before the core loads: its heading, what it is for, and
// the calculator's form with the start values. The build (web/build.mjs)
// makes it from the core's choices with this code and writes it into the
// page as HTML, so that the page paints at once.
import { type Choices, Core } from "../shared/core";
import { el } from "../shared/dom";
import { callChoices } from "../shared/messages";
import { formMarkup } from "../calculator/form";
import { aboutMarkup } from "./about";

export const kTitle = "Armor Penetration Chance";

export function pageMarkup(choices: Choices): HTMLElement[] {
  return [
    el("h1", {}, kTitle),
    el(
      "p",
      { class: "intro" },
      "Enter the shell's penetration and type, the target's armor in its eight hit rows and cupola, and the game: the chance that a hit penetrates follows as you type. Armor entries: 9, 5/5 (two values), 5/5r (the second rounded), 9+3 (bolted-on armor).",
    ),
    formMarkup(choices),
  ];
}

// The markup of the core of these wasm bytes, as HTML: for the build, under
// node, whose document makes elements that write themselves out
// (web/markup_document.mjs).
export async function renderPageMarkup(wasm: Uint8Array<ArrayBuffer>): Promise<string> {
  const core = await Core.fromBytes(wasm);
  return pageMarkup(callChoices(core))
    .map((e) => (e as unknown as { html(): string }).html())
    .join("\n");
}

// The page's footer for this version and release date, as HTML (about.ts).
export const renderFooterMarkup = (version: string, date: string): string =>
  (aboutMarkup(version, date) as unknown as { html(): string }).html();
