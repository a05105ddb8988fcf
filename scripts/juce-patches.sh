#!/usr/bin/env bash
# Makes TREE the Debian source package kept in SOURCE (its .dsc and tarballs), unpacked,
# with every patch of PATCHES applied once, in name order. TREE.patches records the
# patches the tree carries, by name and SHA-256 sum: while it matches PATCHES nothing is
# done. When a patch was added, removed or edited, the tree is unpacked afresh and every
# patch applied to it, so that no patch lands on top of an older version of itself. A
# patch that does not apply stops it with one line that names the patch, and leaves the
# tree as it was. The tree stays as it was until a fresh one is complete, and what a killed
# run leaves beside it is removed by the next.
#   scripts/juce-patches.sh TREE SOURCE PATCHES
set -euo pipefail
shopt -s nullglob
export LC_ALL=C

if [ $# -ne 3 ]; then
    echo "usage: scripts/juce-patches.sh TREE SOURCE PATCHES" >&2
    exit 2
fi
tree=$1
source=$2
patches=("$3"/*.patch)
record="$tree.patches"

# The tree is unpacked and patched in TREE.new/, a folder of its own beside it, and moved
# into place only once every patch is in. dpkg-source makes its temporary folder beside its
# target, so that is in TREE.new/ too: all that a killed run leaves goes here, even when
# there is nothing else to do, and so do dpkg-source's folders beside the tree itself, where
# a killed run once unpacked.
staging="$tree.new"
rm -rf "$staging"
for tarball in "$source"/*.tar.*; do
    rm -rf "$(dirname "$tree")/${tarball##*/}".tmp-extract.*
done

wanted=""
if [ ${#patches[@]} -gt 0 ]; then
    wanted=$(cd "$3" && sha256sum -- "${patches[@]##*/}")
fi
if [ -d "$tree" ] && [ -f "$record" ] && [ "$(cat "$record")" = "$wanted" ]; then
    exit 0
fi

packages=("$source"/*.dsc)
if [ ${#packages[@]} -ne 1 ]; then
    echo "juce-patches: $source must hold one source package (.dsc), not ${#packages[@]}" >&2
    exit 1
fi

fresh="$staging/${tree##*/}"
mkdir -p "$staging"
# The package's files were checked against the archive when apt fetched them. What
# dpkg-source says is shown only when it fails.
if ! unpacking=$(dpkg-source --no-check --no-copy -x "${packages[0]}" "$fresh" 2>&1); then
    rm -rf "$staging"
    echo "$unpacking" >&2
    exit 1
fi
for patch_file in "${patches[@]}"; do
    if ! patch -d "$fresh" -p1 -s -f --no-backup-if-mismatch < "$patch_file" > /dev/null 2>&1; then
        rm -rf "$staging"
        echo "juce-patches: ${patch_file##*/} does not apply to ${packages[0]##*/}" >&2
        exit 1
    fi
done

# The record goes first: a tree without one is unpacked afresh by the next run, however
# little of it a killed run left.
rm -f "$record"
rm -rf "$tree"
mv "$fresh" "$tree"
rm -rf "$staging"
printf '%s\n' "$wanted" > "$record"
echo "juce-patches: ${tree##*/} unpacked afresh from ${packages[0]##*/} with ${#patches[@]} patches"
