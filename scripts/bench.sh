#!/usr/bin/env bash
# Measures the program and prints a table (not a test: it judges nothing).
#   - each calculation from "Итог" to the report in the pane and the files
#     written, on a whole run, for the start values and a 30 x 20 m room
#   - each drawing rendered on its surfaces, for the same sizes
#   - start-up until the main window is shown, side by side with a Qt Widgets
#     program showing one empty window, as a ratio, and the peak memory of both
# Usage: scripts/bench.sh [runs of the start-up, default 15]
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
cmake --build "$BUILD_DIR" --target bench_stavex bench_startup bench_minimal_window stavex_data >/dev/null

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
trap 'rm -rf "$work"' EXIT
cp -r "$BUILD_DIR/program/." "$work/"
rm -f "$work/stavex-pro"

# Alternate the two programs so both see the same machine load.
: >"$work/.stavex.times"
: >"$work/.minimal.times"
# One run: "<milliseconds> <peak KB>"; the clock is read around the whole process
# (/usr/bin/time counts only hundredths of a second), the peak is time's.
timed() {
  local times="$1" start end
  shift
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/.peak" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(((end - start) / 1000)) $(cat "$work/.peak")" | awk '{ printf "%.1f %s\n", $1 / 1000, $2 }' >>"$times"
}
for _ in $(seq "$RUNS"); do
  timed "$work/.stavex.times" "$BUILD_DIR/bench/bench_startup" "$work"
  timed "$work/.minimal.times" "$BUILD_DIR/bench/bench_minimal_window"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
s_time=$(awk '{ print $1 }' "$work/.stavex.times" | median)
m_time=$(awk '{ print $1 }' "$work/.minimal.times" | median)
s_mem=$(awk '{ print $2 / 1024 }' "$work/.stavex.times" | median)
m_mem=$(awk '{ print $2 / 1024 }' "$work/.minimal.times" | median)

echo
printf '%-34s %12s %14s\n' "Start-up to the window shown" "median ms" "peak MB (RSS)"
printf '%-34s %12s %14s\n' "----------------------------------" "------------" "--------------"
printf '%-34s %12.0f %14.1f\n' "program (downloads refused)" "$s_time" "$s_mem"
printf '%-34s %12.0f %14.1f\n' "empty Qt Widgets window" "$m_time" "$m_mem"
awk -v s="$s_time" -v m="$m_time" -v sm="$s_mem" -v mm="$m_mem" -v n="$RUNS" 'BEGIN {
  printf "%-34s %12.2f %14.2f\n", "ratio (" n " runs each)", (m > 0 ? s / m : 0), (mm > 0 ? sm / mm : 0) }'
