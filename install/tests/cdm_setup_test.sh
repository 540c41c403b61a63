#!/usr/bin/env bash
# The Linux driver installer of the medium: it adds the user to the serial ports' group through
# pkexec, does nothing when the user is in it already, and says what to run when it cannot ask.
# Usage: cdm_setup_test.sh <medium folder>
set -uo pipefail
script=$1/Drivers/Linux/CDM_Setup
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

mkdir "$work/bin"
for tool in head tr grep; do ln -s "$(command -v $tool)" "$work/bin/$tool"; done
cat >"$work/bin/id" <<'FAKE'
#!/bin/sh
case "$1" in -un) echo tester ;; -nG) echo "$FAKE_GROUPS" ;; esac
FAKE
cat >"$work/bin/stat" <<'FAKE'
#!/bin/sh
echo dialout
FAKE
cat >"$work/bin/pkexec" <<'FAKE'
#!/bin/sh
echo "$*" >>"$PKEXEC_LOG"
FAKE
chmod +x "$work/bin/id" "$work/bin/stat" "$work/bin/pkexec"
run() { env -i PATH="$work/bin" USER=tester FAKE_GROUPS="$1" PKEXEC_LOG="$work/pkexec.log" /bin/sh "$script" </dev/null; }

out=$(run "tester users"); rc=$?
[ "$rc" -eq 0 ] || fail "joining: exit $rc"
[ "$(cat "$work/pkexec.log" 2>/dev/null)" = "usermod -a -G dialout tester" ] || fail "pkexec ran: $(cat "$work/pkexec.log" 2>/dev/null)"
[ "$out" = "tester may now use the cone's USB port (group dialout). Log out and in again for it to count." ] ||
  fail "joining said: $out"

rm -f "$work/pkexec.log"
out=$(run "tester dialout users"); rc=$?
[ "$rc" -eq 0 ] || fail "already a member: exit $rc"
[ ! -e "$work/pkexec.log" ] || fail "pkexec ran for a member"
[ "$out" = "The cone's USB port needs no driver, and tester may already use serial ports (group dialout)." ] ||
  fail "member said: $out"

rm "$work/bin/pkexec"
out=$(run "tester users"); rc=$?
[ "$rc" -eq 1 ] || fail "without pkexec: exit $rc"
[ "$out" = "To use the cone's USB port, an administrator must run: usermod -a -G dialout tester" ] ||
  fail "without pkexec said: $out"

[ "$failures" -eq 0 ] && echo "all passed"
exit "$failures"
