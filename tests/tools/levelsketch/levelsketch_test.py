#!/usr/bin/env python3
"""Draws small sketches into a temporary folder and looks at the maps (argv: tool, checker, assets)."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOL, CHECKER, ASSETS = sys.argv[1:4]

GOOD = """# A pit, a door up to a ledge, a mover.
theme forest
time 60
grid
color #ff102030  # a colour is a value, the rest a comment
legend
k SnailEnemy EntityDataATypeObject.beginDirection=1
D Door to=d
p PlatformAutoMove path=track:3,0
map
    d
  #####
           p
    D  ?oSk        G
######   ###########
######   ###########
"""


def run(folder, text, name="9_1.txt", *extra):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write(text)
    return subprocess.run([sys.executable, TOOL, "--out", folder, *extra, path],
                          capture_output=True, text=True)


def load(folder):
    with open(os.path.join(folder, "GameManager_9_1.tmj")) as f:
        return json.load(f)


class LevelSketch(unittest.TestCase):
    def setUp(self):
        # A content folder of our own, for the maps' template and tileset paths to resolve.
        self.tmp = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.tmp.name, "assets")
        self.folder = os.path.join(self.root, "Prefabs")
        os.makedirs(self.folder)
        for entry in os.listdir(ASSETS):
            if entry != "Prefabs":
                src, dst = os.path.join(ASSETS, entry), os.path.join(self.root, entry)
                (shutil.copytree if os.path.isdir(src) else shutil.copy)(src, dst)

    def tearDown(self):
        self.tmp.cleanup()

    def test_map_passes_the_checker_with_tiles_and_references(self):
        r = run(self.folder, GOOD)
        self.assertEqual(r.returncode, 0, r.stderr)
        m = load(self.folder)
        ground = next(l for l in m["layers"] if l["name"] == "Ground")["data"]
        w = m["width"]
        row = lambda r: ground[r * w:(r + 1) * w]
        # The ledge: top-left corner, tops, top-right corner (ids + 1); the floor beside the pit
        # ends in a top-right corner over a right edge, and starts again with a top-left one.
        self.assertEqual(row(1)[2:7], [2, 3, 3, 3, 4])
        self.assertEqual(row(4)[5:10], [4, 0, 0, 0, 2])
        self.assertEqual(row(5)[5:10], [6, 0, 0, 0, 5])
        objs = {o["id"]: o for l in m["layers"] if l["type"] == "objectgroup" for o in l["objects"]}
        door = next(o for o in objs.values() if o.get("name") == "Door")
        target = objs[next(p["value"] for p in door["properties"] if p["name"] == "m_newPos")]
        self.assertEqual((target["x"], target["y"]), (4 * 16 + 8, 16 - 9.6))
        mover = next(o for o in objs.values() if o.get("name") == "MovingPlatform")
        track = objs[next(p["value"] for p in mover["properties"] if p["name"] == "path")]
        self.assertEqual(track["polyline"][-1], {"x": 48, "y": 0})
        grid = next(o for o in objs.values() if o.get("type") == "PathGrid")
        self.assertEqual((grid["x"], grid["y"]), (m["width"] * 8, m["height"] * 8))
        manager = next(o for o in objs.values() if o.get("name") == "GameManager")
        self.assertIn({"name": "m_ColorBGcamera", "type": "color", "value": "#ff102030"},
                      manager["properties"])
        snail = next(o for o in objs.values() if o.get("name") == "SnailEnemy")
        self.assertEqual(snail["properties"][0]["type"], "int")
        check = subprocess.run([CHECKER, "--root", self.root, os.path.join(self.folder, "GameManager_9_1.tmj")],
                               capture_output=True, text=True)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)

    def test_faults_are_one_line_each(self):
        cases = [
            ("map\n S  x\n####\n", "'x' is in no legend"),
            ("map\n S S\n####\n", "placed 2 times"),
            ("legend\nk SnailEnemy EntityDataATypeObject.beginDirection=left\nmap\nSk\n##\n", "is not a int"),
            ("legend\nk NoSuchThing\nmap\nSk\n##\n", "unknown template 'NoSuchThing'"),
            ("theme moon\nmap\nS\n#\n", "unknown theme 'moon'"),
            ("legend\nD Door\nmap\nSD\n##\n", "a door wants to="),
        ]
        for text, why in cases:
            with self.subTest(why=why):
                r = run(self.folder, text)
                self.assertEqual(r.returncode, 1)
                self.assertEqual(len(r.stderr.strip().splitlines()), 1, r.stderr)
                self.assertIn(why, r.stderr)

    def test_a_map_edited_since_it_was_drawn_is_kept(self):
        self.assertEqual(run(self.folder, GOOD).returncode, 0)
        self.assertEqual(run(self.folder, GOOD).returncode, 0)  # unchanged: redrawn
        m = load(self.folder)
        m["layers"][2]["data"][0] = 1  # a tile painted in Tiled
        with open(os.path.join(self.folder, "GameManager_9_1.tmj"), "w") as f:
            json.dump(m, f)
        r = run(self.folder, GOOD)
        self.assertEqual(r.returncode, 1)
        self.assertIn("changed since it was drawn", r.stderr)
        self.assertEqual(load(self.folder)["layers"][2]["data"][0], 1)
        self.assertEqual(run(self.folder, GOOD, "9_1.txt", "--force").returncode, 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
