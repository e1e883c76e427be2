// The chart's panel, in two views: "Chance by penetration", every shell type
// over a range of penetrations, and "Chance by hits", the chance that at
// least one of N hits penetrates at the current penetration, with the hits
// needed marked. The chart follows the result after the frame that shows
// it, so typing never waits for it; the view shown can be saved as an image.
import { Chart, type ChartPicture, type ChartTable, type Mark, type Scheme } from "./chart";
import type { Choices, Core, HitsFigure, Target } from "../shared/core";
import { AfterFrame, el } from "../shared/dom";
import { callHits, callSweep } from "../shared/messages";

// The chart's range field stops at 999, well inside the core's sweep limit:
// a chart line of more points than the chart is wide shows nothing more, and
// each point is a calculation for each shell type to redraw as the player
// types.
const kChartMax = 999;
// The hits view runs from 1 to 20 hits unless the player sets another end,
// up to the core's most hits (choices.maxHits).
const kHitsDefault = 20;

// The chart's default range: 1 to twice the penetration, at least 1 to 20.
function defaultRange(penetration: number): [number, number] {
  return [1, Math.max(20, Math.min(kChartMax, 2 * Math.round(penetration)))];
}

function rangeField(id: string, min: number, max: number): HTMLInputElement {
  return el("input", {
    id,
    type: "number",
    min: String(min),
    max: String(max),
    step: "1",
    inputmode: "numeric",
  });
}

export type ChartViewName = "penetration" | "hits";

export class ChartPanel {
  readonly element: HTMLElement;
  private readonly chart = new Chart({
    name: "Chance by penetration",
    axis: "Penetration",
    idPrefix: "chart",
    tableId: "sweep-table",
    keys: "Left and Right move along the penetrations, Up and Down change the shell type",
    at: (x) => `at penetration ${x}`,
  });
  private readonly hitsChart = new Chart({
    name: "Chance by hits",
    axis: "Hits",
    idPrefix: "hits-chart",
    tableId: "hits-table",
    keys: "Left and Right move along the numbers of hits, Up and Down change the shell type",
    at: (x) => (x === 1 ? "in 1 hit" : `in ${x} hits`),
  });
  private readonly from = rangeField("range-from", 0, kChartMax);
  private readonly to = rangeField("range-to", 0, kChartMax);
  private readonly hitsTo: HTMLInputElement;
  private readonly message: HTMLElement;
  private readonly hitsMessage: HTMLElement;
  private readonly hitsNeeded: HTMLElement;
  private readonly title: HTMLElement;
  private readonly views: Record<ChartViewName, { box: HTMLElement; button: HTMLElement }>;
  private shown: ChartViewName = "penetration";
  private rangeSet = false; // the player chose the range
  private readonly later = new AfterFrame(
    () => this.draw(),
    () => this.element,
  );
  private target: Target | null = null;
  private penetration = 0;
  private hitsShown: ChartTable | null = null;

  constructor(
    private readonly core: Core,
    private readonly choices: Choices,
  ) {
    this.message = el("p", { class: "message", role: "status", id: "range-message" });
    this.hitsMessage = el("p", { class: "message", role: "status", id: "hits-message" });
    this.hitsNeeded = el("p", { class: "note", id: "hits-marks" });
    this.hitsTo = rangeField("hits-to", 2, choices.maxHits);
    this.hitsTo.value = String(kHitsDefault);
    const defaultButton = el("button", { type: "button", id: "range-default" }, "Default range");
    for (const box of [this.from, this.to]) {
      box.addEventListener("input", () => {
        this.rangeSet = true;
        if (this.range()) this.schedule();
      });
    }
    defaultButton.addEventListener("click", () => {
      this.rangeSet = false;
      this.schedule();
    });
    this.hitsTo.addEventListener("input", () => {
      if (this.hitsRange()) this.schedule();
    });
    const byPenetration = el(
      "div",
      { id: "penetration-view" },
      el(
        "div",
        { class: "range" },
        el("label", { for: "range-from" }, "From penetration"),
        this.from,
        el("label", { for: "range-to" }, "to"),
        this.to,
        defaultButton,
      ),
      this.message,
      this.chart.element,
    );
    const byHits = el(
      "div",
      { id: "hits-view", hidden: true },
      el(
        "div",
        { class: "range" },
        el("label", { for: "hits-to" }, "From 1 hit to"),
        this.hitsTo,
        el("span", { class: "note" }, "hits, at the current penetration"),
      ),
      this.hitsMessage,
      this.hitsNeeded,
      this.hitsChart.element,
    );
    const button = (view: ChartViewName, text: string) => {
      const b = el("button", { type: "button", id: `view-${view}`, "aria-pressed": "false" }, text);
      b.addEventListener("click", () => this.showView(view));
      return b;
    };
    this.views = {
      penetration: { box: byPenetration, button: button("penetration", "Chance by penetration") },
      hits: { box: byHits, button: button("hits", "Chance by hits") },
    };
    this.title = el("h2", { id: "chart-title" }, "Chance by penetration");
    this.element = el(
      "section",
      { id: "by-penetration", "aria-labelledby": "chart-title" },
      this.title,
      el(
        "div",
        { class: "buttons views", role: "group", "aria-label": "Chart view" },
        this.views.penetration.button,
        this.views.hits.button,
      ),
      byPenetration,
      byHits,
    );
    this.showView("penetration");
  }

