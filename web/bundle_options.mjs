// What every bundle of the page and the site is built with: one minified
// file, kept in memory, no licence comments (the page carries its licence).
/** @type {import("esbuild").BuildOptions} */
export const bundleOptions = {
  bundle: true,
  minify: true,
  write: false,
  legalComments: "none",
  logLevel: "warning",
};
