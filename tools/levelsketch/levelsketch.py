#!/usr/bin/env python3
"""Draws a level's first Tiled map from a text sketch.

A sketch is a picture of the level in characters, one per 16 px tile, with a legend saying
which template each object character stands for:

    # Level 2-1: the forest's first steps.
    theme forest
    time 120
    legend
    k SnailEnemy EntityDataATypeObject.beginDirection=-1
    D Door to=d
    map
                                   d
      S     o o o        ?        k        G
    ###############   ##########################

The ground is drawn with the theme's ground tiles, edges and corners chosen from the
neighbours. The map gets what every level needs: the backdrop of its theme, a GameManager
with the time limit, the World, camera bounds, a death zone along the bottom (under every
pit) and the goal's flag. `tools/levelsketch/README.md` lists the characters and directives.

Usage: levelsketch.py [--force] [--out DIR] SKETCH... (each writes
assets/Prefabs/GameManager_<w>_<n>.tmj, or DIR/..., from assets/sketches/<w>_<n>.txt). A map edited in Tiled after it was drawn is not
overwritten without --force: the map keeps the digest of what the tool wrote.
"""

import hashlib
import json
import shlex
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ROOT, "tools", "tiled"))
import tiled_form  # noqa: E402  (the maps are written as Tiled saves them)
TILE = 16

# Ground tile ids of every theme's tileset (assets/art/tilesets/_terrain.txt, _deco.txt).
INSIDE, TOP_LEFT, TOP, TOP_RIGHT, LEFT, RIGHT = 0, 1, 2, 3, 4, 5
BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT, INNER_UP_RIGHT, INNER_UP_LEFT = 6, 7, 8, 9, 10
PLANK_LEFT, PLANK, PLANK_RIGHT, BRICKS, LONE_TOP = 11, 12, 13, 14, 15
DECO = {"%": 16, "'": 17, '"': 18, ";": 19, "|": 20, "}": 21, "~": 22, "v": 23}

THEMES = {
    "grassland": "#5c9edb", "forest": "#3f7a6a", "desert": "#e7b86a", "cave": "#1d1b2c",
    "ice": "#a8d8f0", "sky": "#7cc4f2", "lava": "#3a1410", "castle": "#2a2438",
}

# Where each kind of object goes when the legend does not say (the layers of the first levels).
LAYER_OF = {
    "GemBehaviour": "Items", "BoxBehaviour": "Items",
    "Saw": "Trap", "SpikedBall": "Trap", "SpikeHead": "Trap", "Rotate": "Trap",
    "RockHead": "Ground Objects",
    "PlatformAutoMove": "Platforms", "FallingPlatform": "Platforms", "ArrowJump": "Platforms",
    "FanWind": "Platforms", "Trampoline": "Deco Objects",
}
OBJECT_LAYERS = ["Level", "Items", "Trap", "Ground Objects", "Platforms", "Deco Objects",
                 "Enemies", "Actors"]

# Height of a template's origin above the floor it stands on, in px (the hero's origin is
# the middle of its body; walkers stand on theirs).
LIFT = {"PlayerMovement": 9.6, "Spot": 9.6}
CENTERED = {"GemBehaviour"}

# Short names a legend may use instead of a template's file name.
ALIASES = {"Hero": "PlayerMovement", "Coin": "GemBehaviour", "Box": "BoxBehaviour"}
BUILTIN_LEGEND = {"S": "Hero", "G": "Goal", "o": "Coin", "?": "Box"}
COMMENT = re.compile(r"\s#(?:\s|$)")


class SketchError(Exception):
    pass


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


