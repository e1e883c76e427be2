// The messages between the page and the core, written by messages_ts from
// their description in src/web/messages.h: do not edit, build the target
// web_messages instead. A test fails the build while the two differ.
import type { Channel, Reader, Writer } from "./wire";

// A checksum of every message, which the core reports too.
export const kMessageFormat = "820a12c2";

export interface Target {
  gameIndex: number;
  shellTypeIndex: number;
  deflection: boolean;
  penetrationText: string;
  armorText: string[]; // by input row
  kindIndex: number[]; // item indices, by input row
}

export function readTarget(r: Reader): Target {
  return {
    gameIndex: r.int(),
    shellTypeIndex: r.int(),
    deflection: r.flag(),
    penetrationText: r.text(),
    armorText: r.list(() => r.text()),
    kindIndex: r.list(() => r.int()),
  };
}

export interface Choices {
  games: string[];
  shellTypes: string[];
  hitRowKinds: string[];
  cupolaKinds: string[];
  rowLabels: string[]; // by input row
  cupolaRow: number; // the cupola's input row
  start: Target;
  hitsThresholds: string[]; // the hits-needed choice's items
  maxHits: number; // the most hits a figure is given for
}

export function readChoices(r: Reader): Choices {
  return {
    games: r.list(() => r.text()),
    shellTypes: r.list(() => r.text()),
    hitRowKinds: r.list(() => r.text()),
    cupolaKinds: r.list(() => r.text()),
    rowLabels: r.list(() => r.text()),
    cupolaRow: r.int(),
    start: readTarget(r),
    hitsThresholds: r.list(() => r.text()),
    maxHits: r.int(),
  };
}

export function writeTarget(w: Writer, v: Target): void {
  w.int(v.gameIndex);
  w.int(v.shellTypeIndex);
  w.flag(v.deflection);
  w.text(v.penetrationText);
  w.list(v.armorText, (e0) => w.text(e0));
  w.list(v.kindIndex, (e0) => w.int(e0));
}

export interface RowResult {
  chance: number | null; // 0 to 1; null where none was computed
  text: string; // as the page shows it beside the row
  hint: string; // what the rules make of the row where it surprises, or empty
}

export function readRowResult(r: Reader): RowResult {
  return {
    chance: r.flag() ? r.double() : null,
    text: r.text(),
    hint: r.text(),
  };
}

export interface ReadingNote {
  kind: string; // a stable name, such as "not-a-whole-number"
  text: string;
  readAs: string;
  wording: string; // the note as the page shows it
}

export function readReadingNote(r: Reader): ReadingNote {
  return {
    kind: r.text(),
    text: r.text(),
    readAs: r.text(),
    wording: r.text(),
  };
}

export interface Calculation {
  text: string;
  percent: number;
  penetration: number; // what the rules read
  rows: RowResult[]; // by input row
  blend: string; // how row 10 and the cupola were blended
  penetrationNotes: ReadingNote[];
  armorNotes: ReadingNote[][]; // by input row
}

export function readCalculation(r: Reader): Calculation {
  return {
    text: r.text(),
    percent: r.double(),
    penetration: r.double(),
    rows: r.list(() => readRowResult(r)),
    blend: r.text(),
    penetrationNotes: r.list(() => readReadingNote(r)),
    armorNotes: r.list(() => r.list(() => readReadingNote(r))),
  };
}

export interface ChanceResult {
  text: string;
  percent: number;
}

export function readChanceResult(r: Reader): ChanceResult {
  return {
    text: r.text(),
    percent: r.double(),
  };
}

export interface ShellComparison {
  shellTypeIndex: number;
  plain: ChanceResult;
  deflection: ChanceResult;
  bestPlain: boolean;
  bestDeflection: boolean;
}

export function readShellComparison(r: Reader): ShellComparison {
  return {
    shellTypeIndex: r.int(),
    plain: readChanceResult(r),
    deflection: readChanceResult(r),
    bestPlain: r.flag(),
    bestDeflection: r.flag(),
  };
}

export interface HitsFigure {
  hits: number | null; // null where no count up to the most reaches it
  text: string; // as the page shows it
}

export function readHitsFigure(r: Reader): HitsFigure {
  return {
    hits: r.flag() ? r.int() : null,
    text: r.text(),
  };
}

export interface ComparedShell {
  shell: ShellComparison;
  plainHits: HitsFigure[]; // by hitsThresholds
  deflectionHits: HitsFigure[]; // by hitsThresholds
}

