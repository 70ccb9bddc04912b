#!/usr/bin/env bash
# Sourced by the scripts that build in a folder of the clone (scripts/build,
# scripts/windows-build). hold_build_folder DIR waits until no other script
# builds in DIR, saying so, and then holds it until the script ends or calls
# release_build_folder: two builds in one folder at once break each other's
# link. The lock is DIR/.build-lock (flock).
hold_build_folder() {
  local dir=$1
  mkdir -p "$dir"
  exec {BUILD_FOLDER_LOCK}>"$dir/.build-lock"
  if ! flock -n "$BUILD_FOLDER_LOCK"; then
    echo "$(basename "$0"): waiting for the other build in $dir to end" >&2
    flock "$BUILD_FOLDER_LOCK"
  fi
}
release_build_folder() {
  exec {BUILD_FOLDER_LOCK}>&-
}
