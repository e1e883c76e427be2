// A chart of every shell type over a range: "Chance by penetration" or
// "Chance by hits", one line for each shell type, marks at the places that
// matter, every point readable on hover and by the arrow keys, and the same
// data as a table. Shell types whose lines are equal at every point are one
// line, named together ("AP = APHE"); every line has a dash of its own, so
// lines that meet stay apart, and a colour of at least 3:1 contrast against
// the chart's background in each scheme.
import uPlot from "uplot";
import type { ChanceResult } from "../shared/core";
import { el } from "../shared/dom";
import { TextTable } from "./text_table";

// The line colours of each scheme, against the panels' --card colour.
export const kLineColors = {
  light: ["#1f5fa8", "#c0272d", "#2a7a2a", "#7b4bb0", "#b35900", "#0f7584", "#8c564b"],
  dark: ["#6fa8ff", "#ff7b7b", "#7bd67b", "#c39bff", "#ffae5c", "#4fd1e0", "#d9a38f"],
};
export const kDashes = [
  [],
  [10, 4],
  [2, 3],
  [12, 3, 2, 3],
  [5, 5],
  [2, 3, 2, 3, 8, 3],
  [16, 4, 4, 4],
];

export type Scheme = "light" | "dark";

export function shownScheme(): Scheme {
  return matchMedia("(prefers-color-scheme: dark)").matches ? "dark" : "light";
}

// Results by point and shell type: results[(x - from) * shellTypes.length + s].
export interface ChartTable {
  from: number;
  to: number;
  shellTypes: number[];
  results: ChanceResult[];
}

// What makes one view of the chart: its name, its axis, its element ids and
// how a point is read out.
export interface ChartView {
  name: string; // "Chance by penetration"
  axis: string; // "Penetration"
  idPrefix: string; // "chart" gives "chart-readout"
  tableId: string;
  keys: string; // what the arrow keys do, for the aria-label
  at: (x: number) => string; // "at penetration 8"
}

// A line at a place of an axis, with its label: a penetration or a number of
// hits across, a chance along.
export interface Mark {
  axis: "x" | "y";
  value: number;
  label: string;
}

// The chart as it was drawn, for the image and the printed card.
export interface ChartPicture {
  title: string;
  axis: string;
  xs: number[];
  lines: { label: string; color: number; dash: number[]; values: number[] }[];
  marks: Mark[];
}

export class Chart {
  readonly element: HTMLElement;
  private readonly plotBox: HTMLElement;
  private readonly readout: HTMLElement;
  private readonly textTable: TextTable;
  private plot: uPlot | null = null;
  private data_: ChartTable | null = null;
  private names: string[] = [];
  // The lines drawn: each the places in the table of the shell types whose
  // results are equal at every point.
  private lines: number[][] = [];
  private styles: { label: string; stroke: string; dash: number[] }[] = [];
  private marks: Mark[] = [];
  private dark = false; // the scheme the chart was drawn in
  private point = 0; // the point the keys read: its index along the range
  private line = 0; // and its line

  constructor(private readonly view: ChartView) {
    const readoutId = `${view.idPrefix}-readout`;
    this.plotBox = el("div", {
      class: "plot",
      tabindex: "0",
      role: "group",
      "aria-roledescription": "chart",
      "aria-label": `${view.name}: ${view.keys}`,
      "aria-describedby": readoutId,
    });
    this.readout = el("p", { id: readoutId, class: "readout", "aria-live": "polite" });
    const table = el("table", { id: view.tableId });
    this.textTable = new TextTable(table);
    // A table's own width ignores a 1 pixel box: its wrapper is the one hidden.
    this.element = el(
      "div",
      { class: "chart" },
      this.plotBox,
      this.readout,
      el("div", { class: "sr-only" }, table),
    );
    this.plotBox.addEventListener("keydown", (e) => this.key(e));
    new ResizeObserver(() => this.resize()).observe(this.plotBox);
    // A new scheme means new axis colours: the chart is drawn afresh.
    matchMedia("(prefers-color-scheme: dark)").addEventListener("change", () => {
      if (!this.plot || !this.data_) return;
      this.plot.destroy();
      this.create();
    });
  }

