// Building elements. Text goes in as text (textContent), never as markup.
type Attrs = Record<string, string | boolean | undefined>;

export function el<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  attrs: Attrs = {},
  ...children: (Node | string)[]
): HTMLElementTagNameMap[K] {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (v === undefined || v === false) continue;
    e.setAttribute(k, v === true ? "" : v);
  }
  for (const c of children) e.append(c);
  return e;
}

// Replaces an element's children.
export function fill(parent: Element, ...children: (Node | string)[]): void {
  parent.replaceChildren(...children);
}

// A table of figures: its caption (a text, or a caption element of its own
// attributes), a head row of column heads, then its bodies.
export function captionedTable(
  attrs: Attrs,
  caption: string | HTMLTableCaptionElement,
  heads: readonly string[],
  ...bodies: Node[]
): HTMLTableElement {
  return el(
    "table",
    attrs,
    typeof caption === "string" ? el("caption", {}, caption) : caption,
    el("thead", {}, el("tr", {}, ...heads.map((h) => el("th", { scope: "col" }, h)))),
    ...bodies,
  );
}

// A panel of the page: a section named by its heading.
export function panel(id: string, titleId: string, title: string, ...children: (Node | string)[]) {
  return el(
    "section",
    { id, "aria-labelledby": titleId },
    el("h2", { id: titleId }, title),
    ...children,
  );
}

// Runs a drawing after the frame that shows the result, so that typing never
// waits for it; a newer request replaces one not yet run. The element that
// `shows` gives says so, for the page's tests: "data-drawing" while a
// drawing waits, "data-drawn" the number run.
export class AfterFrame {
  private frame = 0;
  private timer = 0;
  private runs = 0;

  constructor(
    private readonly draw: () => void,
    private readonly shows: () => Element,
  ) {}

  request(): void {
    cancelAnimationFrame(this.frame);
    clearTimeout(this.timer);
    this.shows().setAttribute("data-drawing", "");
    this.frame = requestAnimationFrame(() => {
      this.frame = 0;
      this.timer = setTimeout(() => this.run(), 0);
    });
  }

  private run(): void {
    try {
      this.draw();
    } finally {
      const e = this.shows();
      e.removeAttribute("data-drawing");
      e.setAttribute("data-drawn", String(++this.runs));
    }
  }
}

// A cell's "best" badge, made once and put in or taken out as its result is
// the best or not.
export class BestBadge {
  private readonly nodes = [document.createTextNode(" "), el("span", { class: "badge" }, "best")];
  private shown = false;

  // Shows the badge where `place` puts it, or takes it out; whether that
  // changed anything.
  show(best: boolean, place: (...nodes: Node[]) => void): boolean {
    if (best === this.shown) return false;
    if (best) place(...this.nodes);
    else for (const n of this.nodes) n.remove();
    this.shown = best;
    return true;
  }
}

// Hands a file to the browser to save under `name`.
export function download(blob: Blob, name: string): void {
  const url = URL.createObjectURL(blob);
  const a = el("a", { href: url, download: name });
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}

// Sets an element's text where it differs, leaving the same text untouched,
// and in the text node it holds, if one, rather than in a new one.
export function setText(e: Element, text: string): void {
  if (e.textContent === text) return;
  const only = e.firstChild;
  if (only instanceof Text && only === e.lastChild && text !== "") only.data = text;
  else e.textContent = text;
}

// Sets a text node's text where it differs.
export function setData(node: Text, text: string): void {
  if (node.data !== text) node.data = text;
}

// Makes an element's children like `children`, keeping the nodes that match
// already and changing only the texts and attributes that differ, so that a
// redraw leaves the browser little to lay out again. For elements whose
// listeners, if any, are on `parent` or above it.
export function patch(parent: Element, ...children: (Node | string)[]): void {
  const have = Array.from(parent.childNodes);
  children.forEach((c, i) => {
    const want = typeof c === "string" ? document.createTextNode(c) : c;
    const old = have[i];
    if (!old) parent.append(want);
    else if (old instanceof Text && want instanceof Text) {
      if (old.data !== want.data) old.data = want.data;
    } else if (old instanceof Element && want instanceof Element && old.tagName === want.tagName) {
      for (const a of Array.from(old.attributes))
        if (!want.hasAttribute(a.name)) old.removeAttribute(a.name);
      for (const a of Array.from(want.attributes))
        if (old.getAttribute(a.name) !== a.value) old.setAttribute(a.name, a.value);
      patch(old, ...Array.from(want.childNodes));
    } else old.replaceWith(want);
  });
  for (const extra of have.slice(children.length)) extra.remove();
}
