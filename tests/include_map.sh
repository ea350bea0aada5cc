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

# One pass over every include: each file's row is the longest place it lies in (or is).
find src tools service -name '*.cpp' -o -name '*.h' | sort |
  xargs grep -Hn '^[[:space:]]*#[[:space:]]*include' /dev/null |
  awk -v rows="$rows" -v folders="$folders" '
    BEGIN {
      n = split(rows, line, "\n")
      for (i = 1; i <= n; ++i) { split(line[i], cell, "\t"); place[i] = cell[1]; allowed[i] = cell[2] }
      bad = 0
    }
    {
      split($0, part, ":"); file = part[1]; at = part[2]
      best = 0
      for (i = 1; i <= n; ++i)
        if ((file == place[i] || index(file, place[i] "/") == 1) &&
            (!best || length(place[i]) > length(place[best]))) best = i
      if (!best) {
        if (!(file in told)) print "include_map: " file " lies in no folder of the table in HACKING.md" > "/dev/stderr"
        told[file] = 1; bad = 1; next
      }
      if (!match($0, /"[^"]*"/)) next
      included = substr($0, RSTART + 1, RLENGTH - 2)
      slash = index(included, "/")
      if (!slash) next
      top = substr(included, 1, slash - 1)
      if (index(folders, " " top " ") == 0) next
      own = place[best]; sub(/^src\//, "", own)
      if (index(" " allowed[best] " " own " ", " " top " ")) next
      print "include_map: " file ":" at ": includes \"" included "\", but HACKING.md lets " place[best] " include only:" allowed[best] > "/dev/stderr"
      bad = 1
    }
    END { exit bad }'