export function readComparedShell(r: Reader): ComparedShell {
  return {
    shell: readShellComparison(r),
    plainHits: r.list(() => readHitsFigure(r)),
    deflectionHits: r.list(() => readHitsFigure(r)),
  };
}

export interface SweepRequest {
  target: Target;
  from: number;
  to: number;
  shellTypes: number[];
}

export function writeSweepRequest(w: Writer, v: SweepRequest): void {
  writeTarget(w, v.target);
  w.int(v.from);
  w.int(v.to);
  w.list(v.shellTypes, (e0) => w.int(e0));
}

export interface Sweep {
  from: number;
  to: number;
  shellTypes: number[];
  results: ChanceResult[]; // at (p - from) * shellTypes.length + s
}

export function readSweep(r: Reader): Sweep {
  return {
    from: r.int(),
    to: r.int(),
    shellTypes: r.list(() => r.int()),
    results: r.list(() => readChanceResult(r)),
  };
}

export interface VehicleFile {
  bytes: Uint8Array;
}

export function writeVehicleFile(w: Writer, v: VehicleFile): void {
  w.bytes(v.bytes);
}

export interface VehicleFault {
  line: number; // from 1
  column: number; // in bytes, from 1
  message: string;
}

export function readVehicleFault(r: Reader): VehicleFault {
  return {
    line: r.int(),
    column: r.int(),
    message: r.text(),
  };
}

export interface FileVehicle {
  name: string | null;
  target: Target;
  keys: string[]; // the keys its object gives
}

export function readFileVehicle(r: Reader): FileVehicle {
  return {
    name: r.flag() ? r.text() : null,
    target: readTarget(r),
    keys: r.list(() => r.text()),
  };
}

export interface LoadoutShell {
  shellTypeIndex: number;
  penetrationText: string;
}

export function readLoadoutShell(r: Reader): LoadoutShell {
  return {
    shellTypeIndex: r.int(),
    penetrationText: r.text(),
  };
}

export interface NamedLoadout {
  name: string;
  shells: LoadoutShell[]; // each shell type at most once
}

export function readNamedLoadout(r: Reader): NamedLoadout {
  return {
    name: r.text(),
    shells: r.list(() => readLoadoutShell(r)),
  };
}

export interface VehicleFileRead {
  fault: VehicleFault | null; // null for a file that is read
  library: boolean; // an array of vehicles or an object of vehicles and loadouts, each named
  vehicles: FileVehicle[];
  loadouts: NamedLoadout[]; // a library's, in its order
}

export function readVehicleFileRead(r: Reader): VehicleFileRead {
  return {
    fault: r.flag() ? readVehicleFault(r) : null,
    library: r.flag(),
    vehicles: r.list(() => readFileVehicle(r)),
    loadouts: r.list(() => readNamedLoadout(r)),
  };
}

export interface NamedVehicle {
  name: string;
  target: Target;
}

export function writeNamedVehicle(w: Writer, v: NamedVehicle): void {
  w.text(v.name);
  writeTarget(w, v.target);
}

export function writeLoadoutShell(w: Writer, v: LoadoutShell): void {
  w.int(v.shellTypeIndex);
  w.text(v.penetrationText);
}

export function writeNamedLoadout(w: Writer, v: NamedLoadout): void {
  w.text(v.name);
  w.list(v.shells, (e0) => writeLoadoutShell(w, e0));
}

export interface VehicleList {
  vehicles: NamedVehicle[];
  loadouts: NamedLoadout[]; // none: the text is an array of vehicles
}

export function writeVehicleList(w: Writer, v: VehicleList): void {
  w.list(v.vehicles, (e0) => writeNamedVehicle(w, e0));
  w.list(v.loadouts, (e0) => writeNamedLoadout(w, e0));
}

export interface LibraryText {
  text: string; // as the command line writes a library
}

export function readLibraryText(r: Reader): LibraryText {
  return {
    text: r.text(),
  };
}

export interface VehicleName {
  name: string;
}

export function writeVehicleName(w: Writer, v: VehicleName): void {
  w.text(v.name);
}

export interface NameRules {
  fault: string | null; // the end of a sentence: "holds a control character, U+0009"
  key: string; // the same for names that are one in any letter case or form
}

export function readNameRules(r: Reader): NameRules {
  return {
    fault: r.flag() ? r.text() : null,
    key: r.text(),
  };
}

