#!/usr/bin/env python3
"""Whole-process comparison of packwell-cli's four coder commands with the
general-purpose tools a user would pick instead, on one mixed 64 MiB
page-cached file (60 % text-like, 20 % runs, 20 % skewed bytes, in 1 MiB
blocks), and dd writing the same 64 MiB over an earlier copy against the
decoders' peers (the decoders' floor: the same writes, nothing decoded);
then the peak memory of each command on a 256 MiB input, then the in-memory
figures of compress_bench (found beside packwell-cli) with RLE decoding as
a share of memcpy of the same output.

Usage: python3 bench/compress/coders_vs_peers.py [PATH/TO/packwell-cli] [PAIRS]

Needs `zstd` and `lz4` on the PATH (Debian packages zstd and lz4); the script
installs nothing. Each pair of commands runs PAIRS times (default 9),
alternating which goes first, so that both meet the same load on a shared
machine; the ratio printed is the median of the per-pair ratios
packwell-cli / peer (below 1 means packwell-cli is faster), by wall time and
by CPU time (user + system, less sensitive to other processes).
"""
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

MIB = 1 << 20


def text_like(rng):
    """About 60 byte values with falling frequencies, like a script."""
    alphabet = bytes(range(0x20, 0x20 + 60))
    weights = [1.0 / (k + 1) for k in range(60)]
    return bytes(rng.choices(alphabet, weights, k=MIB))


def run_heavy(rng):
    """Runs of 1 to 64 equal bytes from a small alphabet."""
    out = bytearray()
    while len(out) < MIB:
        out += bytes([0x61 + rng.randrange(8)]) * (1 + rng.randrange(64))
    return bytes(out[:MIB])


def skewed(rng):
    """All 256 byte values, geometrically falling frequencies."""
    weights = [0.93 ** k for k in range(256)]
    return bytes(rng.choices(range(256), weights, k=MIB))


def mixed(size, seed):
    """Blocks of 1 MiB: three text-like, one of runs, one skewed, repeated.
    Rotated copies of one block of each kind keep the generation quick."""
    rng = random.Random(seed)
    blocks = [text_like(rng), run_heavy(rng), skewed(rng)]
    pattern = [0, 0, 0, 1, 2]
    out = bytearray()
    i = 0
    while len(out) < size:
        block = blocks[pattern[i % len(pattern)]]
        shift = rng.randrange(len(block))
        out += block[shift:] + block[:shift]
        i += 1
    return bytes(out[:size])


def run_once(argv, cwd):
    """Wall seconds, CPU seconds and peak resident KiB of one run, which
    starts with everything written before it on the disk, as a build's
    outputs are when it runs again. Otherwise a command that deletes its
    old output would find it never written and free no disk blocks, while
    packwell-cli, whose earlier output ext4 wrote out in the rename that
    replaced a file, would pay for freeing that output's blocks."""
    os.sync()
    start = time.perf_counter()
    proc = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("failed: " + " ".join(argv) + "\n" + err)
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def compare(ours, peer, cwd, pairs):
    """Medians of the per-pair ratios ours / peer (wall, CPU) and the medians
    of the times themselves."""
    run_once(ours, cwd)  # warms the page cache and the binaries
    run_once(peer, cwd)
    walls, cpus, o_times, p_times = [], [], [], []
    for i in range(pairs):
        if i % 2 == 0:
            o = run_once(ours, cwd)
            p = run_once(peer, cwd)
        else:
            p = run_once(peer, cwd)
            o = run_once(ours, cwd)
        walls.append(o[0] / p[0])
        cpus.append(o[1] / max(p[1], 1e-6))
        o_times.append(o[0])
        p_times.append(p[0])
    return (statistics.median(walls), statistics.median(cpus), statistics.median(o_times),
            statistics.median(p_times))


def peak_memory(argv, cwd):
    """Peak resident KiB through time(1) when present (a child of this large
    process could report the parent's memory as its own), else wait4's."""
    if os.path.exists("/usr/bin/time"):
        report = os.path.join(cwd, "time.txt")
        run_once(["/usr/bin/time", "-f", "%M", "-o", report] + argv, cwd)
        with open(report) as f:
            return int(f.read().split()[-1])
    return run_once(argv, cwd)[2]


def in_memory(bench):
    """compress_bench's figures by name: GB/s per second of the process's CPU
    time (all its threads) and per second of wall-clock time."""
    out = subprocess.run([bench, "--benchmark_format=json", "--benchmark_min_time=0.5",
                          "--benchmark_filter=Memcpy|CountBytes/text|HuffmanEncode/text|HuffmanDecode/text|RleDecode"],
                         check=True, capture_output=True, text=True).stdout
    figures = {}
    for b in json.loads(out)["benchmarks"]:
        name = b["name"].split("/process_time")[0]
        wall = b["bytes_per_second"] * b["cpu_time"] / b["real_time"]
        figures.setdefault(name, []).append((b["bytes_per_second"] / 1e9, wall / 1e9))
    return {name: (statistics.median(c for c, _ in v), statistics.median(w for _, w in v))
            for name, v in figures.items()}


