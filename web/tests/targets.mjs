// Generated targets for checking the page against the command line: armor
// texts of every form the parser knows, odd ones included, with random kinds,
// games, shell types and penetrations, from a fixed seed.
import { execFileSync } from "node:child_process";
import { resolve } from "node:path";

export const cliPath = resolve(
  process.env.ARMORCHANCE_CLI ??
    new URL("../../build/src/cli/armorchance-cli", import.meta.url).pathname,
);

export const kRows = ["10", "9", "8", "7", "6", "5", "3", "2", "cupola"];

// A small, seeded generator (mulberry32): the same targets on every run.
export function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const kForms = [
  (n) => String(n()),
  (n) => `${n()}/${n()}`,
  (n) => `${n()}/${n()}r`,
  (n) => `${n()}+${n()}`,
  (n) => `${n()} ${n()}`,
  (n) => `${n()}x${n()}R`,
  (n) => `${n()}+`,
  (n) => ` ${n()}`,
  (n) => `;${n()}`,
  (n) => `${n()}.5`,
  (n) => `${n()}/${n()}/${n()}`,
  () => "",
  () => "0",
  () => "-3",
  () => "99999999999",
  (n) => `${n()}×${n()}`,
];

// Page inputs: { gameIndex, shellTypeIndex, deflection, penetrationText,
// armorText[9], kindIndex[9] }.
export function generateTargets(count, seed) {
  const r = random(seed);
  const pick = (xs) => xs[Math.floor(r() * xs.length)];
  const armorNumber = () => Math.floor(r() * 25);
  const targets = [];
  for (let i = 0; i < count; i++) {
    const armorText = kRows.map((row) =>
      row === "cupola" && r() < 0.5 ? "0" : pick(kForms)(armorNumber),
    );
    const kindIndex = kRows.map((row) => Math.floor(r() * (row === "cupola" ? 2 : 3)));
    const p = 1 + Math.floor(r() * 40);
    const penetrationText =
      r() < 0.85 ? String(p) : pick([`${p}+3`, `${p}r`, ` ${p}`, `${p}.5`, `${p}/2`, ""]);
    targets.push({
      gameIndex: Math.floor(r() * 2),
      shellTypeIndex: Math.floor(r() * 7),
      deflection: r() < 0.5,
      penetrationText,
      armorText,
      kindIndex,
    });
  }
  return targets;
}

// The command line's batch line for page inputs; kinds and choices by index.
export function batchLine(t) {
  const armor = {};
  const kind = {};
  kRows.forEach((row, i) => {
    armor[row] = t.armorText[i];
    kind[row] = t.kindIndex[i];
  });
  return JSON.stringify({
    game: t.gameIndex,
    shell: t.shellTypeIndex,
    deflection: t.deflection,
    penetration: t.penetrationText,
    armor,
    kind,
  });
}

// The command line's answers, one parsed JSON object for each target.
export function cliResults(targets) {
  const out = execFileSync(cliPath, ["--batch", "--format", "json"], {
    input: targets.map(batchLine).join("\n") + "\n",
    maxBuffer: 1 << 28,
    stdio: ["pipe", "pipe", "ignore"],
  });
  return out
    .toString("utf8")
    .trimEnd()
    .split("\n")
    .map((line) => JSON.parse(line));
}

export function bits(x) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, x);
  return view.getBigUint64(0).toString(16).padStart(16, "0");
}

// The chance column of the command line's --breakdown, by row.
// The command line's options for a target's rows, game and penetration;
// choices: the page's names (window.armorchance.choices).
export function targetArgs(t, choices) {
  const args = ["-g", choices.games[t.gameIndex], "-p", t.penetrationText];
  kRows.forEach((row, i) => {
    const kinds = i === 8 ? choices.cupolaKinds : choices.hitRowKinds;
    args.push("-a", `${row}=${t.armorText[i]}`, "-k", `${row}=${kinds[t.kindIndex[i]]}`);
  });
  return args;
}

const run = (args) =>
  execFileSync(cliPath, args, { stdio: ["ignore", "pipe", "ignore"] }).toString("utf8");

// --compare --format json: one object for each shell type.
export function cliCompare(t, choices) {
  return run(["--compare", "--format", "json", "--quiet", ...targetArgs(t, choices)])
    .trimEnd()
    .split("\n")
    .map((l) => JSON.parse(l));
}

export function cliBreakdown(t, choices) {
  const args = [
    "--breakdown",
    "-s",
    choices.shellTypes[t.shellTypeIndex],
    ...targetArgs(t, choices),
  ];
  if (t.deflection) args.push("-d");
  const lines = run(args).split("\n");
  return kRows.map((row) => {
    const line = lines.find((l) => l.startsWith(row + " "));
    return line.match(/\s(\d+\.\d%|-)(?:  \S.*)?$/)[1];
  });
}

// The hits needed for 50, 90 and 99% from a result's percent, by the rule
// every front end follows: in double, q = 1 - percent / 100, r = q and then
// r = r * q for each further hit, until (1 - r) * 100 reaches the threshold;
// null where 1000 hits do not.
export function hitsNeeded(percent) {
  return [50, 90, 99].map((threshold) => {
    if (percent >= threshold) return 1;
    const q = 1 - percent / 100;
    let r = q;
    for (let n = 2; n <= 1000; n++) {
      r = r * q;
      if ((1 - r) * 100 >= threshold) return n;
    }
    return null;
  });
}

// A library of saved vehicles made from generated targets, with names that
// are text to be shown as they are.
export function generateLibrary(count, seed) {
  const odd = ["Tiger <b>I</b>", 'KV-1 "Klim", 1941', "Sherman\u00a0M4", "T-34/85"];
  return generateTargets(count, seed).map((t, i) => ({
    name: i < odd.length ? odd[i] : `Vehicle ${i + 1}`,
    armorText: t.armorText,
    kindIndex: t.kindIndex,
  }));
}

// A library's file as the page imports it: rows by name, kinds by name.
export function libraryFile(vehicles, choices) {
  const rows = (values) => Object.fromEntries(kRows.map((row, i) => [row, values(i)]));
  return JSON.stringify(
    vehicles.map((v) => ({
      name: v.name,
      armor: rows((i) => v.armorText[i]),
      kind: rows((i) => (i === 8 ? choices.cupolaKinds : choices.hitRowKinds)[v.kindIndex[i]]),
    })),
  );
}
