// The page's one way into the core: the calls of messages.ts over the wasm
// module's message areas. The page computes nothing the core does not.
import ArmorchanceCore from "armorchance-core";
import {
  callCalculate,
  callChoices,
  callCompare,
  callMatchups,
  callSweep,
  callReadVehicles,
  callWriteVehicles,
  callNameRules,
  type NameRules,
  type Calculation,
  type Choices,
  type ComparedShell,
  kMessageFormat,
  type LoadoutShell,
  type MatchupLine,
  type Sweep,
  type Target,
  type NamedLoadout,
  type NamedVehicle,
  type VehicleFileRead,
} from "./messages";
import { type Channel, Reader, Writer } from "./wire";

export type {
  Calculation,
  ChanceResult,
  Choices,
  ComparedShell,
  HitsFigure,
  LoadoutShell,
  MatchupCell,
  MatchupFigure,
  MatchupLine,
  ReadingNote,
  RowResult,
  ShellComparison,
  VehicleRows,
  Sweep,
  Target,
  FileVehicle,
  NamedLoadout,
  NamedVehicle,
  VehicleFault,
  VehicleFileRead,
} from "./messages";

// What the module exports (src/web/bindings.cpp).
interface Module {
  HEAPU8: Uint8Array;
  _ac_message_format?: () => number;
  _ac_session_new(): number;
  _ac_input(session: number, size: number): number;
  _ac_call(session: number, call: number): number;
  _ac_output(session: number): number;
}

// The core's format as the page writes it: eight hex digits.
function formatOf(m: Module): string | null {
  if (typeof m._ac_message_format !== "function") return null;
  return (m._ac_message_format() >>> 0).toString(16).padStart(8, "0");
}

export class Core implements Channel {
  private readonly writer = new Writer();
  private readonly session: number;

  private constructor(private readonly m: Module) {
    this.session = m._ac_session_new();
  }

  // The wasm comes as base64 from the page's element "core-wasm". A core
  // whose messages are not the page's is refused before any call.
  static async load(): Promise<Core> {
    const text = document.getElementById("core-wasm")?.textContent ?? "";
    const bin = atob(text.trim());
    const wasmBinary = new Uint8Array(bin.length);
    for (let i = 0; i < bin.length; i++) wasmBinary[i] = bin.charCodeAt(i);
    const m = (await ArmorchanceCore({ wasmBinary })) as Module;
    const format = formatOf(m);
    if (format !== kMessageFormat) {
      throw new Error(
        `this page speaks message format ${kMessageFormat}, its core ${format ?? "none"}: ` +
          "the page and its core come from different builds (build them together with web/build.sh)",
      );
    }
    return new Core(m);
  }

  request(): Writer {
    this.writer.clear();
    return this.writer;
  }

  call(number: number): Reader {
    const data = this.writer.data();
    // The input area first: making room may grow the module's memory.
    const input = this.m._ac_input(this.session, data.length);
    this.m.HEAPU8.set(data, input);
    const size = this.m._ac_call(this.session, number);
    if (size < 0) throw new Error("the core refused the message");
    const at = this.m._ac_output(this.session);
    // A view, not a copy: it is read through before the next call into the
    // module, the only thing that could grow and move its memory.
    return new Reader(this.m.HEAPU8.subarray(at, at + size));
  }

  choices(): Choices {
    return callChoices(this);
  }

  calculate(target: Target): Calculation {
    return callCalculate(this, target);
  }

  compare(target: Target): ComparedShell[] {
    return callCompare(this, target);
  }

  // Each vehicle's row of results, one for each shell of the loadout.
  matchups(
    vehicles: { armorText: string[]; kindIndex: number[] }[],
    loadout: LoadoutShell[],
    gameIndex: number,
    deflection: boolean,
  ): MatchupLine[] {
    const rows = vehicles.map((v) => ({ armorText: v.armorText, kindIndex: v.kindIndex }));
    return callMatchups(this, { vehicles: rows, loadout, gameIndex, deflection });
  }

  sweep(target: Target, from: number, to: number, shellTypes: number[]): Sweep {
    return callSweep(this, { target, from, to, shellTypes });
  }

  // A vehicle file or library by the core's one reader, from its bytes as
  // they are.
  readVehicles(bytes: Uint8Array): VehicleFileRead {
    return callReadVehicles(this, { bytes });
  }

  // What the command line's name rules say of a vehicle's name.
  nameRules(name: string): NameRules {
    return callNameRules(this, { name });
  }

  // A library's text as the command line writes it: an array of vehicles
  // while there are no loadouts.
  writeVehicles(vehicles: NamedVehicle[], loadouts: NamedLoadout[] = []): string {
    return callWriteVehicles(this, { vehicles, loadouts }).text;
  }
}
