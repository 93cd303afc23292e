#!/usr/bin/env python3
"""Lists the functions of the project's non-test code longer than a limit (80 lines by default).

A function is counted from the line that opens its body to the line that closes it, both
included. The finder reads the layout the code is written in: a definition starts at the left
margin (namespaces do not indent), its body closes with a "}" at the left margin. Functions
defined inside a class body are not counted; they are short by habit. A function that is long on
purpose says why in a comment on one of the five lines above it that contains "long on purpose";
such functions are listed apart and do not fail the check.

    scripts/long-functions.py [--limit N] [PATH...]      (exit status 1 when any is listed)
"""
import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SKIP_DIRS = {"tests", "build", "fuzz", "bench", ".git"}
DEFINITION = re.compile(r"^[A-Za-z_][\w:<>,*&~ \[\]]*\b([\w:~]+(?:operator\S*)?)\s*\(")


def functions(path):
    lines = path.read_text(encoding="utf-8", errors="replace").split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        match = DEFINITION.match(line)
        if match and not line.startswith(("namespace", "class ", "struct ", "enum ", "using ",
                                          "typedef ", "extern ", "return ", "#")):
            # Find the line that opens the body: the first line from here ending in "{" before a
            # line ending in ";" (a declaration).
            j = i
            while j < len(lines) and not lines[j].rstrip().endswith("{"):
                if lines[j].rstrip().endswith(";"):
                    break
                j += 1
            if j < len(lines) and lines[j].rstrip().endswith("{"):
                end = j + 1
                while end < len(lines) and not lines[end].startswith("}"):
                    end += 1
                if end < len(lines):
                    reason = any("long on purpose" in l.lower() for l in lines[max(0, i - 5):i + 1])
                    yield match.group(1), i + 1, end - i + 1, reason
                    i = end
        i += 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--limit", type=int, default=80)
    parser.add_argument("paths", nargs="*")
    args = parser.parse_args()
    roots = [pathlib.Path(p) for p in args.paths] or [ROOT]
    long_ones, explained = [], []
    for root in roots:
        files = [root] if root.is_file() else sorted(root.rglob("*.cpp")) + sorted(root.rglob("*.h"))
        for path in files:
            rel = path.resolve().relative_to(ROOT)
            if rel.parts[0] in SKIP_DIRS or rel.parts[0].startswith("build"):
                continue
            for name, line, length, reason in functions(path):
                if length > args.limit:
                    (explained if reason else long_ones).append(f"{rel}:{line}: {name} ({length} lines)")
    for entry in explained:
        print(f"{entry}, long on purpose")
    for entry in long_ones:
        print(entry)
    return 1 if long_ones else 0


if __name__ == "__main__":
    sys.exit(main())
