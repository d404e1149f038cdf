#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test, when they are missing.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev
  libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
  liblitehtml-dev
  fonts-dejavu-core clang-format xdg-utils git
)
# Optional groups: `setup.sh fuzz` adds clang and its fuzzing runtime.
for group in "$@"; do
  case "$group" in
  fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
  *) echo "setup.sh: unknown group '$group'" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
