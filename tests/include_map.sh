#!/usr/bin/env bash
# The map of HACKING.md checked against the code: every #include "FOLDER/..." in src/, tools/ and
# service/ must name a folder that the table "The folders" lets the including file's folder
# include (a folder may always include its own files). The table is the one statement of the
# rule; this reads it, so the two cannot drift apart. Fails naming each include it does not allow.
#   include_map.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# The table's rows as "PLACE<TAB>FOLDERS": the first column's path and the backticked words of
# the last ("may include").
rows=$(awk '
  /^## The folders/ { inside = 1; next }
  /^## / { inside = 0 }
  inside && /^\| `/ {
    n = split($0, cell, "|")
    place = cell[2]; gsub(/[ `]/, "", place); sub(/\/$/, "", place)
    allowed = ""
    rest = cell[n - 1]
    while (match(rest, /`[^`]*`/)) {
      allowed = allowed " " substr(rest, RSTART + 1, RLENGTH - 2)
      rest = substr(rest, RSTART + RLENGTH)
    }
    print place "\t" allowed
  }' HACKING.md)
[ -n "$rows" ] || { echo "include_map: no table under \"## The folders\" in HACKING.md" >&2; exit 1; }

# The folders of src/ that an include names by their first part.
folders=" $(find src -mindepth 1 -maxdepth 1 -type d -printf '%f ') "

# The row for a file: the longest place the file lies in (or is).
row_of() {
  local file=$1 best="" place allowed
  while IFS=$'\t' read -r place allowed; do
    if [[ $file == "$place" || $file == "$place"/* ]] && ((${#place} > ${#best})); then
      best=$place
      best_allowed=$allowed
    fi
  done <<<"$rows"
  row=$best
}

bad=0
while IFS= read -r file; do
  row_of "$file"
  if [ -z "$row" ]; then
    echo "include_map: $file lies in no folder of the table in HACKING.md" >&2
    bad=1
    continue
  fi
  own=${row#src/}
  allowed=" $best_allowed $own "
  while IFS= read -r line; do
    included=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"${line#*:}")
    top=${included%%/*}
    [ "$top" != "$included" ] || continue     # a file beside it
    [[ $folders == *" $top "* ]] || continue  # not one of src/'s folders
    [[ $allowed == *" $top "* ]] && continue
    echo "include_map: $file:${line%%:*}: includes \"$included\", but HACKING.md lets $row include only:$best_allowed" >&2
    bad=1
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find src tools service -name '*.cpp' -o -name '*.h' | sort)
exit $bad
