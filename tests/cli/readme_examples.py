#!/usr/bin/env python3
"""The README's command-line examples run as printed, in order (one saves
what the next one reads), in a fresh folder holding the README's vehicle
files (tests/cli/readme/) with a default library of its own. What an
example shows under it is what the program prints: its standard output,
then the notes and messages ("armorchance-cli: ...") on standard error; a
line "..." ends what is compared; an example that shows nothing only has
to exit with status 0.

    readme_examples.py ARMORCHANCE_CLI README FILES_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile


def examples(readme):
    """Each example in a code block of the README: its command and the lines
    shown under it."""
    found = []
    fenced = False
    lines = open(readme, encoding="utf-8").read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if line.startswith("```"):
            fenced = not fenced
            continue
        if not fenced or not line.startswith("$ "):
            continue
        command = line[2:]
        while command.endswith("\\"):
            command = command[:-1] + lines[i]
            i += 1
        shown = []
        while i < len(lines) and not lines[i].startswith("$ ") and not lines[i].startswith("```"):
            shown.append(lines[i])
            i += 1
        if "armorchance-cli" in command:
            found.append((command, shown))
    return found


def upto_ellipsis(lines):
    return lines[: lines.index("...")] if "..." in lines else lines


def main():
    cli, readme, files = (os.path.abspath(a) for a in sys.argv[1:4])
    found = examples(readme)
    if len(found) < 10:
        print(f"found {len(found)} examples in {readme}", file=sys.stderr)
        return 1
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        for name in os.listdir(files):
            shutil.copy(os.path.join(files, name), work)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "data"))
        for command, shown in found:
            run = subprocess.run(
                ["bash", "-c", f'armorchance-cli() {{ "{cli}" "$@"; }}; {command}'],
                cwd=work, env=env, capture_output=True, text=True)
            out = run.stdout.split("\n")[:-1]
            err = run.stderr.split("\n")[:-1]
            want = upto_ellipsis(shown)
            want_err = [l for l in want if l.startswith("armorchance-cli: ")]
            want_out = [l for l in want if not l.startswith("armorchance-cli: ")]
            if not shown:
                if run.returncode != 0:
                    print(f"$ {command}\nexit status {run.returncode}:\n{run.stderr}", file=sys.stderr)
                    failed += 1
                continue
            got_out = out[: len(want_out)] if "..." in shown else out
            got_err = err if want_err else []
            if got_out != want_out or got_err != want_err:
                print(f"$ {command}\nthe README shows:", *shown, "the program prints:",
                      *out, *err, sep="\n", file=sys.stderr)
                failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
