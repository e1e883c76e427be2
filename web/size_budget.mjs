// The page's size budget, gzipped at level 9: the build fails past it, and
// the benchmarks print the page's size beside it. The first result's time
// binds harder than this, so it leaves room for what the page carries. The
// aim is 175,000 bytes; the core's library editor, which the page now edits
// its library with, took it to about 182,000, so the build allows 185,000
// until the page is made smaller.
import { gzip } from "pako";

export const kGzippedBudgetBytes = 185_000;

// The page's size gzipped at level 9, by the same deflate under every Node.
export const gzippedSize = (bytes) => gzip(bytes, { level: 9 }).length;

// A fault where the page is past its budget, else none.
export function budgetFault(bytes) {
  const size = gzippedSize(bytes);
  return size > kGzippedBudgetBytes
    ? `the page is ${size} bytes gzipped, past its budget of ${kGzippedBudgetBytes}`
    : null;
}
