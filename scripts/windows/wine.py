"""Running the Windows build's programs under Wine, headless.

The Wine prefix lives beside the cross-built libraries, outside the checkout
($TOOLS_WIN_CACHE, /var/cache/scrivel-packwell-win or
~/.cache/scrivel-packwell-win), and is made once. One wineserver stays up
while a suite runs, so each program starts in well under a second.
"""
import os
import shlex
import subprocess


def cache_folder():
    if os.environ.get("TOOLS_WIN_CACHE"):
        return os.environ["TOOLS_WIN_CACHE"]
    if os.geteuid() == 0:
        return "/var/cache/scrivel-packwell-win"
    return os.path.expanduser("~/.cache/scrivel-packwell-win")


def environment():
    env = dict(os.environ)
    env["WINEPREFIX"] = os.path.join(cache_folder(), "wine")
    env["WINEARCH"] = "win64"
    env["WINEDEBUG"] = "-all"
    # No Mono or Gecko installers, no dialog boxes for crashes.
    env["WINEDLLOVERRIDES"] = "mscoree,mshtml=;winemenubuilder.exe=d"
    return env


def command(exe, quoted=False):
    argv = ["wine", exe]
    return [shlex.quote(a) for a in argv] if quoted else argv


def start(env):
    """Makes the prefix when missing and keeps one wineserver up."""
    os.makedirs(os.path.dirname(env["WINEPREFIX"]), exist_ok=True)
    if not os.path.exists(os.path.join(env["WINEPREFIX"], "system.reg")):
        subprocess.run(["wineboot", "-i"], env=env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    # Status 2: one is up already (an earlier run's), which serves as well.
    subprocess.run(["wineserver", "-p"], env=env, stderr=subprocess.DEVNULL)
    # The first start loads everything once; later ones are quick.
    subprocess.run(["wine", "cmd", "/c", "exit"], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def stop(env):
    subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
