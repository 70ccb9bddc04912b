#!/bin/sh
# Starts rova from the bin/ folder of its installation, where its launch
# lines find ../tcl/. Installed as /usr/bin/NAME, NAME the product (rova for
# the dashboard, or an application of one's own); the installation is
# /usr/lib/NAME, found relative to this script so that a relocated
# `cmake --install --prefix DIR` works the same.
self=$(readlink -f "$0")
here=$(dirname "$self")
name=$(basename "$self")
cd "$here/../lib/$name/bin" 2>/dev/null || {
    echo "$name: $here/../lib/$name/bin is missing; reinstall the $name package" >&2
    exit 1
}
exec ./rova "$@"
