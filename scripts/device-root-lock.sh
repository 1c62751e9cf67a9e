# shellcheck shell=bash
# Sourced, not run: one run at a time on a device root. A second run of scripts/run-desktop.sh
# or scripts/run-updater.sh on the root of a run that is going would link the device lines
# to simulators of its own, empty the first one's X server log and write into the same data.
#
#   device_root_lock <root> <variable that names another root> <what runs, e.g. "a desktop run">
#       creates the root if needed and takes a lock on <root>/run.lock, or says that another
#       run uses the root and exits 1: call it before anything in the root is touched. The lock is
#       on an open file that the shell keeps to its end and its program inherits, so the
#       kernel lets go of it when the run ends, however it ends: a killed run leaves no lock.
#       On return device_root_lock_fd is that file's number; give a process that may outlive
#       the run and does not use the root (the simulators, the X server) {device_root_lock_fd}>&-.

device_root_lock_fd=""

device_root_lock() {
    local root=$1 variable=$2 what=$3
    mkdir -p "$root"
    exec {device_root_lock_fd}>>"$root/run.lock"
    flock -n "$device_root_lock_fd" && return 0
    echo "$0: $what already uses $root; it is left as it is and this one does not start." \
        "End that one first, or give this one a root of its own: $variable=<folder> $0" >&2
    exit 1
}
