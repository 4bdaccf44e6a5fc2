#!/bin/sh
# Benchmark of the boot program: its main menu with 50 applications, headless on the simulated
# console, in frames per second on one core. Installs what is needed, builds in build/release.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh >/dev/null
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j4 --target boot_menu_bench >/dev/null
exec taskset -c 0 build/release/bin/boot_menu_bench
