#!/usr/bin/env bash
# Runs scripts/debian-archive.sh on the small apt configurations in apt/, one folder per case,
# never on the machine's own, and compares what it prints with the table below. Where no
# archive is to be found, it must fail with a single line that says what to do. A folder
# with lists/ stands for a machine where apt-get update has run: its Release files say
# whose each archive is.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
lookup="$here/../../scripts/debian-archive.sh"
debian_keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# folder in apt/ | "URI KEYRING" that the look-up prints, or "fails"
cases=(
    "installer|http://mirror.example/debian/ $debian_keyring"
    "deb822-signed-by|http://snapshot.example/archive/debian/20250520T000000Z /usr/share/keyrings/snapshot-keyring.gpg"
    "deb822-unsigned|http://mirror.example/debian $debian_keyring"
    "deb822-switched-off-first|http://mirror.example/debian $debian_keyring"
    "one-line-signed-by|http://mirror.example/debian /usr/share/keyrings/mirror-keyring.gpg"
    "security-first|http://mirror.example/debian $debian_keyring"
    "disc-and-security-only|fails"
    "absent|fails"
    "one-line-third-party-first|http://mirror.example/debian $debian_keyring"
    "trusted-third-party-first|http://mirror.example/debian $debian_keyring"
    "deb822-third-party-first|http://mirror.example/debian /usr/share/keyrings/debian-archive-keyring.pgp"
    "lists-name-debian|http://mirror.example/debian /usr/share/keyrings/mirror-keyring.gpg"
    "lists-name-only-the-third-party|http://mirror.example/debian $debian_keyring"
)

passed=0
failed=0
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    expected=${entry#*|}
    errors=$(mktemp)
    if ! actual=$("$lookup" "$here/apt/$name" 2> "$errors"); then
        actual=fails
        if [ "$(wc -l < "$errors")" -ne 1 ]; then
            actual="fails with $(wc -l < "$errors") lines of message"
        fi
    fi
    rm -f "$errors"
    if [ "$actual" = "$expected" ]; then
        passed=$((passed + 1))
    else
        echo "$name: printed '$actual', expected '$expected'"
        failed=$((failed + 1))
    fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
