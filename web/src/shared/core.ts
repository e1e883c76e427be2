// The page's one way into the core: the calls of messages.ts over the wasm
// module's message areas. The page computes nothing the core does not.
import ArmorchanceCore, { type CoreModule as Module } from "armorchance-core";
import {
  callCalculate,
  callChoices,
  callCompare,
  callMatchups,
  callMatchupsCsv,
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
  type MatchupRow,
  type MatchupsRequest,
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
  MatchupRow,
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

// A matchups request of the vehicles' armor and kinds alone.
function matchupsRequest(
  vehicles: { armorText: string[]; kindIndex: number[] }[],
  loadout: LoadoutShell[],
  gameIndex: number,
  deflection: boolean,
): MatchupsRequest {
  const rows = vehicles.map((v) => ({ armorText: v.armorText, kindIndex: v.kindIndex }));
  return { vehicles: rows, loadout, gameIndex, deflection };
}

// The core's format as the page writes it: eight hex digits.
function formatOf(m: Module): string | null {
  if (typeof m._ac_message_format !== "function") return null;
  return (m._ac_message_format() >>> 0).toString(16).padStart(8, "0");
}

// Base64 to bytes in one pass where the browser can (Uint8Array.fromBase64),
// else through atob.
function decodeBase64(text: string): Uint8Array<ArrayBuffer> {
  const typed = Uint8Array as unknown as { fromBase64?: (s: string) => Uint8Array<ArrayBuffer> };
  if (typed.fromBase64) return typed.fromBase64(text);
  const bin = atob(text);
  const bytes = new Uint8Array(bin.length);
  for (let i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
  return bytes;
}

export class Core implements Channel {
  private readonly writer = new Writer();
  private readonly session: number;

  private constructor(private readonly m: Module) {
    this.session = m._ac_session_new();
  }

  // The core of the page's element "core-wasm", which holds the wasm
  // gzipped and as base64: decoded once, then unpacked and compiled as a
  // stream, off the main thread, while the page paints and the rest of its
  // script runs; see fromModule.
  static compilePage(): Promise<WebAssembly.Module> {
    const element = document.getElementById("core-wasm");
    const text = element?.textContent ?? "";
    // Its text is needed no more.
    element?.remove();
    if (typeof DecompressionStream !== "function")
      return Promise.reject(
        new Error("this browser cannot unpack the core (no DecompressionStream)"),
      );
    const wasm = new Response(
      new Blob([decodeBase64(text.trim())]).stream().pipeThrough(new DecompressionStream("gzip")),
      { headers: { "Content-Type": "application/wasm" } },
    );
    return WebAssembly.compileStreaming(wasm);
  }

  // A core instance of the compiled module. A core whose messages are not
  // the page's is refused before any call.
  static async fromModule(module: WebAssembly.Module): Promise<Core> {
    // The loader waits for `received`; a failed instantiation ends the wait.
    let failed: (e: unknown) => void = () => {};
    const failure = new Promise<never>((_, reject) => (failed = reject));
    const loaded = ArmorchanceCore({
      instantiateWasm: (imports, received) => {
        WebAssembly.instantiate(module, imports).then(
          (instance) => received(instance, module),
          failed,
        );
        return {};
      },
    });
    const m = await Promise.race([loaded, failure]);
    const format = formatOf(m);
    if (format !== kMessageFormat) {
      throw new Error(
        `this page speaks message format ${kMessageFormat}, its core ${format ?? "none"}: ` +
          "the page and its core come from different builds (build them together with web/build.sh)",
      );
    }
    return new Core(m);
  }

  // A core from the wasm's bytes (the build's, under node).
  static async fromBytes(bytes: Uint8Array<ArrayBuffer>): Promise<Core> {
    return Core.fromModule(await WebAssembly.compile(bytes));
  }

  request(): Writer {
    this.writer.clear();
    return this.writer;
  }

  call(number: number): Reader {
    return new Reader(this.answer(number));
  }

  // The answer to call `number` of the request written, as a view of the
  // module's memory: it is read through before the next call into the
  // module, the only thing that could grow and move its memory.
  answer(number: number): Uint8Array {
    const data = this.writer.data();
    // The input area first: making room may grow the module's memory.
    const input = this.m._ac_input(this.session, data.length);
    this.m.HEAPU8.set(data, input);
    const size = this.m._ac_call(this.session, number);
    if (size < 0) throw new Error("the core refused the message");
    const at = this.m._ac_output(this.session);
    return this.m.HEAPU8.subarray(at, at + size);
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
  ): MatchupRow[] {
    return callMatchups(this, matchupsRequest(vehicles, loadout, gameIndex, deflection));
  }

  // The matchups of these vehicles as the command line's --matchups --format
  // csv writes them, a vehicle's name on each of its lines.
  matchupsCsv(
    vehicles: { name: string; armorText: string[]; kindIndex: number[] }[],
    loadout: LoadoutShell[],
    gameIndex: number,
    deflection: boolean,
  ): string {
    const matchups = matchupsRequest(vehicles, loadout, gameIndex, deflection);
    return callMatchupsCsv(this, { matchups, names: vehicles.map((v) => v.name) }).text;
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
