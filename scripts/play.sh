#!/usr/bin/env bash
# Sets everything up, builds, and runs the game on the shipped story.
# With a display it opens a window at the splash. Without one it says so, goes through the splash and
# the title lobby and plays the shipped first day headless in auto mode (content/play/day4_auto.play, with a screenshot at each stage and each choice), writes the
# screenshots to $PLAY_SHOTS (default out/headless-play/) and exits with the play's status.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/game/mistlight "$@"
fi

shots="${PLAY_SHOTS:-out/headless-play}"
mkdir -p "$shots"
shots="$(cd "$shots" && pwd)"
rm -rf "$shots"/*.png "$shots/data"
echo "play: no display found; playing the first day headless in auto mode, screenshots in $shots"
# The shipped play script, begun as a player's start (the splash, then 新的游戏 in the title lobby), with
# a screenshot of the lobby, once each stage's chat has begun and each choice is shown.
awk -v dir="$shots" '
    BEGIN {
        print "launch"
        print "until scene == 1 30"
        print "wait 1"
        printf "screenshot %s/00-lobby.png\n", dir
        print "click UILobby/MenuCanvas/Menu/NewGame"
    }
    { print }
    /^until chat.table == / { printf "screenshot %s/%02d-%s.png\n", dir, ++n, $4 }
    /^until screen\..*Option[0-9]+\.open == true/ { printf "screenshot %s/%02d-choice.png\n", dir, ++n }
' content/play/day4_auto.play >"$shots/day1-auto.play"
status=0
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" build/game/mistlight --play "$shots/day1-auto.play" --frames 400000 \
    --data-dir "$shots/data" "$@" || status=$?
count="$(find "$shots" -maxdepth 1 -name '*.png' | wc -l)"
if [ "$status" -eq 0 ]; then
    echo "play: the first day played to its end; $count screenshots in $shots"
else
    echo "play: the headless play stopped with status $status; $count screenshots in $shots" >&2
fi
exit "$status"
