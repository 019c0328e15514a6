#!/usr/bin/env python3
"""The twins from the Windows zip, under Wine, against the Linux twins.

Both run every command of the demo in a folder of their own, each folder a
copy of the zip's demo folder with the same member files for the merger.
After each command the exit status, standard output and every file of the
folder must be byte for byte the same; standard error too, once the folder's
own path is taken out of it (it is Z:\\... under Wine). The zip's demo
itself must equal the Linux build's demo.

Run alone: python3 scripts/windows/compare_twins.py (after build-windows.sh
and a Linux build in build/).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(__file__))
import wine  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# (twin, arguments, folder the command runs in, relative to the work folder)
COMMANDS = [
    ("scrivel", ["render", "demo.sfc", "demo-blocks.txt", "0", "2", "--png", "string2.png",
                 "--raw", "string2.raw"], "."),
    ("scrivel", ["render", "demo.sfc", "demo-blocks.txt", "0", "1", "--hide-codes", "--vwf",
                 "--script", "Dumps/001A8000.txt", "--png", "preview.png"], "."),
    ("scrivel", ["render", "demo.sfc", "demo-blocks.txt", "1", "0", "--table", "demo.tbl"], "."),
    ("scrivel", ["compile", "Dumps/001A8000.txt", "2"], "."),
    ("scrivel", ["fonts", "fonts", "--png"], "."),
    ("scrivel", ["dump", "demo.sfc", "demo-blocks.txt", "--table", "demo.tbl", "--into", "scripts"], "."),
    ("scrivel", ["dump", "demo.sfc", "demo-blocks.txt"], "."),
    ("scrivel", ["insert", "demo.sfc", "demo-blocks.txt", "demo-fr.sfc"], "."),
    ("scrivel", ["insert", "demo.sfc", "demo-blocks.txt", "out/demo-de.sfc", "--scripts", "scripts"], "."),
    ("scrivel", ["check", "demo.sfc", "demo-blocks.txt"], "."),
    ("scrivel", ["check", "demo.sfc", "demo-blocks.txt", "--vwf", "--scripts", "scripts", "--rewrap"], "."),
    ("scrivel", ["check", "demo.sfc", "demo-blocks.txt", "--codes", "--glossary"], "."),
    ("scrivel", ["po", "export", "demo.sfc", "demo-blocks.txt", "demo.po", "--table", "demo.tbl"], "."),
    ("scrivel", ["stats", "demo.sfc", "demo-blocks.txt"], "."),
    ("scrivel", ["stats", "demo.sfc", "demo-blocks.txt", "--scripts", "scripts", "--json"], "."),
    ("scrivel", ["render", "missing.sfc", "demo-blocks.txt", "0", "0"], "."),
    ("packwell", ["merge", "data/intro.bin"], "."),
    ("packwell", ["add", "-C", "data", "extra/logo.bin"], "."),
    ("packwell", ["source", "data/intro.bin", "extra/logo.bin"], "."),
    ("packwell", ["pack", "-C", "out", "pack.txt"], "."),
    ("packwell", ["huffman", "data/intro.bin"], "."),
    ("packwell", ["rle", "data/intro.bin"], "."),
    ("packwell", ["unhuf", "data/intro.huf", "intro-from-huf.bin"], "."),
    ("packwell", ["unrle", "data/intro.rle", "intro-from-rle.bin"], "."),
    ("packwell", ["unrle", "demo.sfc", "not-rle.bin"], "."),
]

# The Windows build reads no PO file and checks no spelling (it has neither
# library): there these are refused with a reason, exit status 1, and write
# nothing.
REFUSED_ON_WINDOWS = [
    ("scrivel", ["po", "import", "demo.sfc", "demo-blocks.txt", "demo.po"], "."),
    ("scrivel", ["check", "demo.sfc", "demo-blocks.txt", "--spell", "--language", "en_US"], "."),
]


def member_files(folder, demo_rom):
    """Files for the merger: pieces of the demo ROM, text and an empty file."""
    rom = open(demo_rom, "rb").read()
    os.makedirs(os.path.join(folder, "data"))
    os.makedirs(os.path.join(folder, "extra"))
    os.makedirs(os.path.join(folder, "out"))
    pieces = {"data/intro.bin": rom[:70000], "data/title.bin": rom[0x8000:0x8000 + 4099],
              "data/zero.bin": bytes(5000), "data/empty.bin": b"", "data/menu.txt": b"not a member\r\n",
              "extra/logo.bin": rom[-3000:]}
    for name, data in pieces.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    with open(os.path.join(folder, "pack.txt"), "wb") as f:
        f.write(b".GAMEPACK_FILE->bin data/intro.bin\r\n.GAMEPACK_FILE->bin extra/logo.bin\r\n")


def snapshot(folder):
    files = {}
    for base, _, names in os.walk(folder):
        for n in names:
            p = os.path.join(base, n)
            files[os.path.relpath(p, folder)] = open(p, "rb").read()
    return files


def windows_form(path):
    return "Z:" + path.replace("/", "\\")


def without_folder(output, folder):
    """Text output with the folder's own path, in either form, and the
    separators after it written alike: the paths the two sides print differ
    only there (Z:\\... under Wine)."""
    text = output.decode("utf-8", "replace")
    for form in (windows_form(folder), folder):
        while form in text:
            at = text.index(form)
            end = at + len(form)
            while end < len(text) and not text[end].isspace() and text[end] not in "\"'":
                end += 1
            text = text[:at] + "<DIR>" + text[at + len(form):end].replace("\\", "/") + text[end:]
    return text


def compare(env=None):
    env = env or wine.environment()
    problems = []
    zips = [f for f in os.listdir(os.path.join(ROOT, "build-win")) if f.endswith("-win64.zip")]
    if not zips:
        return ["no zip in build-win/"]
    work = tempfile.mkdtemp(prefix="twins-")
    try:
        with zipfile.ZipFile(os.path.join(ROOT, "build-win", zips[0])) as z:
            z.extractall(os.path.join(work, "zip"))
        top = os.path.join(work, "zip", zips[0][:-4])
        demo = os.path.join(top, "demo")
        linux_demo = os.path.join(ROOT, "build", "demo")
        for name in ("demo.sfc", "demo-blocks.txt", "demo.tbl", "gamefont.png", "previewfont.png"):
            if open(os.path.join(demo, name), "rb").read() != open(os.path.join(linux_demo, name), "rb").read():
                problems.append(f"the zip's demo/{name} differs from the Linux build's")
        folders = {}
        for side in ("linux", "windows"):
            folders[side] = os.path.join(work, side)
            shutil.copytree(demo, folders[side])
            member_files(folders[side], os.path.join(demo, "demo.sfc"))
        programs = {
            ("linux", "scrivel"): [os.path.join(ROOT, "build", "bin", "scrivel-cli")],
            ("linux", "packwell"): [os.path.join(ROOT, "build", "bin", "packwell-cli")],
            ("windows", "scrivel"): wine.command(os.path.join(top, "scrivel-cli.exe")),
            ("windows", "packwell"): wine.command(os.path.join(top, "packwell-cli.exe")),
        }
        for twin, args, where in COMMANDS:
            results = {}
            for side in ("linux", "windows"):
                folder = folders[side]
                proc = subprocess.run(programs[(side, twin)] + args, cwd=os.path.join(folder, where), env=env,
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                results[side] = (proc.returncode, without_folder(proc.stdout, folder),
                                 without_folder(proc.stderr, folder), snapshot(folder))
            label = f"{twin}-cli {' '.join(args)}"
            (ls, lo, le, lf), (ws, wo, we, wf) = results["linux"], results["windows"]
            if ls != ws:
                problems.append(f"{label}: exit status {ls} on Linux, {ws} under Wine")
            if lo != wo:
                problems.append(f"{label}: standard output differs:\n  Linux: {lo!r}\n  Wine:  {wo!r}")
            if le != we:
                problems.append(f"{label}: standard error differs:\n  Linux: {le!r}\n  Wine:  {we!r}")
            for name in sorted(set(lf) | set(wf)):
                if lf.get(name) != wf.get(name):
                    problems.append(f"{label}: {name} differs" if name in lf and name in wf
                                    else f"{label}: {name} only on {'Linux' if name in lf else 'Wine'}")
            print(f"{'same' if not any(p.startswith(label) for p in problems) else 'DIFF'}  {label}", flush=True)
        for twin, args, where in REFUSED_ON_WINDOWS:
            folder = folders["windows"]
            before = snapshot(folder)
            proc = subprocess.run(programs[("windows", twin)] + args, cwd=os.path.join(folder, where), env=env,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            label = f"{twin}-cli {' '.join(args)}"
            if proc.returncode != 1 or not proc.stderr.strip():
                problems.append(f"{label}: under Wine exit status {proc.returncode} and no reason on standard error")
            elif snapshot(folder) != before:
                problems.append(f"{label}: under Wine it changed the folder though refused")
            reason = proc.stderr.decode("utf-8", "replace").strip().splitlines()[-1] if proc.stderr.strip() else ""
            print(f"refused under Wine, as it should be  {label}: {reason}", flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return problems


if __name__ == "__main__":
    env = wine.environment()
    wine.start(env)
    found = compare(env)
    wine.stop(env)
    for p in found:
        print("DIFF", p)
    sys.exit(1 if found else 0)
