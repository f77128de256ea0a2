#!/usr/bin/env python3
"""Tiled's own export against the normaliser (argv: the source tree). Skipped without Tiled."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = sys.argv[1]
TOOL = os.path.join(ROOT, "tools", "tiled", "tiled_form.py")
SKETCH_TOOL = os.path.join(ROOT, "tools", "levelsketch", "levelsketch.py")
sys.path.insert(0, os.path.dirname(TOOL))
import tiled_form  # noqa: E402

TILED = shutil.which("tiled")


def read(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


class TiledForm(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        runtime = os.path.join(self.tmp.name, "xdg")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime)
        # A content folder of our own: Tiled resolves templates and tilesets beside the map.
        self.assets = os.path.join(self.tmp.name, "assets")
        shutil.copytree(os.path.join(ROOT, "assets"), self.assets,
                        ignore=shutil.ignore_patterns("art", "sound", "sketches"))

    def tearDown(self):
        self.tmp.cleanup()

    def tiled_export(self, src, dst, kind="map"):
        r = subprocess.run([TILED, f"--export-{kind}", "json", src, dst], env=self.env,
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        return read(dst)

    def test_committed_maps_and_tilesets_are_what_tiled_saves(self):
        # Tile layers, polylines and object references (1-4), a boss arena (4-4), a tileset.
        for name, kind in [("Prefabs/GameManager_1_1.tmj", "map"),
                           ("Prefabs/GameManager_1_4.tmj", "map"),
                           ("Prefabs/GameManager_4_4.tmj", "map"),
                           ("tilesets/ice.tsj", "tileset")]:
            with self.subTest(name=name):
                src = os.path.join(self.assets, name)
                out = os.path.join(os.path.dirname(src), "saved" + os.path.splitext(name)[1])
                self.assertEqual(self.tiled_export(src, out, kind), read(src))

    def test_awkward_values_are_written_as_tiled_writes_them(self):
        # A map as a script might write it: computed coordinates, keys and properties unordered.
        values = [134.39999999999998, 0.30000000000000004, 1 / 3, 1e-7, 1e21, -0.0, 2.5, 100.0,
                  123456.789012345]
        # Tiled leaves the other control characters raw (Qt's writer of the project would not).
        strings = ["a/b \"q\" \\ \n\t\r\b\f \x01\x1f\x7f", "caf\u00e9 \u65e5\u672c \U0001F600", ""]
        objects = []
        for i, v in enumerate(values):
            objects.append({"y": 16, "x": v, "id": i + 1, "name": f"o{i}", "type": "",
                            "point": True, "width": 0, "height": 0, "rotation": v,
                            "visible": True,
                            "properties": [
                                {"name": "z", "type": "string", "value": strings[i % 3]},
                                {"name": "Z", "type": "bool", "value": True},
                                {"name": "f", "type": "float", "value": v}]})
        objects.append({"id": 20, "name": "track", "type": "", "x": 8, "y": 8, "width": 0,
                        "height": 0, "rotation": 0, "visible": True,
                        "polyline": [{"x": 0, "y": 0}, {"x": 16.000000000000004, "y": -8}]})
        level = {"type": "map", "version": "1.8", "tiledversion": "1.8.2", "width": 2,
                 "height": 1, "tilewidth": 16, "tileheight": 16, "orientation": "orthogonal",
                 "renderorder": "right-down", "infinite": False, "compressionlevel": -1,
                 "nextlayerid": 3, "nextobjectid": 21,
                 "tilesets": [{"firstgid": 1, "source": "../tilesets/ice.tsj"}],
                 "layers": [{"id": 1, "name": "Ground", "type": "tilelayer", "width": 2,
                             "height": 1, "opacity": 1, "visible": True, "x": 0, "y": 0,
                             "data": [1, 2147483650]},
                            {"id": 2, "name": "Objects", "type": "objectgroup",
                             "draworder": "topdown", "opacity": 0.7000000000000001,
                             "visible": True, "x": 0, "y": 0, "objects": objects}]}
        src = os.path.join(self.assets, "Prefabs", "awkward.tmj")
        with open(src, "w") as f:
            json.dump(level, f)
        saved = self.tiled_export(src, os.path.join(self.assets, "Prefabs", "saved.tmj"))
        self.assertEqual(tiled_form.normal_form(src, read(src)), saved)
        self.assertEqual(tiled_form.normal_form(src, saved), saved)

    def test_check_names_the_file_and_normalising_fixes_it(self):
        path = os.path.join(self.assets, "templates", "Door.tj")
        with open(path, "w") as f:
            json.dump(json.loads(read(os.path.join(ROOT, "assets", "templates", "Door.tj"))), f,
                      indent=2)
        broken = os.path.join(self.assets, "templates", "Broken.tj")
        with open(broken, "w") as f:
            f.write('{"type": "template", ')
        r = subprocess.run([sys.executable, TOOL, "--check", self.assets], capture_output=True,
                           text=True)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stdout.splitlines(),
                         [f"{path}: not in Tiled's form (run make tiled-normalise)"])
        self.assertEqual(len(r.stderr.splitlines()), 1)
        self.assertTrue(r.stderr.startswith(f"{broken}: cannot be read:"), r.stderr)
        os.remove(broken)
        subprocess.run([sys.executable, TOOL, path], check=True, capture_output=True)
        self.assertEqual(read(path), read(os.path.join(ROOT, "assets", "templates", "Door.tj")))

    def test_a_drawn_map_saved_unchanged_in_tiled_is_still_redrawn(self):
        sketch = os.path.join(ROOT, "assets", "sketches", "1_1.txt")
        folder = os.path.join(self.assets, "Prefabs")
        draw = [sys.executable, SKETCH_TOOL, "--out", folder, sketch]
        subprocess.run(draw, check=True, capture_output=True)
        path = os.path.join(folder, "GameManager_1_1.tmj")
        drawn = read(path)
        self.assertEqual(self.tiled_export(path, path), drawn)
        r = subprocess.run(draw, capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)


if __name__ == "__main__":
    if not TILED:
        print("SKIPPED: tiled is not installed")
        sys.exit(0)
    unittest.main(argv=sys.argv[:1])
