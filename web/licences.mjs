// The licences of the page and of what it bundles, as plain text: the
// project's own, each npm dependency the page bundles (package.json's
// "dependencies", with the LICENSE of its installed package), the Unicode
// data its tables are made from, and the WebAssembly run-time's notices.
// The page carries the text in a comment at its top, the site as LICENSES.
import { readFileSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "..");

const section = (title, text) => `${title}\n\n${text.trim()}\n`;

// The npm packages the page bundles, with their name, version and licence.
export function bundledPackages() {
  const { dependencies = {} } = JSON.parse(readFileSync(resolve(here, "package.json"), "utf8"));
  return Object.keys(dependencies).map((name) => {
    const dir = resolve(here, "node_modules", name);
    const { version, license } = JSON.parse(readFileSync(resolve(dir, "package.json"), "utf8"));
    return { name, version, license, text: readFileSync(resolve(dir, "LICENSE"), "utf8") };
  });
}

export function licenceText() {
  const parts = [
    section("armorchance (MIT)", readFileSync(resolve(root, "LICENSE"), "utf8")),
    ...bundledPackages().map((p) => section(`${p.name} ${p.version} (${p.license})`, p.text)),
    section(
      "Tables made from the Unicode Character Database (Unicode-DFS-2016)",
      readFileSync(resolve(root, "packaging/Unicode-DFS-2016.txt"), "utf8"),
    ),
    readFileSync(resolve(here, "runtime_notices.txt"), "utf8").trim() + "\n",
  ];
  return parts.join("\n");
}

// The text as an HTML comment, which cannot hold "--".
export function licenceComment() {
  const text = licenceText();
  if (text.includes("--")) throw new Error('the licences hold "--", which ends an HTML comment');
  return `<!--\n${text}-->`;
}
