#!/bin/sh
# Checks the catalogues against the sources: the committed template lists
# exactly the texts the sources mark, and every catalogue translates each
# of them (an untranslated or fuzzy one counts as missing).
# Usage: po/check.sh SOURCE_TOP WORK_DIR LANG...
set -eu
top=$1 work=$2
shift 2
mkdir -p "$work"
sh "$top/po/sources.sh" "$top" > "$work/sources.txt"
xgettext --force-po --from-code=UTF-8 --language=C++ --keyword=_ --keyword=N_ --keyword=tr --keyword=trf \
  --add-location=file --sort-by-file -D "$top" -f "$work/sources.txt" -o "$work/fresh.pot"
status=0
if ! msgcmp --use-untranslated "$top/po/zarvo.pot" "$work/fresh.pot" 2> "$work/pot.err" ||
   ! msgcmp --use-untranslated "$work/fresh.pot" "$top/po/zarvo.pot" 2>> "$work/pot.err"; then
  echo "po/zarvo.pot is not the template of the sources (cmake --build BUILD --target update-po):"
  cat "$work/pot.err"
  status=1
fi
for lang in "$@"; do
  if ! msgcmp "$top/po/$lang.po" "$work/fresh.pot" 2> "$work/$lang.err"; then
    echo "po/$lang.po lacks translations of marked texts:"
    cat "$work/$lang.err"
    status=1
  fi
done
exit $status
