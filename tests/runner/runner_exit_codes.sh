#!/usr/bin/env bash
# Starts the real kelbrin executable and checks its exit codes:
#   1 when data/app.so is missing or lacks its entry, 0 when the window is closed.
# Usage: runner_exit_codes.sh <kelbrin> <app.so> <library-without-entry>
set -u
kelbrin=$1 app_library=$2 no_entry_library=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() { # expect NAME WANTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: exit code $3, wanted $2"
    failures=$((failures + 1))
  else
    echo "ok   $1: exit code $3"
  fi
}

# No app library beside the runner.
mkdir -p "$work/missing"
cp "$kelbrin" "$work/missing/kelbrin"
QT_QPA_PLATFORM=offscreen timeout 30 "$work/missing/kelbrin" >/dev/null 2>&1
expect "library missing" 1 $?

# A library without the app's entry.
mkdir -p "$work/no-entry/data"
cp "$kelbrin" "$work/no-entry/kelbrin"
cp "$no_entry_library" "$work/no-entry/data/app.so"
QT_QPA_PLATFORM=offscreen timeout 30 "$work/no-entry/kelbrin" >/dev/null 2>&1
expect "entry missing" 1 $?

# The real app under Xvfb: wait for the window, click its close button.
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool missing"
  exit 1
fi
mkdir -p "$work/app/data"
cp "$kelbrin" "$work/app/kelbrin"
cp "$app_library" "$work/app/data/app.so"
cat > "$work/close.sh" <<'INNER'
#!/usr/bin/env bash
"$1" >"$2/app.log" 2>&1 &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kelbrin$' | head -n 1)
[ -n "$window" ] || { echo "no window"; kill $pid; exit 90; }
sleep 2 # let the start-up screen hand over to the main window
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window ${WIDTH}x${HEIGHT} at ${X},${Y}"
# The close button sits at the top right corner of both screens' title rows.
xdotool mousemove --sync $((X + WIDTH - 28)) $((Y + 22)) click 1
for _ in $(seq 1 200); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then echo "still running"; kill $pid; exit 91; fi
wait $pid
INNER
chmod +x "$work/close.sh"
timeout 120 xvfb-run -a -s "-screen 0 1600x1000x24" "$work/close.sh" "$work/app/kelbrin" "$work"
expect "window closed" 0 $?

exit $failures
