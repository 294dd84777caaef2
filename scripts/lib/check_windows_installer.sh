#!/usr/bin/env bash
# Checks the Windows installer in a fresh Wine prefix, as a user without administrator rights
# would meet it: a silent install into a folder whose path has a space and Chinese letters, the
# installed files and Start-menu entry, the installed bms-tool.exe's --version, a short script
# that connects over TCP to the installed bmc-sim.exe and reads the pack, and a silent
# uninstall that leaves no program file behind.
#   scripts/lib/check_windows_installer.sh SETUP.exe VERSION
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/windows_wine.sh"
setup=$1
version=$2

failures=0
fail() {
  echo "installer check: $*" >&2
  failures=$((failures + 1))
}

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix
export WINEDEBUG=-all
unset WINEPATH
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
bms_win_new_prefix "$WINEPREFIX"
bms_win_start_session "$WINEPREFIX"

# The folder of an earlier installation, from the registry, as an update finds it: a path with a
# space and Chinese letters. (Wine quotes an argument with a space, and NSIS takes /D= only
# unquoted.)
install_dir="$WINEPREFIX/drive_c/users/Public/BMS 工具"
{
  printf '\xff\xfe'
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\io.github.bms_tool.bms_tool]\r\n"InstallLocation"="C:\\\\users\\\\Public\\\\BMS 工具"\r\n' |
    iconv -f UTF-8 -t UTF-16LE
} >"$scratch/folder.reg"
bms_wine regedit /S "$scratch/folder.reg"
bms_wine "$setup" /S
for file in bms-tool.exe bmc-sim.exe qt.conf Qt6Core.dll plugins/platforms/qwindows.dll \
  translations/qtbase_zh_CN.qm licenses/LICENSE.txt licenses/THIRD-PARTY-NOTICES.txt \
  uninstall.exe; do
  [ -f "$install_dir/$file" ] || fail "the installer did not install $file"
done
menu=$(find "$WINEPREFIX/drive_c/users" -path '*Start Menu/Programs/BMS Service Tool/BMS Service Tool.lnk' | head -1)
[ -n "$menu" ] || fail "no Start-menu entry"

# A GUI program: started from the Start menu it opens no console window.
x86_64-w64-mingw32-objdump -p "$install_dir/bms-tool.exe" | grep -q '^Subsystem.*(Windows GUI)' ||
  fail "bms-tool.exe is not a program of the Windows GUI subsystem"

tool=$(bms_win_path "$install_dir/bms-tool.exe")
answer=$(bms_wine "$tool" --version 2>&1 | tr -d '\r') || true
[ "$answer" = "bms-tool $version" ] || fail "bms-tool.exe --version answered: $answer"

# The simulator picks a free port and says which.
sim_log=$scratch/sim.log
bms_wine "$(bms_win_path "$install_dir/bmc-sim.exe")" direct --port 0 >"$sim_log" 2>&1 &
sim=$!
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$sim_log" | head -1)
  [ -n "$port" ] && break
  sleep 0.2
done
if [ -z "$port" ]; then
  fail "bmc-sim.exe did not start: $(cat "$sim_log")"
else
  cat >"$scratch/connect.txt" <<EOF
check MainWindow 网络通信单选框 on
select MainWindow 网络模式选择框 1
type MainWindow 服务器地址编辑框 127.0.0.1
type MainWindow 服务器端口编辑框 $port
click MainWindow 通信按钮
wait 3000
snapshot $(bms_win_path "$scratch/connected.json")
quit
EOF
  WINEQT_QPA_PLATFORM=offscreen bms_wine "$tool" --settings-dir "$(bms_win_path "$scratch/settings")" \
    --script "$(bms_win_path "$scratch/connect.txt")" >"$scratch/tool.log" 2>&1 ||
    fail "the script failed: $(cat "$scratch/tool.log")"
  received=$(python3 -c 'import json, sys
windows = json.load(open(sys.argv[1], encoding="utf-8"))["windows"]
print(windows[0]["controls"]["接收计数标签"]["text"])' "$scratch/connected.json" 2>&1) || true
  [[ "$received" =~ ^[1-9][0-9]*$ ]] || fail "no line received over TCP: $received"
fi
kill "$sim" 2>/dev/null || true

# The uninstaller copies itself away and returns at once: its copy removes the folder.
bms_wine "$(bms_win_path "$install_dir/uninstall.exe")" /S
for _ in $(seq 1 150); do
  [ -e "$install_dir" ] || break
  sleep 0.2
done
bms_win_end_session "$WINEPREFIX"
left=$(find "$install_dir" 2>/dev/null || true)
[ -z "$left" ] || fail "the uninstaller left: $left"
menu=$(find "$WINEPREFIX/drive_c/users" -path '*Start Menu/Programs/BMS Service Tool*' | head -1)
[ -z "$menu" ] || fail "the uninstaller left the Start-menu entry $menu"

[ "$failures" -eq 0 ] && echo "installer check: passed"
exit "$failures"
