// A text from a box as a share code writes it: what `kept` matches as it is,
// every other character as the "%XX" codes of its UTF-8 bytes, which
// decodeURIComponent reads back.

// What armor entries usually hold, and safe in a link.
export const kPlain = /[A-Za-z0-9/+.\-;]/;

export function escapeText(s: string, kept: RegExp = kPlain): string {
  let out = "";
  for (const ch of s) {
    out += kept.test(ch)
      ? ch
      : Array.from(
          new TextEncoder().encode(ch),
          (b) => "%" + b.toString(16).toUpperCase().padStart(2, "0"),
        ).join("");
  }
  return out;
}