def main():
    cli = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin/packwell-cli")
    pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    for tool in ("zstd", "lz4"):
        if shutil.which(tool) is None:
            raise SystemExit(tool + " is not installed (apt install zstd lz4)")
    folder = tempfile.mkdtemp(prefix="coders-vs-peers-")
    try:
        data = os.path.join(folder, "DATA.BIN")
        with open(data, "wb") as f:
            f.write(mixed(64 * MIB, 1))
        j = lambda name: os.path.join(folder, name)  # noqa: E731
        subprocess.run([cli, "huffman", data], cwd=folder, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run([cli, "rle", data], cwd=folder, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["zstd", "-1", "-T1", "-q", "-f", data, "-o", j("DATA.zst")], check=True)
        subprocess.run(["lz4", "-1", "-q", "-f", data, j("DATA.lz4")], check=True)
        rows = [
            ("packwell-cli huffman / zstd -1 -T1", [cli, "huffman", data],
             ["zstd", "-1", "-T1", "-q", "-f", data, "-o", j("DATA.zst")]),
            ("packwell-cli rle / lz4 -1", [cli, "rle", data], ["lz4", "-1", "-q", "-f", data, j("DATA.lz4")]),
            ("packwell-cli unhuf / zstd -d", [cli, "unhuf", j("DATA.huf"), j("OUT.huf.bin")],
             ["zstd", "-d", "-q", "-f", j("DATA.zst"), "-o", j("OUT.zst.bin")]),
            ("packwell-cli unrle / lz4 -d", [cli, "unrle", j("DATA.rle"), j("OUT.rle.bin")],
             ["lz4", "-d", "-q", "-f", j("DATA.lz4"), j("OUT.lz4.bin")]),
        ]
        print("mixed 64 MiB file (60 %% text-like, 20 %% runs, 20 %% skewed), %d alternating pairs" % pairs)
        print("sizes: .huf %d, .zst %d, .rle %d, .lz4 %d" % tuple(
            os.path.getsize(j(n)) for n in ("DATA.huf", "DATA.zst", "DATA.rle", "DATA.lz4")))
        print("%-38s %11s %11s %10s %10s" % ("ratio (median of pairs)", "wall", "CPU", "ours ms", "peer ms"))
        for label, ours, peer in rows:
            wall, cpu, o_ms, p_ms = compare(ours, peer, folder, pairs)
            print("%-38s %11.2f %11.2f %10.1f %10.1f" % (label, wall, cpu, o_ms * 1e3, p_ms * 1e3))
        # The decoders' floor on this machine: reading a page-cached file and
        # writing the same 64 MiB over an earlier copy, with nothing decoded.
        floor = ["dd", "if=" + data, "of=" + j("FLOOR.BIN"), "bs=1M", "status=none"]
        for label, peer in (("floor: dd of the 64 MiB / zstd -d", rows[2][2]),
                            ("floor: dd of the 64 MiB / lz4 -d", rows[3][2])):
            wall, cpu, o_ms, p_ms = compare(floor, peer, folder, pairs)
            print("%-38s %11.2f %11.2f %10.1f %10.1f" % (label, wall, cpu, o_ms * 1e3, p_ms * 1e3))
        for out in ("OUT.huf.bin", "OUT.rle.bin"):
            if subprocess.run(["cmp", "-s", data, j(out)]).returncode != 0:
                raise SystemExit(out + " differs from the input")

        print("peak resident memory, 256 MiB input")
        sub = j("big")
        os.mkdir(sub)
        member = os.path.join(sub, "M.BIN")
        with open(member, "wb") as f:
            f.write(mixed(256 * MIB, 2))
        commands = [
            ("huffman", ["huffman", member]),
            ("rle", ["rle", member]),
            ("unhuf", ["unhuf", os.path.join(sub, "M.huf"), os.path.join(sub, "B.huf.bin")]),
            ("unrle", ["unrle", os.path.join(sub, "M.rle"), os.path.join(sub, "B.rle.bin")]),
        ]
        for name, args in commands:
            print("  packwell-cli %-8s %8d KiB" % (name, peak_memory([cli] + args, sub)))

        bench = os.path.join(os.path.dirname(cli), "compress_bench")
        if not os.path.exists(bench):
            print("in memory: no compress_bench beside packwell-cli (it needs Google Benchmark)")
            return
        figures = in_memory(bench)
        memcpy = figures["Memcpy"][0]
        print("in memory (compress_bench, GB/s of uncompressed data)  CPU time    wall")
        print("  memcpy of the same 64 MiB                            %6.2f  %6.2f" % figures["Memcpy"])
        print("  Huffman encode, text-like                            %6.2f  %6.2f" % figures["HuffmanEncode/text"])
        print("    its first pass alone (counting bytes, one thread)  %6.2f  %6.2f" % figures["CountBytes/text"])
        print("  Huffman decode, text-like                            %6.2f  %6.2f" % figures["HuffmanDecode/text"])
        for kind in ("run_heavy", "mixed", "random"):
            rle = figures["RleDecode/" + kind]
            print("  RLE decode, %-10s                               %6.2f  %6.2f  (%.2f x memcpy, CPU)"
                  % (kind, rle[0], rle[1], rle[0] / memcpy))
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
