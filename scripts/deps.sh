#!/bin/sh
# Installs the Debian packages the build, the programs and the tests need.
set -e
SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  cmake ninja-build g++ pkg-config \
  qt6-base-dev libgl-dev \
  liblua5.4-dev libiso9660-dev libcdio-dev libucl-dev libsdl2-dev \
  libpng-dev libfreetype-dev fonts-dejavu-core \
  libgtest-dev libgmock-dev \
  libcdio-utils genisoimage bchunk xorriso xvfb xauth
