# Configures the fuzz build tree: clang, the sanitizers and libFuzzer's coverage, optimised,
# with line tables only (enough for the sanitizers' reports, and much quicker to compile).
# Sourced by scripts/fuzz and scripts/test.
#   bms_configure_fuzz SOURCE_DIR BUILD_DIR
bms_configure_fuzz() {
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CXX=clang++ cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBMS_FUZZ=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
    -DBMS_SANITIZE=ON -DBMS_WERROR=ON "${launcher[@]}" >/dev/null
}
