#!/usr/bin/env python3
"""The Windows build's tests under Wine, headless.

Each test program of build-win/bin runs once, all its cases in one Wine
process (one wineserver is kept for the whole run, so a start costs well
under a second after the first). The end-to-end tests are the Linux build's
(build/bin/*_cli_tests), which start the Windows twins through Wine from the
Linux side. Then the twins from the zip are compared with the Linux twins
on every command of the demo, and, where the desktop programs were built,
Scrivel's game screen under Wine with the one the Linux build draws.

Prints each stage's time, every skipped test with its reason, and ends with
status 1 when anything failed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WIN_BIN = os.path.join(ROOT, "build-win", "bin")
LINUX_BIN = os.path.join(ROOT, "build", "bin")
WINDOW_TESTS_DISPLAY = ":22"
sys.path.insert(0, os.path.dirname(__file__))
import wine  # noqa: E402


def run_gtest(env, exe):
    """One test program through Wine: (passed, skipped [(name, reason)], output)."""
    proc = subprocess.run(wine.command(exe), cwd=WIN_BIN, env=dict(env, GTEST_COLOR="no"),
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    out = proc.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
    return proc.returncode == 0, skipped_cases(out), out


def run_window_tests(env, exe, display):
    """A window test program through Wine on an X display with the real
    Windows platform plugin. Each test class writes its log to a folder (the
    program's standard output does not come through Wine): (passed, skipped,
    output)."""
    logs = tempfile.mkdtemp(prefix="window-tests-")
    run_env = dict(env, DISPLAY=display, TOOLS_TEST_LOG_DIR="Z:" + logs.replace("/", "\\"))
    try:
        proc = subprocess.run(wine.command(exe), cwd=WIN_BIN, env=run_env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=1800)
        ok = proc.returncode == 0
    except subprocess.TimeoutExpired:
        ok = False
    out = ""
    for name in sorted(os.listdir(logs)):
        out += open(os.path.join(logs, name), encoding="utf-8", errors="replace").read().replace("\r\n", "\n")
    shutil.rmtree(logs, ignore_errors=True)
    if not ok and not out:
        out = "no log: the program did not start or ended at once\n"
    shown = [line for line in out.splitlines()
             if line.startswith(("FAIL!", "   Actual", "   Expected", "Totals", "no log"))]
    return ok, skipped_cases(out), "\n".join(shown)


def run_end_to_end(program, env, only=None):
    """A Linux end-to-end test program, whose twins are the Windows ones:
    (passed, output)."""
    argv = [program] + ([f"--gtest_filter={only}"] if only else [])
    proc = subprocess.run(argv, env=dict(env, GTEST_COLOR="no"), stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return proc.returncode == 0, proc.stdout.decode("utf-8", "replace")


def end_to_end_with_rerun(program, env):
    """An end-to-end program with the Windows twin. These start the twin
    through Wine a few hundred times; a case that fails is run once more,
    alone, and passes if it passes then (Wine, not the twin, has been seen to
    end a run without a word). The first failure is shown in full either
    way: (passed, what to print, the first run's output)."""
    ok, out = run_end_to_end(program, env)
    if ok:
        return True, "", out
    cases = failed_cases(out)
    report = failure_output(out)[-12000:]
    if not cases:
        return False, report, out
    again_ok, again = run_end_to_end(program, env, ":".join(cases))
    if again_ok and again:
        return True, report + f"\n     ... every case that failed passed when run again ({', '.join(cases)}):" \
                              " counted as Wine's flake, not as the twin's fault", out
    return False, report + "\n     ... and failed again:\n" + failure_output(again)[-8000:], out


def failed_cases(out):
    """The names of a GoogleTest run's failed cases."""
    return sorted({m.group(1) for m in re.finditer(r"^\[  FAILED  \] (\S+\.\S+) \(\d+ ms\)", out, re.M)})


def failure_output(out):
    """Everything a GoogleTest run printed for its failed cases, from each
    one's start to its end (the traces and each message included)."""
    shown, case = [], []
    for line in out.splitlines():
        if line.startswith("[ RUN      ]"):
            case = [line]
        elif case:
            case.append(line)
            if line.startswith("[       OK ]") or line.startswith("[  SKIPPED ]"):
                case = []
            elif line.startswith("[  FAILED  ]"):
                shown += case
                case = []
    return "\n".join(shown) if shown else out[-4000:]


def skipped_cases(out):
    """The skipped cases of a GoogleTest or Qt Test run and the reason each printed."""
    cases, reason, within = [], [], False
    for line in out.splitlines():
        qt = re.match(r"SKIP   : (\S+) (.*)", line)
        if qt:
            cases.append((qt.group(1), qt.group(2).strip()))
            continue
        m = re.match(r"\[  SKIPPED \] (\S+) \(\d+ ms\)", line)
        if line.rstrip().endswith(": Skipped"):
            within, reason = True, []
        elif m:
            cases.append((m.group(1), " ".join(reason).strip()))
            within = False
        elif within and line.strip():
            reason.append(line.strip())
    return cases


def main():
    env = wine.environment()
    failed, skipped = [], []
    t0 = time.time()
    wine.start(env)
    print(f"== Wine ready: {time.time() - t0:.0f} s", flush=True)

    t0 = time.time()
    programs = sorted(f for f in os.listdir(WIN_BIN) if f.endswith("_tests.exe"))
    # The window tests need an X display, of the size the tests take the
    # screen to have.
    xvfb = None
    if any(p.endswith("_gui_tests.exe") for p in programs):
        xvfb = subprocess.Popen(["Xvfb", WINDOW_TESTS_DISPLAY, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
    for exe in programs:
        t = time.time()
        if exe.endswith("_gui_tests.exe"):
            ok, skips, out = run_window_tests(env, os.path.join(WIN_BIN, exe), WINDOW_TESTS_DISPLAY)
        else:
            ok, skips, out = run_gtest(env, os.path.join(WIN_BIN, exe))
        print(f"{'ok  ' if ok else 'FAIL'} {exe} ({time.time() - t:.1f} s)", flush=True)
        if not ok:
            failed.append(exe)
            print(out[-6000:])
        skipped += [(exe, case, reason) for case, reason in skips]
    if xvfb:
        xvfb.terminate()
        xvfb.wait()
    print(f"== test programs under Wine ({len(programs)}): {time.time() - t0:.0f} s", flush=True)

    t0 = time.time()
    e2e_env = dict(env)
    e2e_env["SCRIVEL_CLI_COMMAND"] = " ".join(wine.command(os.path.join(WIN_BIN, "scrivel-cli.exe"), quoted=True))
    # Debian has neither libgettextpo nor Hunspell for MinGW.
    e2e_env["SCRIVEL_CLI_LACKS"] = "po spelling"
    e2e_env["PACKWELL_CLI_COMMAND"] = " ".join(wine.command(os.path.join(WIN_BIN, "packwell-cli.exe"), quoted=True))
    for test in ("scrivel_cli_tests", "packwell_cli_tests"):
        t = time.time()
        ok, report, out = end_to_end_with_rerun(os.path.join(LINUX_BIN, test), e2e_env)
        print(f"{'ok  ' if ok else 'FAIL'} {test} with the Windows twin ({time.time() - t:.1f} s)", flush=True)
        if report:
            print(report)
        if not ok:
            failed.append(test + " (Windows twin)")
        skipped += [(test, case, reason) for case, reason in skipped_cases(out)]
    print(f"== end-to-end tests through Wine: {time.time() - t0:.0f} s", flush=True)

    t0 = time.time()
    import compare_twins
    problems = compare_twins.compare(env)
    for p in problems:
        print("DIFF", p)
    if problems:
        failed.append("twins from the zip against the Linux twins")
    print(f"== twins from the zip against the Linux twins: {time.time() - t0:.0f} s", flush=True)

    if os.path.exists(os.path.join(WIN_BIN, "scrivel.exe")):
        t0 = time.time()
        import screen_under_wine
        problem = screen_under_wine.check(env)
        if problem:
            print("FAIL", problem)
            failed.append("Scrivel's game screen under Wine")
        else:
            print("ok   Scrivel's game screen under Wine matches the Linux build's")
        print(f"== desktop program under Wine and Xvfb: {time.time() - t0:.0f} s", flush=True)
    else:
        print("Skipped: Scrivel's game screen under Wine: the desktop programs were not built (--no-gui)")

    wine.stop(env)
    skipped.append(("faults/", "merger_fault_tests, editor_fault_tests, editor_hostile_gui_tests",
                    "not built for Windows: they mount small Linux file systems (tmpfs) and write to /dev/full"))
    skipped.append(("common_files_tests", "MappedFile.*", "not built for Windows: files are not mapped there"))
    print()
    print(f"Skipped on Windows ({len(skipped)}):")
    for exe, case, reason in skipped:
        print(f"  {exe} {case}: {reason or '(no reason printed)'}")
    if failed:
        print("FAILED: " + ", ".join(failed))
        return 1
    print("All Windows tests passed.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
