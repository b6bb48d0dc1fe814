#!/usr/bin/env bash
# Takes the pictures of docs/screens/ from the real game, headless: each build's guess screen,
# the zoom-in completion panel and the Arabic build's main screens. Run from the repository after
# a release build; needs ImageMagick (WORDPIC_CONTENT_TOOLS=1 scripts/install-deps) to shrink them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=$root/build/release/wordpic
out=$root/docs/screens
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME VARIANT SCRIPT-LINES: plays the lines on the variant (empty: the shipped game) from a
# fresh documents folder; the script ends with "screenshot shot.png".
shot() {
  local name=$1 variant=$2 lines=$3 res=()
  [[ -n $variant ]] && res+=(--res "$root/variants/$variant")
  res+=(--res "$root/res")
  rm -rf "$work/docs" && mkdir -p "$work/docs"
  printf '%s\nscreenshot %s\n' "$lines" "$work/shot.png" >"$work/shot.script"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless "${res[@]}" --docs "$work/docs" \
    --script "$work/shot.script" >/dev/null 2>&1
  convert "$work/shot.png" -resize 50% -strip -quality 88 "$out/$name.jpg"
}

start=$'wait 300\ntap btn_start\nwait 2500'
# The Arabic build's last round of its first level and of the game, from its own catalogue.
arabic_rounds=$("$game" rounds --res "$root/variants/arabic" --res "$root/res")
arabic_level1=$(grep -c '"level":1,' <<<"$arabic_rounds")
arabic_last=$(wc -l <<<"$arabic_rounds")
shot picture-guess "" "$start"
shot zoom-guess zoom "$start"
shot zoom-panel zoom "$start"$'\nsolve\nwait 1500'
shot four-guess four "$start"$'\ntouch 417 280 began\ntouch 417 280 ended\nwait 400'
shot riddle-guess riddle "$start"
shot emoji-guess emoji "$start"
shot arabic-menu arabic $'wait 500'
shot arabic-guess arabic "$start"
shot arabic-complete arabic "$start"$'\nsolve\nwait 1500'
shot arabic-levelup arabic "setting round $arabic_level1"$'\n'"$start"$'\nsolve\nwait 1500\ntap btn_continue\nwait 4000'
shot arabic-alldone arabic "setting round $arabic_last"$'\n'"$start"$'\nsolve\nwait 1500\ntap btn_continue\nwait 1500\ntap btn_continue\nwait 1500'
shot picture-skip-used "" $'setting skip 0\nsetting isSkipShare 1\n'"$start"$'\ntap btn_skip\nwait 600'
shot picture-skip-offer "" $'setting skip 0\n'"$start"$'\ntap btn_skip\nwait 600'
shot settings "" $'wait 300\ntap btn_setting\nwait 800'
shot arabic-settings arabic $'wait 300\ntap btn_setting\nwait 800'
shot picture-restart "" $'setting round 5\nwait 300\ntap btn_restart\nwait 300'
shot arabic-popup arabic $'setting reveal 0\n'"$start"$'\ntap btn_reveal\nwait 800'
echo "shoot: pictures written to $out"
