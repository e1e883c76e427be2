// The share code: every input in one short line of text that a link's
// fragment can carry. "1" (the format), a digit each for the game, the shell
// type, deflection and each row's kind, then the penetration and each row's
// armor text, each after a "_", and a check of four letters after a "~" that
// tells a damaged code from a good one.
import type { Choices, Target } from "../shared/core";

const kFormat = "1";

// Kept as they are: what armor entries usually hold, and safe in a link.
const kPlain = /[A-Za-z0-9/+.\-;]/;

function escapeText(s: string): string {
  let out = "";
  for (const ch of s) {
    out += kPlain.test(ch)
      ? ch
      : Array.from(
          new TextEncoder().encode(ch),
          (b) => "%" + b.toString(16).toUpperCase().padStart(2, "0"),
        ).join("");
  }
  return out;
}

// FNV-1a over the UTF-16 units, in base 36, four letters.
function check(s: string): string {
  let h = 0x811c9dc5;
  for (let i = 0; i < s.length; i++) {
    h ^= s.charCodeAt(i);
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return (h % 36 ** 4).toString(36).padStart(4, "0");
}

export function encodeShareCode(p: Target): string {
  const digits = [p.gameIndex, p.shellTypeIndex, p.deflection ? 1 : 0, ...p.kindIndex].join("");
  const body = [kFormat + digits, p.penetrationText, ...p.armorText]
    .map((t, i) => (i === 0 ? t : escapeText(t)))
    .join("_");
  return body + "~" + check(body);
}

// Why a code gives no inputs, in words a player can act on.
export type ShareCodeFault = { fault: string };

// The inputs of a code, or what is wrong with it: empty, cut short or
// changed (its check letters do not match), not of this page's format, or
// naming a choice that does not exist.
export function decodeShareCode(code: string, choices: Choices): Target | ShareCodeFault {
  const text = code.trim().replace(/^#/, "");
  if (text === "") return { fault: "it is empty" };
  const tilde = text.lastIndexOf("~");
  if (tilde < 0 || check(text.slice(0, tilde)) !== text.slice(tilde + 1))
    return { fault: "it is cut short or changed: its check letters do not match" };
  const body = text.slice(0, tilde);
  const parts = body.split("_");
  const rows = choices.rowLabels.length;
  const notOurs = { fault: "it is not a code of this page's format" };
  // The format and its digits, the penetration, then each row's armor text.
  if (parts.length !== 2 + rows || !new RegExp(`^${kFormat}[0-9]{${3 + rows}}$`).test(parts[0]))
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
  let texts: string[];
  try {
    texts = parts.slice(1).map((t) => decodeURIComponent(t));
  } catch {
    return notOurs;
  }
  return {
    gameIndex,
    shellTypeIndex,
    deflection: deflection === 1,
    kindIndex,
    penetrationText: texts[0],
    armorText: texts.slice(1),
  };
}

export function isShareCodeFault(r: Target | ShareCodeFault): r is ShareCodeFault {
  return "fault" in r;
}
