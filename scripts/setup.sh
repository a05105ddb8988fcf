#!/usr/bin/env bash
# Makes a Debian machine ready to build Quorvane: installs the Debian packages the plug-in
# needs (only those missing), fetches JUCE 8.0.6 as a Debian source package into .deps/ and
# unpacks it there with the fixes in patches/ applied. With --tests it also installs what
# the tests, the sanitized build and the benchmark need. Safe to run again: then it takes
# seconds, and after a change in patches/ it unpacks JUCE afresh from the kept package.
#   scripts/setup.sh [--tests]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/.deps"
juce_dir="$deps/juce-8.0.6"
juce_source="$deps/juce-source"
juce_suite=trixie
juce_upstream=8.0.6

packages=(
    build-essential g++ cmake ninja-build ccache pkg-config
    dpkg-dev xz-utils patch
    libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev
    libfreetype-dev libfontconfig1-dev libpng-dev libjpeg-dev zlib1g-dev libasound2-dev libgl-dev
    libxsimd-dev
)
test_packages=(
    clang-19 clang-format-19 libclang-rt-19-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils fonts-dejavu-core valgrind
    python3 python3-pil
)
case "${1:-}" in
    "") ;;
    --tests) packages+=("${test_packages[@]}") ;;
    *)
        echo "usage: scripts/setup.sh [--tests]" >&2
        exit 2
        ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo > /dev/null; then
            echo "setup: run 'apt-get install ${missing[*]}' as root, then run this again" >&2
            exit 1
        fi
        sudo="sudo"
    fi
    echo "setup: installing ${missing[*]}"
    # sudo starts apt with a clean environment: env hands it the frontend setting.
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The source package is kept, so that a change in patches/ needs no network: JUCE is then
# unpacked from it afresh with every patch applied once.
if [ -n "$(find "$juce_source" -maxdepth 1 -name '*.dsc' 2> /dev/null)" ]; then
    exec "$root/scripts/juce-patches.sh" "$juce_dir" "$juce_source" "$root/patches"
fi

# Nothing of a fetch that stops short stays in .deps, nor of one that was killed before.
apt_dir="$deps/apt"
trap 'rm -rf "$apt_dir" "$juce_source.new"' EXIT

# JUCE 8 comes from the Debian source package of the release that carries it. A private
# apt configuration keeps this look-up away from the machine's own package lists: it
# reuses the archive address and keyring of the machine's own Debian entry.
archive=$("$root/scripts/debian-archive.sh")
read -r uri keyring <<< "$archive"

# Said last, after apt's own lines, when the archive cannot be reached.
unreachable() {
    echo "setup: JUCE's source package is not in $deps and the Debian archive at $uri" \
        "could not be reached; run this again once it can be" >&2
    exit 1
}

rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
cat > "$apt_dir/sources/juce.sources" <<SOURCES
Types: deb-src
URIs: $uri
Suites: $juce_suite
Components: main
Signed-By: $keyring
SOURCES

apt_options=(
    -o Dir::Etc::SourceList=/dev/null
    -o "Dir::Etc::SourceParts=$apt_dir/sources"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o APT::Sandbox::User=root
)
apt-get "${apt_options[@]}" update -qq
# apt only warns when it cannot reach the archive, and then has no list of its source packages.
[ -n "$(find "$apt_dir/lists" -maxdepth 1 -name '*_Sources*')" ] || unreachable
version=$(apt-cache "${apt_options[@]}" showsrc juce | awk -v want="$juce_upstream" \
    '/^Version:/ { if (index($2, want "+") == 1 || $2 == want) { print $2; exit } }')
if [ -z "$version" ]; then
    echo "setup: Debian $juce_suite has no juce $juce_upstream source package" >&2
    exit 1
fi

# Fetched beside the kept package's folder and moved there only when complete.
rm -rf "$juce_source.new" && mkdir -p "$juce_source.new"
(cd "$juce_source.new" && apt-get "${apt_options[@]}" source --download-only -qq "juce=$version") ||
    unreachable
rm -rf "$juce_source" "$apt_dir"
mv "$juce_source.new" "$juce_source"
echo "setup: JUCE $version fetched into $juce_source"
exec "$root/scripts/juce-patches.sh" "$juce_dir" "$juce_source" "$root/patches"
