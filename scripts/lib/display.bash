#!/usr/bin/env bash
# Sourced by the scripts that run rova on a private X server (demo,
# screenshots, soak, bench).
#
#   clean_up_on_exit FOLDER...
#
# when the script exits, ends the rova whose pid it keeps in rova_pid (and
# waits for it: rova writes its last state as it ends), then the X server
# that start_display started, and removes FOLDER... and the folders the
# script adds to the array `scratch` later.
#
#   start_display FOLDER SIZE [LOG [COMMAND...]]
#
# starts Xvfb with a screen of SIZE (e.g. 1280x1024) through COMMAND (e.g.
# `taskset -c 3`), its messages to LOG (default /dev/null), FOLDER holding
# the display number it picks; waits up to 10 s for it and exports DISPLAY.
# Exits 1 when Xvfb does not start.
rova_pid=""
xvfb_pid=""
scratch=()
clean_up_on_exit() {
  scratch+=("$@")
  trap clean_up EXIT
}
clean_up() {
  if [ -n "$rova_pid" ]; then kill "$rova_pid" 2>/dev/null || true; wait "$rova_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ ${#scratch[@]} -gt 0 ]; then rm -rf "${scratch[@]}"; fi
}
start_display() {
  local folder=$1 size=$2 log=${3:-/dev/null}
  shift $(( $# < 3 ? $# : 3 ))
  "$@" Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$folder/display" 2>>"$log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    sleep 0.1
  done
  [ -s "$folder/display" ] || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
  DISPLAY=":$(head -n 1 "$folder/display")"
  export DISPLAY
}
