#!/usr/bin/env bash
# Plays every golden case (cases/*.case: a script whose "#!" lines give the
# command line and the frames whose state is kept) in zarvo-headless, and
# compares the state hash of each second, the kept states and the settings
# file written at the end with those in expected/. A difference names the
# case, the first second that differs and the parts of the state that
# differ there.
#   run.sh HEADLESS GAMEDIR [--update] [CASE...]
# --update writes what the build plays into expected/ instead (update.sh).
# ZARVO_GOLDEN_ARGS adds options to every case's command line (--lang en:
# the same play in other words, so the same hashes and states).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
headless=$(realpath "$1")
gamedir=$(realpath "$2")
shift 2
update=0
if [ "${1:-}" = --update ]; then update=1; shift; fi
cases=("$@")
if [ ${#cases[@]} -eq 0 ]; then
  for f in "$here"/cases/*.case; do cases+=("$(basename "$f" .case)"); done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$here/expected"
failed=0 passed=0
for name in "${cases[@]}"; do
  file="$here/cases/$name.case"
  [ -f "$file" ] || { echo "golden: no case $file" >&2; exit 2; }
  read -r -a args < <(sed -n '1s/^#! //p' "$file")
  read -r -a states < <(sed -n '2s/^#! states //p' "$file")
  out="$work/$name"
  mkdir -p "$out/home"
  stateargs=()
  for f in "${states[@]}"; do stateargs+=(--state "$f=$out/$name.$f.json"); done
  read -r -a extra <<<"${ZARVO_GOLDEN_ARGS:-}"
  if ! (cd "$out" && "$headless" "${args[@]}" "${extra[@]}" --script "$file" --hashes "$out/$name.hashes" \
        "${stateargs[@]}" --data "$gamedir" --home "$out/home" >"$out/log" 2>&1); then
    echo "golden $name: zarvo-headless failed:" >&2
    cat "$out/log" >&2
    failed=$((failed + 1))
    continue
  fi
  # The settings file the run wrote at its end, too.
  cp "$out/home/zarvo.INI" "$out/$name.zarvo.INI"
  kept=("$name.hashes" "$name.zarvo.INI")
  for f in "${states[@]}"; do kept+=("$name.$f.json"); done
  if [ $update = 1 ]; then
    for k in "${kept[@]}"; do cp "$out/$k" "$here/expected/$k"; done
    echo "golden $name: written"
    continue
  fi
  ok=1
  for k in "${kept[@]}"; do
    want="$here/expected/$k"
    if [ ! -f "$want" ]; then
      echo "golden $name: expected/$k is missing (tests/golden/update.sh writes it)" >&2
      ok=0
    elif ! cmp -s "$want" "$out/$k"; then
      ok=0
      if [[ $k == *.hashes ]]; then
        # The first second that differs, and its parts that differ.
        paste -d '\n' "$want" "$out/$k" | awk -v n="$name" '
          NR % 2 == 1 { w = $0; next }
          w != $0 {
            split(w, a, " "); split($0, b, " "); parts = ""
            for (i = 2; i in a || i in b; i++) if (a[i] != b[i]) { sub(/=.*/, "", a[i]); parts = parts " " a[i] }
            printf "golden %s: frame %s differs first, in:%s\n", n, a[1] != "" ? a[1] : b[1], parts > "/dev/stderr"
            exit
          }'
        [ "$(wc -l <"$want")" = "$(wc -l <"$out/$k")" ] ||
          echo "golden $name: $(wc -l <"$want") seconds expected, $(wc -l <"$out/$k") played" >&2
      elif [[ $k == *.INI ]]; then
        echo "golden $name: the settings file written differs:" >&2
        diff "$want" "$out/$k" | head -20 >&2 || true
      else
        echo "golden $name: the state in $k differs:" >&2
        diff <(tr ',' '\n' <"$want") <(tr ',' '\n' <"$out/$k") | head -20 >&2 || true
      fi
    fi
  done
  if [ $ok = 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
[ $update = 1 ] && exit 0
echo "golden: $passed passed, $failed failed"
[ $failed = 0 ]
