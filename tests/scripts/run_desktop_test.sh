#!/usr/bin/env bash
# The README's desktop run as a user meets it on a machine without a display:
# scripts/run-desktop.sh comes up on its private X server; a second run on the same root
# refuses to start and leaves the first one's links, log and processes as they were; keys
# typed into the display reach the program (F4 opens "About", F1 brings the main menu back,
# F2 opens "Priming"); and once the run is ended nothing of it is left: no X server, VNC
# port, X socket or simulator.
#   $1  the build folder whose program and simulators the run starts
# The run gets a root of its own here and the first free display, so a developer's desktop
# run beside it is left alone.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$(realpath "$here/../../scripts/run-desktop.sh")
build=$(realpath "$1")
work=$(mktemp -d)
root="$work/root"
groups=() # the process groups of the runs started here

stop_groups() { # what a failed check left running: asked to end, then killed
    local g alive _
    for g in "${groups[@]}"; do kill -TERM -- "-$g" 2>/dev/null || true; done
    for _ in $(seq 100); do
        alive=0
        for g in "${groups[@]}"; do pgrep -g "$g" >/dev/null && alive=1; done
        ((alive)) || return 0
        sleep 0.1
    done
    for g in "${groups[@]}"; do kill -KILL -- "-$g" 2>/dev/null || true; done
}
trap 'stop_groups; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    for log in "$work"/*.log "$root/xvnc.log"; do
        [ -f "$log" ] && sed "s|^|  $(basename "$log"): |" "$log"
    done
    exit 1
}

wait_for() { # <seconds> <command...>: true once the command succeeds, false when time is up
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.2
    done
}

start_run() { # <log name>: the desktop run in a process group of its own, as from a terminal
    set -m
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM RUN_ROOT="$root" BUILD_DIR="$build" \
        SKIP_BUILD=1 bash "$script" >"$work/$1.log" 2>&1 &
    set +m
    groups+=($!)
}

# The run without a display, up to the point where it says where to point a viewer.
start_run first
run=${groups[0]}
ended() { ! kill -0 "$1" 2>/dev/null; }
announced() { grep -q "point a viewer at localhost:" "$work/first.log"; }
announced_or_ended() { announced || ended "$run"; }
wait_for 120 announced_or_ended || fail "the run did not say where its display is"
announced || fail "the run ended before its display came up"
display=$(sed -n 's/.*private X server (:\([0-9]*\)).*/\1/p' "$work/first.log")
port=$(sed -n 's/.*point a viewer at localhost:\([0-9]*\).*/\1/p' "$work/first.log")
echo "display :$display, VNC port $port"

# Up once the program's window is shown and its splash screen has gone.
main_window_up() {
    local w shown=1
    for w in $(DISPLAY=":$display" xdotool search --onlyvisible --class '^Rondix$' 2>/dev/null); do
        DISPLAY=":$display" xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q SPLASH && return 1
        shown=0
    done
    return $shown
}
wait_for 120 main_window_up || fail "the program's window did not come up on :$display"
declare -A pid
for name in Xtigervnc powerboard_sim btmodule_sim Rondix; do
    pid[$name]=$(pgrep -g "$run" -x "$name") || fail "no $name in the run"
done

# A second run on the same root while the first runs.
links() { readlink "$root/dev/ttyAPP1" "$root/dev/ttyAPP3"; }
links_before=$(links)
cp "$root/xvnc.log" "$work/xvnc-before"
start_run second
second=${groups[1]}
wait_for 60 ended "$second" || fail "a second run on the same root started"
status=0
wait "$second" || status=$?
[ "$status" != 0 ] || fail "a second run on the same root exited 0"
grep -q "a desktop run already uses $root" "$work/second.log" ||
    fail "a second run on the same root did not say why it does not start"
[ "$(links)" = "$links_before" ] || fail "the second run moved the first one's device lines"
cmp -s -n "$(stat -c %s "$work/xvnc-before")" "$work/xvnc-before" "$root/xvnc.log" ||
    fail "the second run emptied the first one's X server log"
for name in "${!pid[@]}"; do
    if ended "${pid[$name]}"; then fail "the first run's $name has gone"; fi
done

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
kill -TERM "$run"
wait_for 60 ended "$run" || fail "the run did not end on SIGTERM"
left=()
for name in "${!pid[@]}"; do
    ended "${pid[$name]}" || left+=("$name (${pid[$name]})")
done
[ -z "$(ss -H -l -n -t "sport = :$port")" ] || left+=("a listener on VNC port $port")
[ ! -e "/tmp/.X11-unix/X$display" ] || left+=("the X socket of :$display")
((${#left[@]} == 0)) || fail "the ended run left: ${left[*]}"
echo "PASS: the desktop run without a display takes keys, keeps its root to itself and leaves nothing"
