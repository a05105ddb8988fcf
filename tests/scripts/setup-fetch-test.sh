#!/usr/bin/env bash
# Runs scripts/setup.sh, with no argument, where it must fetch JUCE and cannot reach the
# Debian archive: a copy of it runs in a scratch folder, one for each case, beside an archive
# look-up that names a closed port of this machine. Whatever .deps held before, the set-up
# must fail, say last, in a line of its own that names JUCE, that the archive could not be
# reached, and leave in .deps nothing of its fetch nor of an earlier one. The packages it
# checks first must be installed, as scripts/setup.sh --tests leaves them.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# apt tries again after a pause when it cannot connect; here once is enough.
printf 'Acquire::Retries "0";\n' > "$work/apt.conf"
export APT_CONFIG="$work/apt.conf"

new_clone() {
    :
}
deps_from_before_the_package_was_kept() {
    mkdir -p "$deps/juce-8.0.6"
    touch "$deps/juce-8.0.6.patches"
}
killed_while_fetching() {
    mkdir -p "$deps/apt/lists/partial" "$deps/juce-source.new"
    touch "$deps/juce-source.new/juce_8.0.6+ds.orig.tar.xz"
}

# case | what .deps holds afterwards
cases=(
    "new_clone|"
    "deps_from_before_the_package_was_kept|juce-8.0.6 juce-8.0.6.patches"
    "killed_while_fetching|"
)

passed=0
failed=0
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    expected=${entry#*|}
    root="$work/$name"
    deps="$root/.deps"
    mkdir -p "$root/scripts"
    cp "$here/../../scripts/setup.sh" "$root/scripts/"
    cat > "$root/scripts/debian-archive.sh" <<'LOOKUP'
#!/usr/bin/env bash
echo "http://127.0.0.1:1/debian /usr/share/keyrings/debian-archive-keyring.gpg"
LOOKUP
    chmod +x "$root/scripts/debian-archive.sh"
    "$name"
    problem=""
    "$root/scripts/setup.sh" > "$work/output" 2>&1
    status=$?
    held=$(find "$deps" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | paste -sd ' ')
    if [ "$status" -eq 0 ]; then
        problem="it passed"
    elif ! tail -n 1 "$work/output" | grep -q "^setup: JUCE.*could not be reached"; then
        problem="it ended with: $(tail -n 1 "$work/output")"
    elif [ "$held" != "$expected" ]; then
        problem=".deps holds: $held"
    fi
    if [ -z "$problem" ]; then
        passed=$((passed + 1))
    else
        echo "$name: $problem"
        failed=$((failed + 1))
    fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