  private width(): number {
    return Math.max(240, this.plotBox.clientWidth);
  }

  private resize(): void {
    // A hidden view has no width: it is sized when it is shown again.
    if (this.plotBox.clientWidth === 0) return;
    if (this.plot && Math.abs(this.plot.width - this.width()) > 1)
      this.plot.setSize({ width: this.width(), height: this.height() });
  }

  private height(): number {
    return this.width() < 500 ? 220 : 300;
  }

  private result(at: number, index: number): ChanceResult {
    const s = this.data_!;
    return s.results[index * s.shellTypes.length + at];
  }

  // The text of a shell type's result at a point: `at` is its place in the table.
  private text(at: number, index: number): string {
    return this.result(at, index).text;
  }

  private lineName(line: number): string {
    return this.lines[line].map((at) => this.names[this.data_!.shellTypes[at]]).join(" = ");
  }

  // Shell types whose results are the same at every point share a line.
  private group(): number[][] {
    const s = this.data_!;
    const n = s.shellTypes.length;
    const points = s.to - s.from + 1;
    const same = (a: number, b: number) => {
      for (let i = 0; i < points; i++)
        if (s.results[i * n + a].percent !== s.results[i * n + b].percent) return false;
      return true;
    };
    const lines: number[][] = [];
    for (let at = 0; at < n; at++) {
      const line = lines.find((l) => same(l[0], at));
      if (line) line.push(at);
      else lines.push([at]);
    }
    return lines;
  }

  private create(): void {
    // A canvas knows no currentColor: the axes take the text's colour now.
    const axis = {
      stroke: getComputedStyle(this.plotBox).color,
      grid: { stroke: "rgba(128,128,128,0.25)" },
      ticks: { stroke: "rgba(128,128,128,0.4)" },
    };
    this.dark = shownScheme() === "dark";
    const colors = this.dark ? kLineColors.dark : kLineColors.light;
    this.styles = this.lines.map((_, i) => ({
      label: this.lineName(i),
      stroke: colors[i % colors.length],
      dash: kDashes[i % kDashes.length],
    }));
    const opts: uPlot.Options = {
      width: this.width(),
      height: this.height(),
      scales: { x: { time: false }, y: { range: [0, 100] } },
      axes: [
        { ...axis, label: this.view.axis },
        { ...axis, label: "Chance (%)", size: 50 },
      ],
      series: [
        { label: this.view.axis },
        ...this.lines.map((line, i) => ({
          ...this.styles[i],
          width: 2,
          value: (_u: uPlot, _v: number | null, _si: number, idx: number | null) =>
            idx === null || idx === undefined ? "–" : this.text(line[0], idx),
        })),
      ],
      cursor: { focus: { prox: 24 } },
      focus: { alpha: 0.4 },
      legend: { live: true },
      hooks: {
        draw: [(u) => this.drawMarks(u)],
      },
    };
    this.plot = new uPlot(opts, this.data(), this.plotBox);
  }

