#!/usr/bin/env bash
# Measures the program and prints a table (not a test: it judges nothing).
#   - each calculation from "Итог" to the report in the pane and the files
#     written, on a whole run, for the start values and a 30 x 20 m room
#   - each drawing rendered on its surfaces, for the same sizes
#   - start-up until the main window is shown, side by side with a Qt Widgets
#     program showing one empty window: wall-clock time, processor time and peak
#     memory of both and their ratios, offscreen and on an X display (an Xvfb
#     server the script starts itself; without Xvfb only offscreen)
# Usage: scripts/bench.sh [rounds of start-up runs, default 15]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${STAVEX_BUILD_DIR:-build}"
RUNS="${1:-15}"
# One 1920 x 1200 screen, as the tests have.
export QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/offscreen-screen.json"
export QT_LOGGING_RULES="qt.multimedia*=false"

if [ ! -x /usr/bin/time ]; then
  echo "needs /usr/bin/time (Debian package \"time\"; scripts/install-deps.sh installs it)" >&2
  exit 1
fi
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  ./scripts/build.sh
fi
cmake --build "$BUILD_DIR" --target bench_stavex bench_startup bench_minimal_window \
  bench_startup_rounds stavex_data >/dev/null

echo "Command: scripts/bench.sh $RUNS   ($(date -u +%Y-%m-%d), $(nproc) cores, $(uname -m), build type $(grep -m1 CMAKE_BUILD_TYPE: "$BUILD_DIR/CMakeCache.txt" | cut -d= -f2))"
echo
# "function","tag","WalltimeMilliseconds",value,iterations,total -> "function tag" value
bench_rows() {
  "$BUILD_DIR/bench/bench_stavex" -csv "$@" 2>/dev/null |
    awk -F, '/^"/ { gsub(/"/, ""); printf "%s %s\t%s\n", $1, $2, $4 }'
}
# The first press: each row in a process of its own (fonts, surfaces and windows
# made for the first time), the median of three processes. Then the presses after
# it, repeated for at least half a second.
first="${TMPDIR:-/tmp}/.stavex-bench-first.$$"
: >"$first"
"$BUILD_DIR/bench/bench_stavex" -datatags 2>/dev/null | while read -r _ function tag; do
  for round in 1 2 3; do bench_rows "$function:$tag" -iterations 1 | cut -f2; done |
    sort -n | sed -n 2p | sed "s/^/$function $tag\t/" >>"$first"
done
printf '%-34s %12s %12s %14s\n' "Calculation or drawing" "first, ms" "again, ms" "peak MB (RSS)"
printf '%-34s %12s %12s %14s\n' "----------------------------------" "------------" "------------" "--------------"
bench_rows -minimumtotal 500 | while IFS=$'\t' read -r name again; do
  once=$(awk -F'\t' -v n="$name" '$1 == n { print $2 }' "$first")
  peak="-"
  case "$name" in
  *32x25)
    # A process of its own: the whole run (window, pictures, surfaces) at its peak.
    set -- $name
    /usr/bin/time -f '%M' -o "${TMPDIR:-/tmp}/.stavex-bench-peak.$$" \
      "$BUILD_DIR/bench/bench_stavex" "$1:$2 $3" -iterations 1 >/dev/null 2>&1
    peak=$(awk '{ printf "%.1f", $1 / 1024 }' "${TMPDIR:-/tmp}/.stavex-bench-peak.$$")
    ;;
  esac
  printf '%-34s %12.1f %12.1f %14s\n' "$name" "$once" "$again" "$peak"
done
rm -f "$first" "${TMPDIR:-/tmp}/.stavex-bench-peak.$$"

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# The program folder with the program's modules; the executable is bench_startup.
cp -r "$BUILD_DIR/program/." "$work/"
rm -f "$work/stavex-pro"

# Each round runs the program, the empty window, a window with a line of text
# and a window that also shows the style's bin icon and waits for one refused
# download, one after the other, so that all see the same load.
startup_table() {
  echo
  echo "Start-up to the window shown, $1"
  "$BUILD_DIR/bench/bench_startup_rounds" "$RUNS" \
    "program (downloads refused)" "$BUILD_DIR/bench/bench_startup" "$work" -- \
    "empty Qt Widgets window" "$BUILD_DIR/bench/bench_minimal_window" -- \
    "window with one line of text" "$BUILD_DIR/bench/bench_minimal_window" text -- \
    "text, style icon, refused download" "$BUILD_DIR/bench/bench_minimal_window" needs
}
startup_table "offscreen"

# An X server of its own on a free display (Xvfb picks it and writes its number).
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/.display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 150); do
    [ -s "$work/.display" ] && break
    sleep 0.1
  done
fi
if [ -s "$work/.display" ]; then
  (
    export DISPLAY=":$(cat "$work/.display")" QT_QPA_PLATFORM=xcb
    startup_table "X display (Xvfb $DISPLAY, 1920 x 1200, no window manager)"
  )
else
  echo
  echo "Xvfb did not start: start-up measured offscreen only"
fi