  // The chart of `target`, whose penetration the rules read as `penetration`,
  // once the frame that shows its result is drawn.
  show(target: Target, penetration: number): void {
    this.target = target;
    this.penetration = penetration;
    this.schedule();
  }

  // Shows one view and draws it.
  showView(view: ChartViewName): void {
    this.shown = view;
    for (const [name, { box, button }] of Object.entries(this.views)) {
      box.hidden = name !== view;
      button.setAttribute("aria-pressed", String(name === view));
    }
    this.title.textContent = view === "hits" ? "Chance by hits" : "Chance by penetration";
    this.draw();
    (view === "hits" ? this.hitsChart : this.chart).fit();
  }

  view(): ChartViewName {
    return this.shown;
  }

  // Whether the range is the player's, not the default.
  rangeChosen(): boolean {
    return this.rangeSet;
  }

  // Draws the view shown at once; nothing before the first target. The
  // other is drawn when it is shown.
  draw(): void {
    if (!this.target) return;
    if (this.shown === "hits") this.drawHits(this.target);
    else this.drawPenetration(this.target);
  }

  private drawPenetration(target: Target): void {
    const range = this.range();
    if (!range) return;
    if (!this.rangeSet) [this.from.value, this.to.value] = range.map(String);
    const shells = this.choices.shellTypes.map((_, i) => i);
    this.chart.show(
      callSweep(this.core, { target, from: range[0], to: range[1], shellTypes: shells }),
      this.choices.shellTypes,
      this.penetration,
      target.shellTypeIndex,
      [{ axis: "x", value: this.penetration, label: "" }],
    );
  }

  private drawHits(target: Target): void {
    this.hitsShown = null;
    const to = this.hitsRange();
    if (to === null) return;
    const shellTypes = this.choices.shellTypes.map((_, i) => i);
    const { table, needed, thresholds, sentence } = callHits(this.core, {
      target,
      from: 1,
      to,
      shellTypes,
    });
    const chosen = Math.max(0, shellTypes.indexOf(target.shellTypeIndex));
    const figures = needed[chosen] ?? [];
    const marks: Mark[] = thresholds.map((value, i) => ({
      axis: "y",
      value,
      label: this.choices.hitsThresholds[i],
    }));
    figures.forEach((f, i) => {
      if (f.hits !== null) marks.push({ axis: "x", value: f.hits, label: this.markLabel(f, i) });
    });
    this.hitsNeeded.textContent = sentence;
    this.hitsShown = table;
    this.hitsChart.show(table, this.choices.shellTypes, 1, target.shellTypeIndex, marks);
  }

  private markLabel(f: HitsFigure, threshold: number): string {
    return `${this.choices.hitsThresholds[threshold]}: ${f.text}`;
  }

  // The lines of the view shown, as drawn.
  lines() {
    return this.chart.drawn();
  }

  hitsLines() {
    return this.hitsChart.drawn();
  }

  // The figures of the hits view as the core gave them.
  hitsTable(): ChartTable | null {
    return this.hitsShown;
  }

  hitsMarks(): Mark[] {
    return this.hitsChart.drawnMarks();
  }

  // The view shown as a picture, for its image and the printed card.
  picture(scheme: Scheme): ChartPicture | null {
    return (this.shown === "hits" ? this.hitsChart : this.chart).picture(scheme);
  }

  // A newer request replaces a chart not yet drawn.
  private schedule(): void {
    this.later.request();
  }

  // The number of hits the hits view goes up to; null, with a message, for
  // one it cannot take.
  private hitsRange(): number | null {
    const text = this.hitsTo.value.trim();
    const n = Number(text);
    const good = text !== "" && Number.isInteger(n) && n >= 2 && n <= this.choices.maxHits;
    this.hitsMessage.textContent = good
      ? ""
      : `The hits view goes up to a whole number of hits from 2 to ${this.choices.maxHits}.`;
    return good ? n : null;
  }

  // The range the player set, or the default; null, with a message, for a
  // range that cannot be drawn.
  private range(): [number, number] | null {
    // A number box holds "" for nothing typed and for what is not a number.
    const empty = this.rangeSet && [this.from, this.to].find((box) => box.value.trim() === "");
    if (empty) {
      const which = empty === this.from ? "From penetration" : "to";
      this.message.textContent = `The “${which}” box is empty or holds no number: the range takes whole penetrations from 0 to ${kChartMax}.`;
      return null;
    }
    const [a, b] = this.rangeSet
      ? [Number(this.from.value), Number(this.to.value)]
      : defaultRange(this.penetration);
    const good = Number.isInteger(a) && Number.isInteger(b) && a >= 0 && b <= kChartMax && a < b;
    this.message.textContent = good
      ? ""
      : `The range takes whole penetrations from 0 to ${kChartMax}, the first below the last.`;
    return good ? [a, b] : null;
  }
}
