// The little of a document that the page's markup code (src/shared/dom.ts el() and
// what builds on it) uses, for node at build time: elements with attributes,
// text and children, written out as HTML. Text and attribute values are
// escaped, so whatever they hold stays text.
const kVoid = new Set(["input", "meta", "link", "br", "img", "hr"]);

const escapeText = (s) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const escapeAttribute = (s) => escapeText(s).replace(/"/g, "&quot;");

class MarkupText {
  constructor(text) {
    this.text = String(text);
  }
  html() {
    return escapeText(this.text);
  }
}

class MarkupElement {
  constructor(tag) {
    this.tag = tag;
    this.attributes = new Map();
    this.children = [];
  }
  setAttribute(name, value) {
    this.attributes.set(name, String(value));
  }
  append(...nodes) {
    for (const n of nodes) this.children.push(typeof n === "string" ? new MarkupText(n) : n);
  }
  replaceChildren(...nodes) {
    this.children = [];
    this.append(...nodes);
  }
  set textContent(text) {
    this.replaceChildren(String(text));
  }
  // Listeners belong to the live page, which wires its own.
  addEventListener() {}
  html() {
    const attrs = [...this.attributes]
      .map(([k, v]) => (v === "" ? ` ${k}` : ` ${k}="${escapeAttribute(v)}"`))
      .join("");
    if (kVoid.has(this.tag)) return `<${this.tag}${attrs}>`;
    return `<${this.tag}${attrs}>${this.children.map((c) => c.html()).join("")}</${this.tag}>`;
  }
}

/** @type {any} */
export const markupDocument = {
  createElement: (tag) => new MarkupElement(tag),
};
