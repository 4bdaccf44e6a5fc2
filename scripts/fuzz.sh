#!/bin/sh
# Builds the libFuzzer targets of fuzz/ with clang (ASan and UBSan) in build/fuzz and runs them.
#   scripts/fuzz.sh [target...] [libFuzzer option...]
# Targets are named as their sources, e.g. image_reader_fuzz (default: all). Options such as
# -runs=N (default -runs=100000), -max_total_time=S or -workers=N are passed to every target.
# Each target starts from its seed corpus fuzz/<area>/<name>_seeds/ and keeps what it finds in
# build/fuzz/corpus/<name>/; an input that fails a target is saved in build/fuzz/artifacts/.
set -e
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null || ! dpkg -s libclang-rt-14-dev >/dev/null 2>&1; then
  SUDO=
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get install -y --no-install-recommends clang libclang-rt-14-dev
fi

targets=
options=
for arg in "$@"; do
  case "$arg" in
    -*) options="$options $arg" ;;
    *) targets="$targets $arg" ;;
  esac
done
case "$options" in *-runs=*|*-max_total_time=*) ;; *) options="$options -runs=100000" ;; esac
[ -n "$targets" ] || targets=$(for f in fuzz/*/*_fuzz.cpp; do basename "$f" .cpp; done)

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DCORVANE_FUZZ=ON -DCORVANE_TESTS=OFF
# shellcheck disable=SC2086
cmake --build build/fuzz --target $targets

# Targets keep their scratch files in memory where the host offers it.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
for target in $targets; do
  source=$(ls fuzz/*/"$target.cpp")
  corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus" build/fuzz/artifacts
  echo "== $target"
  # shellcheck disable=SC2086
  "build/fuzz/fuzz/$target" -artifact_prefix="build/fuzz/artifacts/$target-" $options \
    "$corpus" "${source%_fuzz.cpp}_seeds"
done
