#!/bin/sh
# Installs the Debian packages the build, the programs and the tests need, when some are
# missing (apt-get needs root: it runs through sudo for anyone else).
set -e
PACKAGES="
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  liblua5.4-dev libiso9660-dev libcdio-dev libucl-dev libsdl2-dev
  libpng-dev libfreetype-dev fonts-dejavu-core libseccomp-dev
  libgtest-dev libgmock-dev
  libcdio-utils genisoimage bchunk xorriso xvfb xauth"
# shellcheck disable=SC2086  # one word per package
INSTALLED=" $(dpkg-query -W -f='${Package} ${Status}\n' $PACKAGES 2>/dev/null | awk '$NF == "installed" { printf "%s ", $1 }')"
MISSING=
for package in $PACKAGES; do
  case "$INSTALLED" in *" $package "*) ;; *) MISSING="$MISSING $package" ;; esac
done
[ -n "$MISSING" ] || exit 0
SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# shellcheck disable=SC2086  # one word per package
$SUDO apt-get install -y --no-install-recommends $MISSING
