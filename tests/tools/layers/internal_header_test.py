#!/usr/bin/env python3
"""The layer check refuses game code that includes an engine-internal header, and only that:
an engine header that itself includes one stays allowed.

Usage: internal_header_test.py CHECK_LAYERS_SCRIPT
"""
import os
import subprocess
import sys
import tempfile

FILES = {
    "docs/architecture.md": "    engine order: physics\n    game order: level\n",
    "engine/physics/CMakeLists.txt": "",
    "engine/physics/detail/contacts.h": "#pragma once\n",
    "engine/physics/world_internal.h": "#pragma once\n",
    "engine/physics/body.h": '#pragma once\n#include "engine/physics/detail/contacts.h"\n',
    "game/level/CMakeLists.txt": "",
    "game/level/Door.cpp": '#include "engine/physics/body.h"\n'
                           '#include "engine/physics/detail/contacts.h"\n'
                           '#include "engine/physics/world_internal.h"\n',
}


def main():
    with tempfile.TemporaryDirectory() as root:
        for path, text in FILES.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, sys.argv[1], root], capture_output=True, text=True)
    flagged = [line.split(":")[1] for line in run.stdout.splitlines() if "engine-internal" in line]
    if run.returncode != 1 or flagged != ["2", "3"]:
        print(f"expected lines 2 and 3 of game/level/Door.cpp refused, got exit {run.returncode}:")
        print(run.stdout)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
