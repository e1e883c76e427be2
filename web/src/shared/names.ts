// Names from outside shown as what they are, apart from the text around
// them: a directional formatting character is shown by its code point, so
// that no name can reorder itself ("\u202eknaT" never reads "Tank"), and a
// name is isolated from the direction of the sentence or list it stands in.
import { el } from "./dom";

const kDirectionalFormatting = /[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/g;

export function shownName(name: string): string {
  return name.replace(
    kDirectionalFormatting,
    (c) => `[U+${c.charCodeAt(0).toString(16).toUpperCase().padStart(4, "0")}]`,
  );
}

// A name in a sentence: quoted, and isolated by FSI and PDI.
export function quoted(name: string): string {
  return `“\u2068${shownName(name)}\u2069”`;
}

// A name as an element of its own, isolated.
export function nameElement(name: string): HTMLElement {
  return el("bdi", {}, shownName(name));
}
