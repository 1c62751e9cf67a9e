# shellcheck shell=bash disable=SC2154
# Sourced by the tests of the run scripts: starts a run script as a user on a machine without
# a display starts it from a terminal, waits for what it shows and finds what it leaves. Each
# run is started in a process group of its own, which the test's EXIT trap (stop_groups) ends
# when a failed check left it running.
# Before sourcing, set: work (the test's temporary folder: the runs' output goes there as
# <name>.out and <name>.err), script (the run script) and build (the build folder).

groups=() # the process groups of the runs started here
declare -A run_pid run_display run_port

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

fail() {
    local log
    echo "FAIL: $*"
    while IFS= read -r log; do
        sed "s|^|  ${log#"$work"/}: |" "$log"
    done < <(find "$work" \( -name '*.out' -o -name '*.err' -o -name xvnc.log \) -type f | sort)
    exit 1
}

fail_if_wrong() { # <what was checked>: fails naming every entry of the array "wrong"
    ((${#wrong[@]} == 0)) && return 0
    local text
    text=$(printf '%s; ' "${wrong[@]}")
    fail "$1: ${text%; }"
}

wait_for() { # <seconds> <command...>: true once the command succeeds, false when time is up
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.2
    done
}

# A process killed once its parent has gone may stay a zombie for a while: that is ended too.
ended() { # <pid>
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
    [[ $state == Z* ]]
}

start_run() { # <name> [VARIABLE=value...]: the run script, as from a terminal
    local name=$1
    shift
    set -m
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM BUILD_DIR="$build" SKIP_BUILD=1 "$@" \
        bash "$script" >"$work/$name.out" 2>"$work/$name.err" &
    set +m
    run_pid[$name]=$!
    groups+=($!)
}

announced() { grep -q "point a viewer at localhost:" "$work/$1.out"; }
announced_or_ended() { announced "$1" || ended "${run_pid[$1]}"; }

window_up() { # <display> <window class>: shown, and no splash screen of it left
    local w shown=1
    for w in $(DISPLAY=":$1" xdotool search --onlyvisible --class "^$2\$" 2>/dev/null); do
        DISPLAY=":$1" xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q SPLASH && return 1
        shown=0
    done
    return $shown
}

window_up_or_ended() { window_up "${run_display[$1]}" "$2" || ended "${run_pid[$1]}"; }

wait_up() { # <name> <window class> <what the run is>: its private display, then its window
    local name=$1
    wait_for 120 announced_or_ended "$name" || fail "$3 did not say where its display is"
    if ! announced "$name"; then
        fail "$3 ended before its display came up: $(tail -n 3 "$work/$name.err")"
    fi
    run_display[$name]=$(sed -n 's/.*private X server (:\([0-9]*\)).*/\1/p' "$work/$name.out")
    run_port[$name]=$(sed -n 's/.*point a viewer at localhost:\([0-9]*\).*/\1/p' "$work/$name.out")
    echo "$name: display :${run_display[$name]}, VNC port ${run_port[$name]}"
    wait_for 120 window_up_or_ended "$name" "$2" ||
        fail "$3: the window did not come up on :${run_display[$name]}"
    window_up "${run_display[$name]}" "$2" ||
        fail "$3 ended before its window came up: $(tail -n 3 "$work/$name.err")"
}

refused() { # <name> <what runs, as the refusal says it> <root>: what is wrong goes to "wrong"
    local name=$1 status=0
    wait_for 60 announced_or_ended "$name" || true
    if announced "$name" || ! ended "${run_pid[$name]}"; then
        wrong+=("it started beside the first")
        return 0
    fi
    wait "${run_pid[$name]}" || status=$?
    [ "$status" != 0 ] || wrong+=("it exited 0")
    # On stderr, so that a run whose output goes to a file still says on the terminal why it
    # did not start.
    if grep -q "$2 already uses $3" "$work/$name.err"; then
        return 0
    elif grep -q "$2 already uses $3" "$work/$name.out"; then
        wrong+=("it said why it does not start on stdout, not on stderr")
    else
        wrong+=("it did not say that $2 already uses $3")
    fi
}

end_run() { # <name>: ended as by kill
    kill -TERM "${run_pid[$1]}"
    wait_for 60 ended "${run_pid[$1]}" || fail "the run $1 did not end on SIGTERM"
}

kill_run() { # <name> <its program's pid>: as an out-of-memory kill takes a run
    # The script first, so that it cannot end the rest, then the program.
    kill -KILL "${run_pid[$1]}"
    wait_for 60 ended "${run_pid[$1]}" || fail "the script of the run $1 did not end on SIGKILL"
    kill -KILL "$2"
    wait_for 60 ended "$2" || fail "the program of the run $1 did not end on SIGKILL"
}

# <name> <window class> <root> <associative array of name to pid of what a killed run left>:
# the next run on that root comes up in spite of them (on the next free display).
wait_up_after_killed() {
    wait_for 120 announced_or_ended "$1" || true
    if ended "${run_pid[$1]}" && grep -q "already uses" "$work/$1.err"; then
        fail "what a killed run left keeps the next run on its root out; its lock is held by" \
            "$(lock_holders "$3/run.lock" "$4")"
    fi
    wait_up "$1" "$2" "the run after a killed one"
}

lock_holders() { # <lock file> <associative array of name to pid>: those that hold it open
    local -n processes=$2
    local name fd holders=()
    for name in "${!processes[@]}"; do
        for fd in /proc/"${processes[$name]}"/fd/*; do
            if [ "$(readlink "$fd" 2>/dev/null)" = "$1" ]; then
                holders+=("$name (${processes[$name]})")
                break
            fi
        done
    done
    echo "${holders[*]:-none of them}"
}

# Display numbers are taken again by runs beside these (another test's, a developer's): what
# listens there is left by these runs only when it is one of their processes.
ours() { # <pid>: a process of the runs started here
    local group g
    group=$(ps -o pgid= -p "$1" 2>/dev/null) || return 1
    for g in "${groups[@]}"; do ((group == g)) && return 0; done
    return 1
}

pids_of() { grep -o 'pid=[0-9]*' | cut -d= -f2 | sort -u; } # in what ss -p prints

left_behind() { # <name...>: what is left of these runs' displays once their servers have ended
    local name socket listening p
    for name in "$@"; do
        for p in $(ss -H -l -n -t -p "sport = :${run_port[$name]}" | pids_of); do
            ours "$p" && echo "a listener on VNC port ${run_port[$name]} ($p)"
        done
        socket="/tmp/.X11-unix/X${run_display[$name]}"
        [ -e "$socket" ] || continue
        listening=$(ss -H -l -n -x -p src "$socket")
        [ -n "$listening" ] || echo "the X socket of :${run_display[$name]}, which nothing serves"
        for p in $(pids_of <<<"$listening"); do
            ours "$p" && echo "the X socket of :${run_display[$name]} ($p)"
        done
    done
    return 0
}
