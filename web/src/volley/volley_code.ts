// The volley's lines as the share code and the kept inputs carry them: each
// line's boxes as typed, a line as the shell type's digit, the penetration,
// "x" and the hits unless they are "1", "@" and the chance to hit unless it
// is "100", the lines after each other with a "," between them
// ("08x2,612@50"). The panel's start lines are no volley set and have the
// empty text, so that a code without a volley reads as it always did.

import { escapeText } from "../share/escape";

// One line as its boxes read.
export interface VolleyLineText {
  shellTypeIndex: number;
  penetrationText: string;
  hitsText: string;
  toHitText: string;
}

// The panel's lines when no volley is set: two AP hits and a HEAT shot.
export const kStartLines: readonly VolleyLineText[] = [
  { shellTypeIndex: 0, penetrationText: "8", hitsText: "2", toHitText: "100" },
  { shellTypeIndex: 6, penetrationText: "12", hitsText: "1", toHitText: "100" },
];

// Kept as they are: what the boxes usually hold, but "x", which parts a
// line's boxes.
const kPlain = /[A-Za-wyzZ0-9/+.\-;]/;
const escape = (s: string) => escapeText(s, kPlain);

const same = (a: readonly VolleyLineText[], b: readonly VolleyLineText[]) =>
  a.length === b.length &&
  a.every(
    (l, i) =>
      l.shellTypeIndex === b[i].shellTypeIndex &&
      l.penetrationText === b[i].penetrationText &&
      l.hitsText === b[i].hitsText &&
      l.toHitText === b[i].toHitText,
  );

// The text of the lines: "" for the start lines.
export function volleyCode(lines: readonly VolleyLineText[]): string {
  if (same(lines, kStartLines)) return "";
  return lines
    .map(
      (l) =>
        String(l.shellTypeIndex) +
        escape(l.penetrationText) +
        (l.hitsText === "1" ? "" : "x" + escape(l.hitsText)) +
        (l.toHitText === "100" ? "" : "@" + escape(l.toHitText)),
    )
    .join(",");
}

const kLine = /^([0-9])([^x@,]*)(?:x([^x@,]*))?(?:@([^x@,]*))?$/;

// The lines of a text, with `shellTypes` shell types to choose from; null
// for a text this page does not make.
export function readVolleyCode(code: string, shellTypes: number): VolleyLineText[] | null {
  if (code === "") return [...kStartLines];
  const lines: VolleyLineText[] = [];
  try {
    for (const part of code.split(",")) {
      const m = kLine.exec(part);
      if (!m || Number(m[1]) >= shellTypes) return null;
      lines.push({
        shellTypeIndex: Number(m[1]),
        penetrationText: decodeURIComponent(m[2]),
        hitsText: m[3] === undefined ? "1" : decodeURIComponent(m[3]),
        toHitText: m[4] === undefined ? "100" : decodeURIComponent(m[4]),
      });
    }
  } catch {
    return null;
  }
  return lines;
}
