#!/usr/bin/env bash
# The matchups CSV opened by a real spreadsheet program (Gnumeric's
# ssconvert): a library whose names and a loadout whose penetration texts
# are formulas gives no computed cell, each name and text as its own text
# and each percent a number.
# Usage: csv_spreadsheet.sh ARMORCHANCE_CLI PYTHON3
set -euo pipefail

cli=$1
python=${2:-python3}
case $cli in /*) ;; *) cli=$PWD/$cli ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_DATA_HOME=$work/data
mkdir -p "$XDG_DATA_HOME/armorchance"
cat > "$XDG_DATA_HOME/armorchance/vehicles.json" << 'JSON'
[
  {"name": "=HYPERLINK(\"http://x\",\"y\")", "armor": {"10": "4"}},
  {"name": "+1", "armor": {"10": "3"}},
  {"name": "@x", "armor": {"10": "1"}},
  {"name": "-1+2", "armor": {"10": "2"}},
  {"name": "=1+1", "armor": {"10": "5"}},
  {"name": "\t=2+2", "armor": {"10": "6"}},
  {"name": "Tiger", "armor": {"10": "7"}}
]
JSON
"$cli" -q --matchups --loadout 'ap=8,heat=@x,apcr=-1+2,hvap==3+3' --format csv > "$work/m.csv"
ssconvert "$work/m.csv" "$work/m.gnumeric" 2> "$work/ssconvert.err" ||
  { cat "$work/ssconvert.err" >&2; exit 1; }

"$python" - "$work/m.gnumeric" << 'PY'
import gzip, sys, xml.etree.ElementTree as ET

names = ['=HYPERLINK("http://x","y")', "+1", "@x", "-1+2", "=1+1", '"\\t=2+2"', "Tiger"]
penetrations = ["8", "@x", "-1+2", "=3+3"]
text, number = "60", "40"
cells = {}
for cell in ET.parse(gzip.open(sys.argv[1])).iter("{http://www.gnumeric.org/v10.dtd}Cell"):
    cells[int(cell.get("Row")), int(cell.get("Col"))] = (cell.get("ValueType"), cell.text)
failures = []
def expect(row, col, kind, value=None):
    got = cells.get((row, col))
    if got is None or got[0] != kind or (value is not None and got[1] != value):
        failures.append(f"row {row} column {col}: {got}, not {kind} {value!r}")
for (row, col), (kind, value) in cells.items():
    if kind is None:
        failures.append(f"row {row} column {col} is computed: {value}")
for v, name in enumerate(names):
    for s, penetration in enumerate(penetrations):
        row = 1 + v * len(penetrations) + s
        expect(row, 0, text, name)
        expect(row, 2, number if penetration.isdigit() else text, penetration)
        expect(row, 4, number)
if (1 + len(names) * len(penetrations), 0) in cells:
    failures.append("more lines than cells of the matchups")
for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
PY
