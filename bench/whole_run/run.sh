#!/usr/bin/env bash
# Measures a whole scripted run of counttab in stream mode (13 values on
# standard input, no controlling terminal) side by side with the floor, a
# minimal C program that reads 13 lines and writes the same listing with the
# same 66 writes: wall time with hyperfine, peak memory with /usr/bin/time -v.
#
#   bench/whole_run/run.sh            # builds with the "bench" preset first
#   BUILD_DIR=build/x bench/whole_run/run.sh   # an existing optimised build
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build/bench}"
if [ -z "${BUILD_DIR:-}" ]; then
  (cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench --target counttab whole_run_floor)
fi
counttab="$build/src/cli/counttab"
floor="$build/bench/whole_run/whole_run_floor"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '%s\n' 12000000 1000 2000 3000 4000 500 1000 100 150 200 300 50 100 >"$work/values"
cd "$work"

setsid -w "$counttab" <values >/dev/null
cp P1 expected
setsid -w "$floor" <values
cmp P1 expected  # the floor writes the same listing

# A run takes about a millisecond, too close to the shell's own start for
# hyperfine to subtract it reliably: each sample is a batch of 100 runs.
batch() {
  echo "for i in \$(seq 100); do setsid -w '$1' <values >/dev/null; done"
}
hyperfine --warmup 3 --runs 20 -n "counttab x100" "$(batch "$counttab")" \
  -n "floor x100" "$(batch "$floor")"

peak_kib() {
  setsid -w /usr/bin/time -v "$1" <values 2>&1 >/dev/null | awk '/Maximum resident set size/ {print $6}'
}
best() {
  local low=""
  for _ in 1 2 3 4 5; do
    local v
    v=$(peak_kib "$1")
    if [ -z "$low" ] || [ "$v" -lt "$low" ]; then low=$v; fi
  done
  echo "$low"
}
counttab_kib=$(best "$counttab")
floor_kib=$(best "$floor")
echo "peak resident memory: counttab ${counttab_kib} KiB, floor ${floor_kib} KiB," \
  "ratio $(awk -v a="$counttab_kib" -v b="$floor_kib" 'BEGIN {printf "%.2f", a / b}')"
