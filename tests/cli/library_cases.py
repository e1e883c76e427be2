#!/usr/bin/env python3
"""The shared table of library edits (tests/library_cases/cases.json, its
README says the format) through armorchance-cli: each case's stored text as
the default library of a fresh XDG_DATA_HOME, its edit as the command that
makes it, then the exit status, the core's message or notes on standard
error and the library byte for byte. An edit the command line has no command
for is run by the core's editor alone (cli_tests, LibraryCasesTest).

    library_cases.py ARMORCHANCE_CLI CASES_JSON
"""
import json
import os
import subprocess
import sys
import tempfile

ROWS = ["10", "9", "8", "7", "6", "5", "3", "2"]


def built(stored):
    """A stored text: a string, or the parts of a large one joined."""
    if isinstance(stored, str):
        return stored
    out = []
    for part in stored["parts"]:
        if isinstance(part, str):
            out.append(part)
        elif "repeat" in part:
            out.append(part["repeat"] * part["times"])
        else:
            numbers = range(part["from"], part["to"] + 1)
            out.append(part["between"].join(part["each"].replace("{n}", str(n)) for n in numbers))
    return "".join(out)


def save_vehicle(edit):
    args = ["--save-vehicle", edit["name"]]
    armor = list(zip(ROWS, edit["rows"], edit["kinds"]))
    armor.append(("cupola", edit["cupola"]["armor"], edit["cupola"]["kind"]))
    for row, text, kind in armor:
        args += ["-a", f"{row}={text}", "-k", f"{row}={kind}"]
    return args + (["--replace"] if edit["replace"] else [])


def save_loadout(edit):
    shells = ",".join(f"{s['shell']}={s['penetration']}" for s in edit["shells"])
    args = ["--save-loadout", edit["name"], "--loadout", shells]
    return args + (["--replace"] if edit["replace"] else [])


# Each form of edit and the arguments that make it; None: no command makes
# it (renames, deletes and imports with their answers are the page's).
COMMANDS = {
    "save-vehicle": save_vehicle,
    "save-loadout": save_loadout,
    "rename": None,
    "delete": None,
    "import": None,
}


def run(cli, case, work):
    """What is wrong with the case's run, or an empty list."""
    (form, edit), = case["edit"].items()
    command = COMMANDS[form]
    if command is None:
        return []
    home = tempfile.mkdtemp(dir=work)
    library = os.path.join(home, "armorchance", "vehicles.json")
    os.makedirs(os.path.dirname(library))
    before = None
    if case["stored"] is not None:
        before = built(case["stored"]).encode("utf-8")
        with open(library, "wb") as f:
            f.write(before)
    env = dict(os.environ, XDG_DATA_HOME=home)
    done = subprocess.run([cli] + command(edit), env=env, stdin=subprocess.DEVNULL,
                          capture_output=True)
    err = done.stderr.decode("utf-8", "replace")
    after = open(library, "rb").read() if os.path.exists(library) else None
    faults = []
    if case["verdict"] == "kept":
        if done.returncode != 0:
            faults.append(f"exit {done.returncode}: {err}")
        if after != case["library"].encode("utf-8"):
            faults.append(f"the library is {after[:300]!r}")
        notes = case.get("notes", [])
        warnings = [line for line in err.splitlines() if ": warning: " in line]
        if len(warnings) != len(notes) or any(
                not w.endswith(": " + n) for w, n in zip(warnings, notes)):
            faults.append(f"notes {warnings}, not {notes}")
    else:
        if done.returncode == 0:
            faults.append("exit 0")
        if ": " + case["message"] not in err:
            faults.append(f"no message {case['message']!r} in {err[:600]!r}")
        if after != before:
            faults.append("the library changed")
    return faults


def main():
    cli, cases = sys.argv[1], sys.argv[2]
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for case in json.load(open(cases, encoding="utf-8"))["cases"]:
            for fault in run(cli, case, work):
                print(f"FAIL: {case['name']}: {fault}", file=sys.stderr)
                failures += 1
    if failures:
        sys.exit(f"{failures} failed")
    print("every case gives the table's verdict, message and library")


main()
