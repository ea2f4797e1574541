#!/usr/bin/env bash
# Plays every journey with drive, keeps one picture of each screen that opened (the first journey to open it
# wins), and lays them out on contact sheets with their names. Lists the screen templates that no journey
# opened. Run from the project's root after a release build and a bake:
#   tools/sheet/screens.sh [OUT]        (OUT: build/sheet by default; relative to where it is run from)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/sheet}
# The journeys run from their own folders, so the output folder is made absolute before anything moves.
mkdir -p "$out"
out=$(cd "$out" && pwd)
# The folder is emptied first: never the project itself or a folder that holds it.
case "$root/" in
"$out"/*)
  echo "screens.sh: $out holds the project; give a folder of its own" >&2
  exit 2
  ;;
esac
cd "$root"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

rm -rf "$out"
mkdir -p "$out/screens" "$out/runs"
# Journeys run one after another in a fixed order, so that which journey pictures a screen does not change.
while read -r script; do
  name=${script#tests/journeys/}
  name=${name%.play}
  run="$out/runs/${name//\//_}"
  mkdir -p "$run"
  # A journey that must be refused plays to its refusal; its screens count all the same.
  grep -q '^# fails: ' "$script" && refused=1 || refused=0
  (cd "$run" && "$root/build/drive" --bundles "$root/build/StreamingAssets" --screens "$out/screens" \
    "$root/$script" >log.txt 2>&1) && played=1 || played=0
  ((played != refused)) || echo "journey $name did not end as it should: see $run/log.txt" >&2
done < <(find tests/journeys -name '*.play' | sort)

# Every screen template, by short name, against the pictures taken.
find content/templates/UI/UIPrefab -name '*.xml' -printf '%f\n' | sed 's/\.xml$//' | sort -u >"$out/templates.txt"
find "$out/screens" -name '*.png' -printf '%f\n' | sed 's/\.png$//' | sort -u >"$out/reached.txt"
comm -23 "$out/templates.txt" "$out/reached.txt" >"$out/not_reached.txt"

font=$(fc-match -f '%{file}' sans)
montage -font "$font" -label '%t' -pointsize 20 -geometry 300x534+6+6 -tile 6x3 "$out"/screens/*.png \
  "$out/sheet-%02d.png"
echo "$(wc -l <"$out/reached.txt") screens pictured in $out/screens; sheets: $out/sheet*.png"
echo "templates no journey opened ($(wc -l <"$out/not_reached.txt")): $out/not_reached.txt"
