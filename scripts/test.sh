#!/bin/sh
# Builds and runs the tests, headless.
#   sh scripts/test.sh        installs what is missing, builds once in build/
#                             and runs every test (the quick path)
#   sh scripts/test.sh --all  the same, then a second build under
#                             AddressSanitizer and UndefinedBehaviorSanitizer
#                             in build-asan/ with every test again, then a
#                             short run of every fuzz target (two at a time)
#   sh scripts/test.sh --windows [--no-gui]
#                             the Linux build as above, then the Windows build
#                             (scripts/build-windows.sh) and its whole suite
#                             under Wine, the twins from the zip against the
#                             Linux twins and Scrivel's screen under Wine;
#                             --no-gui: the twins and engine tests only
set -e
cd "$(dirname "$0")/.."
ALL=0
WINDOWS=0
NO_GUI=""
for arg in "$@"; do
  case "$arg" in
    --all) ALL=1 ;;
    --windows) WINDOWS=1 ;;
    --no-gui) NO_GUI=--no-gui ;;
    *) echo "usage: sh scripts/test.sh [--all] [--windows [--no-gui]]" >&2; exit 2 ;;
  esac
done
if [ "$ALL" = 1 ]; then sh scripts/setup.sh --all; else sh scripts/setup.sh; fi
JOBS=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen

cmake --preset dev >/dev/null
cmake --build build -j "$JOBS"
if [ "$WINDOWS" = 1 ]; then
  # The Linux build's twins and end-to-end tests take part in the Windows
  # suite; its own tests have run with --all or plain test.sh.
  sh scripts/build-windows.sh $NO_GUI
  T0=$(date +%s)
  python3 scripts/windows/run_suite.py
  echo "== Windows suite: $(( $(date +%s) - T0 )) s"
  exit 0
fi
ctest --test-dir build --output-on-failure -j "$JOBS"

[ "$ALL" = 1 ] || exit 0

cmake --preset asan >/dev/null
cmake --build build-asan -j "$JOBS"
# Qt's own libraries keep some memory to the end of the process. A window
# test function may take longer than Qt Test's 5 minutes under the
# sanitizers on a busy machine.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 QTEST_FUNCTION_TIMEOUT=1200000 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"

sh scripts/fuzz.sh smoke
