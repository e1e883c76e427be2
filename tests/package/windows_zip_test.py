#!/usr/bin/env python3
"""The Windows release zip's writer: the same files give the same bytes under
any time zone, umask and locale, whatever the files' own times and modes.

    windows_zip_test.py packaging/windows_zip.py
"""

import os
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

WRITER = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else None
FOLDER = "armorchance-1.0.0-windows-x64"


def run(args, env=None, umask=None):
    # The umask is the child's own, set before it starts.
    setup = (lambda: os.umask(umask)) if umask is not None else None
    return subprocess.run([sys.executable, str(WRITER), *args], env=env, preexec_fn=setup,
                          capture_output=True, text=True)


class WindowsZipTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp())
        self.files = {
            "armorchance.exe": (b"MZ program", 0o700, 1_800_000_000),
            "README.txt": (b"read me\n", 0o600, 1_700_000_000),
            "armorchance.html": (b"<!doctype html>", 0o664, 1_000_000_000),
        }
        for name, (data, mode, mtime) in self.files.items():
            path = self.dir / "in" / name
            path.parent.mkdir(exist_ok=True)
            path.write_bytes(data)
            path.chmod(mode)
            os.utime(path, (mtime, mtime))

    def write(self, out, **kw):
        # Given out of order, as a shell's glob and a list may give them.
        names = ["armorchance.html", "armorchance.exe", "README.txt"]
        result = run([str(out), FOLDER, "2026-12-15", *(str(self.dir / "in" / n) for n in names)], **kw)
        self.assertEqual(result.returncode, 0, result.stderr)
        return out.read_bytes()

    def test_same_bytes_under_another_zone_umask_locale_and_file_times(self):
        first = self.write(self.dir / "a.zip", env={**os.environ, "TZ": "UTC", "LC_ALL": "C"}, umask=0o022)
        # The same contents, with other times and modes on disk.
        for name in self.files:
            path = self.dir / "in" / name
            path.chmod(0o644)
            os.utime(path, (1_234_567_890, 1_234_567_890))
        other = {**os.environ, "TZ": "Pacific/Chatham", "LC_ALL": "de_DE.UTF-8"}
        second = self.write(self.dir / "b.zip", env=other, umask=0o077)
        self.assertEqual(first, second)

    def test_members_sorted_in_one_folder_dated_and_moded_fixed(self):
        self.write(self.dir / "a.zip", env={**os.environ, "TZ": "America/Los_Angeles"})
        with zipfile.ZipFile(self.dir / "a.zip") as archive:
            infos = archive.infolist()
            self.assertEqual([i.filename for i in infos],
                             [f"{FOLDER}/", f"{FOLDER}/README.txt", f"{FOLDER}/armorchance.exe",
                              f"{FOLDER}/armorchance.html"])
            for info in infos:
                self.assertEqual(info.date_time, (2026, 12, 15, 0, 0, 0), info.filename)
                self.assertEqual(info.extra, b"", info.filename)
            modes = {i.filename.removeprefix(f"{FOLDER}/"): i.external_attr >> 16 for i in infos}
            self.assertEqual(modes, {"": 0o040755, "README.txt": 0o100644, "armorchance.exe": 0o100755,
                                     "armorchance.html": 0o100644})
            for name, (data, _, _) in self.files.items():
                self.assertEqual(archive.read(f"{FOLDER}/{name}"), data)
            self.assertIsNone(archive.testzip())

    def test_refuses_what_it_cannot_write_as_asked(self):
        exe = str(self.dir / "in" / "armorchance.exe")
        other = self.dir / "other"
        other.mkdir()
        (other / "armorchance.exe").write_bytes(b"another")
        cases = [
            (["2026-13-01", exe], 2, "is not a date"),
            (["1979-12-31", exe], 2, "before 1980"),
            (["2026-12-15", str(self.dir / "in" / "missing.exe")], 1, "no such file"),
            (["2026-12-15", exe, str(other / "armorchance.exe")], 1, "two files of the same name"),
        ]
        for args, status, message in cases:
            with self.subTest(args=args):
                out = self.dir / "refused.zip"
                result = run([str(out), FOLDER, *args])
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertFalse(out.exists())


if __name__ == "__main__":
    unittest.main()
