#!/bin/sh
# Benchmark of the image-reader plugin: unpacks a ~50 MB raw image through it and compares the time
# with osirrox unpacking the same image's 2048-byte form. Installs what is needed, builds in build/release.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh >/dev/null
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j4 --target iso iso_bench >/dev/null
exec build/release/bin/iso_bench
