#!/usr/bin/env python3
"""Derives every winning replay from its route.

    tools/replays.py [BUILD_DIR] [LEVEL_FILTER ...]

Plays tests/replays/routes/level_<w>_<n>.route in the simulator, as the replay test plays a
replay (--seed 1 --dt 0.0166667 --screen 1280x720, a fresh preferences file), and writes the
input it applied to tests/replays/level_<w>_<n>_win.replay when the run wins. Prints one line a
level: won or not, the frame the level ended, the time used against the level's limit. A run
that does not win leaves the old replay in place; the status is then 1. Filters ("1_3") pick
levels by name.
"""

import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ROUTES = ROOT / "tests/replays/routes"
REPLAYS = ROOT / "tests/replays"
SIM_ARGS = ["--seed", "1", "--dt", "0.0166667", "--screen", "1280x720", "--quiet"]
ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
# The replay test's bound: a run may use at most this share of the level's time.
FAIR_SHARE = 1 / 1.5


def component(dump, cls):
    for o in dump.get("objects", []):
        if cls in o.get("components", {}):
            return o["components"][cls]
    return None


def sim(build, route, tmp, *extra):
    """Runs the route; (status, stderr's last line, the dump or None)."""
    dump_file = tmp / "dump.json"
    dump_file.unlink(missing_ok=True)
    prefs = tmp / "prefs.db"
    prefs.unlink(missing_ok=True)
    cmd = [str(build / "leapling-sim"), *SIM_ARGS, "--prefs", str(prefs), "--route",
           str(route), "--dump", str(dump_file), *extra]
    p = subprocess.run(cmd, env=ENV, capture_output=True, text=True)
    lines = [line for line in p.stderr.splitlines() if line.strip()]
    dump = json.loads(dump_file.read_text()) if dump_file.exists() else None
    return p.returncode, lines[-1] if lines else "", dump


def last_frame(script):
    frames = [int(line.split()[0]) for line in script.splitlines()
              if line.strip() and not line.startswith("#")]
    return max(frames, default=0)


def derive(build, route):
    """One level: (won, the line to print)."""
    m = re.fullmatch(r"level_(\d+)_(\d+)\.route", route.name)
    if not m:
        return False, f"{route.name}: not a level_<world>_<n>.route name"
    name = f"{m[1]}-{m[2]}"
    with tempfile.TemporaryDirectory() as t:
        tmp = Path(t)
        status, why, start = sim(build, route, tmp, "--frames", "0")
        if status != 0 or start is None:
            return False, f"level {name}: cannot start: {why}"
        limit = component(start, "MyGameManager")["m_timerCountDown"]
        record = tmp / "run.replay"
        status, why, end = sim(build, route, tmp, "--record", str(record))
        if status != 0 or end is None:
            return False, f"level {name}: NOT WON: {why}"
        referee = component(end, "MyGameManager")
        hero = component(end, "PlayerMovement")
        script = record.read_text()
        frames = last_frame(script)
        used = limit - referee["m_timerCountDown"]
        if not (referee["m_isGameWon"] and not hero["isDie"]):
            return False, (f"level {name}: NOT WON: the route ended at frame {frames} "
                           f"(hero at {end_position(end)})")
        target = REPLAYS / f"level_{m[1]}_{m[2]}_win.replay"
        target.write_text(script)
        tight = "" if used <= limit * FAIR_SHARE else f" (over {limit * FAIR_SHARE:.1f} s)"
        return True, (f"level {name}: won at frame {frames}, {used:.1f} s of {limit:.0f} s"
                      f"{tight} -> {target.relative_to(ROOT)}")


def end_position(dump):
    for o in dump.get("objects", []):
        if "PlayerMovement" in o.get("components", {}):
            x, y = o["position"][:2]
            return f"{x:.1f}, {y:.1f}"
    return "no hero"


def level_key(route):
    nums = re.findall(r"\d+", route.name)
    return [int(n) for n in nums] or [0]


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
    filters = sys.argv[2:]
    if not (build / "leapling-sim").exists():
        sys.exit(f"replays: no simulator in {build} (make build first)")
    routes = sorted((r for r in ROUTES.glob("level_*.route")
                     if not filters or any(f in r.name for f in filters)), key=level_key)
    if not routes:
        sys.exit("replays: no route matches")
    jobs = max(1, int(os.environ.get("JOBS", "3")))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(lambda r: derive(build, r), routes))
    for _, line in results:
        print(line)
    lost = sum(not won for won, _ in results)
    print(f"replays: {len(results) - lost} of {len(results)} won")
    sys.exit(1 if lost else 0)


if __name__ == "__main__":
    main()
