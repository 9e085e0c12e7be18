#!/usr/bin/env bash
# scripts/setup on a machine it has already set up (scripts/test runs it before the tests): run
# twice, it prints nothing and calls neither apt-get nor sudo. Both are replaced by stand-ins
# that only write down that they were called, so nothing is ever installed from here.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
STUBS="$(mktemp -d)"
trap 'rm -rf "$STUBS"' EXIT

for tool in apt-get apt sudo; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\nexit 1\n' "$tool" "$STUBS" > "$STUBS/$tool"
  chmod +x "$STUBS/$tool"
done

failed=0
for run in 1 2; do
  out="$(PATH="$STUBS:$PATH" "$ROOT/scripts/setup" 2>&1)" || { echo "run $run failed"; failed=1; }
  if [ -n "$out" ]; then
    echo "run $run printed:"; echo "$out"; failed=1
  fi
done
if [ -s "$STUBS/calls" ]; then
  echo "package tools were called:"; cat "$STUBS/calls"; failed=1
fi
exit "$failed"
