#!/usr/bin/env python3
"""Runs the level checker on the fixture maps and compares its fault lines, in order, with
expected.txt (paths shown from the fixtures folder). Every fault must be there: a checker that
stops early, or reports a fault twice, fails."""
import pathlib
import subprocess
import sys

checker, root = sys.argv[1], sys.argv[2]
here = pathlib.Path(__file__).resolve().parent
fixtures = here / "fixtures"
run = subprocess.run([checker, "--root", root, str(fixtures)], capture_output=True, text=True)
prefix = str(fixtures) + "/"
got = [line.replace(prefix, "") for line in run.stdout.splitlines()]
want = (here / "expected.txt").read_text().splitlines()
want.append(f"3 file(s) checked, {len(want)} fault(s)")
if got != want or run.returncode != 1:
    print("exit", run.returncode, run.stderr)
    print("--- expected\n" + "\n".join(want) + "\n--- got\n" + "\n".join(got))
    sys.exit(1)
print("\n".join(got))
