// What the player typed, kept by the browser as it changes and there again
// when the page opens: the calculator's inputs as their share code, the
// volley's lines as that code writes them, and the boxes of the panels below
// it (the loadout, "Hits needed for", the chart's view and range, "Vehicle
// name"), in a small store of its own, apart from
// the saved library. It is written after the frame that shows a change,
// never inside it, and at once when the page is hidden or left (a reload
// included); where storage refuses, the page works without it and says so
// once.
import type { Choices, Target } from "../shared/core";
import { decodeShareCode, encodeShareCode, type Inputs, isShareCodeFault } from "../share/share";
import { readVolleyCode } from "../volley/volley_code";

const kKey = "armorchance.kept";
const kVersion = 1;
// A kept box holds at most this many characters: a longer text is not kept.
const kBoxMax = 200;
// The volley's lines are kept while their text is at most this long.
const kVolleyMax = 16 * 1024;

export interface Kept {
  target: Required<Inputs>;
  boxes: Record<string, string>; // each box's text, by its element's id
  hitsFor: number; // the "Hits needed for" choice
  view: string; // the chart's view: "penetration" or "hits"
  rangeChosen: boolean; // the chart's range is the player's, not its default
}

// What the page gives to be kept, and takes back.
export interface KeptPage {
  read(): Target;
  volley(): string; // the volley's lines as a share code writes them
  rangeChosen(): boolean;
  refused(): void; // says, once, that the inputs are not kept
}

// The boxes kept by their text; the chart's range only when the player set it.
function boxIds(choices: Choices): string[] {
  return [...choices.shellTypes.map((_, i) => `loadout-${i}`), "hits-to", "vehicle-name"];
}
const kRangeIds = ["range-from", "range-to"];

const box = (id: string) => document.getElementById(id) as HTMLInputElement | null;

// The record as stored, checked: null for none or for one that cannot be read.
function parse(text: string | null, choices: Choices): Kept | null {
  if (text === null || text.length > 64 * 1024) return null;
  let r: unknown;
  try {
    r = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof r !== "object" || r === null) return null;
  const o = r as Record<string, unknown>;
  if (o.v !== kVersion || typeof o.code !== "string") return null;
  const target = decodeShareCode(o.code, choices);
  if (isShareCodeFault(target)) return null;
  const boxes: Record<string, string> = {};
  if (typeof o.boxes === "object" && o.boxes !== null)
    for (const id of [...boxIds(choices), ...kRangeIds]) {
      const t = (o.boxes as Record<string, unknown>)[id];
      if (typeof t === "string" && t.length <= kBoxMax) boxes[id] = t;
    }
  const hitsFor = Number.isInteger(o.hitsFor) ? (o.hitsFor as number) : 0;
  const volley =
    typeof o.volley === "string" &&
    o.volley.length <= kVolleyMax &&
    readVolleyCode(o.volley, choices.shellTypes.length) !== null
      ? o.volley
      : "";
  return {
    target: { ...target, volley },
    boxes,
    hitsFor: hitsFor >= 0 && hitsFor < choices.hitsThresholds.length ? hitsFor : 0,
    view: o.view === "hits" ? "hits" : "penetration",
    rangeChosen: o.rangeChosen === true,
  };
}

export class KeptInputs {
  private pending = false;
  private saidRefused = false;
  private page: KeptPage | null = null;
  // What was kept when the page opened: the boxes of panels not made yet
  // are kept as they were.
  readonly opened: Kept | null;

  constructor(private readonly choices: Choices) {
    let text: string | null = null;
    try {
      text = localStorage.getItem(kKey);
    } catch {
      // Storage refused: said once the page can say it (watch).
    }
    this.opened = parse(text, choices);
  }

  // Whether the page opened at its own address (a reload, Back or Forward
  // into it), which the kept inputs outrank, since the address lags behind
  // them; anything else in the address is a link opened.
  static ownAddress(): boolean {
    const nav = performance.getEntriesByType("navigation")[0] as
      PerformanceNavigationTiming | undefined;
    return nav?.type === "reload" || nav?.type === "back_forward";
  }

  // Keeps the inputs from now on: after the frame of each change, and at
  // once when the page is hidden or left.
  watch(page: KeptPage): void {
    this.page = page;
    for (const type of ["input", "change", "click"])
      document.addEventListener(type, () => this.schedule(), true);
    addEventListener("pagehide", () => this.save());
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") this.save();
    });
    // A store that cannot be read is said now.
    try {
      localStorage.getItem(kKey);
    } catch {
      this.refused();
    }
  }

  // Keeps the inputs once the frame now being made is drawn.
  schedule(): void {
    if (this.pending || !this.page) return;
    this.pending = true;
    requestAnimationFrame(() =>
      setTimeout(() => {
        if (this.pending) this.save();
      }, 0),
    );
  }

  // Puts the panels' kept boxes back, as the player would have typed them.
  putBack(k: Kept): void {
    for (const id of boxIds(this.choices)) {
      const b = box(id);
      if (b && id in k.boxes && b.value !== k.boxes[id]) {
        b.value = k.boxes[id];
        b.dispatchEvent(new Event("input", { bubbles: true }));
      }
    }
    if (k.rangeChosen)
      for (const id of kRangeIds) {
        const b = box(id);
        if (b && id in k.boxes) {
          b.value = k.boxes[id];
          b.dispatchEvent(new Event("input", { bubbles: true }));
        }
      }
    const hitsFor = document.querySelectorAll<HTMLInputElement>('input[name="hits-for"]');
    const chosen = hitsFor[k.hitsFor];
    if (chosen && !chosen.checked) {
      chosen.checked = true;
      chosen.dispatchEvent(new Event("change", { bubbles: true }));
    }
    if (k.view === "hits") document.getElementById("view-hits")?.click();
  }

  private refused(): void {
    if (this.saidRefused || !this.page) return;
    this.saidRefused = true;
    this.page.refused();
  }

  // Keeps the inputs as they stand now.
  save(): void {
    this.pending = false;
    if (!this.page) return;
    const boxes: Record<string, string> = {};
    for (const id of [...boxIds(this.choices), ...kRangeIds]) {
      const b = box(id);
      const text = b ? b.value : this.opened?.boxes[id];
      if (text !== undefined && text.length <= kBoxMax) boxes[id] = text;
    }
    const hitsFor = [
      ...document.querySelectorAll<HTMLInputElement>('input[name="hits-for"]'),
    ].findIndex((r) => r.checked);
    const view = document.getElementById("view-hits")?.getAttribute("aria-pressed");
    const volley = this.page.volley();
    const record = {
      v: kVersion,
      code: encodeShareCode(this.page.read()),
      volley: volley.length <= kVolleyMax ? volley : "",
      boxes,
      hitsFor: Math.max(0, hitsFor),
      view: view === "true" ? "hits" : view === "false" ? "penetration" : this.opened?.view,
      rangeChosen: box("range-from") ? this.page.rangeChosen() : this.opened?.rangeChosen,
    };
    try {
      const text = JSON.stringify(record);
      if (localStorage.getItem(kKey) !== text) localStorage.setItem(kKey, text);
    } catch {
      this.refused();
    }
  }
}
