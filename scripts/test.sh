#!/bin/sh
# Installs what is needed, builds everything with the sanitizers and runs every test.
# The build is configured only when there is none, or when it lacks the sanitizers, the Debug
# type or the tests; settings added to its cache by hand stay. Later changes to the build files
# reconfigure it by themselves.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
configured() {
  for setting in CMAKE_BUILD_TYPE:STRING=Debug CORVANE_SANITIZE:BOOL=ON CORVANE_TESTS:BOOL=ON; do
    grep -qsx "$setting" build/test/CMakeCache.txt || return 1
  done
  [ -f build/test/build.ninja ]
}
configured || cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON -DCORVANE_TESTS=ON
cmake --build build/test
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
