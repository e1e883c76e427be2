// What the browser tests and benchmarks reach in a page beyond the DOM: the
// page's hook (main.ts) and what the tests themselves set on its window.
export {};

declare global {
  interface Window {
    // The page's hook, typed by the page's own code.
    armorchance: any;
    armorchanceBench: any;
    axe: any;
    // Set by the tests.
    [name: string]: any;
  }
}
