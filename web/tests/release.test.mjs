// What a release needs of the page's build: the same bytes under any Node,
// so no compression by Node's own zlib, and the licence of everything the
// page bundles, in the page, in the site's LICENSES and in the package's
// copyright.
import { test } from "node:test";
import assert from "node:assert/strict";
import { build } from "esbuild";
import { readFileSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { bundleOptions } from "../bundle_options.mjs";
import { bundledPackages, licenceText } from "../licences.mjs";
import { pagePath, sitePath } from "./browser.mjs";

const web = resolve(dirname(fileURLToPath(import.meta.url)), "..");

// The modules a build script imports, itself and the local ones it reaches.
function localModules(entry, seen = new Set()) {
  if (seen.has(entry)) return seen;
  seen.add(entry);
  const text = readFileSync(entry, "utf8");
  const statics = text.matchAll(/^import\s(?:[^;]*?\sfrom\s)?["']([^"']+)["']/gm);
  const dynamics = text.matchAll(/\bimport\(\s*["']([^"']+)["']\s*\)/g);
  for (const [, name] of [...statics, ...dynamics]) {
    if (name.startsWith(".")) localModules(resolve(dirname(entry), name), seen);
  }
  return seen;
}

test("the page's and the site's build import no zlib of Node's", () => {
  const modules = localModules(resolve(web, "build.mjs"));
  assert.ok(modules.has(resolve(web, "site.mjs")), "build.mjs reaches site.mjs");
  for (const path of modules) {
    const text = readFileSync(path, "utf8");
    assert.doesNotMatch(text, /["'](node:)?zlib["']/, `${path} imports Node's zlib`);
    assert.doesNotMatch(text, /\b(gzipSync|deflateSync|createGzip)\b/, `${path} calls Node's zlib`);
  }
});

// The npm packages whose code ends up in a bundle of the page.
async function packagesInBundle(entry) {
  const result = await build({
    ...bundleOptions,
    entryPoints: [resolve(web, entry)],
    format: "iife",
    metafile: true,
    // The core's loader is the emscripten run-time, whose notice is checked below.
    external: ["armorchance-core"],
  });
  const names = new Set();
  for (const input of Object.keys(result.metafile.inputs)) {
    const m = /node_modules\/((?:@[^/]+\/)?[^/]+)\//.exec(input);
    if (m) names.add(m[1]);
  }
  return names;
}

test("every library the page bundles has its licence in the page, the site and the package", async () => {
  const listed = new Set(bundledPackages().map((p) => p.name));
  const bundled = new Set();
  for (const entry of ["src/app/main.ts", "src/app/drawn_panels.ts", "src/site/site.ts"]) {
    for (const name of await packagesInBundle(entry)) bundled.add(name);
  }
  assert.ok(bundled.has("uplot"), "the chart's uPlot is found in the bundle");
  const page = readFileSync(pagePath, "utf8");
  const comment = page.slice(0, page.indexOf("<html"));
  const site = readFileSync(resolve(sitePath, "LICENSES"), "utf8");
  const copyright = readFileSync(resolve(web, "../packaging/copyright-web.in"), "utf8");
  assert.equal(site, licenceText());
  for (const name of bundled) {
    assert.ok(listed.has(name), `${name} is bundled but not among package.json's dependencies`);
    const { version, license } = bundledPackages().find((p) => p.name === name);
    for (const [where, text] of [
      ["the page's comment", comment],
      ["the site's LICENSES", site],
    ]) {
      assert.ok(text.includes(`${name} ${version} (${license})`), `${where} lacks ${name}`);
    }
    assert.match(copyright, new RegExp(name, "i"), `the package's copyright lacks ${name}`);
  }
  for (const notice of ["Emscripten", "musl", "libc++", "Unicode"]) {
    for (const [where, text] of [
      ["the page's comment", comment],
      ["the site's LICENSES", site],
      ["the package's copyright", copyright],
    ]) {
      assert.ok(text.includes(notice), `${where} lacks ${notice}`);
    }
  }
});

test("the page's comment, its footer and the site's page name the version of CMakeLists.txt", () => {
  const cmake = readFileSync(resolve(web, "../CMakeLists.txt"), "utf8");
  const [, version] = /project\(armorchance\s+VERSION\s+(\d+\.\d+\.\d+)/.exec(cmake);
  const footer = (html) => /<footer[^]*?<\/footer>/.exec(html)?.[0];
  const page = readFileSync(pagePath, "utf8");
  const site = readFileSync(resolve(sitePath, "index.html"), "utf8");
  assert.ok(page.startsWith(`<!doctype html>\n<!-- armorchance ${version}:`));
  assert.ok(footer(page)?.includes(`<span id="footer-version">armorchance ${version}</span>`));
  assert.equal(footer(site), footer(page));
});
