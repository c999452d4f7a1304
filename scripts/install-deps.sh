#!/usr/bin/env bash
# Installs what the build, the program and the tests need, from Debian's packages only.
# Does nothing when everything is already there, so it can run before every build.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang libclang-rt-14-dev lld ccache pkg-config
    libirrlicht-dev libwxgtk3.2-dev libzip-dev zlib1g-dev zip
    python3-pil fonts-dejavu-core
    googletest libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev time
    xvfb xauth x11-utils libgl1-mesa-dri mesa-utils locales xdg-utils xdotool openbox
    libcairo2-dev libpango1.0-dev libgtk-3-dev fonts-liberation poppler-utils libxlsxwriter-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests check that numbers keep "." as decimal point under a "," locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
fi
