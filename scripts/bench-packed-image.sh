#!/bin/sh
# Benchmark of packed program images, for the start-up test program and the boot program
# (BOOT.ELF): the packed image's size, the size of the program it unpacks to, and the time
# corvane-console takes to unpack and start it (a headless run to the first vertical blank of
# the packed image, less that of the unpacked program; mean of 20 runs). Installs what is
# needed, builds in build/release.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh >/dev/null
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j4 --target corvane-console startup_program packed_startup_program boot boot_elf >/dev/null
release=build/release
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
runs=20

# Mean wall time in microseconds of a run of the image to its first vertical blank.
run_time() {
  start=$(date +%s%N)
  i=0
  while [ $i -lt $runs ]; do
    "$release/bin/corvane-console" run "$1" --headless --state "$state" --frames 1 >/dev/null 2>&1 || :
    i=$((i + 1))
  done
  echo $((($(date +%s%N) - start) / runs / 1000))
}

report() {
  packed_time=$(run_time "$2")
  program_time=$(run_time "$3")
  echo "$1: packed $(stat -c %s "$2") bytes, unpacked program $(stat -c %s "$3") bytes," \
    "unpack and start $(((packed_time - program_time) / 1000)).$(((packed_time - program_time) % 1000 / 100)) ms" \
    "(run to the first frame $((packed_time / 1000)) ms packed, $((program_time / 1000)) ms unpacked)"
}

report "start-up test program" "$release/tests/console/common/on_console/packed_startup_program" \
  "$release/tests/console/common/on_console/startup_program"
report "boot program BOOT.ELF (at most 264148 bytes)" "$release/console/disc/BOOT.ELF" "$release/bin/boot"
