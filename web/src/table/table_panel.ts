// Taking the answer to the table: "Copy summary" (the core's few lines for a
// chat, with the share link), the chart's view as a PNG or SVG file, and a
// card for print that holds the inputs, the result, the volley if one is
// set, the comparison with the hits needed and the chart on one page.
import { type Scheme, shownScheme } from "../chart/chart";
import { chartSvg, fileNamePart, pngOf, svgText } from "../chart/chart_image";
import type { ChartPanel } from "../chart/chart_panel";
import type { Calculation, Choices, ComparedShell, Core, Target } from "../shared/core";
import { AfterFrame, download, el, fill, panel } from "../shared/dom";
import { callSummary, type Summary, type VolleyLine } from "../shared/messages";
import { isolated } from "../shared/names";
import { encodeShareCode, type Inputs, isShareable, kFileLinkNote } from "../share/share";
import type { VehicleStore } from "../library/vehicles";

// The name of the saved vehicle whose rows and kinds the target has, if any.
export function savedName(store: VehicleStore, t: Target): string {
  const same = (a: unknown[], b: unknown[]) =>
    a.length === b.length && a.every((x, i) => x === b[i]);
  const v = store
    .vehicles()
    .find((w) => same(w.armorText, t.armorText) && same(w.kindIndex, t.kindIndex));
  return v?.name ?? "";
}

// The volley's lines as a share code writes them ("" for none set), and as
// the core takes them (none for none set).
export interface VolleySource {
  code(): string;
  linesSet(): VolleyLine[];
}

