# Installs the Debian packages the project needs, only those that are missing.
# Sourced by scripts/run, scripts/test and scripts/package.

BMS_BUILD_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev qt6-charts-dev libqt6opengl6-dev qtkeychain-qt6-dev
  libgl-dev fonts-wqy-microhei fonts-dejavu-core qt6-translations-l10n
)
# poppler-utils: pdftotext reads the report's PDF in the end-to-end test.
BMS_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev socat locales-all
  dbus gnome-keyring ccache lld poppler-utils
)
# The Debian package: dpkg-shlibdeps and file find its dependencies; the test command also
# validates its desktop file and metadata.
BMS_PACKAGE_PACKAGES=(dpkg-dev file)
BMS_PACKAGE_CHECK_PACKAGES=(desktop-file-utils appstream)
# The fuzz targets need clang and its libFuzzer runtime.
BMS_FUZZ_PACKAGES=(clang libclang-rt-dev)

bms_install_missing() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}
