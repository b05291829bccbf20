#!/usr/bin/env bash
# The installed program in a real window, driven like a user: installed into a folder the user
# cannot write, started under Xvfb as a normal user, a learner signed in, the program left with 是.
# The learner's files must then be in the user's data folder and the installation unchanged.
# Screenshots of each step are kept in <build>/real-window/.
set -euo pipefail
build="$(cd "$1" && pwd)"
shots="$build/real-window"
rm -rf "$shots" && mkdir -p "$shots"
work="$(mktemp -d)"
xvfb=""
app=""
cleanup() {
  [ -z "$app" ] || kill "$app" 2> /dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2> /dev/null || true
  chmod -R u+w "$work" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
prefix="$work/prefix"
home="$work/home"
cmake --install "$build" --prefix "$prefix" > /dev/null
mkdir -p "$home"
runas=()
if [ "$(id -u)" -eq 0 ]; then
  id pellimor-ci > /dev/null 2>&1 || useradd --no-create-home --home-dir /nonexistent pellimor-ci
  chown pellimor-ci "$home"
  runas=(runuser -u pellimor-ci --)
else
  chmod -R a-w "$prefix"
fi
before="$(cd "$prefix" && find . -type f -exec sha1sum {} + | sort)"

# A display nobody holds; on a busy machine the server may take many seconds to come up.
number=$((200 + RANDOM % 500))
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
display=":$number"
# -noreset: the server must not restart (and refuse the program) when the probe below disconnects.
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset > /dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
# The probe connects as the user the program runs as.
probe() { "${runas[@]}" env DISPLAY="$display" xdotool getdisplaygeometry > /dev/null 2>&1; }
for _ in $(seq 300); do probe && break; sleep 0.2; done
probe || { echo "Xvfb on $display did not accept the program's user"; exit 1; }

# A program that could not reach the display ends before its window shows; it is started again,
# twice at most, and each failure stays in the log.
for try in 1 2 3; do
  "${runas[@]}" env HOME="$home" XDG_DATA_HOME="$home/.local/share" DISPLAY="$display" \
    QT_QPA_PLATFORM=xcb "$prefix/bin/pellimor" >> "$shots/program.log" 2>&1 &
  app=$!
  for _ in $(seq 150); do
    xdotool search --onlyvisible --classname pellimor > /dev/null 2>&1 && break 2
    kill -0 "$app" 2> /dev/null || break
    sleep 0.2
  done
  kill -0 "$app" 2> /dev/null && break
  echo "start $try: the program ended before its window showed" >> "$shots/program.log"
done

shot() { import -window root "$shots/$1.png"; }
# Waits up to a minute for a visible window that xdotool search finds with these options.
await() {
  for _ in $(seq 300); do
    xdotool search --onlyvisible "$@" > /dev/null 2>&1 && { sleep 1; return 0; }
    sleep 0.2
  done
  shot "timeout"
  echo "no window for: $*"
  exit 1
}
click() { xdotool mousemove "$1" "$2" click 1; }

# The windows are centred on the 1280 x 1024 screen: the sign-in window is 546 x 370, and the
# main menu's 689 x 481 panel is centred in its window.
await --classname pellimor
shot 1-sign-in
click $(((1280 - 546) / 2 + 136 + 60)) $(((1024 - 370) / 2 + 104 + 19))
await --name 'Tovanu 12'
sleep 1
shot 2-main-menu
tile() { click $(((1280 - 689) / 2 + $1 + 40)) $(((1024 - 481) / 2 + $2 + 40)); }
windows() { xdotool search --onlyvisible --name '' 2> /dev/null | wc -l; }
# Waits up to 20 s until the number of visible windows compares to the menu's alone (-gt or -eq).
until_windows() {
  for _ in $(seq 100); do
    [ "$(windows)" "$1" "$menu_windows" ] && { sleep 1; return 0; }
    sleep 0.2
  done
  return 1
}
menu_windows="$(windows)"
# Each screen of the main menu opens in a window of its own and closes with Esc; choosing a
# course goes on to the study screen, so it takes two. The games close with their home button
# at the left of the mode bar, a 1000 pixel bar centred at the top of the screen.
for screen in "study 56 104 1" "cards 224 104 1" "courses 56 248 2" "records 224 248 1" "review 560 104 1" \
    "games 392 104 0"; do
  read -r name left top escapes <<< "$screen"
  tile "$left" "$top"
  until_windows -gt || { shot "3-$name-not-open"; echo "the $name screen did not open"; exit 1; }
  shot "3-$name"
  for i in $(seq "$escapes"); do
    [ "$i" -eq 1 ] || await --name 'Tovanu 10.0'
    xdotool key Escape
    sleep 1
  done
  [ "$name" != games ] || click $(((1280 - 1000) / 2 + 16 + 20)) $((16 + 31 + 18))
  until_windows -eq || { shot "3-$name-left-open"; echo "the $name screen did not close"; exit 1; }
done
# The records window's learning curve, over the records window.
tile 224 248
until_windows -gt || { shot "3-records-again"; echo "the records screen did not open"; exit 1; }
records_windows="$(windows)"
click $(((1280 - 811) / 2 + 48 + 52)) $(((1024 - 641) / 2 + 14 + 18))
for _ in $(seq 100); do [ "$(windows)" -gt "$records_windows" ] && break; sleep 0.2; done
sleep 1
shot 3-records-curve
xdotool key Escape
sleep 1
xdotool key Escape
until_windows -eq || { shot "3-curve-left-open"; echo "the learning curve did not close"; exit 1; }
tile 560 248
sleep 2
shot 4-leaving
xdotool key Return
for _ in $(seq 100); do kill -0 "$app" 2> /dev/null || break; sleep 0.2; done
if kill -0 "$app" 2> /dev/null; then
  shot 5-still-running
  echo "the program did not end after 是"
  exit 1
fi
app=""

fail=0
for f in uname.dat WordStatus-1.wst wordbank.cik; do
  [ -f "$home/.local/share/pellimor/usrdat/$f" ] || { echo "not written in the user's folder: usrdat/$f"; fail=1; }
done
after="$(cd "$prefix" && find . -type f -exec sha1sum {} + | sort)"
[ "$before" = "$after" ] || { echo "the installation folder changed"; diff <(echo "$before") <(echo "$after") || true; fail=1; }
exit $fail
