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
# Optional groups: `setup.sh fuzz` adds clang, its fuzzing runtime and the symbolizer (llvm-14).
for group in "$@"; do
  case "$group" in
  fuzz) packages+=(clang-14 libclang-rt-14-dev llvm-14) ;;
  *) echo "setup.sh: unknown group '$group'" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  # A removed package whose configuration files remain is still "known" to dpkg -s.
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup.sh: these Debian packages are missing: ${missing[*]}" >&2
    echo "setup.sh: this user is not root and there is no sudo: an administrator must install them" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 2
  fi
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
