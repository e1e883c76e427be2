// "Chance by penetration": one line for each shell type over a range of
// penetrations, the current penetration marked, every point readable on
// hover and by the arrow keys, and the same data as a table. Shell types
// whose lines are equal at every point are one line, named together
// ("AP = APHE"); every line has a dash of its own, so lines that meet stay
// apart, and a colour of at least 3:1 contrast against the chart's
// background in each scheme.
import uPlot from "uplot";
import type { Sweep } from "./core";
import { el, fill } from "./dom";

// The line colours of each scheme, against the panels' --card colour.
export const kLineColors = {
  light: ["#1f5fa8", "#c0272d", "#2a7a2a", "#7b4bb0", "#b35900", "#0f7584", "#8c564b"],
  dark: ["#6fa8ff", "#ff7b7b", "#7bd67b", "#c39bff", "#ffae5c", "#4fd1e0", "#d9a38f"],
};
const kDashes = [[], [10, 4], [2, 3], [12, 3, 2, 3], [5, 5], [2, 3, 2, 3, 8, 3], [16, 4, 4, 4]];

function darkScheme(): boolean {
  return matchMedia("(prefers-color-scheme: dark)").matches;
}

export class Chart {
  readonly element: HTMLElement;
  private readonly plotBox: HTMLElement;
  private readonly readout: HTMLElement;
  private readonly table: HTMLTableElement;
  private plot: uPlot | null = null;
  private sweep: Sweep | null = null;
  private names: string[] = [];
  // The lines drawn: each the places in the sweep of the shell types whose
  // results are equal at every point.
  private lines: number[][] = [];
  private styles: { label: string; stroke: string; dash: number[] }[] = [];
  private dark = false; // the scheme the chart was drawn in
  private current = 0;
  private point = 0; // the point the keys read: its index along the range
  private line = 0; // and its line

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

  // The text of a shell type's result at a point: `at` is its place in the sweep.
  private text(at: number, index: number): string {
    const s = this.sweep!;
    return s.results[index * s.shellTypes.length + at].text;
  }

  private lineName(line: number): string {
    return this.lines[line].map((at) => this.names[this.sweep!.shellTypes[at]]).join(" = ");
  }

  // Shell types whose results are the same at every point share a line.
  private group(): number[][] {
    const s = this.sweep!;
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
    const s = this.sweep!;
    // A canvas knows no currentColor: the axes take the text's colour now.
    const axis = {
      stroke: getComputedStyle(this.plotBox).color,
      grid: { stroke: "rgba(128,128,128,0.25)" },
      ticks: { stroke: "rgba(128,128,128,0.4)" },
    };
    this.dark = darkScheme();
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
        { ...axis, label: "Penetration" },
        { ...axis, label: "Chance (%)", size: 50 },
      ],
      series: [
        { label: "Penetration" },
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
    const lines = this.lines.map((line) =>
      xs.map((_, i) => s.results[i * s.shellTypes.length + line[0]].percent),
    );
    return [xs, ...lines];
  }

  // The lines as drawn: each one's legend name, colour and dash.
  drawn(): { label: string; stroke: string; dash: number[] }[] {
    return this.styles;
  }

  // `chosen`: the shell type whose line the keys start on.
  show(sweep: Sweep, names: string[], current: number, chosen: number): void {
    const before = this.lines.map((l) => l.join()).join(";");
    this.sweep = sweep;
    this.names = names;
    this.current = current;
    this.lines = this.group();
    const sameShape =
      before === this.lines.map((l) => l.join()).join(";") && this.dark === darkScheme();
    const points = sweep.to - sweep.from + 1;
    this.line = Math.max(
      0,
      this.lines.findIndex((l) => l.some((at) => sweep.shellTypes[at] === chosen)),
    );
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
    const y = s.results[this.point * s.shellTypes.length + at].percent;
    u.setCursor({ left: u.valToPos(s.from + this.point, "x"), top: u.valToPos(y, "y") });
    u.setSeries(this.line + 1, { focus: true });
    this.readout.textContent = `${this.lineName(this.line)} at penetration ${s.from + this.point}: ${this.text(at, this.point)}`;
  }
}
