#!/usr/bin/env bash
# Installs what is missing, builds the updater, lays out a device root in ./updater-root
# with an update package on its update drive (mnt/update), and starts the updater against
# it: in a window when a display is there, otherwise on a private X server that a VNC viewer
# on this machine, and only this machine, reaches (scripts/headless-display.sh). One run at
# a time uses a root: a second one on it refuses to start and leaves the first as it is.
# The root is set and no recorder is named, so the updater runs no command on this PC:
# each one (mount, flash_eraseall, nandwrite, cp over the root files, the package's
# scripts) is appended to updater-root/exec.log and answered with success.
#   BUILD_DIR   build folder (default: build)
#   JOBS        parallel build jobs (default: all cores)
#   PACKAGE     an update package (*firmware_update*.tar.bz2) to offer in place of the
#               demonstration package made here
#   SKIP_BUILD  1: run what BUILD_DIR holds, with no install and no build (the suite's
#               test of this script, which runs beside other tests of that build)
#   UPDATER_ROOT  device root (default: updater-root)
# Further arguments go to the updater (--pic-enable, --avr-enable, a product name).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/device-root-lock.sh
root=$(realpath -m "${UPDATER_ROOT:-updater-root}")
device_root_lock "$root" UPDATER_ROOT "an updater run"
build=$(realpath -m "${BUILD_DIR:-build}")
jobs="${JOBS:-$(nproc)}"
if [ "${SKIP_BUILD:-0}" != 1 ]; then
    scripts/install-deps.sh
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
    cmake --build "$build" -j"$jobs" --target updater
fi

app=/usr/local/Trolltech/Qt-Target-version-optimised/Rondix
mkdir -p "$root/mnt/data" "$root/mnt/update" "$root/mnt/ubiData" "$root/tmp" "$root/dev" \
    "$root$(dirname "$app")"
# The program an update replaces.
if [ ! -e "$root$app" ]; then
    printf '#!/bin/sh\necho "the program before the update"\n' > "$root$app"
    chmod 755 "$root$app"
fi
# One package on the drive: the updater refuses a drive holding two.
rm -f "$root"/mnt/update/*firmware_update*.tar.bz2
if [ -n "${PACKAGE:-}" ]; then
    cp "$PACKAGE" "$root/mnt/update/"
else
    staging="$(mktemp -d)"
    pkg="$staging/firmware_update"
    mkdir -p "$pkg/etc/init.d"
    printf 'SYSTEM:NAND\nAPP:/Rondix\nKERNEL:/uImage\nFILE:/etc/init.d\nSCRIPT:/post-update.sh\n' \
        > "$pkg/update_config"
    printf '#!/bin/sh\necho "the program of the update"\n' > "$pkg/Rondix"
    head -c 4096 /dev/zero > "$pkg/uImage"
    printf '#!/bin/sh\n' > "$pkg/etc/init.d/S99rondix"
    printf '#!/bin/sh\necho "after the update"\n' > "$pkg/post-update.sh"
    tar -cjf "$root/mnt/update/demo_firmware_update.tar.bz2" -C "$staging" firmware_update
    rm -rf "$staging"
fi
echo "Update package: $(ls "$root"/mnt/update/*firmware_update*.tar.bz2)"
echo "Commands the update would run on the instrument go to $root/exec.log"

export INSTRUMENT_ROOT="$root"
unset INSTRUMENT_EXEC INSTRUMENT_EXEC_LOG INSTRUMENT_EXEC_SCRIPT
updater_pid=""
source scripts/headless-display.sh
# The updater first, then its X server; each is waited for, so that nothing of the run is
# left once the script has ended.
end_run() {
    if [ -n "$updater_pid" ]; then
        kill "$updater_pid" 2>/dev/null || true
        wait "$updater_pid" 2>/dev/null || true
    fi
    headless_display_stop
}
trap end_run EXIT

platform=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # The server does not hold the root's lock: one left behind by a killed run must not
    # keep the next one out.
    headless_display_start 320x240 "$root/xvnc.log" {device_root_lock_fd}>&-
    platform=(-platform xcb)
    headless_display_announce "the updater"
fi
# In the background and waited for, so that the trap above can end it when the script is
# ended: a foreground updater would outlive a script that is sent a signal.
"$build/updater/updater" "${platform[@]}" "$@" &
updater_pid=$!
status=0
wait "$updater_pid" || status=$?
# Gone already: its number may be another process's by now.
updater_pid=""
exit "$status"
