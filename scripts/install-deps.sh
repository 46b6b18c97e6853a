#!/usr/bin/env bash
# Installs the Debian 12 packages Reelhue builds, tests and runs with; does nothing when all
# of them are present. Runs apt as root, or through sudo.
set -euo pipefail

packages=(
    cmake ninja-build g++ mold pkg-config clang-format ccache
    qt6-base-dev qt6-multimedia-dev qtkeychain-qt6-dev
    libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev libavdevice-dev
    libavfilter-dev
    libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
    libcurl4-openssl-dev
    libgtest-dev libgmock-dev libcpp-httplib-dev libbenchmark-dev
    ffmpeg openssl xvfb xdg-utils desktop-file-utils dpkg-dev file
    gnome-keyring libsecret-1-0 dbus-daemon
    fonts-noto-color-emoji
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
