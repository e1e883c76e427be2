// "Chance by penetration": one line for each shell type over a range of
// penetrations, the current penetration marked, every point readable on
// hover and by the arrow keys, and the same data as a table.
import uPlot from "uplot";
import type { Sweep } from "./core";
import { el, fill } from "./dom";

const kColors = ["#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#e6850e", "#17becf", "#8c564b"];
const kDashes = [[], [6, 3], [], [2, 3], [], [8, 3, 2, 3], [4, 4]];

export class Chart {
  readonly element: HTMLElement;
  private readonly plotBox: HTMLElement;
  private readonly readout: HTMLElement;
  private readonly table: HTMLTableElement;
  private plot: uPlot | null = null;
  private sweep: Sweep | null = null;
  private names: string[] = [];
  private current = 0;
  private point = 0; // the point the keys read: its index along the range
  private line = 0; // and its shell type's place in the sweep

  constructor() {
    this.plotBox = el("div", {
      class: "plot",
      tabindex: "0",
      role: "group",
      "aria-roledescription": "chart",
      "aria-label":
        "Chance by penetration: Left and Right move along the penetrations, Up and Down change the shell type",
      "aria-describedby": "chart-readout",
    });
    this.readout = el("p", { id: "chart-readout", class: "readout", "aria-live": "polite" });
    this.table = el("table", { id: "sweep-table" });
    // A table's own width ignores a 1 pixel box: its wrapper is the one hidden.
    this.element = el(
      "div",
      { class: "chart" },
      this.plotBox,
      this.readout,
      el("div", { class: "sr-only" }, this.table),
    );
    this.plotBox.addEventListener("keydown", (e) => this.key(e));
    new ResizeObserver(() => this.resize()).observe(this.plotBox);
    // A new scheme means new axis colours: the chart is drawn afresh.
    matchMedia("(prefers-color-scheme: dark)").addEventListener("change", () => {
      if (!this.plot || !this.sweep) return;
      this.plot.destroy();
      this.create();
    });
  }

  private width(): number {
    return Math.max(240, this.plotBox.clientWidth);
  }

  private resize(): void {
    if (this.plot && Math.abs(this.plot.width - this.width()) > 1)
      this.plot.setSize({ width: this.width(), height: this.height() });
  }

  private height(): number {
    return this.width() < 500 ? 220 : 300;
  }

  private text(line: number, index: number): string {
    const s = this.sweep!;
    return s.results[index * s.shellTypes.length + line].text;
  }

  private create(): void {
    const s = this.sweep!;
    // A canvas knows no currentColor: the axes take the text's colour now.
    const axis = {
      stroke: getComputedStyle(this.plotBox).color,
      grid: { stroke: "rgba(128,128,128,0.25)" },
      ticks: { stroke: "rgba(128,128,128,0.4)" },
    };
    const opts: uPlot.Options = {
      width: this.width(),
      height: this.height(),
      scales: { x: { time: false }, y: { range: [0, 100] } },
      axes: [
        { ...axis, label: "Penetration" },
        { ...axis, label: "Chance (%)", size: 50 },
      ],
      series: [
        { label: "Penetration" },
        ...s.shellTypes.map((shell, line) => ({
          label: this.names[shell],
          stroke: kColors[line % kColors.length],
          dash: kDashes[line % kDashes.length],
          width: 2,
          value: (_u: uPlot, _v: number | null, _si: number, idx: number | null) =>
            idx === null || idx === undefined ? "–" : this.text(line, idx),
        })),
      ],
      cursor: { focus: { prox: 24 } },
      focus: { alpha: 0.4 },
      legend: { live: true },
      hooks: {
        draw: [(u) => this.markCurrent(u)],
      },
    };
    this.plot = new uPlot(opts, this.data(), this.plotBox);
  }

  // A vertical line at the current penetration.
  private markCurrent(u: uPlot): void {
    const s = this.sweep;
    if (!s || this.current < s.from || this.current > s.to) return;
    const x = u.valToPos(this.current, "x", true);
    const ctx = u.ctx;
    ctx.save();
    ctx.strokeStyle = "rgba(128,128,128,0.9)";
    ctx.setLineDash([4, 4]);
    ctx.lineWidth = 1.5 * devicePixelRatio;
    ctx.beginPath();
    ctx.moveTo(x, u.bbox.top);
    ctx.lineTo(x, u.bbox.top + u.bbox.height);
    ctx.stroke();
    ctx.restore();
  }

  private data(): uPlot.AlignedData {
    const s = this.sweep!;
    const xs = Array.from({ length: s.to - s.from + 1 }, (_, i) => s.from + i);
    const lines = s.shellTypes.map((_, line) =>
      xs.map((_, i) => s.results[i * s.shellTypes.length + line].percent),
    );
    return [xs, ...lines];
  }

  show(sweep: Sweep, names: string[], current: number, chosenLine: number): void {
    const sameShape = this.sweep && this.sweep.shellTypes.length === sweep.shellTypes.length;
    this.sweep = sweep;
    this.names = names;
    this.current = current;
    const points = sweep.to - sweep.from + 1;
    this.line = Math.max(0, chosenLine);
    this.point = Math.min(Math.max(0, current - sweep.from), points - 1);
    if (this.plot && sameShape) {
      this.plot.setData(this.data());
    } else {
      this.plot?.destroy();
      this.create();
    }
    this.showTable();
  }

  private showTable(): void {
    const s = this.sweep!;
    const head = el(
      "tr",
      {},
      el("th", { scope: "col" }, "Penetration"),
      ...s.shellTypes.map((shell) => el("th", { scope: "col" }, this.names[shell])),
    );
    const rows: HTMLElement[] = [];
    for (let i = 0; i <= s.to - s.from; i++) {
      const cells = s.shellTypes.map((_, line) => el("td", {}, this.text(line, i)));
      rows.push(el("tr", {}, el("th", { scope: "row" }, String(s.from + i)), ...cells));
    }
    fill(
      this.table,
      el("caption", {}, "Chance by penetration, as a table"),
      el("thead", {}, head),
      el("tbody", {}, ...rows),
    );
  }

  private key(e: KeyboardEvent): void {
    const s = this.sweep;
    if (!s || !this.plot) return;
    const points = s.to - s.from + 1;
    const lines = s.shellTypes.length;
    const moves: Record<string, () => void> = {
      ArrowLeft: () => (this.point = Math.max(0, this.point - 1)),
      ArrowRight: () => (this.point = Math.min(points - 1, this.point + 1)),
      ArrowUp: () => (this.line = (this.line + lines - 1) % lines),
      ArrowDown: () => (this.line = (this.line + 1) % lines),
      Home: () => (this.point = 0),
      End: () => (this.point = points - 1),
    };
    const move = moves[e.key];
    if (!move) return;
    e.preventDefault();
    move();
    const u = this.plot;
    const y = s.results[this.point * lines + this.line].percent;
    u.setCursor({ left: u.valToPos(s.from + this.point, "x"), top: u.valToPos(y, "y") });
    u.setSeries(this.line + 1, { focus: true });
    this.readout.textContent = `${this.names[s.shellTypes[this.line]]} at penetration ${s.from + this.point}: ${this.text(this.line, this.point)}`;
  }
}