export interface VehicleRows {
  armorText: string[]; // by input row
  kindIndex: number[]; // item indices, by input row
}

export function writeVehicleRows(w: Writer, v: VehicleRows): void {
  w.list(v.armorText, (e0) => w.text(e0));
  w.list(v.kindIndex, (e0) => w.int(e0));
}

export interface MatchupsRequest {
  vehicles: VehicleRows[];
  loadout: LoadoutShell[];
  gameIndex: number;
  deflection: boolean;
}

export function writeMatchupsRequest(w: Writer, v: MatchupsRequest): void {
  w.list(v.vehicles, (e0) => writeVehicleRows(w, e0));
  w.list(v.loadout, (e0) => writeLoadoutShell(w, e0));
  w.int(v.gameIndex);
  w.flag(v.deflection);
}

export interface MatchupCell {
  result: ChanceResult;
  best: boolean; // the highest of its vehicle's row (ties all best)
}

export function readMatchupCell(r: Reader): MatchupCell {
  return {
    result: readChanceResult(r),
    best: r.flag(),
  };
}

export interface MatchupRow {
  cells: MatchupCell[]; // by loadout shell
}

export function readMatchupRow(r: Reader): MatchupRow {
  return {
    cells: r.list(() => readMatchupCell(r)),
  };
}

export interface StoredEntry {
  loadout: boolean; // an entry of the loadouts, else a vehicle
  begin: number; // where it is in the stored text, in UTF-16 units
  end: number; // where it ends there, as the page's strings count
  name: string | null; // its "name", where that is a text
  key: string; // the name's key, as nameRules gives it
  fault: string | null; // why it is set aside; null for a vehicle
  target: Target; // its inputs, for a vehicle
  shells: LoadoutShell[]; // its shells, for a loadout
}

export function readStoredEntry(r: Reader): StoredEntry {
  return {
    loadout: r.flag(),
    begin: r.int(),
    end: r.int(),
    name: r.flag() ? r.text() : null,
    key: r.text(),
    fault: r.flag() ? r.text() : null,
    target: readTarget(r),
    shells: r.list(() => readLoadoutShell(r)),
  };
}

export interface StoredLibrary {
  fault: VehicleFault | null; // null for a text that is read
  entries: StoredEntry[];
}

export function readStoredLibrary(r: Reader): StoredLibrary {
  return {
    fault: r.flag() ? readVehicleFault(r) : null,
    entries: r.list(() => readStoredEntry(r)),
  };
}

export interface StoredTexts {
  entries: string[]; // the vehicles'
  loadouts: string[]; // none: the text is an array of vehicles
}

export function writeStoredTexts(w: Writer, v: StoredTexts): void {
  w.list(v.entries, (e0) => w.text(e0));
  w.list(v.loadouts, (e0) => w.text(e0));
}

export interface HitsRequest {
  target: Target;
  from: number;
  to: number;
  shellTypes: number[];
}

export function writeHitsRequest(w: Writer, v: HitsRequest): void {
  writeTarget(w, v.target);
  w.int(v.from);
  w.int(v.to);
  w.list(v.shellTypes, (e0) => w.int(e0));
}

export interface HitsTable {
  from: number;
  to: number;
  shellTypes: number[];
  results: ChanceResult[]; // at (n - from) * shellTypes.length + s
}

export function readHitsTable(r: Reader): HitsTable {
  return {
    from: r.int(),
    to: r.int(),
    shellTypes: r.list(() => r.int()),
    results: r.list(() => readChanceResult(r)),
  };
}

export interface HitsChart {
  table: HitsTable;
  needed: HitsFigure[][]; // by shell type asked, each by thresholds
  thresholds: number[]; // the chances in percent hits needed is given for
  sentence: string; // the hits needed of the target's shell type, or of the first asked, said
}

export function readHitsChart(r: Reader): HitsChart {
  return {
    table: readHitsTable(r),
    needed: r.list(() => r.list(() => readHitsFigure(r))),
    thresholds: r.list(() => r.int()),
    sentence: r.text(),
  };
}

export interface VolleyLine {
  shellTypeIndex: number;
  penetrationText: string;
  hits: number; // 1 or more; 1 to 1000 in all
  toHitPercent: number; // the player's chance to hit, 0 to 100
}

export function writeVolleyLine(w: Writer, v: VolleyLine): void {
  w.int(v.shellTypeIndex);
  w.text(v.penetrationText);
  w.int(v.hits);
  w.double(v.toHitPercent);
}