// The page's address with the inputs' share code, and the saved vehicle's
// name they are.
function shareLink(t: Inputs, name: string): string {
  const named = encodeShareCode(t, { name });
  return (
    location.href.replace(/#.*$/, "") + "#" + (isShareable(named) ? named : encodeShareCode(t))
  );
}

// The summary of the inputs and volley shown, and the saved vehicle's name
// they are.
type Answer = Summary & { t: Target; code: string; name: string };

export class TablePanel {
  readonly element: HTMLElement;
  // The chart's image buttons, which go under the chart.
  private readonly chartTools: HTMLElement;
  private readonly card: HTMLElement;
  private readonly summaryBox: HTMLElement;
  private readonly message: HTMLElement;
  private readonly imageMessage: HTMLElement;
  private readonly light: HTMLInputElement;
  private readonly later = new AfterFrame(
    () => this.draw(),
    () => this.element,
  );
  private shown: { t: Target; c: Calculation; compared: ComparedShell[] } | null = null;
  private asked: Answer | null = null;
  private readonly printing = matchMedia("print");

  constructor(
    private readonly core: Core,
    private readonly choices: Choices,
    private readonly store: VehicleStore,
    private readonly chart: ChartPanel,
    private readonly volley: VolleySource,
  ) {
    this.summaryBox = el("pre", { id: "summary-text", class: "summary" });
    this.message = el("p", { id: "summary-message", role: "status", class: "message" });
    const copy = el("button", { type: "button", id: "summary-copy" }, "Copy summary");
    copy.addEventListener("click", () => this.copy());
    const print = el("button", { type: "button", id: "print-card" }, "Print card");
    print.addEventListener("click", () => window.print());
    this.element = panel(
      "table",
      "table-title",
      "Take it to the table",
      el(
        "div",
        { class: "buttons" },
        copy,
        print,
        el("span", { class: "note" }, "a few lines for a chat; one page for the game"),
      ),
      this.message,
      this.summaryBox,
    );

    this.light = el("input", { type: "checkbox", id: "image-light" });
    const png = el("button", { type: "button", id: "image-png" }, "Image as PNG");
    const svg = el("button", { type: "button", id: "image-svg" }, "Image as SVG");
    png.addEventListener("click", () => this.saveImage("png"));
    svg.addEventListener("click", () => this.saveImage("svg"));
    this.imageMessage = el("p", { id: "image-message", role: "status", class: "message" });
    this.chartTools = el(
      "div",
      { class: "image-tools" },
      el(
        "div",
        { class: "buttons" },
        png,
        svg,
        el("label", { class: "check" }, this.light, " Light, for print"),
      ),
      this.imageMessage,
    );
    chart.element.append(this.chartTools);

    this.card = el("div", { id: "card", class: "card" });
    document.body.append(this.card);
    // The card is made when the page is printed (or printed to PDF), as it
    // stands then, so that typing never waits for it.
    addEventListener("beforeprint", () => this.prepareCard());
    this.printing.addEventListener("change", (e) => e.matches && this.prepareCard());
  }

  private prepareCard(): void {
    this.answer(true);
    this.chart.draw();
    this.drawCard();
  }

  // The inputs as they stand, with their result and comparison; the summary
  // follows after the frame that shows the result.
  show(t: Target, c: Calculation, compared: ComparedShell[]): void {
    this.shown = { t, c, compared };
    this.later.request();
    // Inputs that arrive while the page is in print media still reach the card.
    if (this.printing.matches) this.prepareCard();
  }

  // The volley's lines changed: the summary follows after the frame.
  volleyChanged(): void {
    this.later.request();
    if (this.printing.matches) this.prepareCard();
  }

  // The summary at once.
  draw(): void {
    if (!this.shown) return;
    this.summaryBox.textContent = this.summary();
  }

  // The core's summary of the inputs as they stand, with the link.
  summary(): string {
    return this.answer()?.text ?? "";
  }

  // The core's summary and situation line of the inputs shown, with the
  // saved vehicle they are, asked once for each inputs shown; `fresh` asks
  // again, for a vehicle saved or deleted since.
  private answer(fresh = false): Answer | null {
    if (!this.shown) return null;
    const target = this.shown.t;
    const code = this.volley.code();
    if (!fresh && this.asked?.t === target && this.asked.code === code) return this.asked;
    const name = savedName(this.store, target);
    const summary = callSummary(this.core, {
      target,
      vehicleName: name,
      link: shareLink({ ...target, volley: code }, name),
      volley: this.volley.linesSet(),
    });
    this.asked = { t: target, code, name, ...summary };
    return this.asked;
  }

  private async copy(): Promise<void> {
    const text = this.answer(true)?.text ?? "";
    this.summaryBox.textContent = text;
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      this.say("Copying was refused; the summary is shown below, to copy by hand.", true);
      return;
    }
    this.say(`Copied the summary.${location.protocol === "file:" ? " " + kFileLinkNote : ""}`);
  }

  private say(text: string, bad = false): void {
    this.message.textContent = text;
    this.message.classList.toggle("bad", bad);
  }

  // What the chart is of, in a line or two: the saved vehicle's name if the
  // target is one, and the situation.
  private targetLines(): string[] {
    const answer = this.answer();
    return [
      answer?.name ? `Target: ${isolated(answer.name)}` : "Target: the armor as entered",
      answer?.situation ?? "",
    ];
  }

  // The view shown as an SVG element in the scheme asked.
  svg(scheme: Scheme): SVGSVGElement | null {
    const picture = this.chart.picture(scheme);
    if (!picture || !this.shown) return null;
    return chartSvg(picture, this.targetLines(), scheme);
  }

  // A file name that says what the file holds:
  // chance-by-hits-Tiger-light.png.
  fileName(kind: "png" | "svg", scheme: Scheme): string {
    const answer = this.answer();
    const target = fileNamePart(answer?.name ?? "") || fileNamePart(answer?.situation ?? "");
    const view = this.chart.view() === "hits" ? "chance-by-hits" : "chance-by-penetration";
    return `${view}-${target}-${scheme}.${kind}`;
  }

  private async saveImage(kind: "png" | "svg"): Promise<void> {
    this.chart.draw();
    this.answer(true);
    const scheme: Scheme = this.light.checked ? "light" : shownScheme();
    const svg = this.svg(scheme);
    if (!svg) return;
    try {
      const blob =
        kind === "svg" ? new Blob([svgText(svg)], { type: "image/svg+xml" }) : await pngOf(svg);
      download(blob, this.fileName(kind, scheme));
      this.imageMessage.textContent = "";
    } catch (e) {
      this.imageMessage.textContent = `The image could not be made: ${String(e)}`;
    }
  }

  // The printed card: the inputs as a compact table, the result, the
  // comparison with the hits needed for each chance, and the chart.
  private drawCard(): void {
    if (!this.shown) return;
    const { t, c, compared } = this.shown;
    const lines = this.targetLines();
    const volley = this.answer()?.volley ?? "";
    const kinds = (row: number) =>
      row === this.choices.cupolaRow ? this.choices.cupolaKinds : this.choices.hitRowKinds;
    const situation = el(
      "table",
      { class: "card-inputs" },
      el("caption", {}, "Shell"),
      el(
        "tr",
        {},
        ...["Game", "Shell Type", "Penetration", "Deflection"].map((h) =>
          el("th", { scope: "col" }, h),
        ),
      ),
      el(
        "tr",
        {},
        el("td", {}, this.choices.games[t.gameIndex] ?? String(t.gameIndex)),
        el("td", {}, this.choices.shellTypes[t.shellTypeIndex] ?? String(t.shellTypeIndex)),
        el("td", {}, t.penetrationText),
        el("td", {}, t.deflection ? "on" : "off"),
      ),
    );
    const inputs = el(
      "table",
      { class: "card-inputs" },
      el("caption", {}, "Armor"),
      el(
        "tr",
        {},
        el("th", { scope: "row" }, "Row"),
        ...this.choices.rowLabels.map((label) => el("th", { scope: "col" }, label)),
      ),
      el(
        "tr",
        {},
        el("th", { scope: "row" }, "Armor"),
        ...t.armorText.map((text) => el("td", {}, text)),
      ),
      el(
        "tr",
        {},
        el("th", { scope: "row" }, "Kind"),
        ...t.kindIndex.map((k, row) => el("td", {}, kinds(row)[k] ?? String(k))),
      ),
    );
    const hitsHead = this.choices.hitsThresholds.map((h) => el("th", { scope: "col" }, h));
    const cells = (r: { text: string }, best: boolean, hits: { text: string }[]) => [
      el("td", { class: best ? "best" : undefined }, r.text, best ? " (best)" : ""),
      ...hits.map((h) => el("td", {}, h.text)),
    ];
    const comparison = el(
      "table",
      { class: "card-compare" },
      el("caption", {}, "Compare shells: each chance, and the hits needed for 50, 90 and 99%"),
      el(
        "thead",
        {},
        el(
          "tr",
          {},
          el("th", { scope: "col", rowspan: "2" }, "Shell Type"),
          el("th", { scope: "colgroup", colspan: "4" }, "Deflection off"),
          el("th", { scope: "colgroup", colspan: "4" }, "Deflection on"),
        ),
        el(
          "tr",
          {},
          el("th", { scope: "col" }, "Chance"),
          ...hitsHead,
          el("th", { scope: "col" }, "Chance"),
          ...hitsHead.map((h) => h.cloneNode(true)),
        ),
      ),
      el(
        "tbody",
        {},
        ...compared.map(({ shell, plainHits, deflectionHits }) =>
          el(
            "tr",
            { class: shell.shellTypeIndex === t.shellTypeIndex ? "chosen" : undefined },
            el("th", { scope: "row" }, this.choices.shellTypes[shell.shellTypeIndex] ?? ""),
            ...cells(shell.plain, shell.bestPlain, plainHits),
            ...cells(shell.deflection, shell.bestDeflection, deflectionHits),
          ),
        ),
      ),
    );
    fill(
      this.card,
      el("h2", {}, "Armor Penetration Chance"),
      el("p", { class: "card-target" }, lines.join(" · ")),
      el("p", { class: "card-result" }, "Chance: ", el("strong", {}, c.text)),
      volley ? el("p", { class: "card-volley" }, volley) : "",
      el("div", { class: "card-tables" }, situation, inputs),
      comparison,
      el("div", { class: "card-chart" }, this.svg("light") ?? ""),
    );
  }
}
