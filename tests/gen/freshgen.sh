#!/usr/bin/env bash
# One fresh run of the data generator, with its review sheet, for the tests
# that check it writes the same bytes every run: FOLDER/data, FOLDER/sheet.png,
# then FOLDER/done. The generator's report is shown only when it fails.
#   freshgen.sh GENERATOR FOLDER
set -euo pipefail
gen=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
"$gen" "$out/data" --sheet "$out/sheet.png" >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
touch "$out/done"
