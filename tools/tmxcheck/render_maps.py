#!/usr/bin/env python3
"""Renders every Tiled map (.tmj) under the given folders with Tiled's own tmxrasterizer.

A map fails when tmxrasterizer exits non-zero, writes no picture, or writes a picture with no
visible pixel (a layer without opacity/visible fields renders as nothing, silently). When
tmxrasterizer is not installed the check is skipped with a note (exit 0).

    render_maps.py [--keep DIR] FOLDER_OR_MAP...
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib


def png_has_visible_pixel(path):
    """True when the PNG has a pixel that is not fully transparent (8-bit RGBA/RGB/grey)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat = 8, b""
    width = height = depth = colour = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if not width or not height:
        return False
    if depth != 8 or colour not in (0, 2, 4, 6):
        return True  # a form this check does not decode: trust the renderer's exit code
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * channels
    prev = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        if colour in (0, 2):
            return True  # no alpha: every pixel shows
        alpha = channels - 1
        if any(line[i] for i in range(alpha, stride, channels)):
            return True
        prev = line
    return False


def maps_under(paths):
    found = []
    for p in paths:
        if os.path.isfile(p):
            found.append(p)
            continue
        for folder, _, files in os.walk(p):
            found += [os.path.join(folder, f) for f in files if f.endswith(".tmj")]
    return sorted(found)


def main(argv):
    keep = None
    if len(argv) > 2 and argv[1] == "--keep":
        keep, argv = argv[2], argv[:1] + argv[3:]
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    tool = shutil.which("tmxrasterizer")
    if not tool:
        print("SKIPPED: tmxrasterizer is not installed (Debian package 'tiled')")
        return 0
    maps = maps_under(argv[1:])
    failures = 0
    with tempfile.TemporaryDirectory(prefix="leapling-tmx-") as tmp:
        runtime_dir = os.path.join(tmp, "xdg")
        os.mkdir(runtime_dir, 0o700)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime_dir)
        for n, m in enumerate(maps):
            out = os.path.join(keep or tmp, "%03d_%s.png" % (n, os.path.basename(m)[:-4]))
            run = subprocess.run([tool, "-s", "1", "--no-smoothing", m, out], env=env,
                                 capture_output=True, text=True, timeout=120)
            problem = None
            if run.returncode != 0:
                problem = "tmxrasterizer exited %d: %s" % (run.returncode, run.stderr.strip())
            elif not os.path.isfile(out) or os.path.getsize(out) == 0:
                problem = "no picture written"
            else:
                try:
                    if not png_has_visible_pixel(out):
                        problem = "the picture is empty (check layer opacity/visible fields)"
                except (ValueError, zlib.error) as e:
                    problem = "unreadable picture: %s" % e
            if problem:
                failures += 1
                print("%s: %s" % (m, problem))
    print("%d map(s) rendered, %d failure(s)" % (len(maps), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
