#!/usr/bin/env bash
# Installs the Debian packages Neumora needs to build, run and test, when any is missing.
# Quiet and quick when everything is already present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev qt6-qpa-plugins libx11-dev
  librtmidi-dev libfluidsynth-dev timgm6mb-soundfont libasound2-dev
  jackd2 libjack-jackd2-dev
  python3 python3-fonttools python3-olefile python3-mido python3-numpy
  fonts-liberation fonts-dejavu-core fonts-urw-base35 fontconfig libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth openbox x11-utils suckless-tools xdotool libxdamage-dev libxtst-dev
  texlive-binaries
  libxml2-utils musescore3 nodejs
  qpdf poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# npm comes with some builds of nodejs and is a package of its own in Debian's.
command -v npm >/dev/null 2>&1 || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
