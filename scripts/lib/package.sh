# Makes the Debian package of a configured and built tree with CPack, into BUILD_DIR/deb, and
# prints its path. Sourced by scripts/package and scripts/lib/check_package.sh.
#   bms_make_package BUILD_DIR
bms_make_package() {
  local out="$1/deb"
  rm -rf "$out"
  if ! cpack --config "$1/CPackConfig.cmake" -G DEB -B "$out" >"$1/cpack.log" 2>&1; then
    cat "$1/cpack.log" >&2
    return 1
  fi
  local debs=("$out"/*.deb)
  if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "cpack made no single .deb in $out (see $1/cpack.log)" >&2
    return 1
  fi
  echo "${debs[0]}"
}
