#!/usr/bin/env python3
"""Fails on an include that goes against the module order.

The order is read from docs/architecture.md, from its two lines

    engine order: core → ...
    game order:   progress → ...

(lowest first). A module is a folder with a CMakeLists.txt; a file belongs to the nearest such
folder above it. A module may include its own headers and those of modules before it in its
order; game modules may include any engine module; engine modules never include game ones.
A module missing from the order is an error too, so the order stays complete. Game code never
includes an engine module's internal header (one under a `detail/` folder or named
`*_internal.h`): those are for the engine module itself.

Usage: tools/check-layers.py [source root]   (default: the folder above this script's)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"((engine|game)/[^"]+)"')
ORDER = re.compile(r'^\s*(engine|game) order:\s*(.+?)\s*$')


def is_internal(header):
    return "/detail/" in header or header.endswith("_internal.h")


def read_orders(root):
    orders = {}
    path = os.path.join(root, "docs", "architecture.md")
    with open(path, encoding="utf-8") as doc:
        for line in doc:
            m = ORDER.match(line)
            if m:
                orders[m.group(1)] = [name.strip() for name in m.group(2).split("→")]
    for tree in ("engine", "game"):
        if tree not in orders:
            sys.exit(f"check-layers: docs/architecture.md has no '{tree} order:' line")
    return orders


def module_of(root, relative):
    """The module (as 'tree/name') holding a path, or None outside the modules."""
    d = os.path.dirname(relative)
    while d and not os.path.isfile(os.path.join(root, d, "CMakeLists.txt")):
        d = os.path.dirname(d)
    return d or None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    orders = read_orders(root)
    rank = {f"{tree}/{name}": (tree, i) for tree, names in orders.items()
            for i, name in enumerate(names)}
    problems = []
    for tree in ("engine", "game"):
        for folder, dirs, files in os.walk(os.path.join(root, tree)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                own = module_of(root, path)
                if own is None:
                    continue
                if own not in rank:
                    problems.append(f"{path}: module '{own}' is not in the {tree} order of "
                                    "docs/architecture.md")
                    continue
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as src:
                    for number, line in enumerate(src, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = module_of(root, m.group(1))
                        where = f"{path}:{number}: includes {m.group(1)}"
                        if (tree == "game" and m.group(2) == "engine" and
                                is_internal(m.group(1))):
                            problems.append(f"{where}: an engine-internal header")
                            continue
                        if target is None or target == own:
                            continue
                        if target not in rank:
                            problems.append(f"{where}, of '{target}', which is in no order")
                        elif tree == "engine" and rank[target][0] == "game":
                            problems.append(f"{where}: the engine never includes the game")
                        elif rank[target][0] == tree and rank[target][1] > rank[own][1]:
                            problems.append(f"{where}: '{target}' comes after '{own}' in the "
                                            f"{tree} order")
    for p in problems:
        print(p)
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the module order "
              "(docs/architecture.md)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
