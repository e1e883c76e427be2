// The stored library read off the main thread: a worker runs the page's own
// script (main.ts), with an instance of the core of its own; asked to read,
// it reads the stored text in a transaction of its own, reads that with the
// core's readStored call and answers with the text and the call's answer as
// it stands, which the page reads as its own call's answer. Only the read
// moves: every write stays one transaction on the main thread with the main
// thread's core (VehicleStore).
import { Core } from "../shared/core";
import { callReadStored, readStoredLibrary, type StoredLibrary } from "../shared/messages";
import { Reader, type Writer } from "../shared/wire";
import { openLibraryDatabase, readLibraryRecord } from "./library_database";

// The page posts the compiled core, once, then asks for reads; the worker
// answers each in turn, or fails once and for all.
type Post = { module: WebAssembly.Module } | { read: true };
type Answer = { answer: Uint8Array; text: string | null } | { failed: string };

// What a worker's global scope offers here.
interface WorkerScope {
  onmessage: ((e: MessageEvent<Post>) => void) | null;
  postMessage(message: Answer, transfer?: Transferable[]): void;
}

// The worker's side: run by the page's script where there is no document.
export function serveLibraryReads(): void {
  const scope = globalThis as unknown as WorkerScope;
  let core: Promise<Core> = Promise.reject(new Error("no core was posted"));
  core.catch(() => {});
  let opened: Promise<IDBDatabase> | null = null;
  // The database, opened at the first read.
  const database = () => (opened ??= openLibraryDatabase());
  scope.onmessage = (e) => {
    const post = e.data;
    if ("module" in post) {
      core = Core.fromModule(post.module);
      core.catch((error) => scope.postMessage({ failed: String(error) }));
      return;
    }
    // Reads are answered in the order they came: each waits on the one core.
    const read = core.then(async (c) => ({
      c,
      text: (await readLibraryRecord(await database())).text,
    }));
    read.then(
      ({ c, text }) => {
        let answer = new Uint8Array(0);
        // The call's answer, copied out of the module's memory as it is read.
        const channel = {
          request: (): Writer => c.request(),
          call: (n: number): Reader => {
            answer = c.answer(n).slice();
            return new Reader(answer);
          },
        };
        try {
          callReadStored(channel, { bytes: new TextEncoder().encode(text ?? "") });
        } catch (error) {
          scope.postMessage({ failed: String(error) });
          return;
        }
        scope.postMessage({ answer, text }, [answer.buffer]);
      },
      (error) => scope.postMessage({ failed: String(error) }),
    );
  };
}

// How long a read may wait for the worker's answer before the worker is
// taken as broken: a worker that started but never answers must not keep the
// page's lists from being drawn.
const kPatienceMs = 10_000;

// A read waiting for its answer.
interface Waiting {
  answered: (text: string | null, read: StoredLibrary) => void;
  failed: () => void;
  timer: ReturnType<typeof setTimeout>;
}

// The page's side: a worker of the page's script `script` with the compiled
// core; null where no worker starts. After a failure every read fails at
// once, and the page reads on its main thread.
export class LibraryReader {
  private readonly waiting: Waiting[] = [];
  private broken = false;

  private constructor(private readonly worker: Worker) {
    worker.onmessage = (e: MessageEvent<Answer>) => {
      // The answer's main-thread time, from its arrival to the lists drawn,
      // for the page's benchmark.
      const begun = performance.now();
      const data = e.data;
      if ("failed" in data) return this.fail();
      const w = this.waiting.shift();
      if (!w) return;
      clearTimeout(w.timer);
      w.answered(data.text, readStoredLibrary(new Reader(data.answer)));
      performance.measure("stored-library-read", { start: begun });
    };
    worker.onerror = () => this.fail();
  }

  static start(script: string, module: WebAssembly.Module): LibraryReader | null {
    try {
      const url = URL.createObjectURL(new Blob([script], { type: "text/javascript" }));
      const reader = new LibraryReader(new Worker(url));
      reader.worker.postMessage({ module } satisfies Post);
      return reader;
    } catch {
      return null;
    }
  }

  // Reads the stored text off the main thread: `answered` with it and what
  // the core's readStored call gives, or `failed` where the worker cannot.
  read(answered: (text: string | null, read: StoredLibrary) => void, failed: () => void): void {
    if (this.broken) return failed();
    const timer = setTimeout(() => this.fail(), kPatienceMs);
    this.waiting.push({ answered, failed, timer });
    this.worker.postMessage({ read: true } satisfies Post);
  }

  private fail(): void {
    this.broken = true;
    this.worker.terminate();
    for (const w of this.waiting.splice(0)) {
      clearTimeout(w.timer);
      w.failed();
    }
  }
}
