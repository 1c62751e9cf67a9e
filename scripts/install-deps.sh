#!/usr/bin/env bash
# Installs what building, running and testing need on a Debian 12 machine.
# tigervnc-standalone-server: the private X server of the run scripts without a display
# (scripts/headless-display.sh); iproute2: ss, with which the suite checks what it listens on;
# xdotool, x11-apps (xwd), x11-utils (xprop) and procps (pgrep, ps): the suite's tests of the
# desktop and updater runs find their windows, type keys into the display, capture the screen
# and find the runs' processes.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config clang
          qtbase5-dev qttools5-dev-tools libqwt-qt5-dev
          libbenchmark-dev fonts-liberation xvfb xauth bzip2 tar libbz2-dev
          libarchive-dev qttools5-dev valgrind
          tigervnc-standalone-server iproute2 xdotool x11-apps x11-utils procps)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
