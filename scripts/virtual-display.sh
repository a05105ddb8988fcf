#!/bin/sh
# Runs one command on a private virtual X display and returns its exit status:
#   scripts/virtual-display.sh <command> [arguments...]
# Xvfb picks a free display number itself (-displayfd), so any number of these may start
# at the same moment, as ctest does when it runs tests in parallel.
set -eu

dir=$(mktemp -d)
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM

mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
xvfb=$!

number=""
read -r number <"$dir/display" || true
if [ -z "$number" ]; then
    echo "virtual-display: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
fi

set +e
DISPLAY=":$number" XAUTHORITY=/dev/null "$@"
status=$?
set -e
exit "$status"
