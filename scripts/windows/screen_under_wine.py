#!/usr/bin/env python3
"""Scrivel under Wine and Xvfb, with the real Windows platform plugin: does
its game screen show the demo's first string as the Linux build draws it?

The Linux twin draws block 0, string 0 of the demo (scrivel-cli render
--png); scrivel.exe opens the demo, a screenshot of the X display is taken,
and the drawn part of the Linux picture (every pixel that is not the
background, with its bounding box) must appear in the screenshot at one of
the whole zoom factors, pixel for pixel after both are reduced to the
screen's own 5-6-5 bits. The window's frame is never looked at.

Run alone: python3 scripts/windows/screen_under_wine.py [SHOT.png]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
import wine  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DISPLAY = ":21"
WIDTH, HEIGHT = 1280, 720


def rgb_of(png):
    """(width, height, 5-6-5 reduced RGB bytes) of a picture, through ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", png], check=True, stdout=subprocess.PIPE).stdout.split()
    w, h = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], check=True, stdout=subprocess.PIPE).stdout
    reduced = bytearray(raw)
    for i in range(0, len(reduced), 3):
        reduced[i] >>= 3
        reduced[i + 1] >>= 2
        reduced[i + 2] >>= 3
    return w, h, bytes(reduced)


def drawn_box(w, h, rgb):
    """The bounding box of the pixels that differ from the most common colour."""
    counts = {}
    for i in range(0, len(rgb), 3):
        counts[rgb[i:i + 3]] = counts.get(rgb[i:i + 3], 0) + 1
    background = max(counts, key=counts.get)
    xs, ys = [], []
    for y in range(h):
        row = rgb[y * w * 3:(y + 1) * w * 3]
        for x in range(w):
            if row[x * 3:x * 3 + 3] != background:
                xs.append(x)
                ys.append(y)
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def find(reference, shot):
    """The zoom and place where the reference's drawn box appears in the shot."""
    rw, rh, rgb = reference
    sw, sh, srgb = shot
    x0, y0, x1, y1 = drawn_box(rw, rh, rgb)
    for zoom in (1, 2, 3, 4):
        rows = []
        for y in range(y0, y1):
            line = b"".join(rgb[(y * rw + x) * 3:(y * rw + x) * 3 + 3] * zoom for x in range(x0, x1))
            rows += [line] * zoom
        for sy in range(0, sh - len(rows) + 1):
            start = srgb[sy * sw * 3:(sy + 1) * sw * 3]
            at = start.find(rows[0])
            while at >= 0:
                if at % 3 == 0:
                    sx = at // 3
                    if all(srgb[((sy + i) * sw + sx) * 3:((sy + i) * sw + sx) * 3 + len(r)] == r
                           for i, r in enumerate(rows)):
                        return zoom, sx, sy
                at = start.find(rows[0], at + 1)
    return None


def check(env=None, keep=None):
    env = dict(env or wine.environment())
    env.pop("QT_QPA_PLATFORM", None)  # the real Windows plugin
    env["DISPLAY"] = DISPLAY
    work = tempfile.mkdtemp(prefix="screen-")
    xvfb = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    try:
        demo = os.path.join(work, "demo")
        shutil.copytree(os.path.join(ROOT, "build", "demo"), demo)
        reference = os.path.join(work, "linux.png")
        subprocess.run([os.path.join(ROOT, "build", "bin", "scrivel-cli"), "render", "demo.sfc", "demo-blocks.txt",
                        "0", "0", "--png", reference], cwd=demo, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        time.sleep(1)
        program = subprocess.Popen(wine.command(os.path.join(ROOT, "build-win", "bin", "scrivel.exe"))
                                   + ["demo.sfc", "demo-blocks.txt"], cwd=demo, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shot = keep or os.path.join(work, "wine.png")
        ref = rgb_of(reference)
        found = None
        # The window takes a while to come up under Wine.
        for _ in range(20):
            time.sleep(3)
            if program.poll() is not None:
                return f"scrivel.exe ended with status {program.returncode} before its screen could be seen"
            subprocess.run(["import", "-display", DISPLAY, "-window", "root", shot], check=True)
            found = find(ref, rgb_of(shot))
            if found:
                break
            # Opening the ROM ends on its "ROM loaded successfully!" box, as
            # on Linux: Enter closes it, and the data file comes next.
            subprocess.run(["xdotool", "key", "Return"], env=env, stderr=subprocess.DEVNULL)
        if not found:
            return f"the demo's first string as the Linux build draws it is not on the screen ({shot})"
        print(f"found at zoom {found[0]} at {found[1]},{found[2]} of the display")
        return None
    finally:
        if program and program.poll() is None:
            program.kill()
            subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    problem = check(keep=os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None)
    print(problem or "ok: the game screen matches")
    sys.exit(1 if problem else 0)
