// The chart as an image: an SVG of the view shown, with its title, the
// target it is of, its axes, marks and legend, in either scheme; and the
// same drawn into a PNG. Built element by element (createElementNS,
// textContent), so a vehicle's name is only ever text in it.
import { type ChartPicture, kChosenWidth, kLineWidth, type Scheme } from "./chart";
import { markedPoints, markerPath, shellLook } from "../shared/shell_look";

const kSvg = "http://www.w3.org/2000/svg";
const kWidth = 800;
const kPlot = { left: 64, right: 24, top: 78, height: 300 };
const kLegendRow = 22;
const kFont = "system-ui, 'Noto Sans', 'DejaVu Sans', Arial, sans-serif";

// The panels' own colours of each scheme.
const kSchemeColors = {
  light: { background: "#ffffff", text: "#1c1c1c", grid: "#d6d6d0", mark: "#6b6b6b" },
  dark: { background: "#21241f", text: "#ecece6", grid: "#4a4d45", mark: "#a8a8a0" },
};

type Attrs = Record<string, string | number>;

function svgEl<K extends keyof SVGElementTagNameMap>(
  tag: K,
  attrs: Attrs,
  text?: string,
): SVGElementTagNameMap[K] {
  const e = document.createElementNS(kSvg, tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  if (text !== undefined) e.textContent = text;
  return e;
}

// A step of 1, 2 or 5 times a power of ten that gives about `ticks` ticks.
function niceStep(span: number, ticks: number): number {
  const raw = Math.max(1, span / ticks);
  const power = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw) ?? raw;
  return Math.max(1, Math.round(step));
}

// The legend's entries laid out in rows across the image's width.
function legendPlaces(labels: string[]): { x: number; y: number }[] {
  const places: { x: number; y: number }[] = [];
  let x = kPlot.left;
  let y = 0;
  for (const label of labels) {
    const width = 44 + 8 * label.length;
    if (x > kPlot.left && x + width > kWidth - kPlot.right) {
      x = kPlot.left;
      y += kLegendRow;
    }
    places.push({ x, y });
    x += width + 16;
  }
  return places;
}

