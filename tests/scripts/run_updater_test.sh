#!/usr/bin/env bash
# The README's updater run as a user meets it on a machine without a display:
# scripts/run-updater.sh comes up on its private X server on updater-root; a second run on
# that root refuses to start, says why on stderr and leaves the first one's package, log and
# processes as they were; UPDATER_ROOT gives a run a root of its own; a run whose script and
# updater were killed (SIGKILL, as an out-of-memory kill takes them) leaves its X server
# running, which does not keep the next run on that root out; and once the runs are ended
# nothing of them is left: no X server, updater, VNC port or X socket.
#   $1  the build folder whose updater the runs start
# The scripts are linked into a tree of the test's own, so that updater-root, the default
# root, is in the test's temporary folder and a developer's run is left alone; each run takes
# the first free display.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
work=$(mktemp -d)
mkdir "$work/tree" "$work/tree/scripts"
ln -s "$(realpath "$here/../../scripts")"/*.sh "$work/tree/scripts/"
script="$work/tree/scripts/run-updater.sh"
root="$work/tree/updater-root"
# shellcheck source=SCRIPTDIR/script_runs.sh
source "$here/script_runs.sh"
trap 'stop_groups; rm -rf "$work"' EXIT

declare -A updater xserver
run_of() { # <name> <root> <what the run is>: the run's updater and X server, on that root
    updater[$1]=$(pgrep -g "${run_pid[$1]}" -x updater) || fail "$3 has no updater"
    xserver[$1]=$(pgrep -g "${run_pid[$1]}" -x Xtigervnc) || fail "$3 has no X server"
    tr '\0' '\n' <"/proc/${updater[$1]}/environ" | grep -qx "INSTRUMENT_ROOT=$2" ||
        fail "$3 runs its updater on $(tr '\0' '\n' <"/proc/${updater[$1]}/environ" |
            sed -n 's/^INSTRUMENT_ROOT=//p'), not on $2"
    [ -s "$2/xvnc.log" ] || fail "$3 has no X server log in $2"
}
package() { echo "$1/mnt/update/demo_firmware_update.tar.bz2"; }

# The run as the README gives it, on updater-root.
start_run first
wait_up first Updater "the updater run"
run_of first "$root" "the updater run"
[ -f "$(package "$root")" ] || fail "the run put no package on its update drive"

# A second run on the same root while the first runs. A second name of the first one's
# package keeps its file from being taken for a new one that happens to get its number.
ln "$(package "$root")" "$work/package-first"
cp "$root/xvnc.log" "$work/xvnc-before"
start_run second
wrong=()
refused second "an updater run" "$root"
[ "$(package "$root")" -ef "$work/package-first" ] ||
    wrong+=("it replaced the first one's package on the update drive")
cmp -s -n "$(stat -c %s "$work/xvnc-before")" "$work/xvnc-before" "$root/xvnc.log" ||
    wrong+=("it emptied the first one's X server log")
if ended "${updater[first]}"; then wrong+=("the first run's updater has gone"); fi
if ended "${xserver[first]}"; then wrong+=("the first run's X server has gone"); fi
fail_if_wrong "a second run on the same root"

# The root the refusal advises gives a run of its own beside the first.
own="$work/own-root"
start_run own UPDATER_ROOT="$own"
wait_for 120 announced_or_ended own || true
if ended "${run_pid[own]}" && grep -q "already uses" "$work/own.err"; then
    fail "UPDATER_ROOT=$own met the refusal: $(cat "$work/own.err")"
fi
wait_up own Updater "the run with UPDATER_ROOT"
run_of own "$own" "the run with UPDATER_ROOT"
[ -f "$(package "$own")" ] || fail "the run with UPDATER_ROOT put no package on its own drive"
end_run own

# The first run killed as an out-of-memory kill takes it leaves its X server running.
kill_run first "${updater[first]}"
if ended "${xserver[first]}"; then
    fail "the killed run's X server went with it: nothing is left"
fi

# The X server it left must not keep the next run on the root out.
start_run after
# shellcheck disable=SC2034 # read by wait_up_after_killed
declare -A leftover=([Xtigervnc]="${xserver[first]}")
wait_up_after_killed after Updater "$root" leftover
run_of after "$root" "the run after a killed one"
end_run after
kill -TERM "${xserver[first]}" 2>/dev/null || true

left=()
for name in first own after; do
    for p in "${updater[$name]}" "${xserver[$name]}"; do
        wait_for 60 ended "$p" || left+=("$(ps -o comm= -p "$p") of the run $name ($p)")
    done
done
mapfile -t -O "${#left[@]}" left < <(left_behind first own after)
((${#left[@]} == 0)) || fail "the runs left: ${left[*]}"
echo "PASS: the updater run without a display keeps its root to itself, takes a root of its" \
    "own, is not kept out by the X server a killed run left, and leaves nothing"
