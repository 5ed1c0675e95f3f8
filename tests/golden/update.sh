#!/usr/bin/env bash
# Rewrites the golden replays' expected hashes and states from a build, for
# a change of behaviour made on purpose: review the diff of expected/ and
# commit it with the change that made it, saying why.
#   tests/golden/update.sh [BUILD_DIR] [CASE...]   (BUILD_DIR: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
shift || true
exec bash "$here/run.sh" "$build/game/zarvo-headless" "$build/game" --update "$@"
