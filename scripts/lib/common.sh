# Shared by the build, run and test commands: packages, builds, Wine and X.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# The build folder, made absolute: the commands printed for later and the
# scripts that change folder find it all the same.
BUILD="$(realpath -m "${HAMINAGI_BUILD_DIR:-$ROOT/build}")"
# A Wine prefix named by the caller's WINEPREFIX is theirs: every script here
# names the prefixes it makes and stops only those.
unset WINEPREFIX
# Parallel build and test jobs: HAMINAGI_JOBS, or one per processor.
JOBS="${HAMINAGI_JOBS:-$(nproc 2>/dev/null || echo 2)}"

log() { printf '\033[1m==> %s\033[0m\n' "$*"; }

# Installs the Debian packages of scripts/lib/packages.txt that are not
# installed yet.
install_packages() {
  local wanted missing=()
  mapfile -t wanted < <(sed 's/#.*//' "$ROOT/scripts/lib/packages.txt" | tr ' ' '\n' | grep .)
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "Installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Stops the process groups whose ids a run wrote into PIDFILE, and the Wine
# servers of the PREFIX folders: what a broken-off run left behind.
stop_recorded() {
  local pidfile="$1" prefix
  shift
  if [ -f "$pidfile" ]; then
    while read -r pid; do kill -- "-$pid" 2>/dev/null || true; done <"$pidfile"
    rm -f "$pidfile"
  fi
  for prefix in "$@"; do
    [ -d "$prefix" ] && WINEPREFIX="${prefix%/}" wineserver -k 2>/dev/null || true
  done
}

# What a build prints when all is well: its progress and CMake's own notes
# when it configures again.
BUILD_PROGRESS='^(\[ *[0-9]+%\] |Consolidate compiler generated dependencies of target |Scanning dependencies of target |-- )'
# Builds the folder DIR, showing what the build prints but for the whole lines
# that the extended regular expression KNOWN matches, and fails when it printed
# anything else than its progress and those lines: a linker warning, which
# does not stop a link, stops the run.
#   build_checked DIR [KNOWN]
build_checked() {
  local dir="$1" known="${2:-^$}" log="$1/build.log" extra
  cmake --build "$dir" -j "$JOBS" 2>&1 | tee "$log" | { grep --line-buffered -vE "$known" || true; }
  extra="$(grep -vE "$known" "$log" | grep -vE "$BUILD_PROGRESS" || true)"
  if [ -n "$extra" ]; then
    printf 'The build in %s printed more than its progress:\n%s\n' "$dir" "$extra" >&2
    return 1
  fi
}

build_native() {
  log "Building the native tests"
  cmake -S "$ROOT" -B "$BUILD/native" -DCMAKE_BUILD_TYPE=Debug >/dev/null
  build_checked "$BUILD/native"
}

build_windows() {
  log "Building haminagi.exe and the Windows tests"
  cmake -S "$ROOT" -B "$BUILD/win" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
  build_checked "$BUILD/win"
}

# Every Windows target built a second time, by clang on the same MinGW-w64
# runtime (cmake/clang-mingw-w64-x86_64.cmake): build only, the tests run
# from the GCC build. GNU ld warns there that libstdc++'s copies of a few
# read-only COMDAT sections (type information, a constant) differ in size
# from clang's copies of the same names, and keeps the first; exactly those
# lines are left out, naming the library, the message and a section whose
# COMDAT name is its own.
build_windows_clang() {
  log "Building every Windows target with clang"
  configure_windows_clang
  local lib
  lib="$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++.a | sed 's/[.+]/\\&/g')"
  build_checked "$BUILD/win-clang" \
    "^$lib\([a-z0-9_-]+\.o\): duplicate section \`\.rdata\\\$([A-Za-z0-9_]+)\[\1\]' has different size\$"
}

# The clang build's folder and compile database, without building.
configure_windows_clang() {
  cmake -S "$ROOT" -B "$BUILD/win-clang" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/clang-mingw-w64-x86_64.cmake" >/dev/null
}

# clang-tidy (.clang-tidy) over the program and its tests: the code of the
# native build from its compile database, the Windows code from the clang
# build's (after build_native and build_windows_clang). Prints the findings
# and fails on any.
run_clang_tidy() {
  log "Static analysis (clang-tidy)"
  local failed=0
  # The native build's GCC-only warning options are unknown to clang.
  run-clang-tidy -p "$BUILD/native" -j "$JOBS" -quiet -extra-arg=-Wno-unknown-warning-option \
    "$ROOT/(app|settings|sound|info|platform|tests/unit)/" >"$BUILD/clang-tidy-native.log" 2>&1 ||
    failed=1
  run-clang-tidy -p "$BUILD/win-clang" -j "$JOBS" -quiet \
    "$ROOT/(platform/win32/|app/WinMain\.cpp|tests/(windows|e2e)/|bench/)" \
    >"$BUILD/clang-tidy-windows.log" 2>&1 ||
    failed=1
  grep -hE "(warning|error): " "$BUILD"/clang-tidy-*.log | sort -u || true
  return "$failed"
}

# clang-format (.clang-format) over every C and C++ file in git: prints each
# place that differs and fails on any.
check_format() {
  log "Formatting (clang-format)"
  git -C "$ROOT" ls-files -z -- '*.c' '*.cpp' '*.h' |
    (cd "$ROOT" && xargs -0 clang-format --dry-run -Werror)
}

# The layers of the source tree (scripts/lib/check_layers.py): prints each
# include that runs up a layer or across feature folders, with its file and
# line, and fails on any; the checker's own cases first.
check_layers() {
  log "Layers (the includes between folders)"
  local out
  if ! out="$(cd "$ROOT/scripts/lib" && python3 -B -m unittest -q test_check_layers 2>&1)"; then
    printf '%s\n' "$out" >&2
    return 1
  fi
  python3 -B "$ROOT/scripts/lib/check_layers.py" "$ROOT"
}

# The release ZIP build/win/haminagi-VERSION-win64.zip and its .zip.sha256
# (after build_windows).
build_package() {
  log "Packaging the release"
  cmake --build "$BUILD/win" --target package | grep "\.zip$"
}

# Builds the program and the release ZIP from two fresh clones of HEAD, in
# folders of different names, and compares their bytes: the release is what
# anyone gets from the commit, wherever they build it. Clones, not the work
# tree, so that nothing but committed files goes in; when the work tree has no
# changes, the build that the tests run is compared with them too.
check_reproducible() {
  log "Building the release twice from clean clones of HEAD"
  local dir="$BUILD/reproducible" head copy file
  head="$(git -C "$ROOT" rev-parse HEAD)"
  rm -rf "$dir"
  for copy in one second-copy; do
    git clone --quiet --shared --no-checkout "$ROOT" "$dir/$copy/src"
    git -C "$dir/$copy/src" checkout --quiet --detach "$head"
    cmake -S "$dir/$copy/src" -B "$dir/$copy/build" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$dir/$copy/src/cmake/mingw-w64-x86_64.cmake" >/dev/null
    cmake --build "$dir/$copy/build" -j "$JOBS" --target package >/dev/null
  done
  local files=(haminagi.exe "$(cd "$dir/one/build" && ls haminagi-*-win64.zip)")
  files+=("${files[1]}.sha256")
  for file in "${files[@]}"; do
    cmp "$dir/one/build/$file" "$dir/second-copy/build/$file" || return 1
  done
  echo "Same bytes from both clones of $head: ${files[*]}"
  cat "$dir/one/build/${files[2]}"
  if [ -z "$(git -C "$ROOT" status --porcelain)" ]; then
    for file in "${files[@]}"; do cmp "$dir/one/build/$file" "$BUILD/win/$file" || return 1; done
    echo "and the same as the build under test in $BUILD/win."
  else
    echo "The work tree has changes: the build under test is not compared with the clones."
  fi
  rm -rf "$dir"
}

# A Wine prefix of our own, PREFIX (build/wineprefix unless given), never one
# inherited through WINEPREFIX: the scripts stop the Wine servers of the
# prefixes they use. It has Japanese fonts and the PulseAudio driver; its
# screen resolution is a setting of the prefix, DPI dots per inch (96 unless
# given), so each resolution needs a prefix of its own.
#   prepare_wine [PREFIX [DPI]]      exports WINEPREFIX=PREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
prepare_wine() {
  export WINEPREFIX="${1:-$BUILD/wineprefix}"
  local dpi="${2:-96}"
  if [ ! -f "$WINEPREFIX/.haminagi-ready" ]; then
    log "Preparing the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    # The Japanese faces the windows ask for, mapped to the closest free
    # proportional Gothic; and the caption buttons' symbol font, which a new
    # prefix does not find by itself.
    local key='HKCU\Software\Wine\Fonts\Replacements'
    for face in "MS UI Gothic" "ＭＳ Ｐゴシック" "MS PGothic"; do
      wine reg add "$key" /v "$face" /d "IPAPGothic" /f >/dev/null 2>&1
    done
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d pulse /f >/dev/null 2>&1
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
      >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.haminagi-ready"
  fi
  # The Windows tests run in a virtual desktop of their own, as large as the
  # test display (cmake/Windows.cmake); a prefix made before it gets it now.
  if ! grep -qF 'AppDefaults\\windows_tests.exe\\Explorer' "$WINEPREFIX/user.reg"; then
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v haminagi-tests /d 1280x1024 /f \
      >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\AppDefaults\windows_tests.exe\Explorer' /v Desktop \
      /d haminagi-tests /f >/dev/null 2>&1
    wineserver -w
  fi
}

# Starts Xvfb on a free display when there is none; sets XVFB_PID, which is
# also its process group. Its screen is XVFB_SCREEN pixels (WIDTHxHEIGHT) when
# that is set.
XVFB_PID=""
ensure_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then return 0; fi
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  setsid Xvfb ":$n" -screen 0 "${XVFB_SCREEN:-1280x1024}x24" -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do
    xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

stop_display() {
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
}
