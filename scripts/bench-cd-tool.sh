#!/bin/sh
# Benchmark of cd-tool: the disc build of a ~50 MB project with a script of the builder's form, timed
# against genisoimage making a 2048-byte ISO of the same files. Installs what is needed, builds in
# build/release.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh >/dev/null
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j4 --target cd-tool disc-tool-files cd-tool-bench >/dev/null
exec build/release/bin/cd-tool-bench
