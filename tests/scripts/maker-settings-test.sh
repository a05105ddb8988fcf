#!/usr/bin/env bash
# Runs the check of the maker's domain and address (cmake/MakerSettings.cmake) on the values
# below as a script, and once as the first configure of the project itself, with an address
# that holds a command substitution. A value outside the pattern must stop it with one line
# that names the setting; any other must pass.
#   tests/scripts/maker-settings-test.sh CMAKE GENERATOR
set -uo pipefail

cmake=$1
generator=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# domain | address | "passes", or the setting that the one line of the failure names
cases=(
    "pellucor.example|hello@pellucor.example|passes"
    "mail-1.pellucor_example+x|sales+tracks_1.a-b@mail-1.pellucor.example|passes"
    'pellucor.example|sales$(touch FILE)@pellucor.example|QUORVANE_MAKER_ADDRESS'
    'pellucor$(touch FILE).example|hello@pellucor.example|QUORVANE_MAKER_DOMAIN'
    'pellucor.example|hello@pellucor.example`touch FILE`|QUORVANE_MAKER_ADDRESS'
    'pellucor.example|"hello"@pellucor.example|QUORVANE_MAKER_ADDRESS'
    "pellucor.example|hello@pellucor.example'|QUORVANE_MAKER_ADDRESS"
    "pellucor.example|hello@@pellucor.example|QUORVANE_MAKER_ADDRESS"
    "pellucor.example|hello@sales@pellucor.example|QUORVANE_MAKER_ADDRESS"
    "pellucor.example|hello.pellucor.example|QUORVANE_MAKER_ADDRESS"
    "pellucor.example|@pellucor.example|QUORVANE_MAKER_ADDRESS"
    "pellucor.example|hello@pellucor.example;x|QUORVANE_MAKER_ADDRESS"
    "pellucor.example|hello@pellucor.example"$'\n'"Cc: x@pellucor.example|QUORVANE_MAKER_ADDRESS"
    "pellucor example|hello@pellucor.example|QUORVANE_MAKER_DOMAIN"
    "pellucor.example/x|hello@pellucor.example|QUORVANE_MAKER_DOMAIN"
    "|hello@pellucor.example|QUORVANE_MAKER_DOMAIN"
)

# What the run printed on its standard error, judged against the expected outcome; empty
# when it is right.
judge() {
    local status=$1 expected=$2 errors=$3
    if [ "$expected" = passes ]; then
        [ "$status" -eq 0 ] || echo "it failed: $(cat "$errors")"
    elif [ "$status" -eq 0 ]; then
        echo "it passed"
    elif [ "$(grep -c QUORVANE_MAKER_ "$errors")" -ne 1 ] || ! grep -q "^  $expected " "$errors"; then
        echo "its message is not one line naming $expected: $(cat "$errors")"
    fi
}

passed=0
failed=0
report() {
    if [ -z "$2" ]; then
        passed=$((passed + 1))
    else
        echo "$1: $2"
        failed=$((failed + 1))
    fi
}

for entry in "${cases[@]}"; do
    domain=${entry%%|*}
    rest=${entry#*|}
    address=${rest%|*}
    expected=${rest##*|}
    "$cmake" -D "QUORVANE_MAKER_DOMAIN=$domain" -D "QUORVANE_MAKER_ADDRESS=$address" \
        -P "$root/cmake/MakerSettings.cmake" > /dev/null 2> "$work/errors"
    report "$domain $address" "$(judge $? "$expected" "$work/errors")"
done

# The project's own configure, in a folder of its own, stops at the check.
"$cmake" -S "$root" -B "$work/build" -G "$generator" \
    -D 'QUORVANE_MAKER_ADDRESS=sales$(touch FILE)@pellucor.example' > /dev/null 2> "$work/errors"
report "configure" "$(judge $? QUORVANE_MAKER_ADDRESS "$work/errors")"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
