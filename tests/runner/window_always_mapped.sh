#!/usr/bin/env bash
# Starts the real kelbrin executable again and again under Xvfb with a reparenting window
# manager (openbox), and checks every time that its window is mapped, viewable, taken by the
# window manager and 1180 x 780.
# Usage: window_always_mapped.sh <kelbrin> <app.so> [starts]
set -u
kelbrin=$1 app_library=$2 starts=${3:-50}
for tool in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "$tool missing"; exit 1; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/app/data"
cp "$kelbrin" "$work/app/kelbrin"
cp "$app_library" "$work/app/data/app.so"
log=$work/app.log

# The server picks a free display itself, so tests running side by side never share one.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager is ready once it has announced itself on the root window.
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start"; exit 1; }
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')

failures=0
for start in $(seq 1 "$starts"); do
  "$work/app/kelbrin" >"$log" 2>&1 &
  pid=$!
  # Up to 30 s for the app's own viewable window (--all: its process and its title).
  window=""
  for _ in $(seq 1 300); do
    window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Kelbrin$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "FAIL start $start: the window was never mapped"
    for id in $(xdotool search --all --pid "$pid" --name '^Kelbrin$' 2>/dev/null); do
      xwininfo -id "$id" | grep -E 'Map State|geometry'
    done
    failures=$((failures + 1))
  else
    info=$(xwininfo -id "$window")
    parent=$(xwininfo -tree -id "$window" | awk '/Parent window id:/ { print $4 }')
    if ! grep -q 'Map State: IsViewable' <<<"$info"; then
      echo "FAIL start $start: the window is not viewable"
      failures=$((failures + 1))
    elif ! grep -q 'Width: 1180' <<<"$info" || ! grep -q 'Height: 780' <<<"$info"; then
      echo "FAIL start $start: the window is not 1180 x 780"
      failures=$((failures + 1))
    elif [ "$parent" = "$root" ]; then
      echo "FAIL start $start: the window manager did not take the window"
      failures=$((failures + 1))
    else
      echo "ok   start $start"
    fi
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # The next start begins once the server has let the window go.
  for _ in $(seq 1 100); do
    [ -z "$(xdotool search --name '^Kelbrin$' 2>/dev/null)" ] && break
    sleep 0.05
  done
done
echo "$failures of $starts starts failed"
[ "$failures" -eq 0 ]
