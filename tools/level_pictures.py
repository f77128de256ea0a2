#!/usr/bin/env python3
"""Pictures of every level map, for a look at all of them at once.

    tools/level_pictures.py [BUILD_DIR]

Renders each assets/Prefabs/*.tmj with Tiled's tmxrasterizer (headless, Qt's offscreen
platform) to BUILD_DIR/level-pictures/<name>.png, and writes index.html there listing them in
level order. A level that cannot be rendered is one line and the status is 1. tmxrasterizer
draws placeholders for a tileset image it cannot find and still succeeds, so the tilesets'
images are checked here first.
"""

import html
import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PREFABS = ROOT / "assets/Prefabs"


def level_key(path):
    m = re.fullmatch(r"GameManager_(\d+)_(\d+)\.tmj", path.name)
    return (0, int(m[1]), int(m[2]), "") if m else (1, 0, 0, path.name)


def shown(path):
    return os.path.relpath(os.path.normpath(path), ROOT)


def missing_images(map_file):
    """The tileset images the map names that do not exist, as one text (empty: none)."""
    try:
        data = json.loads(map_file.read_text())
    except (OSError, ValueError) as e:
        return f"cannot read: {e}"
    missing = []
    for ts in data.get("tilesets", []):
        base = map_file.parent
        if "source" in ts:
            source = base / ts["source"]
            try:
                ts = json.loads(source.read_text())
            except (OSError, ValueError):
                missing.append(shown(source))
                continue
            base = source.parent
        images = [ts["image"]] if "image" in ts else [t["image"] for t in ts.get("tiles", [])
                                                       if "image" in t]
        missing += [shown(base / i) for i in images
                    if not (base / i).exists()]
    return "missing " + ", ".join(missing) if missing else ""


def render(map_file, out, env):
    """Renders one map; the reason it failed, or empty."""
    why = missing_images(map_file)
    if why:
        return why
    out.unlink(missing_ok=True)
    p = subprocess.run(["tmxrasterizer", "--no-smoothing", str(map_file), str(out)], env=env,
                       capture_output=True, text=True, timeout=120)
    if p.returncode != 0 or not out.exists() or out.stat().st_size == 0:
        lines = [line for line in (p.stderr + p.stdout).splitlines() if line.strip()]
        return (lines[-1] if lines else f"tmxrasterizer exit status {p.returncode}").strip()
    return ""


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    out_dir = build / "level-pictures"
    out_dir.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="leapling-xdg-") as runtime:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime)
        return draw_all(out_dir, env)


def draw_all(out_dir, env):
    maps = sorted(PREFABS.glob("*.tmj"), key=level_key)
    if not maps:
        sys.exit(f"level-pictures: no maps in {PREFABS}")
    failed = 0
    rows = []
    for m in maps:
        png = out_dir / (m.stem + ".png")
        why = render(m, png, env)
        if why:
            failed += 1
            print(f"level-pictures: {m.relative_to(ROOT)}: cannot render: {why}")
            rows.append(f"<h2>{html.escape(m.stem)}</h2><p>cannot render: {html.escape(why)}</p>")
        else:
            rows.append(f'<h2>{html.escape(m.stem)}</h2><img src="{html.escape(png.name)}" '
                        f'alt="{html.escape(m.stem)}">')
    (out_dir / "index.html").write_text(
        "<!doctype html>\n<meta charset=utf-8>\n<title>Leapling levels</title>\n"
        "<style>body{background:#333;color:#eee;font-family:sans-serif}"
        "img{max-width:100%;image-rendering:pixelated}</style>\n"
        + "\n".join(rows) + "\n")
    print(f"level-pictures: {len(maps) - failed} of {len(maps)} levels in "
          f"{out_dir / 'index.html'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
