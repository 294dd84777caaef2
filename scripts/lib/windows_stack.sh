# The libraries the Windows build links, cross-compiled with MinGW-w64 into a cache outside the
# checkout: ICU, Qt's base, Serial Port and Charts modules, QtKeychain and GoogleTest.
# Sourced by scripts/windows.
#
# The cache folder is named after the versions and the options below, so that a change of
# either builds a new stack beside the old one; each library leaves a stamp when it is
# installed, and a later run skips the libraries that have one.

BMS_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev wine wine64 xvfb xauth nsis dpkg-dev fonts-wqy-microhei
  qt6-base-dev-tools qt6-translations-l10n icu-devtools cmake ninja-build xz-utils
)

BMS_WIN_QT_VERSION=6.4.2
BMS_WIN_QT_SOURCE_VERSION=6.4.2+dfsg-10
BMS_WIN_ICU_VERSION=72.1
BMS_WIN_ICU_SOURCE_VERSION=72.1-3+deb12u1
BMS_WIN_GTEST_SOURCE_VERSION=1.12.1-0.2
BMS_WIN_KEYCHAIN_VERSION=0.13.2
BMS_WIN_TRIPLE=x86_64-w64-mingw32
# The posix thread model: Qt needs std::thread and std::mutex, which the win32 model lacks.
BMS_WIN_CC=$BMS_WIN_TRIPLE-gcc-posix
BMS_WIN_CXX=$BMS_WIN_TRIPLE-g++-posix

# Debian's source drops the wintab headers of tablet input, hence no tablet events. Qt's own
# copies of the image, compression, regular-expression and font libraries, and ICU for the
# text codecs (GBK among them), collation and locales. SQL is not used by the tool.
BMS_WIN_QT_OPTIONS=(
  -release -shared -no-opengl -no-dbus -nomake examples -nomake tests
  -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype
  -no-feature-tabletevent -no-feature-sql -icu
)
BMS_WIN_ICU_OPTIONS=(--disable-tests --disable-samples --disable-extras --enable-shared
  --disable-static)

# The upstream release tags the Debian archive does not serve, with where to fetch them when
# the sources folder does not hold them.
BMS_WIN_UPSTREAM=(
  "qtserialport-$BMS_WIN_QT_VERSION.tar.xz https://github.com/qt/qtserialport/archive/refs/tags/v$BMS_WIN_QT_VERSION.tar.gz"
  "qtcharts-$BMS_WIN_QT_VERSION.tar.xz https://github.com/qt/qtcharts/archive/refs/tags/v$BMS_WIN_QT_VERSION.tar.gz"
  "qtkeychain-$BMS_WIN_KEYCHAIN_VERSION.tar.xz https://github.com/frankosterfeld/qtkeychain/archive/refs/tags/v$BMS_WIN_KEYCHAIN_VERSION.tar.gz"
)

# Runs a heavy build step at low priority, so that other builds on the machine stay responsive.
bms_win_heavy() {
  nice -n "${BMS_WINDOWS_NICE:-10}" "$@"
}

# Runs a step with its output in a log; when it fails, the log's end says why.
bms_win_logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    echo "failed: $* (log: $log)" >&2
    return 1
  }
}

bms_win_stack_key() {
  {
    echo "qt $BMS_WIN_QT_SOURCE_VERSION ${BMS_WIN_QT_OPTIONS[*]}"
    echo "icu $BMS_WIN_ICU_SOURCE_VERSION ${BMS_WIN_ICU_OPTIONS[*]}"
    echo "gtest $BMS_WIN_GTEST_SOURCE_VERSION keychain $BMS_WIN_KEYCHAIN_VERSION"
    "$BMS_WIN_CXX" -dumpfullversion
  } | sha256sum | cut -c1-12
}

# Sets the cache's folders: src (sources), build (build trees) and prefix (what is installed).
bms_win_stack_paths() {
  local cache=${BMS_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bms-windows}
  BMS_WIN_SRC=$cache/src
  BMS_WIN_STACK=$cache/qt-$BMS_WIN_QT_VERSION-icu-$BMS_WIN_ICU_VERSION-$(bms_win_stack_key)
  BMS_WIN_BUILD=$BMS_WIN_STACK/build
  BMS_WIN_PREFIX=$BMS_WIN_STACK/prefix
  BMS_WIN_TOOLCHAIN=$BMS_WIN_STACK/mingw-toolchain.cmake
  mkdir -p "$BMS_WIN_SRC" "$BMS_WIN_BUILD" "$BMS_WIN_PREFIX"
}

