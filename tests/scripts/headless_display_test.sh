#!/usr/bin/env bash
# The run scripts' screen for a program without a display (scripts/headless-display.sh),
# started as they start it: nothing it listens on may be reachable from another machine.
# Every TCP socket of the server is on 127.0.0.1 or ::1, it has no UDP socket, and its X
# display is a local socket. A viewer that asks for a picture before giving its pixel format
# (which crashed Qt's VNC platform) gets one, and the server stays up.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../../scripts/headless-display.sh
source "$here/../../scripts/headless-display.sh"
work=$(mktemp -d)
trap 'exec 5>&- 2>/dev/null || true; headless_display_stop; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$work/xvnc.log" ] && sed 's/^/  xvnc: /' "$work/xvnc.log"
    exit 1
}

# Away from the desktop run's first numbers; a number taken by another run is passed over.
headless_display_start 320x240 "$work/xvnc.log" 40 || fail "no display came up"
echo "display :$headless_display, VNC port $headless_port, server $headless_pid"
[ "$DISPLAY" = ":$headless_display" ] || fail "DISPLAY is '$DISPLAY'"
[ -S "/tmp/.X11-unix/X$headless_display" ] || fail "no X socket for :$headless_display"

# The server has written its display number, so it listens already: no wait for it here.
sockets() { # <ss protocol option>: the server's listening sockets, local address only
    ss -H -l -n -p "$1" | awk -v pid="pid=$headless_pid," 'index($0, pid) { print $4 }'
}
tcp=$(sockets -t)
echo "TCP: $(echo "$tcp" | tr '\n' ' ')"
[ -n "$tcp" ] || fail "ss shows no TCP socket of the server"
while read -r address; do
    case "$address" in
        127.0.0.1:* | "[::1]:"*) ;;
        *) fail "the server listens on $address, beyond this machine" ;;
    esac
done <<<"$tcp"
grep -qx "127.0.0.1:$headless_port" <<<"$tcp" || fail "no VNC port $headless_port on 127.0.0.1"
udp=$(sockets -u)
[ -z "$udp" ] || fail "the server has UDP sockets: $udp"

# A viewer that sends its encodings and an update request before any pixel format.
exec 5<>"/dev/tcp/127.0.0.1/$headless_port" || fail "no connection to 127.0.0.1:$headless_port"
bytes() { # <count>: that many bytes from the server, as decimal numbers
    timeout 10 dd bs=1 count="$1" status=none <&5 | od -An -tu1 -v | tr -s ' \n' ' '
}
version=$(timeout 10 dd bs=1 count=12 status=none <&5)
[ "$version" = "RFB 003.008" ] || fail "server greeted with '$version'"
printf 'RFB 003.008\n' >&5
read -r count <<<"$(bytes 1)"
[ "${count:-0}" -gt 0 ] || fail "the server offers no security type"
grep -qw 1 <<<"$(bytes "$count")" || fail "the server asks for more than a local viewer has"
printf '\001' >&5
read -r -a result <<<"$(bytes 4)"
[ "${result[*]}" = "0 0 0 0" ] || fail "security result ${result[*]}"
printf '\001' >&5 # shared
read -r -a init <<<"$(bytes 24)"
[ "$((init[0] * 256 + init[1]))x$((init[2] * 256 + init[3]))" = 320x240 ] ||
    fail "the screen is not 320x240: ${init[*]:0:4}"
bytes $((init[20] << 24 | init[21] << 16 | init[22] << 8 | init[23])) >/dev/null # its name
# SetEncodings (Raw), then a whole-screen FramebufferUpdateRequest.
printf '\002\000\000\001\000\000\000\000' >&5
printf '\003\000\000\000\000\000\001\100\000\360' >&5
read -r kind <<<"$(bytes 1)"
[ "${kind:-}" = 0 ] || fail "no screen update came (message '${kind:-none}')"
kill -0 "$headless_pid" 2>/dev/null || fail "the server died"
exec 5>&-

server=$headless_pid
headless_display_stop
! kill -0 "$server" 2>/dev/null || fail "the server is still running"
echo "PASS: the headless display listens on this machine only"
