#!/usr/bin/env bash
# Makes TREE the Debian source package kept in SOURCE (its .dsc and tarballs), unpacked,
# with every patch of PATCHES applied once, in name order. TREE.patches records the
# patches the tree carries, by name and SHA-256 sum: while it matches PATCHES nothing is
# done. When a patch was added, removed or edited, the tree is unpacked afresh and every
# patch applied to it, so that no patch lands on top of an older version of itself. A
# patch that does not apply stops it with one line that names the patch, and leaves the
# tree as it was.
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

# Unpacked and patched beside the tree, which is replaced only once every patch is in.
fresh="$tree.new"
rm -rf "$fresh"
# The package's files were checked against the archive when apt fetched them. What
# dpkg-source says is shown only when it fails.
if ! unpacking=$(dpkg-source --no-check --no-copy -x "${packages[0]}" "$fresh" 2>&1); then
    echo "$unpacking" >&2
    exit 1
fi
for patch_file in "${patches[@]}"; do
    if ! patch -d "$fresh" -p1 -s -f --no-backup-if-mismatch < "$patch_file" > /dev/null 2>&1; then
        rm -rf "$fresh"
        echo "juce-patches: ${patch_file##*/} does not apply to ${packages[0]##*/}" >&2
        exit 1
    fi
done

rm -rf "$tree" "$record"
mv "$fresh" "$tree"
printf '%s\n' "$wanted" > "$record"
echo "juce-patches: ${tree##*/} unpacked afresh from ${packages[0]##*/} with ${#patches[@]} patches"
