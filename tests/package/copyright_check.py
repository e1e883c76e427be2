#!/usr/bin/env python3
"""Checks a copyright file in Debian's machine-readable format: a header with
Format, every Files paragraph with Copyright and License, every licence a
Files paragraph names given its text in a License paragraph, and no License
paragraph that nothing names."""
import re
import sys


def paragraphs(text):
    """The paragraphs as lists of (field, value) with continuation lines."""
    result = []
    for block in re.split(r"\n\s*\n", text.strip("\n")):
        fields = []
        for line in block.split("\n"):
            if line.startswith((" ", "\t")):
                if not fields:
                    raise ValueError(f"continuation line before any field: {line!r}")
                fields[-1][1].append(line)
            else:
                match = re.match(r"([A-Za-z-]+):\s?(.*)$", line)
                if not match:
                    raise ValueError(f"not a field: {line!r}")
                fields.append((match.group(1), [match.group(2)]))
        result.append({name: lines for name, lines in fields})
    return result


def licence_names(expression):
    return [name.strip() for name in re.split(r"\s+(?:and|or)\s+", expression) if name.strip()]


def main(path):
    faults = []
    try:
        paras = paragraphs(open(path, encoding="utf-8").read())
    except ValueError as error:
        print(f"{path}: {error}", file=sys.stderr)
        return 1
    if not paras or "Format" not in paras[0]:
        faults.append("the header has no Format field")
    named, texts = set(), set()
    for para in paras[1:]:
        if "Files" in para:
            for field in ("Copyright", "License"):
                if field not in para or not "".join(para[field]).strip():
                    faults.append(f"Files: {para['Files'][0]} has no {field}")
            if "License" in para:
                first, *text = para["License"]
                if text:
                    texts.add(first.strip())
                named.update(licence_names(first))
        elif "License" in para:
            first, *text = para["License"]
            if not text:
                faults.append(f"License: {first} has no text")
            if first.strip() in texts:
                faults.append(f"License: {first} has its text twice")
            texts.add(first.strip())
        else:
            faults.append(f"a paragraph with neither Files nor License: {list(para)}")
    for name in sorted(named - texts):
        faults.append(f"no text for the licence {name}")
    for name in sorted(texts - named):
        faults.append(f"the licence {name} is given but no Files paragraph names it")
    for fault in faults:
        print(f"{path}: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
