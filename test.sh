#!/usr/bin/env bash
# Sets up, builds (Release) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
ZARVO_TEST_PACKAGES=1 bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
