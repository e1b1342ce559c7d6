#!/usr/bin/env python3
"""The program's layers, checked on its #include lines.

Each folder stands at a level. A file may include files of its own folder and of folders below
it, never one above it. A header and its source file are one unit, and the includes between units
form no circle. Tests and benchmarks stand above everything and are not checked.

Usage: include_layers_test.py <source tree>
"""

import pathlib
import re
import sys

# Lower levels first. Folders on one level know nothing of each other.
LEVELS = [
    ["base", "resources"],
    ["numtext", "calc"],
    ["plot"],
    ["program"],
    ["win/resources"],
    ["app/controls", "app/desktop", "win/controls", "win/desktop"],
    ["app/failure", "win/failure"],
    ["app/windows", "win/windows"],
    ["app", "win", "web"],
]
LEVEL_OF = {folder: level for level, folders in enumerate(LEVELS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path):
    return str(pathlib.PurePosixPath(path).parent)


def unit_of(path):
    return str(pathlib.PurePosixPath(path).with_suffix(""))


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    sources = {}
    for folder in LEVEL_OF:
        for file in sorted((root / folder).glob("*")):
            if file.suffix in (".h", ".cpp"):
                sources[file.relative_to(root).as_posix()] = file.read_text(encoding="utf-8")
    if not any(path.startswith("app/windows/") for path in sources):
        sys.exit(f"no sources found under {root}")

    faults = []
    edges = {unit_of(path): set() for path in sources}
    for path, text in sources.items():
        for included in INCLUDE.findall(text):
            if included not in sources:
                continue  # generated (ui_*.h) or outside the layers
            if unit_of(included) != unit_of(path):
                edges[unit_of(path)].add(unit_of(included))
            here, there = folder_of(path), folder_of(included)
            if here != there and LEVEL_OF[there] >= LEVEL_OF[here]:
                faults.append(f"{path} includes {included}, which does not stand below it")

    # Depth-first search for a circle among the units.
    state = {}

    def visit(path, trail):
        state[path] = "open"
        for included in sorted(edges[path]):
            if state.get(included) == "open":
                circle = trail[trail.index(included):] + [included]
                faults.append("include circle: " + " -> ".join(circle))
            elif included not in state:
                visit(included, trail + [included])
        state[path] = "done"

    for path in edges:
        if path not in state:
            visit(path, [path])

    for fault in faults:
        print(fault)
    print(f"{len(sources)} files in {len(edges)} units, "
          f"{sum(map(len, edges.values()))} includes between units checked")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
