#!/bin/sh
# Starts rova from the bin/ folder of its installation, where its launch
# lines find ../tcl/. Installed as /usr/bin/rova; the installation is
# /usr/lib/rova, found relative to this script so that a relocated
# `cmake --install --prefix DIR` works the same.
here=$(dirname "$(readlink -f "$0")")
cd "$here/../lib/rova/bin" 2>/dev/null || {
    echo "rova: $here/../lib/rova/bin is missing; reinstall the rova package" >&2
    exit 1
}
exec ./rova "$@"