export interface SummaryRequest {
  target: Target;
  vehicleName: string; // empty for none
  link: string; // empty for none
  volley: VolleyLine[]; // its lines, none for no volley
}

export function writeSummaryRequest(w: Writer, v: SummaryRequest): void {
  writeTarget(w, v.target);
  w.text(v.vehicleName);
  w.text(v.link);
  w.list(v.volley, (e0) => writeVolleyLine(w, e0));
}

export interface Summary {
  text: string; // plain text, lines ending in a line break
  situation: string; // the game, shell type and penetration, one line
  volley: string; // the volley in one line, empty for none
}

export function readSummary(r: Reader): Summary {
  return {
    text: r.text(),
    situation: r.text(),
    volley: r.text(),
  };
}

export interface MatchupsExport {
  matchups: MatchupsRequest;
  names: string[]; // by vehicle
}

export function writeMatchupsExport(w: Writer, v: MatchupsExport): void {
  writeMatchupsRequest(w, v.matchups);
  w.list(v.names, (e0) => w.text(e0));
}

export interface CsvText {
  text: string; // a header line, then a line for each vehicle and shell
}

export function readCsvText(r: Reader): CsvText {
  return {
    text: r.text(),
  };
}

export interface VolleyRequest {
  target: Target; // its shell type and penetration are the lines'
  lines: VolleyLine[];
}

export function writeVolleyRequest(w: Writer, v: VolleyRequest): void {
  writeTarget(w, v.target);
  w.list(v.lines, (e0) => writeVolleyLine(w, e0));
}

export interface VolleyFigures {
  lineResults: ChanceResult[]; // by line
  exactly: ChanceResult[]; // by k from 0 to the number of shots
  atLeast: ChanceResult[]; // by k from 0 to the number of shots
  expected: number; // the expected number of penetrations
  expectedText: string; // two digits, rounded half up
}

export function readVolleyFigures(r: Reader): VolleyFigures {
  return {
    lineResults: r.list(() => readChanceResult(r)),
    exactly: r.list(() => readChanceResult(r)),
    atLeast: r.list(() => readChanceResult(r)),
    expected: r.double(),
    expectedText: r.text(),
  };
}

export interface VolleyAnswer {
  fault: string | null; // null for lines that make a volley
  figures: VolleyFigures; // empty where there is a fault
}

export function readVolleyAnswer(r: Reader): VolleyAnswer {
  return {
    fault: r.flag() ? r.text() : null,
    figures: readVolleyFigures(r),
  };
}

export interface EntryRename {
  loadout: boolean; // a loadout, else a vehicle
  from: string;
  to: string;
}

export function writeEntryRename(w: Writer, v: EntryRename): void {
  w.flag(v.loadout);
  w.text(v.from);
  w.text(v.to);
}

export interface EntryName {
  loadout: boolean; // a loadout, else a vehicle
  name: string; // found exactly, else in any letter case or form
}

export function writeEntryName(w: Writer, v: EntryName): void {
  w.flag(v.loadout);
  w.text(v.name);
}

export interface TakenName {
  loadout: boolean; // a loadout, else a vehicle
  name: string; // as the imported file has it
  answer: string; // "replace", "keepBoth" or "skip"
}

export function writeTakenName(w: Writer, v: TakenName): void {
  w.flag(v.loadout);
  w.text(v.name);
  w.text(v.answer);
}

export interface LibraryImport {
  file: Uint8Array; // the vehicle file's bytes as they are
  answers: TakenName[]; // by imported name
  otherwise: string; // the answer for a taken name not in answers
}

export function writeLibraryImport(w: Writer, v: LibraryImport): void {
  w.bytes(v.file);
  w.list(v.answers, (e0) => writeTakenName(w, e0));
  w.text(v.otherwise);
}

export interface LibraryEditRequest {
  stored: string | null; // the stored text; null while none is
  saveVehicle: NamedVehicle | null;
  saveLoadout: NamedLoadout | null;
  replace: boolean; // a save may replace the entry of its name
  rename: EntryRename | null;
  remove: EntryName | null;
  import: LibraryImport | null;
}

