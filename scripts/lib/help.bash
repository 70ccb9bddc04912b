#!/usr/bin/env bash
# Sourced by each script of scripts/ before it does anything: with -h or
# --help as its first argument the script prints the comment at its top
# (what it does and how to call it) and exits.
case "${1:-}" in
  -h|--help)
    awk 'NR == 1 { next } /^#/ { sub(/^# ?/, ""); print; next } { exit }' "$0"
    exit 0 ;;
esac