class Catalog:
    """Templates and field types, read from the assets."""

    def __init__(self):
        self.classes = {c["name"]: c for c in load_json(os.path.join(ASSETS, "objecttypes.json"))}
        self.templates = {}

    def template(self, name):
        if name not in self.templates:
            path = os.path.join(ASSETS, "templates", name + ".tj")
            if not os.path.exists(path):
                raise SketchError(f"unknown template '{name}' (no assets/templates/{name}.tj)")
            self.templates[name] = load_json(path)["object"]
        return self.templates[name]

    def field_type(self, template, key):
        for p in template.get("properties", []):
            if p["name"] == key:
                return p["type"]
        cls, _, field = key.rpartition(".")
        for c in ([cls] if cls else []) + [template.get("type", "")]:
            for p in self.classes.get(c, {}).get("properties", []):
                if p["name"] in (key, field):
                    return p["type"]
        if not cls:
            for c in self.classes.values():
                for p in c.get("properties", []):
                    if p["name"] == key:
                        return p["type"]
        return None


def typed(kind, text, where):
    try:
        if kind == "int":
            return int(text)
        if kind == "float":
            return float(text)
        if kind == "bool":
            if text not in ("true", "false"):
                raise ValueError
            return text == "true"
    except ValueError:
        raise SketchError(f"{where}: '{text}' is not a {kind}")
    if kind is None:
        for conv in (int, float):
            try:
                return conv(text)
            except ValueError:
                pass
        if text in ("true", "false"):
            return text == "true"
    return text


def guess_kind(value):
    if isinstance(value, bool):
        return "bool"
    if isinstance(value, int):
        return "int"
    if isinstance(value, float):
        return "float"
    return "string"


