#!/bin/sh
# Installs what is missing, builds corvane-pc as a Release build in build/release and starts it.
# The build is configured once; later changes to the build files reconfigure it by themselves.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
[ -f build/release/build.ninja ] || cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target corvane-pc
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ] && [ -z "$QT_QPA_PLATFORM" ]; then
  echo "corvane-pc is built in build/release/bin, but there is no display to show it on."
  echo "Run it under a virtual display, for example:"
  echo "  xvfb-run -a build/release/bin/corvane-pc"
  echo "or from a desktop session: build/release/bin/corvane-pc"
  exit 0
fi
exec build/release/bin/corvane-pc "$@"
