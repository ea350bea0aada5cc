#!/usr/bin/env bash
# Builds the browser's Quorvel into build-web/site/ (or $WEB_DIR/site): the page, the program
# as WebAssembly, the game's data and fonts, each file named by its content's hash (so the service
# may let browsers keep it for good) and beside it precompressed (.gz). Serve it with
#   build/quorvel-scores --web build-web/site
# The game's data comes from the desktop build (built here first, into build/); SDL2, libpng and
# zlib for WebAssembly from scripts/web-libraries.sh, which builds them once into a cache outside
# the clone.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${WEB_DIR:-build-web}
export NODE_PATH=/usr/share/nodejs

bash scripts/build.sh >/dev/null
mapfile -t libs < <(bash scripts/web-libraries.sh)
libs_list=$(IFS=';'; echo "${libs[*]}")
emcmake cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DQUORVEL_WEB_LIBS=$libs_list" "$@" >/dev/null
cmake --build "$out/cmake"

stage="$out/stage"
rm -rf "$stage" "$out/site" && mkdir -p "$stage" "$out/site"
game=build/game
# The game's read-only folder as the program sees it: /game. Sounds stay out: the browser build
# is silent.
python3 /usr/share/emscripten/tools/file_packager.py "$stage/quorvel.data" \
  --preload "$game/Data@/game/Data" "$game/wdata@/game/wdata" "$game/moregames.url@/game/moregames.url" \
  --js-output="$stage/data.js" --no-node >/dev/null
cp "$out/cmake/quorvel.js" "$out/cmake/quorvel.wasm" "$out/cmake/quorvel.worker.js" "$stage/"
cp web/page.js web/page.css "$stage/"
# The faces the desktop's font file maps the game's names to (tools/databuilder/fonts.conf).
cp /usr/share/fonts/opentype/yanone-kaffeesatz/YanoneKaffeesatz-Bold.otf \
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$stage/"

# name.ext -> name.HASH.ext in the site; the map of names goes to the page.
declare -A hashed
for file in "$stage"/*; do
  name=$(basename "$file")
  hash=$(sha256sum "$file" | cut -c1-16)
  hashed[$name]="${name%.*}.$hash.${name##*.}"
  cp "$file" "$out/site/${hashed[$name]}"
done
files=$(
  printf '{'
  for name in quorvel.js quorvel.wasm quorvel.worker.js quorvel.data data.js; do
    printf '"%s":"%s",' "$name" "${hashed[$name]}"
  done
  # Family, file, the weights it serves: the display face is bold whatever is asked for.
  printf '"fonts":[["DS Zombie Cyr","%s","100 900"],["Verdana","%s","normal"],["Verdana","%s","bold"]]}' \
    "${hashed[YanoneKaffeesatz-Bold.otf]}" "${hashed[DejaVuSans.ttf]}" "${hashed[DejaVuSans-Bold.ttf]}"
)
sed -e "s|@page.css@|${hashed[page.css]}|" -e "s|@page.js@|${hashed[page.js]}|" \
  -e "s|@files@|$files|" web/index.html >"$out/site/index.html"
for file in "$out"/site/*; do gzip -9 -n -k "$file"; done
rm -rf "$stage"
echo "build-web: the site is in $out/site ($(du -ch "$out"/site/*.gz | tail -1 | cut -f1) compressed)"
