#!/usr/bin/env bash
# Installs what is missing, builds, lays out a device root in ./run-root, starts the
# power-board and Bluetooth module simulators on it and starts Rondix against it: in a
# window when a display is there, otherwise on a private X server that a VNC viewer on this
# machine, and only this machine, reaches (scripts/headless-display.sh). One run at a time
# uses a root: a second one on it refuses to start and leaves the first as it is.
#   BUILD_DIR   build folder (default: build)
#   JOBS        parallel build jobs (default: all cores)
#   RUN_ROOT    device root (default: run-root)
#   SKIP_BUILD  1: run what BUILD_DIR holds, with no install and no build (the suite's
#               test of this script, which runs beside other tests of that build)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/device-root-lock.sh
root=$(realpath -m "${RUN_ROOT:-run-root}")
device_root_lock "$root" RUN_ROOT "a desktop run"
build=$(realpath -m "${BUILD_DIR:-build}")
jobs="${JOBS:-$(nproc)}"
if [ "${SKIP_BUILD:-0}" != 1 ]; then
    scripts/install-deps.sh
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
    # The program, the stand-ins it runs against and its translations; the tests are
    # scripts/test.sh's business.
    cmake --build "$build" -j"$jobs" --target Rondix exec_recorder seed_sequences powerboard_sim \
        btmodule_sim pc_client translations
fi

mkdir -p "$root/mnt/data" "$root/mnt/update" "$root/dev/input" "$root/tmp" "$root/home/translations"
# Where the language screen looks for the translations.
cp "$build"/translations/*.qm "$root/home/translations/"
export INSTRUMENT_ROOT="$root"
export INSTRUMENT_EXEC="$build/sim/exec_recorder"
export INSTRUMENT_EXEC_LOG="$root/exec.log"

# A sequence to run automatically, when the root holds none yet.
"$build/sim/seed_sequences"

app_pid=""
sim_pid=""
bt_pid=""
source scripts/headless-display.sh
# The program first, so that it does not see its peers go; each is waited for, so that
# nothing of the run is left once the script has ended.
end_run() {
    local p
    for p in $app_pid $sim_pid $bt_pid; do
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    headless_display_stop
}
trap end_run EXIT

# The simulators and the X server do not hold the root's lock: one left behind by a killed
# run must not keep the next one out.
if [ -x "$build/sim/powerboard_sim" ]; then
    # A link left by a run that was killed would pass the wait below at once.
    rm -f "$root/dev/ttyAPP1"
    # Further arguments of this script go to the simulator (see powerboard_sim --help).
    "$build/sim/powerboard_sim" --root "$root" "$@" {device_root_lock_fd}>&- &
    sim_pid=$!
    # The simulator links its line at dev/ttyAPP1 once it is ready.
    for _ in $(seq 50); do [ -e "$root/dev/ttyAPP1" ] && break; sleep 0.1; done
fi
# The module simulator's power line is a pipe; one left by a simulator that was killed
# would hold the program's next write to it.
rm -f "$root/sys/class/gpio/gpio22/value"
if [ -x "$build/sim/btmodule_sim" ]; then
    rm -f "$root/dev/ttyAPP3"
    # BT_SIM_ARGS go to the Bluetooth module simulator (see btmodule_sim --help).
    # shellcheck disable=SC2086
    "$build/sim/btmodule_sim" --root "$root" --scan PUMP-0815 --inbox "$root/bt-inbox" ${BT_SIM_ARGS:-} \
        {device_root_lock_fd}>&- &
    bt_pid=$!
    for _ in $(seq 50); do [ -e "$root/dev/ttyAPP3" ] && break; sleep 0.1; done
fi

platform=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    headless_display_start 320x240 "$root/xvnc.log" {device_root_lock_fd}>&-
    platform=(-platform xcb)
    headless_display_announce Rondix
fi
# In the background and waited for, so that the trap above can end it when the script is
# ended: a foreground program would outlive a script that is sent a signal.
"$build/app/Rondix" "${platform[@]}" &
app_pid=$!
status=0
wait "$app_pid" || status=$?
# Gone already: its number may be another process's by now.
app_pid=""
exit "$status"
