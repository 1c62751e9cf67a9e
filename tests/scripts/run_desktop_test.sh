#!/usr/bin/env bash
# The README's desktop run as a user meets it on a machine without a display:
# scripts/run-desktop.sh comes up on its private X server; a second run on the same root
# refuses to start, says why on stderr and leaves the first one's links, log and processes as
# they were; keys typed into the display reach the program (F4 opens "About", F1 brings the
# main menu back, F2 opens "Priming"); once the run is ended nothing of it is left: no X
# server, VNC port, X socket or simulator. A run whose script and program were killed
# (SIGKILL, as an out-of-memory kill takes them) leaves its X server and simulators running;
# they do not keep the next run on that root out.
#   $1  the build folder whose program and simulators the run starts
# The run gets a root of its own here and the first free display, so a developer's desktop
# run beside it is left alone.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$(realpath "$here/../../scripts/run-desktop.sh")
build=$(realpath "$1")
work=$(mktemp -d)
root="$work/root"
# shellcheck source=SCRIPTDIR/script_runs.sh
source "$here/script_runs.sh"
trap 'stop_groups; rm -rf "$work"' EXIT

# The run without a display, up once the program's window is shown and its splash screen
# has gone.
start_run first RUN_ROOT="$root"
wait_up first Rondix "the desktop run"
display=${run_display[first]}
declare -A pid
for name in Xtigervnc powerboard_sim btmodule_sim Rondix; do
    pid[$name]=$(pgrep -g "${run_pid[first]}" -x "$name") || fail "no $name in the run"
done

# A second run on the same root while the first runs.
links() { readlink "$root/dev/ttyAPP1" "$root/dev/ttyAPP3"; }
links_before=$(links)
cp "$root/xvnc.log" "$work/xvnc-before"
start_run second RUN_ROOT="$root"
wrong=()
refused second "a desktop run" "$root"
[ "$(links)" = "$links_before" ] || wrong+=("it moved the first one's device lines")
cmp -s -n "$(stat -c %s "$work/xvnc-before")" "$work/xvnc-before" "$root/xvnc.log" ||
    wrong+=("it emptied the first one's X server log")
for name in "${!pid[@]}"; do
    if ended "${pid[$name]}"; then wrong+=("the first run's $name has gone"); fi
done
fail_if_wrong "a second run on the same root"

# Each screen shows its title in its top rows; the clock below changes by itself.
title() {
    local capture="$work/capture.xwd" header
    xwd -root -silent -display ":$display" >"$capture" || return 1
    # The rows follow the header and the colour entries (12 bytes each): header size, bytes
    # per line and the number of colour entries are the header's fields 0, 12 and 19.
    read -r -a header <<<"$(od -An -w80 -tu4 --endian=big -N80 "$capture")"
    dd if="$capture" iflag=skip_bytes,count_bytes status=none \
        skip=$((header[0] + header[19] * 12)) count=$((header[12] * 16)) | md5sum
}
settled_title() { # a title that stays the same for a second
    local before
    before=$(title) || return 1
    sleep 1
    [ "$(title)" = "$before" ] && echo "$before"
}
main_menu=$(wait_for 60 settled_title) || fail "the main menu did not settle"
key() { DISPLAY=":$display" xdotool key "$1"; }
# A capture that failed is no other title.
title_is_not() { local now; now=$(title) && [ "$now" != "$1" ]; }
title_is() { [ "$(title)" = "$1" ]; }
key F4
wait_for 60 title_is_not "$main_menu" || fail "F4 on the main menu did not open About: no key reaches the program"
key F1
wait_for 60 title_is "$main_menu" || fail "F1 on About did not bring the main menu back"
key F2
wait_for 60 title_is_not "$main_menu" || fail "F2 on the main menu did not open another screen"

# Ended as by kill: nothing of the run may be left.
end_run first
left=()
for name in "${!pid[@]}"; do
    ended "${pid[$name]}" || left+=("$name (${pid[$name]})")
done
mapfile -t -O "${#left[@]}" left < <(left_behind first)
((${#left[@]} == 0)) || fail "the ended run left: ${left[*]}"

# A run killed as an out-of-memory kill takes it leaves its X server and simulators running.
start_run killed RUN_ROOT="$root"
wait_up killed Rondix "a run on the root of the ended one"
declare -A leftover
for name in Xtigervnc powerboard_sim btmodule_sim; do
    leftover[$name]=$(pgrep -g "${run_pid[killed]}" -x "$name") ||
        fail "no $name in the run to kill"
done
kill_run killed "$(pgrep -g "${run_pid[killed]}" -x Rondix)"
for name in "${!leftover[@]}"; do
    if ended "${leftover[$name]}"; then
        fail "the killed run's $name went with it: nothing is left"
    fi
done

# What it left must not keep the next run on the root out.
start_run after RUN_ROOT="$root"
wait_up_after_killed after Rondix "$root" leftover
for name in "${!pid[@]}"; do
    pid[$name]=$(pgrep -g "${run_pid[after]}" -x "$name") ||
        fail "no $name in the run after a killed one"
done
end_run after
for name in "${!leftover[@]}"; do kill -TERM "${leftover[$name]}" 2>/dev/null || true; done
left=()
for name in "${!pid[@]}"; do
    wait_for 60 ended "${pid[$name]}" ||
        left+=("$name of the run after a killed one (${pid[$name]})")
done
for name in "${!leftover[@]}"; do
    wait_for 60 ended "${leftover[$name]}" || left+=("$name of the killed run (${leftover[$name]})")
done
mapfile -t -O "${#left[@]}" left < <(left_behind killed after)
((${#left[@]} == 0)) || fail "the runs left: ${left[*]}"
echo "PASS: the desktop run without a display takes keys, keeps its root to itself, is not kept" \
    "out by what a killed run left, and leaves nothing"
