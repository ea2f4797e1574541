#!/usr/bin/env bash
# The first minutes in a real window: the game on an X server of its own (Xvfb), played with real mouse
# events. At two window sizes, a new player's login, the opening story's answer, 嘟嘟's first line and the
# tap into the restaurant; then, for a player past the guide (whose camera is free), the wheel zooming the
# menu map and the restaurant in and out. drive plays the same steps first, headless, to learn where each tap
# lands and how the screen looks around it when it is due; the window run waits for that look before each
# click. It fails on a step that never comes, a blank picture, a wheel or tap that changes nothing, an error
# in the game's log, or a save that did not move on.
#   tools/window/first_minutes.sh [BUILD_DIR [OUT_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=${2:-$build/window}
mkdir -p "$out"

fail() {
  echo "first_minutes: $*" >&2
  # What the game said last, for a run read only from its end.
  [[ -n ${work:-} && -s $work/game.log ]] && { echo "first_minutes: the end of the game's log:"; tail -n 15 "$work/game.log"; } >&2
  exit 1
}
# A command that fails ends the run (set -e): it says which, and where.
set -E
trap 'fail "line $LINENO: \"$BASH_COMMAND\" failed"' ERR

# drive, headless, in a folder of its own: prints "PATH x,y" for each `where` and leaves its shots there.
learn() {
  local folder="$out/drive/$1"
  shift
  mkdir -p "$folder"
  (cd "$folder" && "$build/drive" --bundles "$build/StreamingAssets" "$@")
}
# The limits on how long a step may take to show, as a multiple of what a quiet machine needs: they end a run
# whose game has stopped, and a busy machine (the game's frames share its cores) never reaches them.
patience=${WINDOW_PATIENCE:-8}
point() { awk -v p="$2" '$1 == p { print $2 }' <<<"$1"; }

# ---- One game in one window

work="" xvfb="" game="" window="" width=0 height=0 scale=1 ox=0 oy=0 shots="" count=0 last_shot=""
# Whatever way the run ends, no game or X server is left behind.
leave() {
  [[ -n $game ]] && { pkill -P "$game" || true; kill "$game"; } 2>/dev/null # with any alert it shows
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  [[ -n $work ]] && rm -rf "$work"
  return 0
}
trap leave EXIT

