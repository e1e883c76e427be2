// The messages between the page and the core, written by messages_ts from
// their description in src/web/messages.h: do not edit, build the target
// web_messages instead. A test fails the build while the two differ.
import type { Channel, Reader, Writer } from "./wire";

// A checksum of every message, which the core reports too.
export const kMessageFormat = "48647e7c";

export interface Target {
  gameIndex: number;
  shellTypeIndex: number;
  deflection: boolean;
  penetrationText: string;
  armorText: string[]; // by input row
  kindIndex: number[]; // item indices, by input row
}

export function readTarget(r: Reader): Target {
  return {
    gameIndex: r.int(),
    shellTypeIndex: r.int(),
    deflection: r.flag(),
    penetrationText: r.text(),
    armorText: r.list(() => r.text()),
    kindIndex: r.list(() => r.int()),
  };
}

export interface Choices {
  games: string[];
  shellTypes: string[];
  hitRowKinds: string[];
  cupolaKinds: string[];
  rowLabels: string[]; // by input row
  cupolaRow: number; // the cupola's input row
  start: Target;
}

export function readChoices(r: Reader): Choices {
  return {
    games: r.list(() => r.text()),
    shellTypes: r.list(() => r.text()),
    hitRowKinds: r.list(() => r.text()),
    cupolaKinds: r.list(() => r.text()),
    rowLabels: r.list(() => r.text()),
    cupolaRow: r.int(),
    start: readTarget(r),
  };
}

export function writeTarget(w: Writer, v: Target): void {
  w.int(v.gameIndex);
  w.int(v.shellTypeIndex);
  w.flag(v.deflection);
  w.text(v.penetrationText);
  w.list(v.armorText, (e0) => w.text(e0));
  w.list(v.kindIndex, (e0) => w.int(e0));
}

export interface RowResult {
  chance: number | null; // 0 to 1; null where none was computed
  text: string; // as the page shows it beside the row
}

export function readRowResult(r: Reader): RowResult {
  return {
    chance: r.flag() ? r.double() : null,
    text: r.text(),
  };
}

export interface ReadingNote {
  kind: string; // a stable name, such as "not-a-whole-number"
  text: string;
  readAs: string;
  wording: string; // the note as the page shows it
}

export function readReadingNote(r: Reader): ReadingNote {
  return {
    kind: r.text(),
    text: r.text(),
    readAs: r.text(),
    wording: r.text(),
  };
}

export interface Calculation {
  text: string;
  percent: number;
  penetration: number; // what the rules read
  rows: RowResult[]; // by input row
  blend: string; // how row 10 and the cupola were blended
  penetrationNotes: ReadingNote[];
  armorNotes: ReadingNote[][]; // by input row
}

export function readCalculation(r: Reader): Calculation {
  return {
    text: r.text(),
    percent: r.double(),
    penetration: r.double(),
    rows: r.list(() => readRowResult(r)),
    blend: r.text(),
    penetrationNotes: r.list(() => readReadingNote(r)),
    armorNotes: r.list(() => r.list(() => readReadingNote(r))),
  };
}

export interface ChanceResult {
  text: string;
  percent: number;
}

export function readChanceResult(r: Reader): ChanceResult {
  return {
    text: r.text(),
    percent: r.double(),
  };
}

export interface ShellComparison {
  shellTypeIndex: number;
  plain: ChanceResult;
  deflection: ChanceResult;
  bestPlain: boolean;
  bestDeflection: boolean;
}

export function readShellComparison(r: Reader): ShellComparison {
  return {
    shellTypeIndex: r.int(),
    plain: readChanceResult(r),
    deflection: readChanceResult(r),
    bestPlain: r.flag(),
    bestDeflection: r.flag(),
  };
}

export interface SweepRequest {
  target: Target;
  from: number;
  to: number;
  shellTypes: number[];
}

export function writeSweepRequest(w: Writer, v: SweepRequest): void {
  writeTarget(w, v.target);
  w.int(v.from);
  w.int(v.to);
  w.list(v.shellTypes, (e0) => w.int(e0));
}

export interface Sweep {
  from: number;
  to: number;
  shellTypes: number[];
  results: ChanceResult[]; // at (p - from) * shellTypes.length + s
}

export function readSweep(r: Reader): Sweep {
  return {
    from: r.int(),
    to: r.int(),
    shellTypes: r.list(() => r.int()),
    results: r.list(() => readChanceResult(r)),
  };
}

// The calls, by their number in the core.
export function callChoices(c: Channel): Choices {
  c.request();
  return readChoices(c.call(0));
}

export function callCalculate(c: Channel, request: Target): Calculation {
  const w = c.request();
  writeTarget(w, request);
  return readCalculation(c.call(1));
}

export function callCompare(c: Channel, request: Target): ShellComparison[] {
  const w = c.request();
  writeTarget(w, request);
  const r = c.call(2);
  return r.list(() => readShellComparison(r));
}

export function callSweep(c: Channel, request: SweepRequest): Sweep {
  const w = c.request();
  writeSweepRequest(w, request);
  return readSweep(c.call(3));
}
