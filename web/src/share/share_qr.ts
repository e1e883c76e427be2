// The share link as a QR code another phone scans at the table, dark on
// light in either scheme as scanners need it, with the link as text under it.
// A page opened from a file links to that file: the note says so.
import { generate } from "lean-qr/nano";
import { el } from "../shared/dom";
import { kFileLinkNote } from "./share";

// The light border round the code, in modules, that scanners need.
const kQuietZone = 4;
// The code's side on the page in CSS pixels, at least: large enough to scan
// from a phone's screen.
const kSide = 240;

export class ShareQr {
  readonly element: HTMLElement;
  private readonly canvas: HTMLCanvasElement;
  private readonly text: HTMLElement;
  private drawn = "";

  constructor() {
    this.canvas = el("canvas", {
      id: "share-qr",
      role: "img",
      "aria-label": "QR code of the share link",
    });
    this.text = el("p", { id: "share-link", class: "share-link" });
    const fromDisk =
      location.protocol === "file:" ? el("p", { class: "note" }, kFileLinkNote) : null;
    this.element = el(
      "figure",
      { class: "share-qr" },
      this.canvas,
      el("figcaption", {}, this.text, fromDisk ?? ""),
    );
  }

  // Draws the code of `link`, each module a whole number of pixels.
  show(link: string): void {
    if (link === this.drawn) return;
    this.drawn = link;
    this.text.textContent = link;
    const code = generate(link);
    const modules = code.size + 2 * kQuietZone;
    const scale = Math.ceil(kSide / modules);
    const side = modules * scale;
    this.canvas.width = side;
    this.canvas.height = side;
    const ctx = this.canvas.getContext("2d");
    if (!ctx) return;
    ctx.fillStyle = "#ffffff";
    ctx.fillRect(0, 0, side, side);
    ctx.fillStyle = "#000000";
    for (let y = 0; y < code.size; y++)
      for (let x = 0; x < code.size; x++)
        if (code.get(x, y))
          ctx.fillRect((x + kQuietZone) * scale, (y + kQuietZone) * scale, scale, scale);
    this.canvas.dataset.link = link;
  }
}
