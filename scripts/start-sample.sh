#!/bin/sh
# Starts the given FD40 in the sample data folder.
set -eu
exe="$(realpath "$1")"
cd "$(dirname "$0")/../examples"
exec "$exe"
