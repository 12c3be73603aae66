# Sourced by the tools that run a cross build's programs on this machine.

# emulated BUILD PROGRAM [ARGUMENT]...: runs PROGRAM as BUILD's tests run its
# programs, under the build's CMAKE_CROSSCOMPILING_EMULATOR.
emulated() {
  local value emulator
  value=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$1/CMakeCache.txt")
  [ -n "$value" ] || { echo "$1 names no emulator for its programs" >&2; return 1; }
  IFS=';' read -r -a emulator <<<"$value"
  shift
  "${emulator[@]}" "$@"
}

# same_bits NAME NATIVE BUILD PROGRAM: runs the digest program NATIVE, built
# for this machine, and PROGRAM of the cross build BUILD under its emulator;
# fails, showing the difference, unless NAME's lines (CR LF read as LF) are
# this machine's.
same_bits() {
  local name=$1 native_program=$2 build=$3 program=$4 native other
  native=$("$native_program")
  other=$(emulated "$build" "$program" | tr -d '\r')
  if [ "$native" != "$other" ]; then
    echo "$name results differ from this machine's:" >&2
    diff <(echo "$native") <(echo "$other") >&2 || true
    return 1
  fi
  echo "$name gives this machine's bits:"
  echo "$native"
}
