// The bytes of the messages between the page and the core, as src/web/wire.h
// writes and reads them: little-endian 32-bit integers, flags as one byte,
// doubles as their 8 bytes, texts as a byte count and their UTF-8, lists as a
// count and their items. The messages themselves are in messages.ts.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class Writer {
  private bytes = new Uint8Array(256);
  private view = new DataView(this.bytes.buffer);
  private length = 0;

  private room(n: number): void {
    if (this.length + n <= this.bytes.length) return;
    const bigger = new Uint8Array(Math.max(this.bytes.length * 2, this.length + n));
    bigger.set(this.bytes);
    this.bytes = bigger;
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
    this.bytes[this.length++] = v ? 1 : 0;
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
    // the encoder's call for them.
    while (n < s.length && s.charCodeAt(n) < 0x80) {
      this.bytes[at + n] = s.charCodeAt(n);
      n++;
    }
    if (n < s.length) n = encoder.encodeInto(s, this.bytes.subarray(at)).written;
    this.view.setInt32(this.length, n, true);
    this.length = at + n;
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
