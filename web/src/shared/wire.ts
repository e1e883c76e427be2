// The bytes of the messages between the page and the core, as src/web/wire.h
// writes and reads them: little-endian 32-bit integers, flags as one byte,
// doubles as their 8 bytes, texts as a byte count and their UTF-8, bytes as
// their count and themselves, lists as a count and their items. The messages themselves are in messages.ts.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class Writer {
  private buffer = new Uint8Array(256);
  private view = new DataView(this.buffer.buffer);
  private length = 0;

  private room(n: number): void {
    if (this.length + n <= this.buffer.length) return;
    const bigger = new Uint8Array(Math.max(this.buffer.length * 2, this.length + n));
    bigger.set(this.buffer);
    this.buffer = bigger;
    this.view = new DataView(bigger.buffer);
  }
  clear(): void {
    this.length = 0;
  }
  int(v: number): void {
    this.room(4);
    this.view.setInt32(this.length, v, true);
    this.length += 4;
  }
  flag(v: boolean): void {
    this.room(1);
    this.buffer[this.length++] = v ? 1 : 0;
  }
  double(v: number): void {
    this.room(8);
    this.view.setFloat64(this.length, v, true);
    this.length += 8;
  }
  text(s: string): void {
    // UTF-8 takes at most three bytes for each UTF-16 unit.
    this.room(4 + s.length * 3);
    const at = this.length + 4;
    let n = 0;
    // Entries are short and mostly ASCII: byte by byte is far quicker than
    // the encoder's call for them, and far slower for a long text.
    if (s.length > 64) n = encoder.encodeInto(s, this.buffer.subarray(at)).written;
    else
      while (n < s.length && s.charCodeAt(n) < 0x80) {
        this.buffer[at + n] = s.charCodeAt(n);
        n++;
      }
    if (n < s.length && s.length <= 64) n = encoder.encodeInto(s, this.buffer.subarray(at)).written;
    this.view.setInt32(this.length, n, true);
    this.length = at + n;
  }
  bytes(b: Uint8Array): void {
    this.room(4 + b.length);
    this.view.setInt32(this.length, b.length, true);
    this.buffer.set(b, this.length + 4);
    this.length += 4 + b.length;
  }
  optional<T>(v: T | null, item: (v: T) => void): void {
    this.flag(v !== null);
    if (v !== null) item(v);
  }
  list<T>(items: readonly T[], item: (e: T) => void): void {
    this.int(items.length);
    for (const e of items) item(e);
  }
  data(): Uint8Array {
    return this.buffer.subarray(0, this.length);
  }
}

export class Reader {
  private pos = 0;
  private readonly view: DataView;
  constructor(private readonly buffer: Uint8Array) {
    this.view = new DataView(buffer.buffer, buffer.byteOffset, buffer.byteLength);
  }
  int(): number {
    const v = this.view.getInt32(this.pos, true);
    this.pos += 4;
    return v;
  }
  flag(): boolean {
    return this.buffer[this.pos++] !== 0;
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
        const b = this.buffer[i];
        if (b >= 0x80) return decoder.decode(this.buffer.subarray(start, this.pos));
        s += String.fromCharCode(b);
      }
      return s;
    }
    return decoder.decode(this.buffer.subarray(start, this.pos));
  }
  // A copy: the view under the reader is the core's memory.
  bytes(): Uint8Array {
    const n = this.int();
    this.pos += n;
    return this.buffer.slice(this.pos - n, this.pos);
  }
  list<T>(item: () => T): T[] {
    const n = this.int();
    const items = new Array<T>(n);
    for (let i = 0; i < n; i++) items[i] = item();
    return items;
  }
}

// Where a call's message goes and its answer comes from: request() gives the
// writer of the next message, emptied; call() sends it and reads the answer.
export interface Channel {
  request(): Writer;
  call(number: number): Reader;
}