  // A dashed grey line at each mark, across or along the plot, with its
  // label: a chance's at the right end above its line, a place's at the
  // foot of the plot, each next one a row higher, so that near ones do not
  // overlap.
  private drawMarks(u: uPlot): void {
    const s = this.data_;
    if (!s) return;
    const ctx = u.ctx;
    const px = devicePixelRatio;
    const { left, top, width, height } = u.bbox;
    ctx.save();
    ctx.strokeStyle = "rgba(128,128,128,0.9)";
    ctx.fillStyle = getComputedStyle(this.plotBox).color;
    ctx.font = `${11 * px}px sans-serif`;
    ctx.setLineDash([4 * px, 4 * px]);
    ctx.lineWidth = 1.5 * px;
    let row = 0;
    for (const m of this.marks) {
      ctx.beginPath();
      if (m.axis === "x") {
        if (m.value < s.from || m.value > s.to) continue;
        const x = u.valToPos(m.value, "x", true);
        ctx.moveTo(x, top);
        ctx.lineTo(x, top + height);
        ctx.stroke();
        ctx.textAlign = "left";
        if (m.label) ctx.fillText(m.label, x + 3 * px, top + height - (4 + 14 * row++) * px);
      } else {
        const y = u.valToPos(m.value, "y", true);
        ctx.moveTo(left, y);
        ctx.lineTo(left + width, y);
        ctx.stroke();
        ctx.textAlign = "right";
        if (m.label) ctx.fillText(m.label, left + width - 3 * px, y + 12 * px);
      }
    }
    ctx.restore();
  }

  private data(): uPlot.AlignedData {
    const s = this.data_!;
    const xs = Array.from({ length: s.to - s.from + 1 }, (_, i) => s.from + i);
    const lines = this.lines.map((line) =>
      xs.map((_, i) => s.results[i * s.shellTypes.length + line[0]].percent),
    );
    return [xs, ...lines];
  }

  // The lines as drawn: each one's legend name, colour and dash.
  drawn(): { label: string; stroke: string; dash: number[] }[] {
    return this.styles;
  }

  // The marks as drawn.
  drawnMarks(): Mark[] {
    return this.marks;
  }

  // The chart as drawn, for an image of it: nothing before the first table.
  picture(): ChartPicture | null {
    const s = this.data_;
    if (!s) return null;
    const [xs, ...values] = this.data() as number[][];
    return {
      title: this.view.name,
      axis: this.view.axis,
      xs,
      lines: this.lines.map((_, i) => ({
        label: this.lineName(i),
        color: i % kLineColors.light.length,
        dash: kDashes[i % kDashes.length],
        values: values[i],
      })),
      marks: this.marks,
    };
  }

  // `chosen`: the shell type whose line the keys start on; `start`: the
  // point they start on.
  show(table: ChartTable, names: string[], start: number, chosen: number, marks: Mark[]): void {
    const before = this.lines.map((l) => l.join()).join(";");
    this.data_ = table;
    this.names = names;
    this.marks = marks;
    this.lines = this.group();
    const sameShape =
      before === this.lines.map((l) => l.join()).join(";") &&
      this.dark === (shownScheme() === "dark");
    const points = table.to - table.from + 1;
    this.line = Math.max(
      0,
      this.lines.findIndex((l) => l.some((at) => table.shellTypes[at] === chosen)),
    );
    this.point = Math.min(Math.max(0, start - table.from), points - 1);
    if (this.plot && sameShape) {
      this.plot.setData(this.data());
    } else {
      this.plot?.destroy();
      this.create();
    }
    this.showTable();
  }

  // Sizes the chart to its box, once a hidden view is shown.
  fit(): void {
    this.resize();
  }

  private showTable(): void {
    const s = this.data_!;
    const heads = [this.view.axis, ...s.shellTypes.map((shell) => this.names[shell])];
    const rows: string[][] = [];
    for (let i = 0; i <= s.to - s.from; i++)
      rows.push([String(s.from + i), ...s.shellTypes.map((_, line) => this.text(line, i))]);
    this.textTable.write(`${this.view.name}, as a table`, heads, rows);
  }

  private key(e: KeyboardEvent): void {
    const s = this.data_;
    if (!s || !this.plot) return;
    const points = s.to - s.from + 1;
    const lines = this.lines.length;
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
    const at = this.lines[this.line][0];
    const y = this.result(at, this.point).percent;
    u.setCursor({ left: u.valToPos(s.from + this.point, "x"), top: u.valToPos(y, "y") });
    u.setSeries(this.line + 1, { focus: true });
    this.readout.textContent = `${this.lineName(this.line)} ${this.view.at(s.from + this.point)}: ${this.text(at, this.point)}`;
  }
}