# Source packages come from a deb-src entry for the suites this machine installs from.
bms_win_enable_deb_src() {
  local list=/etc/apt/sources.list.d/bms-windows-src.sources
  apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: $BMS_WIN_QT_SOURCE_VERSION" && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  local suites
  suites=$(. /etc/os-release && echo "$VERSION_CODENAME $VERSION_CODENAME-updates")
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suites" | "${sudo[@]}" tee "$list" >/dev/null
  "${sudo[@]}" apt-get update -qq
}

# Unpacks a Debian source package (with Debian's patches applied) into src/, once.
bms_win_debian_source() {
  local package=$1 version=$2 folder=$3
  [ -d "$BMS_WIN_SRC/$folder" ] && return 0
  (cd "$BMS_WIN_SRC" && apt-get source -qq --download-only "$package=$version" &&
    dpkg-source -x "${package}_${version#*:}.dsc" "$folder" >/dev/null)
}

# The upstream tarballs: from the sources folder when it holds them (checked against its
# SHA256SUMS), otherwise downloaded from their release tags.
bms_win_upstream_sources() {
  local folder=$1 entry file url
  for entry in "${BMS_WIN_UPSTREAM[@]}"; do
    file=${entry%% *}
    url=${entry#* }
    [ -f "$BMS_WIN_SRC/$file" ] && continue
    if [ -f "$folder/$file" ]; then
      (cd "$folder" && grep " $file\$" SHA256SUMS | sha256sum --check --quiet)
      cp "$folder/$file" "$BMS_WIN_SRC/$file"
    else
      echo "Downloading $url"
      curl -fsSL "$url" | gzip -d | xz -T0 >"$BMS_WIN_SRC/$file.part"
      mv "$BMS_WIN_SRC/$file.part" "$BMS_WIN_SRC/$file"
    fi
  done
  for entry in "${BMS_WIN_UPSTREAM[@]}"; do
    file=${entry%% *}
    [ -d "$BMS_WIN_SRC/${file%.tar.xz}" ] ||
      (mkdir "$BMS_WIN_SRC/${file%.tar.xz}" &&
        tar -xJf "$BMS_WIN_SRC/$file" -C "$BMS_WIN_SRC/${file%.tar.xz}" --strip-components=1)
  done
}

bms_win_write_toolchain() {
  cat >"$BMS_WIN_TOOLCHAIN" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $BMS_WIN_CC)
set(CMAKE_CXX_COMPILER $BMS_WIN_CXX)
set(CMAKE_RC_COMPILER $BMS_WIN_TRIPLE-windres)
set(CMAKE_FIND_ROOT_PATH $BMS_WIN_PREFIX /usr/$BMS_WIN_TRIPLE)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
}

bms_win_done() { [ -f "$BMS_WIN_STACK/$1.done" ]; }
bms_win_mark() { touch "$BMS_WIN_STACK/$1.done"; }

# ICU's data and code generators run on the build machine. Debian's icu-devtools of the same
# version are those generators: a cross build finds them through a small build root of its own
# (what ICU's own native build would leave for it: the tools, how to start them, the version),
# which spares building ICU twice.
bms_win_icu_tools_root() {
  local native=$1 tool version
  version=$(dpkg-query -W -f='${Version}' icu-devtools)
  if [ "$version" != "$BMS_WIN_ICU_SOURCE_VERSION" ]; then
    echo "icu-devtools is $version, the ICU source $BMS_WIN_ICU_SOURCE_VERSION" >&2
    return 1
  fi
  mkdir -p "$native/bin" "$native/lib" "$native/config"
  for tool in derb genbrk gencfu gencnval gendict genrb icuinfo makeconv pkgdata genccode gencmn \
    gennorm2 gensprep icupkg escapesrc; do
    ln -sf "$(command -v "$tool" || echo "/usr/sbin/$tool")" "$native/bin/$tool"
  done
  printf 'CROSS_ICU_VERSION=%s\nTOOLEXEEXT=\nTOOLBINDIR=$(cross_buildroot)/bin\nTOOLLIBDIR=$(cross_buildroot)/lib\nINVOKE=\nPKGDATA_INVOKE=\n' \
    "$BMS_WIN_ICU_VERSION" >"$native/config/icucross.mk"
  : >"$native/config/icucross.inc"
}

