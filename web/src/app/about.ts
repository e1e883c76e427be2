// The page's footer: the version and "About", which opens on the version,
// its release date and the licences of the page and of what it bundles.
// The build writes the footer (aboutMarkup); the licence text is the
// comment at the page's top, put into "About" as text when it first opens
// (showLicencesOnOpen), so that the page carries it once.
import { el } from "../shared/dom";

// `date`: the version's release date, YYYY-MM-DD, or "" where the build has none.
export function aboutMarkup(version: string, date: string): HTMLElement {
  const name = `armorchance ${version}`;
  return el(
    "footer",
    { id: "page-footer" },
    el("span", { id: "footer-version" }, name),
    el(
      "details",
      { id: "about" },
      el("summary", {}, "About"),
      el(
        "div",
        { class: "about-body" },
        el("p", { id: "about-version" }, date ? `${name}, released ${date}.` : `${name}.`),
        el("p", {}, "The page and what it bundles, with their licences:"),
        // Focusable, so that a keyboard can scroll it.
        el("pre", { id: "licences", tabindex: "0" }),
      ),
    ),
  );
}

// The licence text: the comment just before the page's <html>.
function licenceComment(): string {
  const node = document.documentElement.previousSibling;
  return node instanceof Comment ? node.data.trim() : "";
}

export function showLicencesOnOpen(): void {
  const about = document.getElementById("about") as HTMLDetailsElement | null;
  const text = document.getElementById("licences");
  if (!about || !text) return;
  const fill = () => {
    if (about.open && !text.textContent) text.textContent = licenceComment();
  };
  about.addEventListener("toggle", fill);
  fill();
}
