#!/usr/bin/env python3
"""Fails when a command, path or build target that README.md shows in code
does not exist.

Without arguments it checks what the source tree holds: scripts and files
under tools/, src/, tests/, bench/, cmake/, resources/ and docs/ (a pattern
with * must match at least one file). With a build folder it checks, after
that folder's build and tests, every path the README gives inside it (a file
or folder there, or an output its build rules can make, such as a benchmark
built on request) and every target named after --target or
`ninja -C <folder>`.

    tools/check-readme-paths.py                     # before the build
    tools/check-readme-paths.py build/release       # after the build and tests
"""

import glob
import os
import re
import subprocess
import sys

SOURCE_ROOTS = ("tools/", "src/", "tests/", "bench/", "cmake/", "resources/", "docs/")


def code_texts(readme):
    """The README's fenced code blocks and inline code spans."""
    blocks = re.findall(r"```[a-z]*\n(.*?)```", readme, re.S)
    without_blocks = re.sub(r"```.*?```", "", readme, flags=re.S)
    spans = re.findall(r"`([^`\n]+)`", without_blocks)
    return blocks + spans


def tokens(text):
    return [t for t in re.split(r"[\s=;()\"']+", text) if t]


def is_checkable(token):
    return not any(mark in token for mark in ("…", "<", ">", "$", "{", "|"))


def source_paths(texts):
    found = set()
    for text in texts:
        for token in tokens(text):
            path = token[2:] if token.startswith("./") else token
            if path.startswith(SOURCE_ROOTS) and is_checkable(path):
                found.add(path.rstrip(".,:"))
    return found


def build_paths(texts, folder):
    prefix = folder.rstrip("/") + "/"
    found = set()
    for text in texts:
        for token in tokens(text):
            if token.startswith(prefix) and is_checkable(token):
                found.add(token.rstrip(".,:"))
    return found


def named_targets(texts, folder):
    found = set()
    for text in texts:
        words = tokens(text)
        for i, word in enumerate(words[:-1]):
            if word == "--target":
                found.add(words[i + 1])
            if word == "-C" and i + 2 < len(words) and words[i + 1].rstrip("/") == folder.rstrip("/"):
                found.add(words[i + 2])
    return {t for t in found if is_checkable(t) and not t.startswith("-")}


def exists(path):
    if "*" in path:
        return bool(glob.glob(path))
    return os.path.exists(path)


def ninja_outputs(folder):
    listing = subprocess.run(["ninja", "-C", folder, "-t", "targets", "all"],
                             capture_output=True, text=True, check=True).stdout
    return {line.split(":", 1)[0] for line in listing.splitlines() if ":" in line}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    os.chdir(root)
    with open("README.md", encoding="utf-8") as f:
        texts = code_texts(f.read())

    missing = []
    if len(sys.argv) < 2:
        checked = source_paths(texts)
        missing = sorted(p for p in checked if not exists(p))
        what = "paths of the source tree"
    else:
        folder = sys.argv[1].rstrip("/")
        outputs = ninja_outputs(folder)
        paths = build_paths(texts, folder)
        for path in sorted(paths):
            inside = path[len(folder) + 1:].rstrip("/")
            if not exists(path) and inside not in outputs:
                missing.append(path)
        targets = named_targets(texts, folder)
        missing += sorted(t for t in targets if t not in outputs)
        checked = paths | targets
        what = "paths and targets of " + folder

    for item in missing:
        print(f"README.md shows {item}, which does not exist", file=sys.stderr)
    if missing:
        print("Correct the README or the tree: every command, path and target it shows must exist.",
              file=sys.stderr)
        return 1
    print(f"README.md: the {len(checked)} {what} it shows exist")
    return 0


if __name__ == "__main__":
    sys.exit(main())
