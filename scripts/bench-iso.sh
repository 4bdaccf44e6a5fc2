#!/bin/sh
# Benchmark of the image-reader plugin: unpacks a ~50 MB raw image through it and compares the time
# with osirrox (package xorriso) unpacking the same image's 2048-byte form. Builds in build/release.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j4 --target iso iso_bench >/dev/null
exec build/release/bin/iso_bench
