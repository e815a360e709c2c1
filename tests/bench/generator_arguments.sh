#!/usr/bin/env bash
# The catalog generator refuses what it cannot honour before writing
# anything: each bad call exits with 2, prints the usage and leaves its
# folder as it was; a good call writes the four files.
set -u
generator="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0

refused() {
  rm -rf out; mkdir out
  (cd out && "$generator" "$@" >/dev/null 2>err)
  local status=$?
  local left
  left="$(cd out && ls -A | grep -v '^err$')"
  if [ "$status" -ne 2 ] || ! grep -q '^usage:' out/err || [ -n "$left" ]; then
    echo "FAIL: generate_catalog $* -> status $status, left: ${left:-nothing}"; failed=1
  fi
}

refused
refused --help
refused -h
refused cat 0
refused cat 5 0
refused cat -3
refused cat 5x
refused cat 5 99999999999
refused cat 201
refused cat 5 8 extra
refused --year-pair
refused --year-pair --help

rm -rf out; mkdir out
if ! (cd out && "$generator" cat 1 1 2>/dev/null) || [ ! -s out/cat/ZE-Katalog.csv ]; then
  echo "FAIL: generate_catalog cat 1 1 wrote no catalog"; failed=1
fi
exit $failed
