#!/usr/bin/env bash
# Builds the release ZIP and runs its tests with every row of the table of
# users' systems: the packaged program on Windows 7, 10 and 11 and in a
# Japanese, English, German and French locale (scripts/test.sh runs one row of it).
# Extra arguments go to pytest.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

install_packages
build_windows
build_package
log "The release package on the users' systems"
"$ROOT/tests/e2e/run.sh" "$BUILD/win" --full-table -k "test_package or test_where_users_are" "$@"
