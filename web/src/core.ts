// The page's one way into the core: messages of bytes to and from the wasm
// module (little-endian 32-bit integers, doubles as their 8 bytes, texts as a
// byte count and their UTF-8). The page computes nothing the core does not.
import ArmorchanceCore from "armorchance-core";

export interface Inputs {
  gameIndex: number;
  shellTypeIndex: number;
  deflection: boolean;
  penetrationText: string;
  armorText: string[]; // nine: rows "10" to "2", then the cupola
  kindIndex: number[]; // nine, as armorText
}

export interface Choices {
  games: string[];
  shellTypes: string[];
  hitRowKinds: string[];
  cupolaKinds: string[];
  rowLabels: string[]; // nine: "10" to "2", then the cupola's
  start: Inputs;
  startResultText: string;
}

export enum RowWeight {
  Whole = 0,
  BlendedRow = 1,
  BlendedCupola = 2,
  NotCounted = 3,
}

export interface RowResult {
  row: number;
  chance: number | null; // 0 to 1
  weight: RowWeight;
  text: string; // the chance as a result text, empty with none
}

export interface ReadingNote {
  kind: string;
  text: string;
  readAs: string;
}

export interface Calculation {
  text: string;
  percent: number;
  penetration: number; // the value the rules read from the penetration text
  hasCupola: boolean;
  rows: RowResult[]; // the window's order: "10" to "2", then the cupola
  penetrationNotes: ReadingNote[];
  armorNotes: ReadingNote[][]; // as armorText
}

export interface ChanceResult {
  text: string;
  percent: number;
}

export interface ShellComparison {
  shellTypeIndex: number;
  plain: ChanceResult;
  deflection: ChanceResult;
  bestPlain: boolean;
  bestDeflection: boolean;
}

export interface Sweep {
  from: number;
  to: number;
  shellTypes: number[];
  // results[(p - from) * shellTypes.length + s]
  results: ChanceResult[];
}

interface Module {
  HEAPU8: Uint8Array;
  _ac_session_new(): number;
  _ac_input(session: number, size: number): number;
  _ac_output(session: number): number;
  _ac_output_size(session: number): number;
  _ac_choices(session: number): void;
  _ac_calculate(session: number): number;
  _ac_compare(session: number): number;
  _ac_sweep(session: number): number;
  _ac_read_vehicles(session: number): number;
  _ac_write_vehicles(session: number): number;
}

// The calls that other modules of the page make with messages of their own.
export type VehicleCall = "_ac_read_vehicles" | "_ac_write_vehicles";

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class Writer {
  private bytes = new Uint8Array(256);
  private view = new DataView(this.bytes.buffer);
  length = 0;

  private room(n: number): void {
    if (this.length + n <= this.bytes.length) return;
    const bigger = new Uint8Array(Math.max(this.bytes.length * 2, this.length + n));
    bigger.set(this.bytes);
    this.bytes = bigger;
    this.view = new DataView(bigger.buffer);
  }
  int(v: number): void {
    this.room(4);
    this.view.setInt32(this.length, v, true);
    this.length += 4;
  }
  text(s: string): void {
    // UTF-8 takes at most three bytes for each UTF-16 unit.
    this.room(4 + s.length * 3);
    const at = this.length + 4;
    let n = 0;
    // Entries are short and mostly ASCII: byte by byte is far quicker than
    // the encoder's call for them.
    while (n < s.length && s.charCodeAt(n) < 0x80) {
      this.bytes[at + n] = s.charCodeAt(n);
      n++;
    }
    if (n < s.length) n = encoder.encodeInto(s, this.bytes.subarray(at)).written;
    this.view.setInt32(this.length, n, true);
    this.length = at + n;
  }
  inputs(p: Inputs): void {
    this.length = 0;
    this.target(p);
  }
  target(p: Inputs): void {
    this.int(p.gameIndex);
    this.int(p.shellTypeIndex);
    this.int(p.deflection ? 1 : 0);
    for (const k of p.kindIndex) this.int(k);
    this.text(p.penetrationText);
    for (const t of p.armorText) this.text(t);
  }
  data(): Uint8Array {
    return this.bytes.subarray(0, this.length);
  }
}