# An X server of our own: it picks a free display itself and names it once it takes connections (a number
# picked here could be a server of somebody else's on the same machine, one that refuses us). Sets DISPLAY and
# returns 0 once a client of ours has connected to it.
start_server() {
  # The file is there before the server starts: its redirection is made in the background, and on a busy
  # machine the first look at the file could come before it, and end the run.
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  local display=""
  for _ in $(seq $((50 * patience))); do
    display=$(sed -n 's/^\([0-9][0-9]*\)$/\1/p' "$work/display")
    [[ -n $display ]] && break
    kill -0 "$xvfb" 2>/dev/null || return 1
    sleep 0.1
  done
  [[ -n $display ]] || return 1
  export DISPLAY=:$display
  for _ in $(seq $((20 * patience))); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    kill -0 "$xvfb" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

stop_server() {
  [[ -n $xvfb ]] || return 0
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}

# What the game logs when it could not open its window on the server (the server busy, say).
no_display="not available\\|open display\\|video.*init\\|无法打开窗口"

start_game() { # WIDTH HEIGHT NAME [DATA_HOME]
  width=$1 height=$2 shots="$out/$3" count=0 last_shot=""
  work=$(mktemp -d)
  local data_home=${4:-$work/data} try
  mkdir -p "$shots"
  rm -f "$shots"/*.png
  # A server that never takes us, or a game that could not open its display on it, is the machine's fault,
  # not the game's: that is tried again on a new server, up to three times.
  for try in 1 2 3; do
    window=""
    if ! start_server; then
      stop_server
      ((try < 3)) || { cat "$work/xvfb.log" >&2; fail "$3: the X server did not start"; }
      continue
    fi
    XDG_DATA_HOME="$data_home" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$build/starstreet" >"$work/game.log" 2>&1 &
    game=$!
    for _ in $(seq $((100 * patience))); do
      # The game's own named window: a game that could not open one says so in an alert, which is a window
      # too, of another program (and one left by an earlier try can outlive its game).
      window=$(xdotool search --pid "$game" --name . 2>/dev/null | head -1) || true
      grep -qi "$no_display" "$work/game.log" && window="" && break
      [[ -n $window ]] && break
      kill -0 "$game" 2>/dev/null || break # a game that ended opens no window later
      sleep 0.2
    done
    [[ -n $window ]] && break
    pkill -P "$game" 2>/dev/null || true # its alert
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    game=""
    stop_server
    if ((try == 3)) || ! grep -qi "$no_display" "$work/game.log"; then
      cat "$work/game.log" "$work/xvfb.log" >&2
      fail "$3: no window"
    fi
    echo "first_minutes: $3: the game could not open the display (try $try): $(tail -n 1 "$work/game.log")" >&2
  done
  xdotool windowmove "$window" 0 0 windowsize --sync "$window" "$width" "$height"
  # The canvas keeps its proportions in the window, with bars: the scale and offset of canvas points.
  read -r scale ox oy < <(awk -v w="$width" -v h="$height" 'BEGIN {
    s = w / 750 < h / 1334 ? w / 750 : h / 1334; print s, (w - 750 * s) / 2, (h - 1334 * s) / 2 }')
}

stop_game() { # quits as closing the window would, then reads the log
  kill -TERM "$game"
  wait "$game" || true
  game=""
  stop_server
  if grep -E '^[0-9:.]+ (error|critical) ' "$work/game.log"; then fail "$shots: the game logged an error"; fi
}

to_window() {
  awk -v p="$1" -v s="$scale" -v ox="$ox" -v oy="$oy" 'BEGIN {
    split(p, c, ","); printf "%d %d\n", ox + c[1] * s, oy + (1334 - c[2]) * s }'
}

# The window's picture into FILE. A game that has ended fails the run at once, naming it; a grab that fails
# while the game runs (the server busy) is tried again.
grab() { # FILE
  local tries=0 status
  until import -silent -window "$window" "$1" 2>"$work/import.log"; do
    if ! kill -0 "$game" 2>/dev/null; then
      status=0
      wait "$game" || status=$?
      fail "$shots: the game ended (status $status)"
    fi
    tries=$((tries + 1))
    ((tries < 5)) || fail "$shots: the window's picture could not be read: $(cat "$work/import.log")"
    sleep 0.5
  done
}

# A shot of the window, which fails the run if it is blank; with "try", a blank shot only returns 1 (a screen
# on its way, say a fade between two), for a caller that tries again until its own limit.
shot() { # LABEL [try]
  count=$((count + 1))
  last_shot=$(printf '%s/%02d_%s.png' "$shots" "$count" "$1")
  grab "$last_shot"
  local spread
  spread=$(convert "$last_shot" -colorspace gray -format '%[fx:standard_deviation]' info:)
  awk -v s="$spread" 'BEGIN { exit !(s > 0.03) }' && return
  [[ ${2:-} == try ]] && return 1
  fail "$last_shot is blank"
}

# Waits until the window looks as drive's picture did: the whole canvas and the box around the tap point
# (240 x 120), each shrunk to a coarse thumbnail so that a pixel of rounding or a ticking clock does not
# count, and on two looks in a row. Then it takes a shot.
looks_like() { # REFERENCE POINT LABEL SECONDS
  local x=${2%,*} y=${2#*,} left top box whole distance="" settled=0
  left=$(awk -v x="$x" 'BEGIN { printf "%d", x - 120 }')
  top=$(awk -v y="$y" 'BEGIN { printf "%d", 1334 - y - 60 }')
  convert "$1" -crop "240x120+$left+$top" +repage -resize '48x24!' "$work/want_box.png"
  convert "$1" -resize '45x80!' "$work/want_whole.png"
  box=$(awk -v l="$left" -v t="$top" -v s="$scale" -v ox="$ox" -v oy="$oy" 'BEGIN {
    printf "%dx%d+%d+%d", 240 * s, 120 * s, ox + l * s, oy + t * s }')
  whole=$(awk -v s="$scale" -v ox="$ox" -v oy="$oy" 'BEGIN { printf "%dx%d+%d+%d", 750 * s, 1334 * s, ox, oy }')
  local until=$((SECONDS + $4 * patience))
  while ((SECONDS < until)); do
    grab "$work/now.png"
    convert "$work/now.png" -crop "$box" +repage -resize '48x24!' "$work/got_box.png"
    convert "$work/now.png" -crop "$whole" +repage -resize '45x80!' "$work/got_whole.png"
    distance=""
    for part in box whole; do
      distance+="$({ compare -metric RMSE "$work/got_$part.png" "$work/want_$part.png" null: 2>&1 || true; } |
        sed 's/.*(\(.*\)).*/\1/') "
    done
    if awk -v d="$distance" 'BEGIN { split(d, v, " "); exit !(v[1] + 0 < 0.12 && v[2] + 0 < 0.1) }'; then
      settled=$((settled + 1))
      if ((settled == 2)); then
        shot "$3"
        return
      fi
    else
      settled=0
    fi
    sleep 0.4
  done
  cp "$work/got_box.png" "$shots/$3-got.png"
  cp "$work/want_box.png" "$shots/$3-want.png"
  fail "$shots: $3 never showed (last distances, box and whole: $distance)"
}

click() {
  # shellcheck disable=SC2046
  xdotool mousemove --window "$window" $(to_window "$1") click 1
}

# Whether the last shot differs from a picture in more than a share of its pixels (default a fiftieth).
changed_from() { # PICTURE [DIVISOR]
  local n
  n=$(compare -metric AE -fuzz 5% "$1" "$last_shot" null: 2>&1 || true)
  [[ ${n%% *} =~ ^[0-9]+$ ]] && ((${n%% *} > width * height / ${2:-50}))
}

# Ten wheel notches at the window's middle; then, within five seconds (times the patience: a busy machine draws
# late), a shot that differs from the one before in a twentieth of its pixels at least.
wheel() { # BUTTON LABEL (4 zooms in, 5 out)
  local before=$last_shot
  xdotool mousemove --window "$window" $((width / 2)) $((height / 2))
  for _ in $(seq 10); do
    xdotool click "$1"
    sleep 0.1
  done
  local until=$((SECONDS + 5 * patience)) n=$count
  while :; do
    sleep 0.5
    count=$n # a retry takes the same shot again
    shot "$2" try && changed_from "$before" 20 && return
    ((SECONDS < until)) || { shot "$2"; fail "$shots: the wheel changed too little ($2)"; }
  done
}

# After a tap that opens another screen: four seconds on (what a quiet machine needs), and within four seconds
# times the patience, a shot that differs from PICTURE and, taken half a second after the one before, hardly
# differs from that one (the screen has come to rest).
opened_from() { # PICTURE LABEL FAULT
  local until=$((SECONDS + 4 * patience)) n=$count previous=""
  sleep 3.5
  while :; do
    sleep 0.5
    count=$n # a retry takes the same shot again
    if shot "$2" try && changed_from "$1"; then
      [[ -n $previous ]] && ! changed_from "$previous" && return
      previous="$work/previous.png"
      cp "$last_shot" "$previous"
    else
      previous=""
    fi
    ((SECONDS < until)) || { shot "$2"; fail "$shots: $3"; }
  done
}

saved() { # FILE PATTERN: the game's save file holds the pattern
  local file
  file=$(find "$work" -name "$1.save" | head -1)
  [[ -n $file ]] || fail "$shots: no $1"
  grep -q "$2" "$file" || fail "$shots: $1 does not hold $2"
}

# ---- A new player's first minutes

first=$(learn first <<'SCRIPT'
wait 1
where Canvas/LoginUI/bg/btn_login
shot 1.png
tap Canvas/LoginUI/bg/btn_login
until Canvas/StartGameGuideAniUI/btn01 40
wait 0.5
where Canvas/StartGameGuideAniUI/btn02
shot 2.png
tap Canvas/StartGameGuideAniUI/btn02
until Canvas/GuideTalkUI/talkmask/talkbg 20
wait 1
where Canvas/GuideTalkUI/talkmask/talkbg
shot 3.png
tap Canvas/GuideTalkUI/talkmask/talkbg
wait 1
where GameEntry/MenuMap/mapbg/btnmirror
shot 4.png
SCRIPT
)
for path in Canvas/LoginUI/bg/btn_login Canvas/StartGameGuideAniUI/btn02 Canvas/GuideTalkUI/talkmask/talkbg \
  GameEntry/MenuMap/mapbg/btnmirror; do
  [[ -n $(point "$first" "$path") ]] || fail "drive found no tap point for $path: $first"
done

new_player() { # WIDTH HEIGHT NAME
  start_game "$@"
  local refs="$out/drive/first" map
  looks_like "$refs/1.png" "$(point "$first" Canvas/LoginUI/bg/btn_login)" login 20
  click "$(point "$first" Canvas/LoginUI/bg/btn_login)"
  looks_like "$refs/2.png" "$(point "$first" Canvas/StartGameGuideAniUI/btn02)" question 60
  click "$(point "$first" Canvas/StartGameGuideAniUI/btn02)"
  looks_like "$refs/3.png" "$(point "$first" Canvas/GuideTalkUI/talkmask/talkbg)" first_line 30
  click "$(point "$first" Canvas/GuideTalkUI/talkmask/talkbg)"
  looks_like "$refs/4.png" "$(point "$first" GameEntry/MenuMap/mapbg/btnmirror)" finger 10
  map=$last_shot
  click "$(point "$first" GameEntry/MenuMap/mapbg/btnmirror)"
  opened_from "$map" restaurant "the tap on the restaurant did not open it"
  stop_game
  saved GuideDataSaveFile '"start_guide": *true'
  echo "first_minutes: $3 ${width}x${height}: $count pictures in $shots"
  rm -rf "$work"
  work=""
}

# ---- A player past the guide: the wheel on the menu map and in the restaurant

past_guide() { # WIDTH HEIGHT NAME
  local data_home
  data_home=$(mktemp -d)
  local folder="$data_home/starstreet/starstreet"
  mkdir -p "$folder"
  local seen
  seen=$(learn past --data "$folder" <<'SCRIPT'
save GuideDataSaveFile guide {"start_guide":true,"build_guide":true,"ex_guide":true,"cook_guide":true,"guest_guide":true,"cake_guide":true,"recipe_guide":true,"spacestation_guide":true,"goodsshop_guide":true,"farm_guide":true,"resthouse_guide":true,"firstmenu_guide":true,"first_period_guide":true}
wait 1
where Canvas/LoginUI/bg/btn_login
shot 1.png
tap Canvas/LoginUI/bg/btn_login
until GameEntry/MenuMap 40
wait 1.5
where GameEntry/MenuMap/mapbg/btnmirror
shot 2.png
SCRIPT
  )
  start_game "$1" "$2" "$3" "$data_home"
  local refs="$out/drive/past"
  looks_like "$refs/1.png" "$(point "$seen" Canvas/LoginUI/bg/btn_login)" login 20
  click "$(point "$seen" Canvas/LoginUI/bg/btn_login)"
  looks_like "$refs/2.png" "$(point "$seen" GameEntry/MenuMap/mapbg/btnmirror)" menu_map 30
  wheel 4 menu_zoomed_in
  wheel 5 menu_zoomed_out
  local map=$last_shot
  click "$(point "$seen" GameEntry/MenuMap/mapbg/btnmirror)"
  opened_from "$map" restaurant "the tap on the restaurant did not open it"
  wheel 4 restaurant_zoomed_in
  wheel 5 restaurant_zoomed_out
  stop_game
  echo "first_minutes: $3 ${width}x${height}: $count pictures in $shots"
  rm -rf "$work" "$data_home"
  work=""
}

new_player 450 800 portrait
new_player 1024 700 landscape
past_guide 600 900 zoom