class Sketch:
    def __init__(self, path):
        self.path = path
        m = re.fullmatch(r"(\d+)_(\d+)\.txt", os.path.basename(path))
        if not m:
            raise SketchError(f"{path}: a sketch is named <world>_<level>.txt")
        self.world, self.number = int(m.group(1)), int(m.group(2))
        self.theme, self.time, self.color = "grassland", 180.0, None
        self.legend = {c: (name, []) for c, name in BUILTIN_LEGEND.items()}
        self.bounds, self.settings, self.rows, self.notes = [], [], [], []
        self.grid = None  # (cell size, clearance) of the level's path grid, for chasing flyers
        self._read()

    def _read(self):
        with open(self.path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        section = "head"
        for i, raw in enumerate(lines, 1):
            where = f"{self.path}:{i}"
            if section == "map":
                self.rows.append(raw.rstrip())
                continue
            # A comment is " # ..." (a colour like #ff3f7a6a is a value, not a comment).
            line = COMMENT.split(raw, 1)[0].strip() if not raw.lstrip().startswith("#") else ""
            if raw.lstrip().startswith("#"):
                if section == "head":
                    self.notes.append(raw.lstrip()[1:].strip())
                continue
            if not line:
                continue
            if line in ("legend", "map"):
                section = line
                continue
            words = line.split()
            if section == "legend":
                if len(raw) < 2 or raw[1] != " ":
                    raise SketchError(f"{where}: a legend line is one character, a space, a template")
                char = raw[0]
                words = COMMENT.split(raw[2:], 1)[0]
                # A value with spaces is written in double quotes: text="Tap jump".
                words = shlex.split(words) if '"' in words else words.split()
                if not words:
                    raise SketchError(f"{where}: '{char}' names no template")
                if char in DECO or char in "#=B ":
                    raise SketchError(f"{where}: '{char}' is a tile character")
                self.legend[char] = (words[0], words[1:])
            elif words[0] == "theme" and len(words) == 2:
                if words[1] not in THEMES:
                    raise SketchError(f"{where}: unknown theme '{words[1]}' ({', '.join(THEMES)})")
                self.theme = words[1]
            elif words[0] == "time" and len(words) == 2:
                self.time = typed("float", words[1], where)
            elif words[0] == "color" and len(words) == 2:
                self.color = words[1]
            elif words[0] == "bounds" and len(words) in (5, 6):
                cells = [typed("int", w, where) for w in words[1:5]]
                self.bounds.append((words[5] if len(words) == 6 else f"Area{len(self.bounds) + 1}", cells))
            elif words[0] == "grid" and len(words) in (1, 3):
                self.grid = tuple(typed("float", w, where) for w in words[1:]) or (0.5, 0.3)
            elif words[0] == "set" and len(words) >= 3:
                # set TEMPLATE-OR-OBJECT key=value ...: fields of the generated objects
                self.settings.append((words[1], words[2:], where))
            else:
                raise SketchError(f"{where}: cannot read '{line}'")
        # A door's target needs no legend line of its own: it is a spot to arrive at.
        for name, words in list(self.legend.values()):
            for w in words:
                if name == "Door" and w.startswith("to=") and len(w) == 4 and w[3] not in self.legend:
                    self.legend[w[3]] = ("Spot", [])
        while self.rows and not self.rows[-1].strip():
            self.rows.pop()
        while self.rows and not self.rows[0].strip():
            self.rows.pop(0)
        if not self.rows:
            raise SketchError(f"{self.path}: no map")


class MapWriter:
    def __init__(self, sketch, catalog):
        self.s, self.cat = sketch, catalog
        self.h = len(sketch.rows)
        self.w = max(len(r) for r in sketch.rows)
        self.grid = [r.ljust(self.w) for r in sketch.rows]
        self.next_id = 1
        self.layers = {name: [] for name in OBJECT_LAYERS}
        self.by_char = {}
        self.pending_refs = []

    def cell(self, c, r):
        return self.grid[r][c] if 0 <= r < self.h and 0 <= c < self.w else " "

    def solid(self, c, r):
        if c < 0 or c >= self.w:
            return self.solid(min(max(c, 0), self.w - 1), r)  # the level's sides continue
        if r >= self.h:
            return self.cell(c, self.h - 1) in "#B"
        return self.cell(c, r) in "#B"

    def ground_tile(self, c, r):
        ch = self.cell(c, r)
        if ch == "B":
            return BRICKS
        if ch == "=":
            left, right = self.cell(c - 1, r) == "=", self.cell(c + 1, r) == "="
            return PLANK if left and right else PLANK_LEFT if right else PLANK_RIGHT if left else PLANK
        up, down = self.solid(c, r - 1), self.solid(c, r + 1)
        left, right = self.solid(c - 1, r), self.solid(c + 1, r)
        if not up:
            if not left and not right:
                return LONE_TOP
            return TOP_LEFT if not left else TOP_RIGHT if not right else TOP
        if not left:
            return LEFT if down else BOTTOM_LEFT
        if not right:
            return RIGHT if down else BOTTOM_RIGHT
        if not down:
            return BOTTOM
        if not self.solid(c - 1, r - 1):
            return INNER_UP_RIGHT
        if not self.solid(c + 1, r - 1):
            return INNER_UP_LEFT
        return INSIDE

    def new_id(self):
        i = self.next_id
        self.next_id += 1
        return i

    def add(self, layer, obj):
        obj["id"] = self.new_id()
        obj.setdefault("rotation", 0)
        obj.setdefault("visible", True)
        self.layers[layer].append(obj)
        return obj

    def props(self, template, words, where, obj):
        out, extra = [], {}
        for word in words:
            key, eq, value = word.partition("=")
            if not eq:
                raise SketchError(f"{where}: '{word}' is not key=value")
            if key in ("in", "name", "size", "anchor", "lift", "to", "dx", "dy"):
                extra[key] = value
                continue
            if value.startswith("@"):
                self.pending_refs.append((obj, key, value[1:], where))
                continue
            if value.startswith("track:"):
                # Drawn once the object has its place: a track starts where its mover stands.
                out.append({"name": key, "type": "object", "value": None, "_track": value[6:]})
                continue
            kind = self.cat.field_type(template, key)
            v = typed(kind, value, f"{where}: {key}")
            out.append({"name": key, "type": kind or guess_kind(v), "value": v})
        return out, extra

    def track(self, obj, text, where):
        points = [{"x": 0, "y": 0}]
        for part in text.split(";"):
            try:
                dx, dy = (float(v) for v in part.split(","))
            except ValueError:
                raise SketchError(f"{where}: track wants dx,dy;dx,dy in tiles, not '{text}'")
            points.append({"x": dx * TILE, "y": -dy * TILE})
        poly = {"name": obj["name"] + "Track", "type": "", "x": obj["x"], "y": obj["y"],
                "width": 0, "height": 0, "polyline": points}
        self.add(self.layer_for(obj), poly)
        return poly["id"]

    @staticmethod
    def layer_for(obj):
        return obj.get("_layer", "Actors")

    def place(self, char, c, r, where):
        name, words = self.s.legend[char]
        name = ALIASES.get(name, name)
        if name == "Goal":
            return self.place_goal(c, r)
        if name == "Door":
            return self.place_door(char, c, r, words, where)
        if name == "Spot":
            obj = {"name": "Spot", "type": "", "point": True, "x": c * TILE + 8,
                   "y": (r + 1) * TILE - LIFT["Spot"], "width": 0, "height": 0}
            self.by_char.setdefault(char, []).append(self.add("Actors", obj))
            return
        tpl = self.cat.template(name)
        obj = {"template": f"../templates/{name}.tj", "name": tpl.get("name", name)}
        props, extra = self.props(tpl, words, where, obj)
        cls = tpl.get("type", name)
        layer = extra.get("in") or LAYER_OF.get(name) or LAYER_OF.get(cls) or (
            "Enemies" if "Enemy" in name or "Enemy" in cls else "Actors")
        if layer not in self.layers:
            raise SketchError(f"{where}: unknown layer '{layer}' ({', '.join(OBJECT_LAYERS)})")
        obj["_layer"] = layer
        if "name" in extra:
            obj["name"] = extra["name"]
        if tpl.get("point") or "gid" in tpl:  # a tile object of the "objects" tileset: its centre
            anchor = extra.get("anchor", "center" if name in CENTERED or cls in CENTERED else "foot")
            obj["x"] = c * TILE + 8
            if anchor == "center":
                obj["y"] = r * TILE + 8
            else:
                lift = float(extra.get("lift", LIFT.get(cls, 0.8)))
                obj["y"] = (r + 1) * TILE - lift
        else:
            w, h = tpl.get("width", TILE), tpl.get("height", TILE)
            if "size" in extra:
                try:
                    tw, th = (float(v) for v in extra["size"].split("x"))
                except ValueError:
                    raise SketchError(f"{where}: size wants WxH in tiles, not '{extra['size']}'")
                w, h = tw * TILE, th * TILE
                obj["width"], obj["height"] = w, h
            obj["x"], obj["y"] = c * TILE, (r + 1) * TILE - h
        obj["x"] += float(extra.get("dx", 0)) * TILE
        obj["y"] -= float(extra.get("dy", 0)) * TILE
        for p in props:
            if "_track" in p:
                p["value"] = self.track(obj, p.pop("_track"), where)
        if props:
            obj["properties"] = props
        self.by_char.setdefault(char, []).append(self.add(layer, obj))

    def place_goal(self, c, r):
        bottom = (r + 1) * TILE
        self.add("Actors", {"template": "../templates/CheckPoint.tj", "x": c * TILE,
                            "y": bottom - 144, "width": 16, "height": 144, "name": "Goal"})
        self.add("Actors", self.sprite("GoalFlag", c * TILE + 1.6, bottom, "goal_flag/0"))

    def place_door(self, char, c, r, words, where):
        bottom = (r + 1) * TILE
        door = {"template": "../templates/Door.tj", "x": c * TILE, "y": bottom - 32,
                "width": 16, "height": 32, "name": "Door"}
        props, extra = self.props(self.cat.template("Door"), words, where, door)
        if "name" in extra:
            door["name"] = extra["name"]
        if "to" not in extra:
            raise SketchError(f"{where}: a door wants to=<character of the spot it leads to>")
        self.pending_refs.append((door, "m_newPos", extra["to"], where))
        if props:
            door["properties"] = props
        self.by_char.setdefault(char, []).append(self.add("Actors", door))
        self.add("Actors", self.sprite(door["name"] + "Picture", c * TILE + 8, bottom, "door/0"))

    @staticmethod
    def sprite(name, x, y, frame):
        return {"name": name, "type": "Sprite", "point": True, "x": x, "y": y, "width": 0,
                "height": 0, "properties": [
                    {"name": "atlas", "type": "string", "value": "items"},
                    {"name": "frame", "type": "string", "value": frame},
                    {"name": "sortingOrder", "type": "int", "value": -10}]}

    def resolve(self):
        for obj, key, char, where in self.pending_refs:
            targets = self.by_char.get(char, [])
            if len(targets) != 1:
                raise SketchError(f"{where}: {key}=@{char}: '{char}' is placed {len(targets)} times, not once")
            obj.setdefault("properties", []).append({"name": key, "type": "object", "value": targets[0]["id"]})

    def level_objects(self):
        s, px_h, px_w = self.s, self.h * TILE, self.w * TILE
        base = px_h - 192
        gm = {"template": "../templates/MyGameManager.tj", "x": 40.0, "y": base, "name": "GameManager",
              "properties": [{"name": "m_timerCountDown", "type": "float", "value": s.time}]}
        if s.color:
            gm["properties"].append({"name": "m_ColorBGcamera", "type": "color", "value": s.color})
        self.add("Level", gm)
        self.add("Level", {"template": "../templates/World.tj", "x": 56.0, "y": base,
                           "properties": [{"name": "index", "type": "int", "value": s.world}]})
        self.add("Level", {"name": "ItemSpriteCollection", "type": "ItemSpriteCollection", "point": True,
                           "x": 72.0, "y": base, "width": 0, "height": 0})
        if s.grid:
            # The whole map, sky included: bats hang and fly above the ground's outline.
            self.add("Level", {"name": "PathGrid", "type": "PathGrid", "point": True, "x": px_w / 2,
                               "y": px_h / 2, "width": 0, "height": 0, "properties": [
                                   {"name": "size", "type": "string", "value": f"{self.w}, {self.h}"},
                                   {"name": "cellSize", "type": "float", "value": s.grid[0]},
                                   {"name": "clearance", "type": "float", "value": s.grid[1]}]})
        bounds = s.bounds or [("MainArea", [0, max(0, self.h - 16), self.w - 1, self.h - 2])]
        for name, (c0, r0, c1, r1) in bounds:
            self.add("Level", {"template": "../templates/CameraBoundConfig.tj", "x": c0 * TILE, "y": r0 * TILE,
                               "width": (c1 - c0 + 1) * TILE, "height": (r1 - r0 + 1) * TILE, "name": name})
        self.add("Actors", {"template": "../templates/DeathZone.tj", "x": 0, "y": px_h - 32,
                            "width": px_w, "height": 32, "name": "PitDeathZone"})

    def apply_settings(self):
        for target, words, where in self.s.settings:
            hits = [o for objs in self.layers.values() for o in objs
                    if o.get("name") == target or o.get("template", "").endswith(f"/{target}.tj")]
            if not hits:
                raise SketchError(f"{where}: set {target}: no such object")
            for o in hits:
                tpl = self.cat.template(o["template"].rsplit("/", 1)[1][:-3]) if "template" in o else {}
                props, _ = self.props(tpl, words, where, o)
                have = o.setdefault("properties", [])
                for p in props:
                    have[:] = [q for q in have if q["name"] != p["name"]] + [p]

    def build(self):
        s = self.s
        ground, deco = [0] * (self.w * self.h), [0] * (self.w * self.h)
        self.level_objects()
        for r in range(self.h):
            for c in range(self.w):
                ch = self.cell(c, r)
                where = f"{s.path}: map row {r + 1}, column {c + 1}"
                if ch in "#=B":
                    ground[r * self.w + c] = self.ground_tile(c, r) + 1
                elif ch in DECO:
                    deco[r * self.w + c] = DECO[ch] + 1
                elif ch in s.legend:
                    self.place(ch, c, r, where)
                elif ch != " ":
                    raise SketchError(f"{where}: '{ch}' is in no legend")
        heroes = len(self.by_char.get("S", []))
        if heroes != 1:
            raise SketchError(f"{s.path}: the hero 'S' is placed {heroes} times, not once")
        self.resolve()
        self.apply_settings()
        for objs in self.layers.values():
            for o in objs:
                o.pop("_layer", None)
        layers = [{"id": 1, "name": "Backdrop", "type": "objectgroup", "draworder": "topdown",
                   "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": [
                       {"template": f"../templates/Backdrop{s.theme.capitalize()}.tj", "x": 80,
                        "y": self.h * TILE - 40, "name": "Backdrop", "id": self.new_id(),
                        "rotation": 0, "visible": True}]},
                  {"id": 2, "name": "Deco", "type": "tilelayer", "x": 0, "y": 0, "width": self.w,
                   "height": self.h, "opacity": 1, "visible": True, "data": deco},
                  {"id": 3, "name": "Ground", "type": "tilelayer", "x": 0, "y": 0, "width": self.w,
                   "height": self.h, "opacity": 1, "visible": True, "data": ground,
                   "properties": [{"name": "collision", "type": "string", "value": "Ground"}]}]
        for i, name in enumerate(OBJECT_LAYERS):
            layers.append({"id": 4 + i, "name": name, "type": "objectgroup", "draworder": "topdown",
                           "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": self.layers[name]})
        note = f"Drawn from assets/sketches/{os.path.basename(s.path)}"
        if s.notes:
            note += ": " + " ".join(s.notes)
        return {"compressionlevel": -1, "type": "map", "version": "1.8", "tiledversion": "1.8.2",
                "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
                "width": self.w, "height": self.h, "tilewidth": TILE, "tileheight": TILE,
                "backgroundcolor": THEMES[s.theme], "nextlayerid": 4 + len(OBJECT_LAYERS),
                "nextobjectid": self.next_id,
                "properties": [{"name": "notes", "type": "string", "value": note}],
                "tilesets": [{"firstgid": 1, "source": f"../tilesets/{s.theme}.tsj"}], "layers": layers}


def digest(text):
    return hashlib.sha256(text.encode()).hexdigest()[:16]


def content_text(level):
    """What the digest covers: the map without its digest as Tiled writes it, so a save from
    Tiled that changes nothing keeps the digest."""
    level = dict(level)
    level["properties"] = [p for p in level.get("properties", []) if p["name"] != "sketchDigest"]
    return tiled_form.dumps_tiled(level)


def write(sketch_path, force, out_dir):
    sketch = Sketch(sketch_path)
    level = MapWriter(sketch, Catalog()).build()
    out = os.path.join(out_dir, f"GameManager_{sketch.world}_{sketch.number}.tmj")
    level["properties"].append({"name": "sketchDigest", "type": "string",
                                "value": digest(content_text(level))})
    text = tiled_form.dumps_tiled(level)
    if os.path.exists(out) and not force:
        old = load_json(out)
        mark = [p["value"] for p in old.get("properties", []) if p["name"] == "sketchDigest"]
        if not mark or mark[0] != digest(content_text(old)):
            raise SketchError(f"{out}: changed since it was drawn (in Tiled?); not overwritten "
                              "(--force overwrites it)")
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)
    return out


def main(argv):
    force = "--force" in argv
    argv = [a for a in argv if a != "--force"]
    out_dir = os.path.join(ASSETS, "Prefabs")
    if "--out" in argv:
        i = argv.index("--out")
        if i + 1 >= len(argv):
            print("levelsketch: --out wants a folder", file=sys.stderr)
            return 2
        out_dir = argv[i + 1]
        del argv[i:i + 2]
    paths = argv
    if not paths:
        print("usage: levelsketch.py [--force] [--out DIR] SKETCH...", file=sys.stderr)
        return 2
    status = 0
    for p in paths:
        try:
            print(os.path.relpath(write(p, force, out_dir), ROOT))
        except (SketchError, OSError, json.JSONDecodeError) as e:
            print(f"levelsketch: {e}", file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
