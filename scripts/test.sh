#!/usr/bin/env bash
# Builds the plug-in, every test and the benchmark, then runs every test with ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the checkout, so that ccache reuses objects from another clone.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
./scripts/setup.sh --tests
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
