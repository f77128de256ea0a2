#!/usr/bin/env python3
"""Writes level files exactly as Tiled 1.8 saves them, so a save from Tiled changes only what the
designer changed and diffs stay small.

    tiled_form.py PATH...           rewrites every file not in Tiled's form (and says which)
    tiled_form.py --check PATH...   lists every file not in Tiled's form; exit status 1 if any

A PATH is a .tmj, .tj, .tsj or .tiled-project file, or a folder searched for them.

Maps, templates and tilesets are written by Tiled's own JSON writer: keys in order, properties
in name order, numbers with 15 significant digits, '/' and every non-ASCII character escaped,
its indentation, no newline at the end. The project file is written by Qt's JSON document:
four-space indentation, keys in order, a newline at the end.
"""
import json
import os
import sys

SUFFIXES = (".tmj", ".tj", ".tsj", ".tiled-project")
FIX_HINT = "run make tiled-normalise"


def _number(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    if v != v or v in (float("inf"), float("-inf")):
        raise ValueError(f"number {v} cannot be written")
    text = "%.15g" % v
    return "0" if text == "-0" else text


_SHORT_ESCAPES = {'"': '\\"', "\\": "\\\\", "\b": "\\b", "\f": "\\f", "\n": "\\n", "\r": "\\r",
                  "\t": "\\t"}


def _json_string(s, ascii_only):
    """A string as one of Tiled's two writers quotes it. The map writer (`ascii_only`) escapes
    '/' and every non-ASCII character (above the BMP as a surrogate pair) and leaves the other
    control characters raw; Qt's, for the project file, escapes only control characters."""
    out = ['"']
    for ch in s:
        c = ord(ch)
        if ch in _SHORT_ESCAPES:
            out.append(_SHORT_ESCAPES[ch])
        elif ascii_only and ch == "/":
            out.append("\\/")
        elif ascii_only and c >= 0x80:
            if c >= 0x10000:
                c -= 0x10000
                out.append("\\u%04x\\u%04x" % (0xD800 + (c >> 10), 0xDC00 + (c & 0x3FF)))
            else:
                out.append("\\u%04x" % c)
        elif not ascii_only and c < 0x20:
            out.append("\\u%04x" % c)
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def _tiled_scalar(v):
    if v is None:
        return "null"
    if isinstance(v, str):
        return _json_string(v, ascii_only=True)
    return _number(v)


def _tiled_object(obj, indent, top=False):
    if not obj:
        return "{}"
    parts = []
    for i, key in enumerate(sorted(obj)):
        if i == 0:
            parts.append("{ " if top else "{\n" + " " * (indent + 1))
        else:
            parts.append(",\n" + " " * (indent + 1))
        parts.append(_json_string(key, ascii_only=True) + ":" + _tiled_value(obj[key], indent))
    parts.append("\n" + " " * indent + "}")
    return "".join(parts)


def _tiled_value(v, indent):
    """A member's value inside an object whose braces sit at column `indent`."""
    if isinstance(v, dict):
        if not v:
            return "{}"
        return "\n" + " " * (indent + 4) + _tiled_object(v, indent + 4)
    if isinstance(v, list):
        if not any(isinstance(e, (dict, list)) for e in v):
            return "[" + ", ".join(_tiled_scalar(e) for e in v) + "]"
        parts = ["["]
        for i, e in enumerate(v):
            parts.append(("\n" if i == 0 else ", \n") + " " * (indent + 8))
            if isinstance(e, dict):
                parts.append(_tiled_object(e, indent + 8))
            elif isinstance(e, list):
                parts.append(_tiled_value(e, indent + 8))
            else:
                parts.append(_tiled_scalar(e))
        parts.append("]")
        return "".join(parts)
    return _tiled_scalar(v)


def sorted_properties(v):
    """Tiled keeps properties in a map by name, so it saves them in name order."""
    if isinstance(v, dict):
        v = {k: sorted_properties(x) for k, x in v.items()}
        props = v.get("properties")
        if isinstance(props, list) and all(isinstance(p, dict) and isinstance(p.get("name"), str)
                                           for p in props):
            v["properties"] = sorted(props, key=lambda p: p["name"])
        return v
    if isinstance(v, list):
        return [sorted_properties(x) for x in v]
    return v


def dumps_tiled(value):
    """A map, template or tileset as Tiled writes it."""
    value = sorted_properties(value)
    if isinstance(value, dict):
        return _tiled_object(value, 0, top=True)
    return _tiled_value(value, 0)


def _qt_number(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    if v != v or v in (float("inf"), float("-inf")):
        raise ValueError(f"number {v} cannot be written")
    if v == int(v) and abs(v) < 2 ** 53:
        return str(int(v))
    return repr(v)


def _qt_value(v, level):
    pad = " " * (4 * (level + 1))
    if isinstance(v, dict):
        lines = [pad + _json_string(k, ascii_only=False) + ": " + _qt_value(v[k], level + 1)
                 for k in sorted(v)]
        return "{\n" + ",\n".join(lines) + ("\n" if lines else "") + " " * (4 * level) + "}"
    if isinstance(v, list):
        lines = [pad + _qt_value(e, level + 1) for e in v]
        return "[\n" + ",\n".join(lines) + ("\n" if lines else "") + " " * (4 * level) + "]"
    if v is None:
        return "null"
    if isinstance(v, str):
        return _json_string(v, ascii_only=False)
    return _qt_number(v)


def dumps_project(value):
    """The project file as Tiled (through Qt's JSON document) writes it."""
    return _qt_value(value, 0) + "\n"


def normal_form(path, text):
    """The text Tiled would save for the file at `path` (ValueError when it is not JSON)."""
    value = json.loads(text, strict=False)
    if path.endswith(".tiled-project"):
        return dumps_project(value)
    return dumps_tiled(value)


def files_under(paths):
    for p in paths:
        if os.path.isdir(p):
            for folder, dirs, names in os.walk(p):
                dirs.sort()
                for n in sorted(names):
                    if n.endswith(SUFFIXES):
                        yield os.path.join(folder, n)
        else:
            yield p


def main(argv):
    check = "--check" in argv
    paths = [a for a in argv if a != "--check"]
    if not paths:
        print("usage: tiled_form.py [--check] PATH...", file=sys.stderr)
        return 2
    status = 0
    for path in files_under(paths):
        try:
            with open(path, encoding="utf-8", newline="") as f:
                text = f.read()
            normal = normal_form(path, text)
        except (OSError, UnicodeDecodeError, ValueError) as e:
            print(f"{path}: cannot be read: {e}", file=sys.stderr)
            status = 1
            continue
        if normal == text:
            continue
        if check:
            print(f"{path}: not in Tiled's form ({FIX_HINT})")
            status = 1
        else:
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(normal)
            print(path)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
