#!/usr/bin/env bash
# Runs every test: the static analysis, the native unit tests, the release
# built twice from clean clones and compared byte for byte, the Windows tests
# under Wine and the end-to-end suite that uses the real program as a person
# does.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

install_packages
build_native
build_windows
build_package
check_reproducible
build_windows_clang
run_clang_tidy

log "Native unit tests"
ctest --test-dir "$BUILD/native" --output-on-failure -j "$JOBS"
"$ROOT/tests/fuzz/run.sh" 10

prepare_wine
ensure_display
trap 'wineserver -k 2>/dev/null || true; stop_display' EXIT
log "Windows tests under Wine"
ctest --test-dir "$BUILD/win" --output-on-failure
wineserver -k 2>/dev/null || true
log "Windows tests under Wine at 200 % (192 dpi)"
(
  export WINEPREFIX="$BUILD/wineprefix-192dpi" WINE_DPI=192
  prepare_wine
  trap 'wineserver -k 2>/dev/null || true' EXIT
  ctest --test-dir "$BUILD/win" --output-on-failure
)

if [ -x "$ROOT/tests/e2e/run.sh" ]; then
  log "End-to-end tests under Wine"
  "$ROOT/tests/e2e/run.sh" "$BUILD/win"
fi
log "All tests passed"
