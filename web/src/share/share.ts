// The share code: every input in one short line of text that a link's
// fragment can carry. The format's digit, a digit each for the game, the
// shell type, deflection and each row's kind, then the penetration and each
// row's armor text, each after a "_", then (from format "2") any named
// fields, each after a "_" as a key, "=" and its text; and a check of four
// letters after a "~" that tells a damaged code from a good one. A field is
// added by naming it in kFieldKeys: a code of an older format reads as it did.
import type { Choices, Target } from "../shared/core";
import { readVolleyCode } from "../volley/volley_code";
import { escapeText } from "./escape";

// The format written, and every format read.
const kFormat = "2";
const kFormats = ["1", "2"];

// The longest code the page makes or reads, short enough for a QR code: a
// longer one is refused before any of it is read.
export const kShareCodeMax = 1500;

// The inputs a code carries: the calculator's, and the volley's lines as
// volley_code.ts writes them ("" for none set; left out, the volley as it
// stands).
export type Inputs = Target & { volley?: string };

// What a code carries beside the inputs: the saved vehicle's name that the
// rows are, if any.
export interface ShareFields {
  name?: string;
}

// Each field by its key in a code, with its text as the code holds it and
// as read back; the volley's is written safe for a code already.
type Fields = ShareFields & { volley?: string };
const same = (text: string) => text;
const kFieldKeys = new Map<string, [keyof Fields, (t: string) => string, (t: string) => string]>([
  ["n", ["name", (t) => escapeText(t), decodeURIComponent]],
  ["v", ["volley", same, same]],
]);

// FNV-1a over the UTF-16 units, in base 36, four letters.
function check(s: string): string {
  let h = 0x811c9dc5;
  for (let i = 0; i < s.length; i++) {
    h ^= s.charCodeAt(i);
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return (h % 36 ** 4).toString(36).padStart(4, "0");
}

// The code of the inputs `p` with the fields `f`; it may be longer than
// kShareCodeMax (isShareable says).
export function encodeShareCode(p: Inputs, f: ShareFields = {}): string {
  const digits = [p.gameIndex, p.shellTypeIndex, p.deflection ? 1 : 0, ...p.kindIndex].join("");
  const all: Fields = { ...f, volley: p.volley };
  const fields = [...kFieldKeys].flatMap(([key, [field, write]]) => {
    const text = all[field];
    return text ? [`${key}=${write(text)}`] : [];
  });
  const body = [
    kFormat + digits,
    ...[p.penetrationText, ...p.armorText].map((t) => escapeText(t)),
    ...fields,
  ].join("_");
  return body + "~" + check(body);
}

// What "Share" and "Copy summary" add when the page was opened from a file.
export const kFileLinkNote =
  "Opened from a file, the link opens this copy only, on this device: share from the hosted copy of the page for a link that opens anywhere.";

export const isShareable = (code: string) => code.length <= kShareCodeMax;

// The code in a text that holds a code or a whole link: what follows its
// last "#", which no code holds.
const codeIn = (text: string) => text.slice(text.lastIndexOf("#") + 1).trim();

// Whether a text (a code or a link) holds a code longer than any the page makes.
export const isTooLong = (text: string) => codeIn(text).length > kShareCodeMax;

// Why a code gives no inputs, in words a player can act on.
export type ShareCodeFault = { fault: string };

export const kTooLong = `it is longer than any code this page makes (over ${kShareCodeMax.toLocaleString("en")} characters)`;

// The inputs and fields of a code, or of a link's fragment, or what is wrong
// with it: too long, empty, cut short or changed (its check letters do not
// match), not of this page's format, or naming a choice that does not exist.
export function decodeShareCode(
  code: string,
  choices: Choices,
): (Required<Inputs> & ShareFields) | ShareCodeFault {
  if (isTooLong(code)) return { fault: kTooLong };
  const text = codeIn(code);
  if (text === "") return { fault: "it is empty" };
  const tilde = text.lastIndexOf("~");
  if (tilde < 0 || check(text.slice(0, tilde)) !== text.slice(tilde + 1))
    return { fault: "it is cut short or changed: its check letters do not match" };
  const body = text.slice(0, tilde);
  const parts = body.split("_");
  const rows = choices.rowLabels.length;
  const notOurs = { fault: "it is not a code of this page's format" };
  // The format and its digits, the penetration, each row's armor text, then
  // the fields of a format that has them.
  const format = parts[0].charAt(0);
  const texts = 1 + rows;
  if (
    !kFormats.includes(format) ||
    parts.length < 1 + texts ||
    (format === "1" && parts.length !== 1 + texts) ||
    !new RegExp(`^[0-9]{${3 + rows}}$`).test(parts[0].slice(1))
  )
    return notOurs;
  const d = Array.from(parts[0].slice(1), Number);
  const [gameIndex, shellTypeIndex, deflection] = d;
  const kindIndex = d.slice(3);
  const kindsOk = kindIndex.every(
    (k, i) => k < (i === choices.cupolaRow ? choices.cupolaKinds : choices.hitRowKinds).length,
  );
  if (
    gameIndex >= choices.games.length ||
    shellTypeIndex >= choices.shellTypes.length ||
    deflection > 1 ||
    !kindsOk
  )
    return { fault: "it names a choice this page does not have" };
  const fields: Fields = {};
  let read: string[];
  try {
    read = parts.slice(1, 1 + texts).map((t) => decodeURIComponent(t));
    for (const part of parts.slice(1 + texts)) {
      const [, key, value] = /^([a-z]+)=(.*)$/.exec(part) ?? [];
      const [field, , readText] = (key === undefined ? undefined : kFieldKeys.get(key)) ?? [];
      if (field === undefined || readText === undefined || field in fields)
        return { fault: "it holds something this page does not read (is the page out of date?)" };
      fields[field] = readText(value);
    }
  } catch {
    return notOurs;
  }
  if (readVolleyCode(fields.volley ?? "", choices.shellTypes.length) === null) return notOurs;
  return {
    gameIndex,
    shellTypeIndex,
    deflection: deflection === 1,
    kindIndex,
    penetrationText: read[0],
    armorText: read.slice(1),
    ...fields,
    volley: fields.volley ?? "",
  };
}

export function isShareCodeFault(r: Target | ShareCodeFault): r is ShareCodeFault {
  return "fault" in r;
}
