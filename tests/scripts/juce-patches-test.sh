#!/usr/bin/env bash
# Runs scripts/juce-patches.sh, the set-up's patch step, on a small source package made here
# and a folder of patches that changes from one step to the next, as patches/ changes
# between two set-ups. The steps run in order on the same tree; after each, the tree must
# be the package's file with exactly the listed patches in it, once, with no reject or
# backup files, or the step must fail with one line that names the patch that does not
# apply and leave the tree as it was. Some steps first have a run killed while dpkg-source
# unpacks, as a closed terminal or a power cut would kill it: that run must leave the tree
# as it was, and after every step the tree and its record are all that its folder holds.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
patch_step="$here/../../scripts/juce-patches.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

numbers=(one two three four five six seven eight nine ten eleven twelve)

# The package: a native source package whose one file holds a word a line.
package="$work/package/scratch-1.0"
mkdir -p "$package/debian/source" "$work/source"
printf '%s\n' "${numbers[@]}" > "$package/words.txt"
echo "3.0 (native)" > "$package/debian/source/format"
printf 'Source: scratch\nMaintainer: Nobody <nobody@example.invalid>\n\nPackage: scratch\nArchitecture: all\nDescription: scratch\n' \
    > "$package/debian/control"
printf 'scratch (1.0) unstable; urgency=low\n\n  * Scratch.\n\n -- Nobody <nobody@example.invalid>  Wed, 01 Jan 2025 00:00:00 +0000\n' \
    > "$package/debian/changelog"
(cd "$work/source" && dpkg-source -b "$package" > /dev/null 2>&1) || {
    echo "could not make the scratch source package"
    exit 1
}

patches="$work/patches"
deps="$work/deps"
tree="$deps/tree"
mkdir -p "$patches" "$deps"

# A tar first on PATH that unpacks as tar does, then kills everything in its process group:
# run in a session of its own, the patch step is killed as dpkg-source is about to move what
# it unpacked into place.
mkdir -p "$work/killing"
cat > "$work/killing/tar" <<'TAR'
#!/usr/bin/env bash
PATH=${PATH#*:} # the real tar, in the folders after this one
tar "$@" && kill -KILL 0
TAR
chmod +x "$work/killing/tar"

# Writes patches/NAME, a patch that turns the line WORD of words.txt into REPLACEMENT.
write_patch() {
    local name=$1 word=$2 replacement=$3
    mkdir -p "$work/a" "$work/b"
    printf '%s\n' "${numbers[@]}" > "$work/a/words.txt"
    sed "s/^$word\$/$replacement/" "$work/a/words.txt" > "$work/b/words.txt"
    (cd "$work" && diff -U1 a/words.txt b/words.txt > "$patches/$name")
}

first_set_up() {
    write_patch 10-two.patch two TWO
    write_patch 20-eleven.patch eleven ELEVEN
}
nothing_changed() {
    touch "$tree/left-by-the-last-run"
}
one_patch_edited() {
    write_patch 20-eleven.patch eleven Eleven
}
one_that_does_not_apply_added() {
    write_patch 30-thirteen.patch twelve THIRTEEN
    # Made for a file whose last line is another word: it cannot apply.
    sed -i 's/^-twelve$/-thirteen/' "$patches/30-thirteen.patch"
}
two_removed() {
    rm "$patches/30-thirteen.patch" "$patches/10-two.patch"
}
# Runs the patch step killed while it unpacks the tree for the patches as they are now.
killed_while_unpacking() {
    # The braces keep the shell's own word on the killing off the output.
    if { PATH="$work/killing:$PATH" setsid --wait "$patch_step" "$tree" "$work/source" \
        "$patches"; } > /dev/null 2>&1; then
        problem="the run that was to be killed passed"
    elif ! diff <(expected_words "$last_words") "$tree/words.txt" > /dev/null; then
        problem="the killed run changed the tree"
    fi
}
one_added_and_killed_while_unpacking() {
    write_patch 10-two.patch two Two
    killed_while_unpacking
}
# The next run finds the tree up to date: what the killed run left must go all the same.
one_edited_and_killed_while_unpacking_then_undone() {
    touch "$tree/left-by-the-last-run"
    cp "$patches/10-two.patch" "$work/10-two.patch"
    write_patch 10-two.patch two TWO
    killed_while_unpacking
    mv "$work/10-two.patch" "$patches/10-two.patch"
}
# dpkg-source's temporary folder, as a run killed while it unpacked straight beside the
# tree left it.
left_beside_the_tree_by_a_killed_run() {
    touch "$tree/left-by-the-last-run"
    mkdir -p "$deps/scratch_1.0.tar.xz.tmp-extract.Ab3dE/scratch-1.0"
}

# step | words in the tree afterwards (line=word), "fails NAME", or "untouched" when the
# tree must not have been unpacked again
steps=(
    "first_set_up|2=TWO 11=ELEVEN"
    "nothing_changed|untouched"
    "one_patch_edited|2=TWO 11=Eleven"
    "one_that_does_not_apply_added|fails 30-thirteen.patch"
    "two_removed|11=Eleven"
    "one_added_and_killed_while_unpacking|2=Two 11=Eleven"
    "one_edited_and_killed_while_unpacking_then_undone|untouched"
    "left_beside_the_tree_by_a_killed_run|untouched"
)

# What words.txt must hold: the package's words with the given lines replaced.
expected_words() {
    local i=1 word change
    for word in "${numbers[@]}"; do
        for change in $1; do
            if [ "${change%%=*}" = "$i" ]; then
                word=${change#*=}
            fi
        done
        echo "$word"
        i=$((i + 1))
    done
}

passed=0
failed=0
last_words=""
for entry in "${steps[@]}"; do
    step=${entry%%|*}
    expected=${entry#*|}
    problem=""
    "$step"
    errors="$work/errors"
    if [ -n "$problem" ]; then
        : # the step found it already
    elif "$patch_step" "$tree" "$work/source" "$patches" > /dev/null 2> "$errors"; then
        case $expected in
            fails*) problem="it passed" ;;
            untouched)
                [ -e "$tree/left-by-the-last-run" ] || problem="the tree was unpacked again"
                expected=$last_words
                ;;
        esac
        if [ -z "$problem" ]; then
            if ! diff <(expected_words "$expected") "$tree/words.txt" > /dev/null; then
                problem="words.txt holds: $(tr '\n' ' ' < "$tree/words.txt")"
            elif [ -n "$(find "$tree" -name '*.rej' -o -name '*.orig')" ]; then
                problem="reject or backup files were left"
            fi
            last_words=$expected
        fi
    else
        if [ "${expected%% *}" != fails ]; then
            problem="it failed: $(cat "$errors")"
        elif [ "$(wc -l < "$errors")" -ne 1 ] || ! grep -qF "${expected#fails }" "$errors"; then
            problem="its message is not one line naming the patch: $(cat "$errors")"
        elif ! diff <(expected_words "$last_words") "$tree/words.txt" > /dev/null; then
            problem="the tree was changed"
        fi
    fi
    held=$(find "$deps" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | paste -sd ' ')
    if [ -z "$problem" ] && [ "$held" != "tree tree.patches" ]; then
        problem="beside the tree: $held"
    fi
    if [ -z "$problem" ]; then
        passed=$((passed + 1))
    else
        echo "$step: $problem"
        failed=$((failed + 1))
    fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