export class Reader {
  private pos = 0;
  private readonly view: DataView;
  constructor(private readonly bytes: Uint8Array) {
    this.view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  }
  int(): number {
    const v = this.view.getInt32(this.pos, true);
    this.pos += 4;
    return v;
  }
  flag(): boolean {
    return this.bytes[this.pos++] !== 0;
  }
  double(): number {
    const v = this.view.getFloat64(this.pos, true);
    this.pos += 8;
    return v;
  }
  text(): string {
    const n = this.int();
    const start = this.pos;
    this.pos += n;
    // Short ASCII texts, as most are, without the decoder's call.
    if (n <= 16) {
      let s = "";
      for (let i = start; i < this.pos; i++) {
        const b = this.bytes[i];
        if (b >= 0x80) return decoder.decode(this.bytes.subarray(start, this.pos));
        s += String.fromCharCode(b);
      }
      return s;
    }
    return decoder.decode(this.bytes.subarray(start, this.pos));
  }
  names(): string[] {
    const n = this.int();
    return Array.from({ length: n }, () => this.text());
  }
  result(): ChanceResult {
    const text = this.text();
    return { text, percent: this.double() };
  }
  notes(): ReadingNote[] {
    const n = this.int();
    return Array.from({ length: n }, () => ({
      kind: this.text(),
      text: this.text(),
      readAs: this.text(),
    }));
  }
  inputs(): Inputs {
    const gameIndex = this.int();
    const shellTypeIndex = this.int();
    const deflection = this.int() !== 0;
    const kindIndex = Array.from({ length: 9 }, () => this.int());
    const penetrationText = this.text();
    const armorText = Array.from({ length: 9 }, () => this.text());
    return { gameIndex, shellTypeIndex, deflection, penetrationText, armorText, kindIndex };
  }
}

export class Core {
  private readonly writer = new Writer();
  private readonly session: number;

  private constructor(private readonly m: Module) {
    this.session = m._ac_session_new();
  }

  // The wasm comes as base64 from the page's element "core-wasm".
  static async load(): Promise<Core> {
    const text = document.getElementById("core-wasm")?.textContent ?? "";
    const bin = atob(text.trim());
    const wasmBinary = new Uint8Array(bin.length);
    for (let i = 0; i < bin.length; i++) wasmBinary[i] = bin.charCodeAt(i);
    return new Core((await ArmorchanceCore({ wasmBinary })) as Module);
  }

  private send(): void {
    const data = this.writer.data();
    const at = this.m._ac_input(this.session, data.length);
    this.m.HEAPU8.set(data, at);
  }

  private answer(ok: number | void): Reader {
    if (ok === 0) throw new Error("the core refused the message");
    const at = this.m._ac_output(this.session);
    // A view, not a copy: it is read through before the next call into the
    // module, the only thing that could grow and move its memory.
    return new Reader(this.m.HEAPU8.subarray(at, at + this.m._ac_output_size(this.session)));
  }

  // One call with a message the caller wrote; the answer is read before the
  // next call into the core.
  exchange(call: VehicleCall, message: Uint8Array): Reader {
    const at = this.m._ac_input(this.session, message.length);
    this.m.HEAPU8.set(message, at);
    return this.answer(this.m[call](this.session));
  }

  choices(): Choices {
    const r = this.answer(this.m._ac_choices(this.session));
    return {
      games: r.names(),
      shellTypes: r.names(),
      hitRowKinds: r.names(),
      cupolaKinds: r.names(),
      rowLabels: r.names(),
      start: r.inputs(),
      startResultText: r.text(),
    };
  }

  calculate(p: Inputs): Calculation {
    this.writer.inputs(p);
    this.send();
    const r = this.answer(this.m._ac_calculate(this.session));
    const text = r.text();
    const percent = r.double();
    const penetration = r.double();
    const hasCupola = r.flag();
    const rows = Array.from({ length: 9 }, () => {
      const row = r.int();
      const has = r.flag();
      const chance = r.double();
      const weight = r.int() as RowWeight;
      return { row, chance: has ? chance : null, weight, text: r.text() };
    });
    const penetrationNotes = r.notes();
    const armorNotes = Array.from({ length: 9 }, () => r.notes());
    return { text, percent, penetration, hasCupola, rows, penetrationNotes, armorNotes };
  }

  compare(p: Inputs): ShellComparison[] {
    this.writer.inputs(p);
    this.send();
    const r = this.answer(this.m._ac_compare(this.session));
    return Array.from({ length: 7 }, () => {
      const shellTypeIndex = r.int();
      const plain = r.result();
      const deflection = r.result();
      return { shellTypeIndex, plain, deflection, bestPlain: r.flag(), bestDeflection: r.flag() };
    });
  }

  sweep(p: Inputs, from: number, to: number, shellTypes: number[]): Sweep {
    this.writer.inputs(p);
    this.writer.int(from);
    this.writer.int(to);
    this.writer.int(shellTypes.length);
    for (const s of shellTypes) this.writer.int(s);
    this.send();
    const r = this.answer(this.m._ac_sweep(this.session));
    const f = r.int();
    const t = r.int();
    const shells = Array.from({ length: r.int() }, () => r.int());
    const results = Array.from({ length: (t - f + 1) * shells.length }, () => r.result());
    return { from: f, to: t, shellTypes: shells, results };
  }
}
