#!/usr/bin/env bash
# Installs every Debian package the project needs (only what is missing, with one apt-get
# update), then configures and builds into build/. Works as root or through sudo.
# BUILD_TYPE (default RelWithDebInfo), BUILD_DIR and JOBS (default: every core) change the build.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libimgui-dev libgl-dev libegl-dev libgl1-mesa-dri
  libbullet-dev librecast-dev libopenal-dev libsqlite3-dev
  nlohmann-json3-dev libglm-dev libspdlog-dev libfmt-dev libstb-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libvorbis-dev libtinygltf-dev
  libtheora-dev libogg-dev
  clang-format python3
  xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_EXTRA:-}
cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}"
