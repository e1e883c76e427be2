// The hosted site, a folder to copy to any static HTTPS host: the page as
// index.html with its web app manifest, its icons and its service worker.
//
// buildSite(dir, options) makes the folder; writeServiceWorker(dir, version)
// writes its sw.js for the files the folder holds, and is what a rebuild of
// the site comes down to for the browser: a new sw.js.
import { build } from "esbuild";
import { bundleOptions } from "./bundle_options.mjs";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { licenceText } from "./licences.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "..");

const kIcon = resolve(root, "data/armorchance.svg");
// Which part of a maskable icon's square a launcher's mask keeps for sure
// is a circle of 80% of its width: the drawing is scaled to fit inside it.
const kMaskableScale = 0.56;
// The rounded square of a home screen icon on iOS leaves more.
const kTouchScale = 0.76;

const sha256 = (data) => createHash("sha256").update(data).digest("hex");

// The site's files, sorted, as paths relative to its folder with "/".
function siteFiles(dir) {
  return readdirSync(dir, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile())
    .map((e) =>
      relative(dir, join(e.parentPath ?? e.path, e.name))
        .split("\\")
        .join("/"),
    )
    .sort();
}

// The service worker for the folder's files as they are now. Its version is
// the project's version and the files' digest, so any change of any file is
// a new version; gives that version.
export async function writeServiceWorker(dir, projectVersion) {
  const files = siteFiles(dir)
    .filter((path) => path !== "sw.js")
    .map((path) => ({ path, sha256: sha256(readFileSync(join(dir, path))) }));
  const digest = sha256(files.map((f) => `${f.sha256}  ${f.path}\n`).join(""));
  const version = `${projectVersion}-${digest.slice(0, 16)}`;
  const sw = await build({
    entryPoints: [resolve(here, "sw/sw.ts")],
    bundle: true,
    minify: true,
    write: false,
    format: "iife",
    target: "es2020",
    legalComments: "none",
    logLevel: "warning",
    define: {
      ARMORCHANCE_VERSION: JSON.stringify(version),
      ARMORCHANCE_FILES: JSON.stringify(files),
    },
  });
  writeFileSync(join(dir, "sw.js"), sw.outputFiles[0].text);
  return version;
}

// The project's version, from its CMakeLists.txt.
export function projectVersion() {
  const cmake = readFileSync(resolve(root, "CMakeLists.txt"), "utf8");
  const m = /project\(armorchance\s+VERSION\s+([0-9][^\s)]*)/.exec(cmake);
  if (!m) throw new Error("no project(armorchance VERSION ...) in CMakeLists.txt");
  return m[1];
}

// The release date of `version`, YYYY-MM-DD, from the heading of its
// section in CHANGELOG.md, "## VERSION (YYYY-MM-DD)"; "" where it has none.
export function releaseDate(version) {
  const changelog = readFileSync(resolve(root, "CHANGELOG.md"), "utf8");
  const escaped = version.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  const m = new RegExp(`^## ${escaped} \\((\\d{4}-\\d{2}-\\d{2})\\)$`, "m").exec(changelog);
  return m ? m[1] : "";
}

// The page's background in the light and the dark scheme, from its styles.
function schemeColours() {
  const css = readFileSync(resolve(here, "src/app/style.css"), "utf8");
  const found = [...css.matchAll(/--bg:\s*(#[0-9a-fA-F]{3,8})\s*;/g)].map((m) => m[1]);
  if (found.length !== 2) throw new Error("style.css: expected --bg for the light and dark scheme");
  return { light: found[0], dark: found[1] };
}

// The project's icon drawn at size pixels, as it is or, with a background,
// centred on a full square at the given scale.
function icon(size, background, scale) {
  let svg = readFileSync(kIcon, "utf8");
  if (background) {
    const inner = svg.replace(/<\?xml[^>]*\?>/, "").replace(/<svg\b([^>]*)>/, (_, attrs) => {
      const at = ((1 - scale) * 100) / 2;
      const kept = attrs.replace(/\s(width|height|x|y)="[^"]*"/g, "");
      return `<svg${kept} x="${at}" y="${at}" width="${scale * 100}" height="${scale * 100}">`;
    });
    svg = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect width="100" height="100" fill="${background}"/>${inner}</svg>`;
  }
  return execFileSync("rsvg-convert", ["-w", String(size), "-h", String(size), "-f", "png"], {
    input: svg,
    maxBuffer: 1 << 26,
  });
}

// Makes the site in dir, afresh. page({ head, body }) gives the page's HTML
// with those extras in its head and at the end of its body.
export async function buildSite(dir, { page, name, shortName, description }) {
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(join(dir, "icons"), { recursive: true });
  const colours = schemeColours();

  // Each icon's path, size, purpose and picture.
  /** @type {[string, number, string, Buffer][]} */
  const icons = [
    ["icons/armorchance-192.png", 192, "any", icon(192)],
    ["icons/armorchance-512.png", 512, "any", icon(512)],
    [
      "icons/armorchance-maskable-512.png",
      512,
      "maskable",
      icon(512, colours.light, kMaskableScale),
    ],
  ];
  for (const [path, , , png] of icons) writeFileSync(join(dir, path), png);
  writeFileSync(join(dir, "icons/apple-touch-icon.png"), icon(180, colours.light, kTouchScale));

  // Addresses relative to the manifest, so the folder works at any path.
  const manifest = {
    id: "./",
    name,
    short_name: shortName,
    description,
    lang: "en",
    start_url: "./",
    scope: "./",
    display: "standalone",
    // One colour each in a manifest: the light scheme's; the page's meta
    // elements give the browser both.
    theme_color: colours.light,
    background_color: colours.light,
    icons: icons.map(([src, size, purpose]) => ({
      src,
      sizes: `${size}x${size}`,
      type: "image/png",
      purpose,
    })),
  };
  writeFileSync(join(dir, "manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");

  const script = await build({
    ...bundleOptions,
    entryPoints: [resolve(here, "src/site/site.ts")],
    format: "iife",
    target: "es2020",
  });
  const style = await build({
    ...bundleOptions,
    entryPoints: [resolve(here, "src/site/site.css")],
  });
  const inline = (text) => text.replace(/<\/(script|style)/gi, "<\\/$1");
  const head = `
<meta name="theme-color" content="${colours.light}" media="(prefers-color-scheme: light)">
<meta name="theme-color" content="${colours.dark}" media="(prefers-color-scheme: dark)">
<link rel="manifest" href="manifest.webmanifest">
<link rel="apple-touch-icon" href="icons/apple-touch-icon.png">
<style>${inline(style.outputFiles[0].text)}</style>`;
  const body = `
<script>${inline(script.outputFiles[0].text)}</script>`;
  writeFileSync(join(dir, "index.html"), page({ head, body }));
  writeFileSync(join(dir, "LICENSES"), licenceText());

  return writeServiceWorker(dir, projectVersion());
}
