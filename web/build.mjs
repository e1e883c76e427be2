// Bundles the page into one self-contained HTML file: the script (with the
// core's loader), the core's wasm, the styles and the icon, all inline; and,
// given SITE_DIR, the hosted site there (site.mjs) around the same page.
// Usage: node build.mjs CORE_MODULE OUTPUT_HTML [SITE_DIR]
import { build } from "esbuild";
import { bundleOptions } from "./bundle_options.mjs";
import { readFileSync, writeFileSync } from "node:fs";
// The same deflate under every Node: pako's, pinned in the lock file, and
// never Node's own zlib, whose output differs from one version to the next.
import { gzip } from "pako";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { markupDocument } from "./markup_document.mjs";
import { buildSite, projectVersion, releaseDate } from "./site.mjs";
import { licenceComment } from "./licences.mjs";
import { budgetFault } from "./size_budget.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const [core, output, site] = process.argv.slice(2).map((p) => resolve(p));
if (!core || !output) {
  console.error("usage: node build.mjs CORE_MODULE OUTPUT_HTML [SITE_DIR]");
  process.exit(2);
}

const script = await build({
  ...bundleOptions,
  entryPoints: [resolve(here, "src/app/main.ts")],
  format: "iife",
  target: "es2020",
  alias: { "armorchance-core": core },
  // The core's loader asks for its own address only to find a wasm file
  // beside it; the page hands it the wasm instead, so any address will do.
  define: { "import.meta.url": '"file:///"' },
});
// The page's markup before the core loads, by the page's own code run here
// against the core itself, so that every name in it is the core's.
const markupCode = await build({
  ...bundleOptions,
  minify: false,
  entryPoints: [resolve(here, "src/app/page_markup.ts")],
  format: "esm",
  platform: "node",
  target: "node18",
  alias: { "armorchance-core": core },
  define: { "import.meta.url": '"file:///"' },
});
const {
  renderPageMarkup,
  renderFooterMarkup,
  kTitle: title,
} = await import(
  "data:text/javascript;base64," + Buffer.from(markupCode.outputFiles[0].text).toString("base64")
);
globalThis.document = markupDocument;
const wasmBytes = readFileSync(core.replace(/\.mjs$/, ".wasm"));
const markup = await renderPageMarkup(new Uint8Array(wasmBytes));
const footer = renderFooterMarkup(projectVersion(), releaseDate(projectVersion()));
// The page's second script, run once the first result is painted (main.ts).
const drawnPanels = await build({
  ...bundleOptions,
  entryPoints: [resolve(here, "src/app/drawn_panels.ts")],
  format: "iife",
  target: "es2020",
});
const style = await build({ ...bundleOptions, entryPoints: [resolve(here, "src/app/style.css")] });

// A script or style must not close its own element early.
const inline = (text) => text.replace(/<\/(script|style)/gi, "<\\/$1");
const js = inline(script.outputFiles[0].text);
const laterJs = inline(drawnPanels.outputFiles[0].text);
const css = inline(style.outputFiles[0].text);
// The wasm gzipped (the page unpacks it as it compiles it) and as base64,
// in an element of its own that is no script, so that the browser's script
// parser never reads through it.
const wasm = Buffer.from(gzip(wasmBytes, { level: 9 })).toString("base64");
const icon = readFileSync(resolve(here, "src/app/icon.svg"), "utf8").replace(/\s+/g, " ").trim();
// The page, with the site's extras, if any, at the end of its head and body.
const licences = licenceComment();
const page = ({ head = "", body = "" } = {}) => `<!doctype html>
<!-- armorchance ${projectVersion()}: the page and what it bundles, with their licences. -->
${licences}
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="color-scheme" content="light dark">
<title>armorchance: armor penetration chance</title>
<link rel="icon" href="data:image/svg+xml,${encodeURIComponent(icon)}">
<style>${css}</style>${head}
</head>
<body>
<main id="app">
${markup}
<noscript><p>This calculator needs JavaScript.</p></noscript></main>
${footer}
<script type="application/wasm" id="core-wasm">${wasm}</script>
<script>${js}</script>
<script type="text/plain" id="drawn-panels">${laterJs}</script>${body}
</body>
</html>
`;
const single = page();
writeFileSync(output, single);
// Past its budget the page is built, for a look at it, and the build fails.
const fault = budgetFault(Buffer.from(single));
if (fault) {
  console.error(fault);
  process.exit(1);
}
if (site) {
  const version = await buildSite(site, {
    page,
    name: title,
    shortName: "armorchance",
    description:
      "The chance that a shell penetrates a vehicle's armor, for the tabletop wargames Steelmarch and TVK.",
  });
  console.log(`site version ${version}`);
}
