# shellcheck shell=bash
# Sourced, not run: the screen that scripts/run-desktop.sh and scripts/run-updater.sh give
# their program when there is no display. A private X server, TigerVNC's Xtigervnc, whose
# VNC server listens on the loopback addresses (127.0.0.1 and ::1) only: a viewer on this
# machine sees and drives the program, nothing beyond the machine can reach it. Its VNC
# asks for no password, so anyone logged in to this machine can connect. X itself is served
# on the local socket only, never over TCP. The program runs on xcb inside it, as in a
# desktop's window; Qt's VNC platform, which listens on every address and has crashed on a
# viewer that asks for a picture before giving its pixel format, is not used.
#
#   headless_display_start <W>x<H> <log file> [first display number, default 1]
#       starts the server on the first free display number N from the first one, with its
#       VNC port at 5900+N; a number whose X display or VNC port is taken is passed over.
#       On return DISPLAY is exported and headless_display (N), headless_port (5900+N) and
#       headless_pid (the server's process) are set; the server's output goes to the log.
#   headless_display_announce <program>
#       says where to point a viewer.
#   headless_display_stop
#       ends the server started above, if any, and waits for it: call it on EXIT.

headless_display=""
headless_port=""
headless_pid=""

headless_display_start() {
    local geometry=$1 log=$2 first=${3:-1}
    local server
    server=$(command -v Xtigervnc) || {
        echo "Xtigervnc is missing: scripts/install-deps.sh installs it" >&2
        return 1
    }
    : >"$log"
    local ready n _
    ready=$(mktemp)
    for ((n = first; n < first + 100; n++)); do
        # -localhost: VNC on 127.0.0.1 and ::1 only. -nolisten tcp: no X port.
        # -displayfd: the server writes its display number there once it listens on both,
        # so the wait below is for that line, not for a time. -AcceptSetDesktopSize=0:
        # a viewer cannot resize the instrument's screen.
        echo "== Xtigervnc :$n" >>"$log"
        "$server" ":$n" -localhost -nolisten tcp -rfbport $((5900 + n)) \
            -SecurityTypes None -geometry "$geometry" -depth 24 -desktop Rondix \
            -AcceptSetDesktopSize=0 -displayfd 3 3>"$ready" >>"$log" 2>&1 &
        headless_pid=$!
        for _ in $(seq 400); do
            [ -s "$ready" ] && break
            # Display or port taken: the server has given up; the next number is tried.
            kill -0 "$headless_pid" 2>/dev/null || break
            sleep 0.05
        done
        if [ -s "$ready" ]; then
            rm -f "$ready"
            headless_display=$n
            headless_port=$((5900 + n))
            export DISPLAY=":$n"
            return 0
        fi
        if kill -0 "$headless_pid" 2>/dev/null; then
            # Alive but not ready after 20 s: no taken number, something is wrong.
            headless_display_stop
            rm -f "$ready"
            echo "Xtigervnc on :$n did not come up; see $log" >&2
            return 1
        fi
        wait "$headless_pid" 2>/dev/null || true
        headless_pid=""
    done
    rm -f "$ready"
    echo "no free display from :$first to :$((first + 99)); see $log" >&2
    return 1
}

headless_display_announce() {
    echo "No display: $1 is on a private X server (:$headless_display) whose VNC listens on" \
        "this machine only: point a viewer at localhost:$headless_port" \
        "(vncviewer localhost::$headless_port)"
}

headless_display_stop() {
    [ -n "$headless_pid" ] || return 0
    kill "$headless_pid" 2>/dev/null || true
    wait "$headless_pid" 2>/dev/null || true
    headless_pid=""
}
