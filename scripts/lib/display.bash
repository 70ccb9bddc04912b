#!/usr/bin/env bash
# Sourced by the scripts that run rova on a private X server (demo,
# screenshots, soak, bench).
#
#   start_display FOLDER SIZE [LOG [COMMAND...]]
#
# starts Xvfb with a screen of SIZE (e.g. 1280x1024) through COMMAND (e.g.
# `taskset -c 3`), its messages to LOG (default /dev/null), FOLDER holding
# the display number it picks; waits up to 10 s for it, exports DISPLAY and
# sets xvfb_pid for the caller's clean-up. Exits 1 when Xvfb does not start.
start_display() {
  local folder=$1 size=$2 log=${3:-/dev/null}
  shift $(( $# < 3 ? $# : 3 ))
  "$@" Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$folder/display" 2>>"$log" &
  # shellcheck disable=SC2034  # for the caller's clean-up
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    sleep 0.1
  done
  [ -s "$folder/display" ] || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
  DISPLAY=":$(head -n 1 "$folder/display")"
  export DISPLAY
}
