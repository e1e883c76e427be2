// A chart of every shell type over a range: "Chance by penetration" or
// "Chance by hits", one line for each shell type, marks at the places that
// matter, every point readable on hover and by the arrow keys, and the same
// data as a table. Shell types whose lines are equal at every point are one
// line, named together ("AP = APHE"); every line takes the look of its
// first shell type, the same in every view, its markers those of each of its
// shell types in turn, and the chosen shell type's line is drawn thicker over
// the others; each line's markers stand a step apart from the others', so
// that lines lying on one another all show.
import uPlot from "uplot";
import type { ChanceResult } from "../shared/core";
import { el } from "../shared/dom";
import {
  type Marker,
  markedPoints,
  markerPath,
  type Scheme,
  shellLook,
} from "../shared/shell_look";
import { TextTable } from "./text_table";

export type { Scheme };

// The widths of a line and of the chosen one.
export const kLineWidth = 2;
export const kChosenWidth = 4;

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
  lines: DrawnLine[];
  marks: Mark[];
}

// A line as drawn: its legend name, shell type (its look) and whether it
// holds the chosen shell type.
export interface DrawnLine {
  label: string;
  shell: string;
  shells: string[]; // every shell type of the line, each with its marker
  markerStrokes: string[]; // their colours
  stroke: string;
  dash: number[];
  marker: Marker;
  chosen: boolean;
  values: number[];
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
  private styles: Omit<DrawnLine, "values">[] = [];
  private chosen = -1; // the chosen shell type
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
    this.styles = this.lineStyles(this.dark ? "dark" : "light");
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
          label: this.styles[i].chosen ? `${this.styles[i].label} (chosen)` : this.styles[i].label,
          stroke: this.styles[i].stroke,
          dash: this.styles[i].dash,
          width: this.styles[i].chosen ? kChosenWidth : kLineWidth,
          // The shell types' own markers are drawn instead of uPlot's points.
          points: { show: false },
          value: (_u: uPlot, _v: number | null, _si: number, idx: number | null) =>
            idx === null || idx === undefined ? "–" : this.text(line[0], idx),
        })),
      ],
      cursor: { focus: { prox: 24 } },
      focus: { alpha: 0.4 },
      legend: { live: true },
      hooks: {
        draw: [(u) => this.drawChosen(u), (u) => this.drawMarkers(u), (u) => this.drawMarks(u)],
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

  // Each line's look: its first shell type's.
  private lineStyles(scheme: Scheme): Omit<DrawnLine, "values">[] {
    const s = this.data_!;
    return this.lines.map((line, i) => {
      const shell = this.names[s.shellTypes[line[0]]];
      const look = shellLook(shell);
      return {
        label: this.lineName(i),
        shell,
        shells: line.map((at) => this.names[s.shellTypes[at]]),
        markerStrokes: line.map((at) => shellLook(this.names[s.shellTypes[at]]).color[scheme]),
        stroke: look.color[scheme],
        dash: look.dash,
        marker: look.marker,
        chosen: line.some((at) => s.shellTypes[at] === this.chosen),
      };
    });
  }

  // The chosen line again over the others, which uPlot draws in their order.
  private drawChosen(u: uPlot): void {
    const i = this.styles.findIndex((st) => st.chosen);
    if (i < 0) return;
    const [xs, ...values] = u.data as number[][];
    const ctx = u.ctx;
    const px = devicePixelRatio;
    ctx.save();
    ctx.beginPath();
    ctx.rect(u.bbox.left, u.bbox.top, u.bbox.width, u.bbox.height);
    ctx.clip();
    ctx.strokeStyle = this.styles[i].stroke;
    ctx.lineWidth = kChosenWidth * px;
    ctx.setLineDash(this.styles[i].dash.map((d) => d * px));
    ctx.beginPath();
    xs.forEach((x, k) => {
      const at = [u.valToPos(x, "x", true), u.valToPos(values[i][k], "y", true)] as const;
      if (k === 0) ctx.moveTo(...at);
      else ctx.lineTo(...at);
    });
    ctx.stroke();
    ctx.restore();
  }

  // Each line's markers, filled in its colour.
  private drawMarkers(u: uPlot): void {
    const [xs, ...values] = u.data as number[][];
    const ctx = u.ctx;
    const px = devicePixelRatio;
    const perPoint = xs.length > 1 ? u.bbox.width / px / (xs.length - 1) : 36;
    ctx.save();
    this.styles.forEach((st, i) => {
      markedPoints(xs.length, perPoint, i, this.styles.length).forEach((k, n) => {
        const member = n % st.shells.length;
        const x = u.valToPos(xs[k], "x", true);
        const y = u.valToPos(values[i][k], "y", true);
        ctx.fillStyle = st.markerStrokes[member];
        const marker = shellLook(st.shells[member]).marker;
        ctx.fill(new Path2D(markerPath(marker, x, y, (st.chosen ? 5 : 4) * px)));
      });
    });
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

  // The lines as drawn: each one's legend name, shell type, colour, dash,
  // marker and whether it is the chosen one.
  drawn(): Omit<DrawnLine, "values">[] {
    return this.styles;
  }

  // The marks as drawn.
  drawnMarks(): Mark[] {
    return this.marks;
  }

  // The chart as drawn, for an image of it: nothing before the first table.
  // The image's scheme may differ from the page's: the lines are styled for it.
  picture(scheme: Scheme): ChartPicture | null {
    const s = this.data_;
    if (!s) return null;
    const [xs, ...values] = this.data() as number[][];
    return {
      title: this.view.name,
      axis: this.view.axis,
      xs,
      lines: this.lineStyles(scheme).map((st, i) => ({ ...st, values: values[i] })),
      marks: this.marks,
    };
  }

  // `chosen`: the shell type whose line the keys start on; `start`: the
  // point they start on.
  show(table: ChartTable, names: string[], start: number, chosen: number, marks: Mark[]): void {
    const before = this.lines.map((l) => l.join()).join(";");
    const chosenBefore = this.chosen;
    this.data_ = table;
    this.names = names;
    this.marks = marks;
    this.chosen = chosen;
    this.lines = this.group();
    const sameShape =
      before === this.lines.map((l) => l.join()).join(";") &&
      chosenBefore === chosen &&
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
