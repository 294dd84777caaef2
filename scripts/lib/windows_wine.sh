# Wine prefixes for the Windows build's tests and for the installer check. Sourced by
# scripts/windows.
#
# Wine maps COM1, COM2, ... onto the machine's serial devices (/dev/ttyS0 first), and on a
# server /dev/ttyS0 is often the serial console: a test that opened COM1 would write to it. The
# prefix therefore hides every COM port but the one a test maps onto its own pseudo-terminal.

BMS_WIN_PORTS=256

# Runs a Windows program quietly, without Wine's dialogs and debug channels.
bms_wine() {
  WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine "$@"
}

# Sets the COM ports of the prefix: the port named in $2 (e.g. COM7) onto the device $3, every
# other one hidden. Without $2, all are hidden.
bms_win_map_ports() {
  local prefix=$1 port=${2:-} device=${3:-} reg n
  reg=$(mktemp --suffix=.reg)
  {
    printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\n'
    for n in $(seq 1 "$BMS_WIN_PORTS"); do
      if [ "COM$n" = "$port" ]; then
        printf '"COM%d"="%s"\n' "$n" "$device"
      else
        printf '"COM%d"=""\n' "$n"
      fi
    done
  } >"$reg"
  WINEPREFIX=$prefix bms_wine regedit /S "$reg"
  rm -f "$reg"
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  WINEPREFIX=$prefix wineserver -w
  # The links of an earlier start go; the next start creates only what the registry allows.
  rm -f "$prefix"/dosdevices/com*
}

# Starts a session of the prefix that lasts until bms_win_end_session: its services create the
# COM links as the registry allows, and then every link but the allowed one ($2) is removed.
# Wine numbers ports up to 256 but reads registry entries up to COM255 only, so a serial console
# the machine has reappears as COM256; that link goes too, for the session. Fails when a COM
# port other than the allowed one remains.
bms_win_start_session() {
  local prefix=$1 allowed=${2:-} link
  WINEPREFIX=$prefix wineserver -p
  WINEPREFIX=$prefix bms_wine cmd /c exit 0
  # The device manager creates the links a moment after the first program of the session.
  sleep 3
  for link in "$prefix"/dosdevices/com*; do
    [ -L "$link" ] || continue
    [ -n "$allowed" ] && [ "$(readlink "$link")" = "$allowed" ] && continue
    rm -f "$link"
  done
  WINEPREFIX=$prefix bms_wine cmd /c exit 0
  sleep 1
  bms_win_check_ports "$prefix" "$allowed"
}

bms_win_end_session() {
  WINEPREFIX=$1 wineserver -k 2>/dev/null || true
  WINEPREFIX=$1 wineserver -w 2>/dev/null || true
}

# Fails when any COM port of the prefix reaches a device other than the allowed one ($2).
bms_win_check_ports() {
  local prefix=$1 allowed=${2:-} link target
  for link in "$prefix"/dosdevices/com*; do
    [ -L "$link" ] || continue
    target=$(readlink "$link")
    if [ "$target" != "$allowed" ]; then
      echo "Wine prefix $prefix maps ${link##*/} onto $target" >&2
      return 1
    fi
  done
}

# A fresh prefix: a Windows 10 profile, the CJK font for the Chinese captions, and no COM port.
bms_win_new_prefix() {
  local prefix=$1
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  WINEPREFIX=$prefix bms_wine wineboot -i >/dev/null 2>&1
  WINEPREFIX=$prefix wineserver -w
  cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$prefix/drive_c/windows/Fonts/"
  bms_win_map_ports "$prefix"
}

# A Unix path as Wine sees it (drive Z: is the root).
bms_win_path() {
  local path=$1
  printf 'Z:%s' "${path//\//\\}"
}
