#!/bin/sh
# Benchmark of packed program images, for the start-up test program and the boot program
# (BOOT.ELF): the packed image's size and the size of the program it unpacks to; the mean time
# of 20 headless runs of corvane-console to the first vertical blank of each, and the difference,
# the time unpacking and starting the packed image costs (a small difference is within the runs'
# spread and may come out negative). Then what loading a program image costs (mean of 50 loads):
# the check of its headers and tables, the system loader's load alone, and corvane-console's
# whole load, which adds the check and a trial load in a child process (with as many shared
# mappings held as a window run may hold, which the child gives up, and that cost on its own).
# Installs what is needed, builds in build/release.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh >/dev/null
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j4 --target corvane-console startup_program packed_startup_program boot boot_elf \
  program_image_bench >/dev/null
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

# Microseconds as milliseconds with one decimal, the sign kept.
ms() { awk -v us="$1" 'BEGIN { printf "%.1f ms", us / 1000 }'; }

report() {
  packed_time=$(run_time "$2")
  program_time=$(run_time "$3")
  echo "$1: packed $(stat -c %s "$2") bytes, unpacked program $(stat -c %s "$3") bytes;" \
    "run to the first frame $(ms "$packed_time") packed, $(ms "$program_time") unpacked;" \
    "unpacking and starting (packed less unpacked) $(ms $((packed_time - program_time)))"
}

report "start-up test program" "$release/tests/console/common/on_console/packed_startup_program" \
  "$release/tests/console/common/on_console/startup_program"
report "boot program BOOT.ELF (at most 264148 bytes)" "$release/console/disc/BOOT.ELF" "$release/bin/boot"
echo "Loading a program image:"
"$release/bin/program_image_bench" "$release/tests/console/common/on_console/startup_program" "$release/bin/boot"
