#!/usr/bin/env bash
# Builds the Release VST3 bundle from nothing and prints where it is. It installs and builds
# only what the plug-in needs: the tests are configured out.
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the checkout, so that ccache reuses objects from another clone.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build --target Quorvane_VST3
echo "$PWD/build/Quorvane_artefacts/Release/VST3/Quorvane.vst3"
