// Each shell type's look, the same in every chart, image and printed card:
// a dash and a marker of its own (its identity in black and white too) and a
// hue in each scheme, each at least 3:1 against that scheme's background and
// apart from the others under protan, deutan and tritan simulation. Keyed by
// the core's names of the shell types.

export type Scheme = "light" | "dark";

export type Marker =
  "circle" | "square" | "triangle" | "diamond" | "triangle-down" | "plus" | "cross";

export interface ShellLook {
  dash: number[];
  marker: Marker;
  color: Record<Scheme, string>;
}

// The backgrounds the hues are chosen against: the panels' card colour.
export const kLookBackgrounds: Record<Scheme, string> = { light: "#ffffff", dark: "#21241f" };

export const kShellLooks: Readonly<Record<string, ShellLook>> = {
  AP: { dash: [], marker: "circle", color: { light: "#0d00ff", dark: "#ffff00" } },
  APHE: { dash: [10, 4], marker: "square", color: { light: "#ff1286", dark: "#a9c7ff" } },
  APBC: { dash: [2, 3], marker: "triangle", color: { light: "#0094e6", dark: "#a82ffa" } },
  APCR: { dash: [12, 3, 2, 3], marker: "diamond", color: { light: "#001218", dark: "#08ff88" } },
  HVAP: { dash: [5, 5], marker: "triangle-down", color: { light: "#7e2600", dark: "#de861c" } },
  APDS: { dash: [2, 3, 2, 3, 8, 3], marker: "plus", color: { light: "#56007d", dark: "#ff2fa3" } },
  HEAT: { dash: [16, 4, 4, 4], marker: "cross", color: { light: "#899800", dark: "#547c42" } },
};

// The look of a shell type by the core's name of it.
export function shellLook(name: string): ShellLook {
  const look = kShellLooks[name];
  if (!look) throw new Error(`no look for the shell type ${name}`);
  return look;
}

// A marker's outline centred on (x, y), `r` from the centre to its edge, as
// an SVG path's data, which a canvas draws as it is (Path2D).
export function markerPath(marker: Marker, x: number, y: number, r: number): string {
  const p = (dx: number, dy: number) => `${(x + dx * r).toFixed(2)} ${(y + dy * r).toFixed(2)}`;
  const shapes: Record<Marker, string> = {
    circle: `M${p(-1, 0)}A${r} ${r} 0 1 0 ${p(1, 0)}A${r} ${r} 0 1 0 ${p(-1, 0)}Z`,
    square: `M${p(-0.85, -0.85)}L${p(0.85, -0.85)}L${p(0.85, 0.85)}L${p(-0.85, 0.85)}Z`,
    triangle: `M${p(0, -1.1)}L${p(1, 0.8)}L${p(-1, 0.8)}Z`,
    diamond: `M${p(0, -1.15)}L${p(1.15, 0)}L${p(0, 1.15)}L${p(-1.15, 0)}Z`,
    "triangle-down": `M${p(0, 1.1)}L${p(1, -0.8)}L${p(-1, -0.8)}Z`,
    plus: `M${p(-0.3, -1)}L${p(0.3, -1)}L${p(0.3, -0.3)}L${p(1, -0.3)}L${p(1, 0.3)}L${p(0.3, 0.3)}L${p(0.3, 1)}L${p(-0.3, 1)}L${p(-0.3, 0.3)}L${p(-1, 0.3)}L${p(-1, -0.3)}L${p(-0.3, -0.3)}Z`,
    cross: `M${p(-1, -0.6)}L${p(-0.6, -1)}L${p(0, -0.4)}L${p(0.6, -1)}L${p(1, -0.6)}L${p(0.4, 0)}L${p(1, 0.6)}L${p(0.6, 1)}L${p(0, 0.4)}L${p(-0.6, 1)}L${p(-1, 0.6)}L${p(-0.4, 0)}Z`,
  };
  return shapes[marker];
}

// The points of line `line` of `lines` that carry its marker: one every
// `spacing` pixels at most, each line's a step further along, so that lines
// lying on one another still show each marker.
export function markedPoints(points: number, pixelsPerPoint: number, line: number, lines: number) {
  const stride = Math.max(lines, Math.ceil(36 / Math.max(pixelsPerPoint, 1e-9)));
  const first = Math.floor((line * stride) / lines);
  const marked: number[] = [];
  for (let i = first; i < points; i += stride) marked.push(i);
  return marked;
}
