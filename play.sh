#!/usr/bin/env bash
# Sets up, builds (Release) and starts Zarvo.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target zarvo
cd build/game
exec ./zarvo "$@"
