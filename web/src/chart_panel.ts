// "Chance by penetration": the chart of every shell type over a range of
// penetrations, the range's fields and its default. The chart follows the
// result after the frame that shows it, so typing never waits for it.
import { Chart } from "./chart";
import type { Choices, Core, Target } from "./core";
import { AfterFrame, el, panel } from "./dom";

// The chart's range field stops at 999, well inside the core's sweep limit:
// a chart line of more points than the chart is wide shows nothing more, and
// each point is a calculation for each shell type to redraw as the player
// types.
const kChartMax = 999;

// The chart's default range: 1 to twice the penetration, at least 1 to 20.
function defaultRange(penetration: number): [number, number] {
  return [1, Math.max(20, Math.min(kChartMax, 2 * Math.round(penetration)))];
}

function rangeField(id: string): HTMLInputElement {
  return el("input", {
    id,
    type: "number",
    min: "0",
    max: String(kChartMax),
    step: "1",
    inputmode: "numeric",
  });
}

export class ChartPanel {
  readonly element: HTMLElement;
  private readonly chart = new Chart();
  private readonly from = rangeField("range-from");
  private readonly to = rangeField("range-to");
  private readonly message: HTMLElement;
  private rangeSet = false; // the player chose the range
  private readonly later = new AfterFrame(() => this.draw());
  private target: Target | null = null;
  private penetration = 0;

  constructor(
    private readonly core: Core,
    private readonly choices: Choices,
  ) {
    this.message = el("p", { class: "message", role: "status", id: "range-message" });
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
    this.element = panel(
      "by-penetration",
      "chart-title",
      "Chance by penetration",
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
  }

  // The chart of `target`, whose penetration the rules read as `penetration`,
  // once the frame that shows its result is drawn.
  show(target: Target, penetration: number): void {
    this.target = target;
    this.penetration = penetration;
    this.schedule();
  }

  // Draws the chart at once; nothing before the first target.
  draw(): void {
    const range = this.range();
    if (!range || !this.target) return;
    if (!this.rangeSet) [this.from.value, this.to.value] = range.map(String);
    const shells = this.choices.shellTypes.map((_, i) => i);
    this.chart.show(
      this.core.sweep(this.target, range[0], range[1], shells),
      this.choices.shellTypes,
      this.penetration,
      this.target.shellTypeIndex,
    );
  }

  // The lines as drawn.
  lines() {
    return this.chart.drawn();
  }

  // A newer request replaces a chart not yet drawn.
  private schedule(): void {
    this.later.request();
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
