#!/usr/bin/env bash
# The package check names a package that the list lacks, and the configure hint names the package
# behind a CMake package that could not be found (against a scripted package archive).
# Usage: setup_scripts_test.sh <source folder> <build folder>
set -uo pipefail
src=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The package check: a list without libjpeg62-turbo-dev (which nothing else in the list depends on) fails
# and names it; the list as it stands passes.
grep -v '^libjpeg62-turbo-dev$' "$src/scripts/packages.txt" >"$work/packages.txt"
out=$("$src/scripts/check-packages" "$build" "$work/packages.txt" 2>&1); rc=$?
[ "$rc" -eq 1 ] || fail "check-packages without libjpeg62-turbo-dev: exit $rc, expected 1"
grep -qE '^  libjpeg62-turbo-dev \([0-9]+ files, e\.g\. /usr/' <<<"$out" || fail "libjpeg62-turbo-dev not named: $out"
[ "$(grep -c '^  ' <<<"$out")" -eq 1 ] || fail "more than the one package named: $out"
out=$("$src/scripts/check-packages" "$build" 2>&1) || fail "check-packages with the list: $out"

# The configure hint, with a package archive that knows libqt6opengl6-dev (not installed),
# qt6-charts-dev (installed) and libpng-dev (installed).
mkdir -p "$work/bin"
cat >"$work/bin/apt-cache" <<'FAKE'
#!/bin/sh
case "$*" in *libqt6opengl6-dev*|*qt6-charts-dev*|*libpng-dev*) exit 0 ;; esac
exit 100
FAKE
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
case "$*" in *qt6-charts-dev*|*libpng-dev*) printf 'install ok installed' ; exit 0 ;; esac
exit 1
FAKE
chmod +x "$work/bin/apt-cache" "$work/bin/dpkg-query"
hint() { PATH="$work/bin:$PATH" "$src/scripts/configure-hint"; }

out=$(printf '%s\n' \
  'CMake Warning at /usr/lib/x86_64-linux-gnu/cmake/Qt6/Qt6Config.cmake:167 (find_package):' \
  '  Found package configuration file:' \
  '    /usr/lib/x86_64-linux-gnu/cmake/Qt6Charts/Qt6ChartsConfig.cmake' \
  '  but it set Qt6Charts_FOUND to FALSE so package "Qt6Charts" is considered to be NOT FOUND.' \
  '  Reason given by package:' \
  '  Qt6Charts could not be found because dependency Qt6OpenGL could not be found.' | hint); rc=$?
[ "$rc" -eq 0 ] || fail "configure-hint on the missing OpenGL package: exit $rc"
expected='CMake could not find Qt6OpenGL: install the Debian package libqt6opengl6-dev (apt-get install --no-install-recommends libqt6opengl6-dev) and add it to scripts/packages.txt.'
[ "$out" = "$expected" ] || fail "configure-hint said: $out"

out=$(echo '-- Could NOT find PNG (missing: PNG_LIBRARY PNG_PNG_INCLUDE_DIR)' | hint); rc=$?
[ "$rc" -eq 1 ] && [ -z "$out" ] || fail "an installed package was named: $out (exit $rc)"

out=$(echo '  Could not find a package configuration file provided by "Frobnicator" with any' | hint); rc=$?
[ "$rc" -eq 0 ] || fail "configure-hint on an unknown package: exit $rc"
[ "$out" = "CMake could not find Frobnicator; no Debian package of that name is known (apt-file search FrobnicatorConfig.cmake names it)." ] ||
  fail "configure-hint on an unknown package said: $out"

[ "$failures" -eq 0 ] && echo "all passed"
exit "$failures"
