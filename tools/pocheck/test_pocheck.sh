#!/usr/bin/env bash
# The catalogue check on planted catalogues: each fault is refused naming
# its message, and a sound catalogue passes.
#   test_pocheck.sh POCHECK WORKDIR
set -euo pipefail
check=$1 work=$2
mkdir -p "$work"
header='msgid ""
msgstr "Content-Type: text/plain; charset=UTF-8\n"
'
failed=0
# name | msgid | msgstr | what the refusal must say ("" : passes)
while IFS='|' read -r name id str want; do
  printf '%s\nmsgid "%s"\nmsgstr "%s"\n' "$header" "$id" "$str" >"$work/$name.po"
  msgfmt -o "$work/$name.mo" "$work/$name.po"
  if "$check" "$work/$name.mo" "$name.po" >"$work/$name.out" 2>&1; then
    if [ -n "$want" ]; then echo "$name: passed, but should be refused ($want)"; failed=1; fi
  elif [ -z "$want" ]; then
    echo "$name: refused, but should pass:"; cat "$work/$name.out"; failed=1
  elif ! grep -qF "$want" "$work/$name.out" || ! grep -qF "\"$id\"" "$work/$name.out"; then
    echo "$name: refused without naming the message and \"$want\":"; cat "$work/$name.out"; failed=1
  fi
done <<'CASES'
comma|ammukset loppuivat|out of ammo, sorry|needs ","
apostrophe|pelaajan ase|the player's gun|needs "'"
question|jatketaanko|go on?|needs "?"
umlaut-kept|ääni|sound ä|
colon-from-finnish|liity: {1}|join: {1}|
lost-placeholder|{1} voitti|the winner|other placeholders
new-placeholder|voitto|{2} won|other placeholders
moved-placeholders|{1} ja {2}|{2} and {1}|
indent-lost|    varjot|shadows|indented otherwise
indent-kept|    varjot|    shadows|
capitals-and-marks|rahaa|MONEY 1/2 - 3.5 *|
CASES
[ $failed = 0 ] && echo "pocheck: all planted catalogues judged right"
exit $failed