export function writeLibraryEditRequest(w: Writer, v: LibraryEditRequest): void {
  w.optional(v.stored, (x0) => w.text(x0));
  w.optional(v.saveVehicle, (x0) => writeNamedVehicle(w, x0));
  w.optional(v.saveLoadout, (x0) => writeNamedLoadout(w, x0));
  w.flag(v.replace);
  w.optional(v.rename, (x0) => writeEntryRename(w, x0));
  w.optional(v.remove, (x0) => writeEntryName(w, x0));
  w.optional(v.import, (x0) => writeLibraryImport(w, x0));
}

export function readTakenName(r: Reader): TakenName {
  return {
    loadout: r.flag(),
    name: r.text(),
    answer: r.text(),
  };
}

export interface LibraryEditAnswer {
  refusal: string | null; // why nothing was changed, the end of a sentence; null for an edit made
  why: string; // a stable name of the refusal, such as "taken"
  takenName: string; // "taken": the stored name
  text: string; // the library's new text, to be stored
  notes: string[]; // what the edit passed over or set aside
  asked: TakenName[]; // an import's taken names, each as answered
}

export function readLibraryEditAnswer(r: Reader): LibraryEditAnswer {
  return {
    refusal: r.flag() ? r.text() : null,
    why: r.text(),
    takenName: r.text(),
    text: r.text(),
    notes: r.list(() => r.text()),
    asked: r.list(() => readTakenName(r)),
  };
}

// The calls, by their number in the core.
export function callChoices(c: Channel): Choices {
  c.request();
  return readChoices(c.call(0));
}

export function callCalculate(c: Channel, request: Target): Calculation {
  const w = c.request();
  writeTarget(w, request);
  return readCalculation(c.call(1));
}

export function callCompare(c: Channel, request: Target): ComparedShell[] {
  const w = c.request();
  writeTarget(w, request);
  const r = c.call(2);
  return r.list(() => readComparedShell(r));
}

export function callSweep(c: Channel, request: SweepRequest): Sweep {
  const w = c.request();
  writeSweepRequest(w, request);
  return readSweep(c.call(3));
}

export function callReadVehicles(c: Channel, request: VehicleFile): VehicleFileRead {
  const w = c.request();
  writeVehicleFile(w, request);
  return readVehicleFileRead(c.call(4));
}

export function callWriteVehicles(c: Channel, request: VehicleList): LibraryText {
  const w = c.request();
  writeVehicleList(w, request);
  return readLibraryText(c.call(5));
}

export function callNameRules(c: Channel, request: VehicleName): NameRules {
  const w = c.request();
  writeVehicleName(w, request);
  return readNameRules(c.call(6));
}

export function callMatchups(c: Channel, request: MatchupsRequest): MatchupRow[] {
  const w = c.request();
  writeMatchupsRequest(w, request);
  const r = c.call(7);
  return r.list(() => readMatchupRow(r));
}

export function callReadStored(c: Channel, request: VehicleFile): StoredLibrary {
  const w = c.request();
  writeVehicleFile(w, request);
  return readStoredLibrary(c.call(8));
}

export function callVehicleText(c: Channel, request: NamedVehicle): LibraryText {
  const w = c.request();
  writeNamedVehicle(w, request);
  return readLibraryText(c.call(9));
}

export function callWriteStored(c: Channel, request: StoredTexts): LibraryText {
  const w = c.request();
  writeStoredTexts(w, request);
  return readLibraryText(c.call(10));
}

export function callLoadoutText(c: Channel, request: NamedLoadout): LibraryText {
  const w = c.request();
  writeNamedLoadout(w, request);
  return readLibraryText(c.call(11));
}

export function callHits(c: Channel, request: HitsRequest): HitsChart {
  const w = c.request();
  writeHitsRequest(w, request);
  return readHitsChart(c.call(12));
}

export function callSummary(c: Channel, request: SummaryRequest): Summary {
  const w = c.request();
  writeSummaryRequest(w, request);
  return readSummary(c.call(13));
}

export function callMatchupsCsv(c: Channel, request: MatchupsExport): CsvText {
  const w = c.request();
  writeMatchupsExport(w, request);
  return readCsvText(c.call(14));
}

export function callVolley(c: Channel, request: VolleyRequest): VolleyAnswer {
  const w = c.request();
  writeVolleyRequest(w, request);
  return readVolleyAnswer(c.call(15));
}

export function callEditLibrary(c: Channel, request: LibraryEditRequest): LibraryEditAnswer {
  const w = c.request();
  writeLibraryEditRequest(w, request);
  return readLibraryEditAnswer(c.call(16));
}
