// The page's one way into the core: a channel over the wasm module's message
// areas, which the calls of messages.ts (callCalculate and the rest) write
// and read. The page computes nothing the core does not.
import ArmorchanceCore, { type CoreModule } from "armorchance-core";
import { kMessageFormat } from "./messages";
import { type Channel, Reader, Writer } from "./wire";

export type * from "./messages";

// The core's format as the page writes it: eight hex digits.
function formatOf(m: CoreModule): string | null {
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

  private constructor(private readonly m: CoreModule) {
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
}
