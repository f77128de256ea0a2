#!/usr/bin/env python3
"""Re-takes the in-window frame figures: the game in an Xvfb window of 1280x720 (software GL),
the densest level, and one table of what a frame costs.

    tools/measure-frame.py [--build DIR] [--level N] [--seconds S] [--renderer NAME] [--sound]

The game runs S seconds' worth of frames (60 a second) as fast as it can. The table gives CPU
per frame of the whole process and of its main thread (the rest is the GL driver's worker
threads), the main thread's own work and the time it spends in the renderer's present (from
the game's "Frame:" log line), draw calls, and peak and final RSS split into the graphics driver's
libraries, the game's own code and the heap and other anonymous memory (from /proc smaps).
Without --level the densest level (most bodies, from the simulator's state dump) is used.
The game runs muted unless --sound is given (then on SDL's dummy sound device: the mixer and
its clips are held as with a real device). The headless "own" peak is drawn by SDL's software
renderer, whose window surface and texture copies a GL window keeps in the driver instead."""

import argparse
import json
import os
import re
import subprocess
import sys
import shutil
import tempfile
import threading
import time

DRIVER_LIBS = re.compile(r"(dri|gallium|LLVM|libGL|libglapi|libdrm|libEGL|libgbm|libX|libxcb|"
                         r"libvulkan|libelf|libz3|libsensors|libedit)", re.I)
OWN_LIBS = re.compile(r"(/leapling$|libengine_|libgame_)")


def densest_level(build):
    best = (0, 1)
    for level in range(1, 33):
        out = subprocess.run([f"{build}/leapling-sim", "--level", str(level), "--frames", "1",
                              "--quiet", "--dump", "-"], capture_output=True, text=True)
        if out.returncode != 0:
            continue
        bodies = sum(1 for o in json.loads(out.stdout)["objects"] if o.get("body"))
        best = max(best, (bodies, level))
    return best[1], best[0]


def smaps_split(pid):
    """RSS in kB: driver libraries, the game's own code, other libraries, anonymous memory."""
    split = {"driver": 0, "own": 0, "libs": 0, "anon": 0}
    path = None
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                head = line.split()
                if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                    path = head[5] if len(head) > 5 else ""
                elif head and head[0] == "Rss:":
                    kb = int(head[1])
                    if not path or path.startswith("["):
                        split["anon"] += kb
                    elif DRIVER_LIBS.search(path):
                        split["driver"] += kb
                    elif OWN_LIBS.search(path):
                        split["own"] += kb
                    else:
                        split["libs"] += kb
    except OSError:
        return None
    return split


def cpu_ticks(pid, tid=None):
    stat = f"/proc/{pid}/task/{tid}/stat" if tid else f"/proc/{pid}/stat"
    try:
        fields = open(stat).read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime + stime
    except OSError:
        return None


