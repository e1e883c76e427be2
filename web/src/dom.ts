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
// waits for it; a newer request replaces one not yet run.
export class AfterFrame {
  private frame = 0;
  private timer = 0;

  constructor(private readonly draw: () => void) {}

  request(): void {
    cancelAnimationFrame(this.frame);
    clearTimeout(this.timer);
    this.frame = requestAnimationFrame(() => {
      this.frame = 0;
      this.timer = setTimeout(this.draw, 0);
    });
  }
}
