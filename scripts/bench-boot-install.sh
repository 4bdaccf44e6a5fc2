#!/bin/sh
# Benchmark of the boot program's installer: a 20 MB application installed from a raw disc image
# made as the builder makes it, on the simulated console, timed against cp of the same files taken
# out of the image's 2048-byte form. Installs what is needed, builds in build/release.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh >/dev/null
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j4 --target boot_install_bench >/dev/null
exec build/release/bin/boot_install_bench
