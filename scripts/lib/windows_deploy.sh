# Lays out what the Windows installer holds: the two programs, the Qt plugins the tool loads,
# every DLL that these import (found by reading their import tables, so nothing unused is
# shipped), Qt's Chinese translations, qt.conf and the licence notices. Sourced by
# scripts/windows.

# Qt loads these plugins: the Windows platform, the native widget style, and the PNG, ICO and
# JPEG readers are built into Qt's GUI library.
BMS_WIN_PLUGINS=(platforms/qwindows.dll styles/qwindowsvistastyle.dll)

# The DLLs that every Windows installation has; the others are shipped.
bms_win_is_system_dll() {
  local name=${1,,}
  case $name in
    api-ms-win-*|ext-ms-*) return 0 ;;
  esac
  case " advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll d3d9.dll d3d11.dll \
dwmapi.dll dwrite.dll dxgi.dll gdi32.dll imm32.dll iphlpapi.dll kernel32.dll mpr.dll msvcrt.dll \
netapi32.dll ole32.dll oleaut32.dll secur32.dll setupapi.dll shell32.dll shlwapi.dll user32.dll \
userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll wtsapi32.dll dnsapi.dll authz.dll \
ntdll.dll shcore.dll winspool.drv " in
    *" $name "*) return 0 ;;
  esac
  return 1
}

# The DLLs a program or DLL imports.
bms_win_imports() {
  "$BMS_WIN_TRIPLE-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p'
}

# Copies into $1 every DLL that the files $2... need, searched in the folders of
# BMS_WIN_DLL_DIRS; fails when one is found nowhere.
bms_win_copy_dependencies() {
  local stage=$1
  shift
  local queue=("$@") file dll dir found
  while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while IFS= read -r dll; do
      bms_win_is_system_dll "$dll" && continue
      [ -f "$stage/$dll" ] && continue
      found=
      for dir in "${BMS_WIN_DLL_DIRS[@]}"; do
        if [ -f "$dir/$dll" ]; then
          found=$dir/$dll
          break
        fi
      done
      if [ -z "$found" ]; then
        echo "$file needs $dll, which is nowhere in ${BMS_WIN_DLL_DIRS[*]}" >&2
        return 1
      fi
      cp "$found" "$stage/$dll"
      queue+=("$stage/$dll")
    done < <(bms_win_imports "$file")
  done
}

# The folder the installer is made from.
bms_win_stage() {
  local build=$1 stage=$2 plugin
  rm -rf "$stage"
  mkdir -p "$stage/translations" "$stage/licenses"
  cp "$build/bin/bms-tool.exe" "$build/bin/bmc-sim.exe" "$stage/"
  for plugin in "${BMS_WIN_PLUGINS[@]}"; do
    mkdir -p "$stage/plugins/$(dirname "$plugin")"
    cp "$BMS_WIN_PREFIX/plugins/$plugin" "$stage/plugins/$plugin"
  done
  bms_win_copy_dependencies "$stage" "$stage"/*.exe "$stage"/plugins/*/*.dll
  "$BMS_WIN_TRIPLE-strip" --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/plugins/*/*.dll
  # Qt's dialogs in Chinese; the files are the same on every system.
  cp "$BMS_WIN_PREFIX/translations/qtbase_zh_CN.qm" "$stage/translations/"
  printf '[Paths]\nPrefix=.\nPlugins=plugins\nTranslations=translations\n' >"$stage/qt.conf"
  cp "$root/LICENSE" "$stage/licenses/LICENSE.txt"
  cp "$root/packaging/THIRD-PARTY-NOTICES.txt" "$stage/licenses/"
}

# The uninstaller's list: each staged file, then each folder, the deepest first.
bms_win_uninstall_list() {
  local stage=$1 path
  (cd "$stage" && find . -type f | sort) | while IFS= read -r path; do
    path=${path#./}
    printf 'Delete "$INSTDIR\\%s"\n' "${path//\//\\}"
  done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while IFS= read -r path; do
    path=${path#./}
    printf 'RMDir "$INSTDIR\\%s"\n' "${path//\//\\}"
  done
}
