// Names from outside shown as what they are, apart from the text around
// them: a control or directional formatting character is shown by its code
// point, as the core's IsolatedText shows it, so that no name can reorder
// itself ("\u202eknaT" never reads "Tank") or break an SVG (XML forbids most
// controls, U+FFFE and U+FFFF), and a name is isolated from the direction of
// the sentence or list it stands in.
import { el } from "./dom";

const kHidden =
  /[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069\ufffe\uffff]/g;

export function shownName(name: string): string {
  return name.replace(
    kHidden,
    (c) => `[U+${c.charCodeAt(0).toString(16).toUpperCase().padStart(4, "0")}]`,
  );
}

// A name in a line of text: isolated by FSI and PDI.
export function isolated(name: string): string {
  return `\u2068${shownName(name)}\u2069`;
}

// A name in a sentence: quoted, and isolated.
export function quoted(name: string): string {
  return `“${isolated(name)}”`;
}

// A name as an element of its own, isolated.
export function nameElement(name: string): HTMLElement {
  return el("bdi", {}, shownName(name));
}