bms_win_build_icu() {
  bms_win_done icu && return 0
  local source=$BMS_WIN_SRC/icu-$BMS_WIN_ICU_VERSION/source
  local native=$BMS_WIN_BUILD/icu-native cross=$BMS_WIN_BUILD/icu-cross
  rm -rf "$native" "$cross"
  mkdir -p "$native" "$cross"
  bms_win_icu_tools_root "$native"
  (cd "$cross" && bms_win_logged configure.log bms_win_heavy "$source/configure" \
    --host="$BMS_WIN_TRIPLE" --with-cross-build="$native" --prefix="$BMS_WIN_PREFIX" \
    "${BMS_WIN_ICU_OPTIONS[@]}" CC="$BMS_WIN_CC" CXX="$BMS_WIN_CXX" &&
    bms_win_logged make.log bms_win_heavy make -j"$(nproc)" &&
    bms_win_logged install.log make install)
  bms_win_mark icu
}

# A build that was cut short goes on where it stopped: its configuration is kept once complete.
bms_win_build_qtbase() {
  bms_win_done qtbase && return 0
  local build=$BMS_WIN_BUILD/qtbase
  mkdir -p "$build"
  # Debian's host tools (moc, rcc, uic) of the same version generate the code.
  [ -f "$build/build.ninja" ] ||
    (cd "$build" && bms_win_logged configure.log bms_win_heavy "$BMS_WIN_SRC/qtbase/configure" \
      -prefix "$BMS_WIN_PREFIX" -qt-host-path /usr -xplatform win32-g++ \
      "${BMS_WIN_QT_OPTIONS[@]}" -- -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -dumpmachine)/cmake" \
      -DCMAKE_TOOLCHAIN_FILE="$BMS_WIN_TOOLCHAIN" -DICU_ROOT="$BMS_WIN_PREFIX")
  (cd "$build" && bms_win_logged build.log bms_win_heavy cmake --build . --parallel "$(nproc)" &&
    bms_win_logged install.log cmake --install .)
  bms_win_mark qtbase
}

bms_win_build_qt_module() {
  local module=$1
  bms_win_done "$module" && return 0
  local build=$BMS_WIN_BUILD/$module
  mkdir -p "$build"
  [ -f "$build/build.ninja" ] ||
    (cd "$build" && bms_win_logged configure.log bms_win_heavy \
      "$BMS_WIN_PREFIX/bin/qt-configure-module" "$BMS_WIN_SRC/$module-$BMS_WIN_QT_VERSION")
  (cd "$build" && bms_win_logged build.log bms_win_heavy cmake --build . --parallel "$(nproc)" &&
    bms_win_logged install.log cmake --install .)
  bms_win_mark "$module"
}

# QtKeychain keeps the password in the Windows Credential Manager.
bms_win_build_qtkeychain() {
  bms_win_done qtkeychain && return 0
  local build=$BMS_WIN_BUILD/qtkeychain
  rm -rf "$build"
  bms_win_logged "$BMS_WIN_STACK/qtkeychain-configure.log" bms_win_heavy \
    "$BMS_WIN_PREFIX/bin/qt-cmake" -S "$BMS_WIN_SRC/qtkeychain-$BMS_WIN_KEYCHAIN_VERSION" \
    -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_WITH_QT6=ON \
    -DBUILD_TRANSLATIONS=OFF -DBUILD_TEST_APPLICATION=ON -DCMAKE_INSTALL_PREFIX="$BMS_WIN_PREFIX"
  bms_win_logged "$build/build.log" bms_win_heavy cmake --build "$build" --parallel "$(nproc)"
  bms_win_logged "$build/install.log" cmake --install "$build"
  bms_win_mark qtkeychain
}

bms_win_build_googletest() {
  bms_win_done googletest && return 0
  local build=$BMS_WIN_BUILD/googletest
  rm -rf "$build"
  bms_win_logged "$BMS_WIN_STACK/googletest-configure.log" bms_win_heavy cmake \
    -S "$BMS_WIN_SRC/googletest" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$BMS_WIN_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$BMS_WIN_PREFIX"
  bms_win_logged "$build/build.log" bms_win_heavy cmake --build "$build" --parallel "$(nproc)"
  bms_win_logged "$build/install.log" cmake --install "$build"
  bms_win_mark googletest
}

# Qt's Chinese texts (standard buttons, file dialogs) come from the Debian package, the same
# files for every system, where Qt for Windows looks for them.
bms_win_add_qt_translations() {
  mkdir -p "$BMS_WIN_PREFIX/translations"
  cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$BMS_WIN_PREFIX/translations/"
}
