#!/usr/bin/env python3
"""Writes docs/glossary.md: the names kept exactly because content or saved files depend on them.

The long lists are read from where the names are defined (the class declarations, the clip
table, the animator graphs, the saved-progress holders), so the page cannot drift from the code:
`python3 tools/glossary.py --check` exits 1 when the page differs from what would be written.

Usage: glossary.py [ROOT] [--check]
"""

import json
import pathlib
import re
import sys

INTRO = """\
# Glossary: names that must not change

These names are spelled as they stand, odd spellings included, because something outside the
code depends on them: content (recipes, templates, maps, animator graphs, scenes) names them,
or a player's saved file holds them. Renaming one in the code breaks every file that uses it,
silently for saved files. The lists below are written by `python3 tools/glossary.py` from the
code and content; `tools/glossary.py --check` (the `Glossary` test) fails when they are stale.

| group | defined in | depended on by |
|---|---|---|
| component classes | `LP_COMPONENT(Name, Base)` in each class's header | recipes (`"components"`), templates and map objects (their class), `assets/objecttypes.json` |
| state behaviour classes | `LP_STATE_BEHAVIOUR(Name, Base)` | animator graphs (a state's `"behaviours"`) |
| fields | `LP_FIELD(type, name, ...)` in the class | recipes (`"fields"`), template and object custom properties, the simulator's dump; the full list per class is `assets/objecttypes.json` (`make tiled-project`, from the field registry) |
| enum value names | `LP_ENUM_NAMES` next to the enum | fields of that enum in content, Tiled's drop-downs (`assets/leapling.tiled-project`) |
| sound clips | `game/sound/GameClips.h` | `assets/recipes/SoundEngine.json` (one field per clip), the audio record and the dump |
| animator parameters and states | `assets/animators/<graph>.json` | the code that sets a parameter or plays a state by name, the dump (`animator.state`) |
| stored keys | the holders in `game/progress/score_control.h`, `game/progress/GameSettings.h`, `game/menus/MyRanking.h` | every player's preferences store (`leapling.db`) |
| physics layers | `assets/layers.json` | the `LayerMask` fields of content, maps' `layer` properties, `game/roles/GameNames.h` |
| scenes | `assets/scenes/<Name>.json` | `game/roles/GameNames.h`, the simulator's `--scene` |
| input names | `engine/input/input_names.h` | the input files and routes of `tests/replays`, recorded runs |

The fixed strings the code itself uses (layers, tags, scenes) are in `game/roles/GameNames.h`;
the input names the engine owns are in `engine/input/input_names.h`. Code uses those constants,
never the literals.
"""

DECL = re.compile(r"^\s*LP_(COMPONENT|STATE_BEHAVIOUR)\((\w+),")
CLIP = re.compile(r"^\s*X\((\w+), (\w+)\)")
HOLDER = re.compile(r"\bSuper\w+ (m_\w+)\{[^}]*\"([^\"]+)\"\}")
KEY = re.compile(r"\bk\w*Key = \"([^\"]+)\"")


def declarations(root):
    found = {"COMPONENT": [], "STATE_BEHAVIOUR": []}
    for top in ("engine", "game"):
        for path in sorted((root / top).rglob("*.h")):
            for line in path.read_text(encoding="utf-8").splitlines():
                m = DECL.match(line)
                if m:
                    found[m.group(1)].append((m.group(2), path.relative_to(root).as_posix()))
    return {k: sorted(v) for k, v in found.items()}


def table(rows, heads):
    out = ["| " + " | ".join(heads) + " |", "|" + "---|" * len(heads)]
    out += ["| " + " | ".join(r) + " |" for r in rows]
    return out


def graphs(root):
    rows = []
    for path in sorted((root / "assets" / "animators").glob("*.json")):
        g = json.loads(path.read_text(encoding="utf-8"))
        params = ", ".join(f"`{p}`" for p in g.get("parameters", {})) or "none"
        states = ", ".join(f"`{s}`" for s in g.get("states", {}))
        rows.append((f"`{path.name}`", params, states))
    return rows


def stored_keys(root):
    rows = []
    for rel in ("game/progress/score_control.h", "game/progress/GameSettings.h",
                "game/menus/MyRanking.h"):
        text = (root / rel).read_text(encoding="utf-8")
        for m in HOLDER.finditer(text):
            rows.append((f"`{m.group(2)}`", f"`{m.group(1)}`", f"`{rel}`"))
        for line in text.splitlines():
            for m in KEY.finditer(line):
                name = re.search(r"(k\w*Key) = \"" + re.escape(m.group(1)), line).group(1)
                rows.append((f"`{m.group(1)}`", f"`{name}`", f"`{rel}`"))
    return rows


def document(root):
    decls = declarations(root)
    out = [INTRO]
    out.append(f"## Component classes ({len(decls['COMPONENT'])})\n")
    out += table([(f"`{n}`", f"`{p}`") for n, p in decls["COMPONENT"]], ["class", "declared in"])
    out.append(f"\n## State behaviour classes ({len(decls['STATE_BEHAVIOUR'])})\n")
    out += table([(f"`{n}`", f"`{p}`") for n, p in decls["STATE_BEHAVIOUR"]],
                 ["class", "declared in"])
    out.append("\n## Sound clips\n")
    out.append("The clip's field of the sound service is the name content and the record use.\n")
    clips = []
    for line in (root / "game/sound/GameClips.h").read_text(encoding="utf-8").splitlines():
        m = CLIP.match(line)
        if m:
            clips.append((f"`{m.group(2)}`", f"`GameClip::{m.group(1)}`"))
    out += table(clips, ["field", "in code"])
    out.append("\n## Animator graphs: parameters and states\n")
    out += table(graphs(root), ["graph", "parameters", "states"])
    out.append("\n## Stored keys\n")
    out.append("An array holder stores one key per entry, the key followed by the entry's index.\n")
    out += table(stored_keys(root), ["key", "holder", "defined in"])
    layers = json.loads((root / "assets/layers.json").read_text(encoding="utf-8"))["names"]
    out.append("\n## Physics layers\n")
    out += table([(i, f"`{n}`") for i, n in sorted(layers.items(), key=lambda kv: int(kv[0]))],
                 ["index", "name"])
    scenes = sorted(p.stem for p in (root / "assets/scenes").glob("*.json"))
    out.append("\n## Scenes\n")
    out.append(", ".join(f"`{s}`" for s in scenes))
    return "\n".join(out) + "\n"


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent)
    target = root / "docs" / "glossary.md"
    text = document(root)
    if check:
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            print("docs/glossary.md is stale: run python3 tools/glossary.py", file=sys.stderr)
            return 1
        return 0
    target.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
