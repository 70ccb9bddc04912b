#!/usr/bin/env bash
# Sourced by the scripts that install Debian packages. apt_get ARGS... runs
# apt-get with ARGS, quietly: its output is shown only when it fails. It
# waits up to ten minutes for a lock another apt holds (unattended upgrades
# at boot): install waits through DPkg::Lock::Timeout, and update, whose lock
# of the package lists apt does not wait for, is tried again every 5 s.
apt_get() {
  local log status deadline=$((SECONDS + 600))
  log=$(mktemp "${TMPDIR:-/tmp}/rova-apt.XXXXXX")
  while :; do
    status=0
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ] && grep -q 'Could not get lock' "$log" && [ "$SECONDS" -lt "$deadline" ]; then
      sleep 5
      continue
    fi
    break
  done
  if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "apt-get $* failed (exit $status)" >&2
  fi
  rm -f "$log"
  return "$status"
}
