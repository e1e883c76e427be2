#!/usr/bin/env python3
"""Writes the Windows release zip so that the same files give the same bytes.

    windows_zip.py OUT.zip FOLDER DATE FILE...

Each FILE goes into FOLDER/ under its own name, in sorted order, dated DATE
(YYYY-MM-DD) at midnight, with a fixed mode: whatever the time zone, umask,
locale or the files' own times and modes.
"""

import sys
import zipfile
from datetime import date
from pathlib import Path

# The zip records Unix modes, so that unzip on Linux gives runnable programs.
UNIX = 3
FOLDER_MODE = 0o040755
PROGRAM_MODE = 0o100755
FILE_MODE = 0o100644


def entry(name: str, when: tuple, mode: int) -> zipfile.ZipInfo:
    info = zipfile.ZipInfo(name, date_time=when)
    info.create_system = UNIX
    info.external_attr = mode << 16
    if name.endswith("/"):
        # MS-DOS's folder bit as well, as Windows' own zips set it.
        info.external_attr |= 0x10
    else:
        info.compress_type = zipfile.ZIP_DEFLATED
    return info


def write_zip(out: Path, folder: str, day: date, files: list) -> None:
    # A zip's times are local times without a zone: written as the date's
    # own midnight, they read the same everywhere.
    when = (day.year, day.month, day.day, 0, 0, 0)
    names = sorted(files, key=lambda f: f.name)
    seen = [f.name for f in names]
    if len(set(seen)) != len(seen):
        raise SystemExit(f"windows_zip.py: two files of the same name in {seen}")
    with zipfile.ZipFile(out, "w") as archive:
        archive.writestr(entry(f"{folder}/", when, FOLDER_MODE), b"")
        for path in names:
            mode = PROGRAM_MODE if path.suffix.lower() == ".exe" else FILE_MODE
            archive.writestr(entry(f"{folder}/{path.name}", when, mode), path.read_bytes(), compresslevel=9)


def main(argv: list) -> int:
    if len(argv) < 5:
        print("usage: windows_zip.py OUT.zip FOLDER YYYY-MM-DD FILE...", file=sys.stderr)
        return 2
    out, folder, day, files = Path(argv[1]), argv[2], argv[3], [Path(f) for f in argv[4:]]
    try:
        parsed = date.fromisoformat(day)
    except ValueError:
        print(f"windows_zip.py: {day!r} is not a date YYYY-MM-DD", file=sys.stderr)
        return 2
    if parsed.year < 1980:
        print(f"windows_zip.py: a zip holds no date before 1980, not {day}", file=sys.stderr)
        return 2
    missing = [str(f) for f in files if not f.is_file()]
    if missing:
        print(f"windows_zip.py: no such file: {' '.join(missing)}", file=sys.stderr)
        return 1
    write_zip(out, folder, parsed, files)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