// The chart as an SVG element. `target` names what the chart is of, in one
// or two lines under the title.
export function chartSvg(p: ChartPicture, target: string[], scheme: Scheme): SVGSVGElement {
  const colors = kSchemeColors[scheme];
  const legend = legendPlaces(p.lines.map((l) => (l.chosen ? `${l.label} (chosen)` : l.label)));
  const legendTop = kPlot.top + kPlot.height + 56;
  const height = legendTop + (legend.length ? legend[legend.length - 1].y : 0) + kLegendRow + 12;
  const plotWidth = kWidth - kPlot.left - kPlot.right;
  const from = p.xs[0];
  const to = p.xs[p.xs.length - 1];
  const xAt = (x: number) =>
    kPlot.left + (to === from ? 0 : ((x - from) / (to - from)) * plotWidth);
  const yAt = (y: number) => kPlot.top + kPlot.height * (1 - y / 100);

  const svg = svgEl("svg", {
    xmlns: kSvg,
    width: kWidth,
    height,
    viewBox: `0 0 ${kWidth} ${height}`,
    "font-family": kFont,
    "font-size": 13,
    role: "img",
  });
  svg.append(svgEl("title", {}, [p.title, ...target].join(": ")));
  svg.append(svgEl("rect", { width: kWidth, height, fill: colors.background }));
  const text = (x: number, y: number, value: string, attrs: Attrs = {}) =>
    svg.append(svgEl("text", { x, y, fill: colors.text, ...attrs }, value));
  text(kPlot.left, 28, p.title, { "font-size": 20, "font-weight": 700 });
  target.forEach((line, i) => text(kPlot.left, 48 + 16 * i, line, { "font-size": 13 }));

  // The grid and the axes' ticks.
  for (let y = 0; y <= 100; y += 20) {
    svg.append(
      svgEl("line", {
        x1: kPlot.left,
        x2: kPlot.left + plotWidth,
        y1: yAt(y),
        y2: yAt(y),
        stroke: colors.grid,
      }),
    );
    text(kPlot.left - 8, yAt(y) + 4, String(y), { "text-anchor": "end" });
  }
  const step = niceStep(to - from, 10);
  for (let x = Math.ceil(from / step) * step; x <= to; x += step) {
    svg.append(
      svgEl("line", {
        x1: xAt(x),
        x2: xAt(x),
        y1: kPlot.top,
        y2: kPlot.top + kPlot.height,
        stroke: colors.grid,
      }),
    );
    text(xAt(x), kPlot.top + kPlot.height + 18, String(x), { "text-anchor": "middle" });
  }
  svg.append(
    svgEl("rect", {
      x: kPlot.left,
      y: kPlot.top,
      width: plotWidth,
      height: kPlot.height,
      fill: "none",
      stroke: colors.text,
    }),
  );
  text(kPlot.left + plotWidth / 2, kPlot.top + kPlot.height + 38, p.axis, {
    "text-anchor": "middle",
    "font-weight": 600,
  });
  const yLabel = svgEl(
    "text",
    {
      x: 0,
      y: 0,
      fill: colors.text,
      "font-weight": 600,
      "text-anchor": "middle",
      transform: `translate(18 ${kPlot.top + kPlot.height / 2}) rotate(-90)`,
    },
    "Chance (%)",
  );
  svg.append(yLabel);

  // The marks, dashed and grey, each labelled as on the page: a chance's at
  // the right end under its line, a place's at the plot's foot, each next
  // one a row higher.
  let row = 0;
  for (const m of p.marks) {
    if (m.axis === "x" && (m.value < from || m.value > to)) continue;
    const [x1, x2, y1, y2] =
      m.axis === "x"
        ? [xAt(m.value), xAt(m.value), kPlot.top, kPlot.top + kPlot.height]
        : [kPlot.left, kPlot.left + plotWidth, yAt(m.value), yAt(m.value)];
    svg.append(
      svgEl("line", {
        x1,
        x2,
        y1,
        y2,
        stroke: colors.mark,
        "stroke-width": 1.5,
        "stroke-dasharray": "4 4",
      }),
    );
    if (m.label && m.axis === "x") {
      text(x1 + 3, kPlot.top + kPlot.height - 5 - 14 * row++, m.label, {
        "font-size": 11,
        fill: colors.mark,
      });
    } else if (m.label) {
      text(kPlot.left + plotWidth - 4, y1 + 13, m.label, {
        "font-size": 11,
        fill: colors.mark,
        "text-anchor": "end",
      });
    }
  }

  // One line for each group of equal shell types, in its shell type's look,
  // the chosen one drawn last and thicker, and the markers over them all.
  const clip = svgEl("clipPath", { id: "plot-area" });
  clip.append(
    svgEl("rect", { x: kPlot.left, y: kPlot.top - 2, width: plotWidth, height: kPlot.height + 4 }),
  );
  const defs = svgEl("defs", {});
  defs.append(clip);
  svg.append(defs);
  const order = [...p.lines.filter((l) => !l.chosen), ...p.lines.filter((l) => l.chosen)];
  for (const line of order) {
    const points = line.values.map((v, i) => `${xAt(p.xs[i]).toFixed(2)},${yAt(v).toFixed(2)}`);
    svg.append(
      svgEl("polyline", {
        points: points.join(" "),
        fill: "none",
        stroke: line.stroke,
        "stroke-width": line.chosen ? kChosenWidth : kLineWidth,
        "stroke-dasharray": line.dash.length ? line.dash.join(" ") : "none",
        "clip-path": "url(#plot-area)",
        "data-shell": line.shell,
      }),
    );
  }
  const perPoint = p.xs.length > 1 ? plotWidth / (p.xs.length - 1) : 36;
  p.lines.forEach((line, i) => {
    const marked = markedPoints(p.xs.length, perPoint, i, p.lines.length);
    line.shells.forEach((shell, m) => {
      const d = marked
        .filter((_, n) => n % line.shells.length === m)
        .map((k) => {
          const r = line.chosen ? 5 : 4;
          return markerPath(shellLook(shell).marker, xAt(p.xs[k]), yAt(line.values[k]), r);
        })
        .join("");
      const fill = line.markerStrokes[m];
      if (d)
        svg.append(
          svgEl("path", { d, fill, "clip-path": "url(#plot-area)", "data-marker": shell }),
        );
    });
  });

  // The legend: a piece of each line beside its name.
  const group = svgEl("g", { class: "legend" });
  p.lines.forEach((line, i) => {
    const { x, y } = legend[i];
    const top = legendTop + y;
    group.append(
      svgEl("line", {
        x1: x,
        x2: x + 36,
        y1: top - 4,
        y2: top - 4,
        stroke: line.stroke,
        "stroke-width": line.chosen ? kChosenWidth : kLineWidth,
        "stroke-dasharray": line.dash.length ? line.dash.join(" ") : "none",
        "data-shell": line.shell,
      }),
      svgEl("path", { d: markerPath(line.marker, x + 18, top - 4, 4), fill: line.stroke }),
      svgEl(
        "text",
        { x: x + 44, y: top, fill: colors.text },
        line.chosen ? `${line.label} (chosen)` : line.label,
      ),
    );
  });
  svg.append(group);
  return svg;
}

// The SVG's text as a file holds it.
export function svgText(svg: SVGSVGElement): string {
  return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(svg);
}

// The SVG drawn into a PNG at twice its size, for sharp text.
export async function pngOf(svg: SVGSVGElement): Promise<Blob> {
  const width = Number(svg.getAttribute("width"));
  const height = Number(svg.getAttribute("height"));
  const url = URL.createObjectURL(new Blob([svgText(svg)], { type: "image/svg+xml" }));
  try {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = width * 2;
    canvas.height = height * 2;
    const ctx = canvas.getContext("2d")!;
    ctx.scale(2, 2);
    ctx.drawImage(image, 0, 0, width, height);
    return await new Promise<Blob>((resolve, reject) =>
      canvas.toBlob((b) => (b ? resolve(b) : reject(new Error("no PNG was made"))), "image/png"),
    );
  } finally {
    URL.revokeObjectURL(url);
  }
}

// A part of a file name from outside text: letters and digits kept, any run
// of other characters one "-", at most 40 characters.
export function fileNamePart(text: string): string {
  return Array.from(text.replace(/[^\p{L}\p{N}]+/gu, "-").replace(/^-+|-+$/g, ""))
    .slice(0, 40)
    .join("")
    .replace(/-+$/, "");
}
