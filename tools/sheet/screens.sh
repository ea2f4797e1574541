#!/usr/bin/env bash
# Plays every journey with drive, keeps one picture of each screen that opened (the first journey to open it
# wins), and lays them out on contact sheets with their names; then plays the sheet's own scripts, whose
# shots of the maps make sheets of their own. Lists the screen templates that no journey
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
  (cd "$run" && "$root/build/drive" --bundles "$root/build/StreamingAssets" --taps --screens "$out/screens" \
    "$root/$script" >log.txt 2>&1) && played=1 || played=0
  ((played != refused)) || echo "journey $name did not end as it should: see $run/log.txt" >&2
done < <(find tests/journeys -name '*.play' | sort)

# The sheet's own scripts (tools/sheet/*.play) picture what no journey needs to: the maps at their zoom and
# pan limits, the builder's ends and its placement panel round a piece, the second planet. The screens they
# open count as the journeys' do; their shots go on the maps sheets.
mkdir -p "$out/maps"
for script in tools/sheet/*.play; do
  name=$(basename "$script" .play)
  run="$out/runs/sheet_$name"
  mkdir -p "$run"
  (cd "$run" && "$root/build/drive" --bundles "$root/build/StreamingAssets" --taps --screens "$out/screens" \
    "$root/$script" >log.txt 2>&1) || echo "sheet script $name did not play through: see $run/log.txt" >&2
  # The maps script's shots keep their own names; another script's are named after it as well.
  prefix="${name}_"
  [[ $name == maps ]] && prefix=
  for shot in "$run"/*.png; do
    [[ -e $shot ]] && mv "$shot" "$out/maps/$prefix$(basename "$shot")"
  done
done

# Every screen template, by short name, against the pictures taken.
find content/templates/UI/UIPrefab -name '*.xml' -printf '%f\n' | sed 's/\.xml$//' | sort -u >"$out/templates.txt"
find "$out/screens" -name '*.png' -printf '%f\n' | sed 's/\.png$//' | sort -u >"$out/reached.txt"
comm -23 "$out/templates.txt" "$out/reached.txt" >"$out/not_reached.txt"

font=$(fc-match -f '%{file}' sans)
montage -font "$font" -label '%t' -pointsize 20 -geometry 300x534+6+6 -tile 6x3 "$out"/screens/*.png \
  "$out/sheet-%02d.png"
if compgen -G "$out/maps/*.png" >/dev/null; then
  montage -font "$font" -label '%t' -pointsize 20 -geometry 300x534+6+6 -tile 6x3 "$out"/maps/*.png \
    "$out/maps-%02d.png"
fi
echo "$(wc -l <"$out/reached.txt") screens pictured in $out/screens; sheets: $out/sheet*.png, $out/maps*.png"
echo "templates no journey opened ($(wc -l <"$out/not_reached.txt")): $out/not_reached.txt"