def run_game(game, level, frames, renderer, headless=False, sound=False):
    """Runs the level in a fresh Xvfb window (or headless), sampling /proc while it runs."""
    home = tempfile.mkdtemp(prefix="leapling-measure-")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER=renderer,
               XDG_DATA_HOME=home, XDG_STATE_HOME=home, XDG_CONFIG_HOME=home,
               XDG_RUNTIME_DIR=home)
    if sound:
        env.pop("LEAPLING_AUDIO", None)
    else:
        env["LEAPLING_AUDIO"] = "null"
    xvfb = None
    if headless:
        env["SDL_VIDEODRIVER"] = "dummy"
    else:
        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x720x24",
                                 "-nolisten", "tcp"], pass_fds=[w], stderr=subprocess.DEVNULL)
        os.close(w)
        display = os.read(r, 16).decode().strip()
        os.close(r)
        env["DISPLAY"] = f":{display}"
        env.pop("SDL_VIDEODRIVER", None)
    started = time.monotonic()
    proc = subprocess.Popen([game, "--level", str(level), "--frames", str(frames), "--prefs",
                             ":memory:", "--verbose"], env=env, stderr=subprocess.PIPE,
                            stdout=subprocess.DEVNULL, text=True)
    out = {"last": None, "total": None, "main": None, "peak": 0, "lines": []}
    reader = threading.Thread(target=lambda: out["lines"].extend(proc.stderr), daemon=True)
    reader.start()
    status, usage = 0, None
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            break
        split = smaps_split(proc.pid)
        t, m = cpu_ticks(proc.pid), cpu_ticks(proc.pid, proc.pid)
        try:
            hwm = re.search(r"VmHWM:\s+(\d+)", open(f"/proc/{proc.pid}/status").read())
            out["peak"] = max(out["peak"], int(hwm.group(1)))
        except (OSError, AttributeError):
            pass
        if t is not None and m is not None:
            out["total"], out["main"] = t, m
        # The split at the largest RSS seen: the process's own pages go early at exit.
        if split and (not out["last"] or sum(split.values()) >= sum(out["last"].values())):
            out["last"] = split
        time.sleep(0.25)
    out["wall"] = time.monotonic() - started
    reader.join(timeout=5)
    if xvfb:
        xvfb.terminate()
        xvfb.wait()
    shutil.rmtree(home, ignore_errors=True)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        sys.exit("measure-frame: the game failed:\n" + "".join(out["lines"][-20:]))
    # The whole run's CPU from the kernel; the main thread's share from the last sample.
    cpu = usage.ru_utime + usage.ru_stime
    share = out["main"] / out["total"] if out["total"] else 1
    out["cpu"], out["main_cpu"] = cpu, cpu * share
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build")
    ap.add_argument("--level", type=int)
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--renderer", default="opengl", help="SDL_RENDER_DRIVER (opengl, software)")
    ap.add_argument("--sound", action="store_true", help="play sound (SDL's dummy device)")
    args = ap.parse_args()
    game = f"{args.build}/leapling"
    if not os.access(game, os.X_OK):
        sys.exit(f"measure-frame: no {game}: build first (make build)")
    bodies = None
    level = args.level
    if level is None:
        level, bodies = densest_level(args.build)
    frames = int(args.seconds * 60)

    run = run_game(game, level, frames, args.renderer, sound=args.sound)
    # The same level headless (SDL's dummy video: no GL library at all) is the game's own peak.
    own = run_game(game, level, 120, "software", headless=True, sound=args.sound)
    lines, wall, last, cpu, main_cpu, peak_kb = (
        run[k] for k in ("lines", "wall", "last", "cpu", "main_cpu", "peak"))
    summary = next((l for l in lines if l.startswith("Frame:")), "")
    m = re.search(r"own ([\d.]+) ms, renderer ([\d.]+) ms, ([\d.]+) draw calls, ([\d.]+) items",
                  summary)
    over = re.search(r"overdraw ([\d.]+)", summary)
    rows = [("level", f"{level}" + (f" ({bodies} bodies)" if bodies else "")),
            ("renderer", args.renderer), ("sound", "on" if args.sound else "muted"),
            ("frames", f"{frames} in {wall:.1f} s")]
    rows += [("CPU per frame, whole process", f"{cpu * 1000 / frames:.2f} ms"),
             ("CPU per frame, main thread", f"{main_cpu * 1000 / frames:.2f} ms"),
             ("CPU per frame, driver threads", f"{(cpu - main_cpu) * 1000 / frames:.2f} ms")]
    if m:
        rows += [("main thread's own work a frame", f"{m.group(1)} ms (goal under 1 ms)"),
                 ("main thread in the renderer a frame", f"{m.group(2)} ms"),
                 ("draw calls a frame", m.group(3)), ("items drawn a frame", m.group(4))]
    if over:
        rows.append(("overdraw (screens of pixels drawn)", over.group(1)))
    rows.append(("peak RSS", f"{peak_kb / 1024:.1f} MB (goal under 100 MB)"))
    rows += [("  own: peak of the same level headless", f"{own['peak'] / 1024:.1f} MB"),
             ("  driver: the difference", f"{(peak_kb - own['peak']) / 1024:.1f} MB")]
    if last:
        rss = sum(last.values())
        rows += [("RSS at the end", f"{rss / 1024:.1f} MB"),
                 ("  graphics driver libraries", f"{last['driver'] / 1024:.1f} MB"),
                 ("  the game's own code", f"{last['own'] / 1024:.1f} MB"),
                 ("  other libraries", f"{last['libs'] / 1024:.1f} MB"),
                 ("  heap and anonymous (textures, driver and game)",
                  f"{last['anon'] / 1024:.1f} MB")]
    width = max(len(k) for k, _ in rows)
    for k, v in rows:
        print(f"{k:<{width}}  {v}")


if __name__ == "__main__":
    main()
