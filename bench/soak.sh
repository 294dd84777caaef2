#!/usr/bin/env bash
# Soak: the Release tool (build/release) against the simulator bursting summary frames, with
# every window open and cell reading on, for a while; prints the tool's resident memory every
# 30 s and the growth after the warm-up (the first two minutes). Not a test: run it by hand.
#
#   bench/soak.sh [MINUTES] [LINES_PER_SECOND]      (default 10 minutes at 2000 lines/s)
#
# Needs a display, or runs on the offscreen platform when QT_QPA_PLATFORM is not set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-10}
rate=${2:-2000}
bin="$root/build/release/bin"
[ -x "$bin/bms-tool" ] && [ -x "$bin/bmc-sim" ] || {
  echo "build the Release tool first: scripts/run --help" >&2
  exit 2
}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

work=$(mktemp -d)
sim_pid=
tool_pid=
cleanup() {
  [ -n "$tool_pid" ] && kill "$tool_pid" 2>/dev/null || true
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$bin/bmc-sim" direct --port 0 --burst "$rate" >"$work/sim.out" 2>/dev/null &
sim_pid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
port=$(head -1 "$work/sim.out" | sed 's/.*://')

# Every window of the catalog, whatever windows exist when this runs.
windows=$(grep -o '"[A-Za-z0-9]*Window"' "$root/src/controls/window_catalog.cpp" | tr -d '"')
{
  echo "check MainWindow 网络通信单选框 on"
  echo "select MainWindow 网络模式选择框 1"
  echo "type MainWindow 服务器地址编辑框 127.0.0.1"
  echo "type MainWindow 服务器端口编辑框 $port"
  echo "type MainWindow BMC编号编辑框 123456789"
  echo "click MainWindow 通信按钮"
  echo "wait 3000"
  echo "check MainWindow 读取单体信息选择框 on"
  for window in $windows; do echo "open $window"; done
  echo "wait $((minutes * 60 * 1000 - 8000))"
  echo "snapshot $work/end.json"
} >"$work/soak.txt"

"$bin/bms-tool" --settings-dir "$work" --script "$work/soak.txt" \
  --quit-after $((minutes * 60 * 1000 + 5000)) >/dev/null 2>&1 &
tool_pid=$!

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$tool_pid/status"; }
echo "minute  rss_kb"
baseline=
samples=$((minutes * 2))
for i in $(seq "$samples"); do
  sleep 30
  kill -0 "$tool_pid" 2>/dev/null || { echo "the tool ended early" >&2; exit 1; }
  rss=$(rss_kb)
  awk -v i="$i" -v rss="$rss" 'BEGIN { printf "%6.1f  %s\n", i / 2, rss }'
  [ "$i" -eq 4 ] && baseline=$rss
done
[ -n "$baseline" ] && echo "growth after warm-up: $((rss - baseline)) kB"
# The received-line counter at the end shows that the burst was handled all along.
python3 - "$work/end.json" <<'END' || true
import json, sys
def find(node):
    if isinstance(node, dict):
        if "接收计数标签" in node: return node["接收计数标签"].get("text")
        for value in node.values():
            if (found := find(value)) is not None: return found
    if isinstance(node, list):
        for value in node:
            if (found := find(value)) is not None: return found
print("lines received by the end:", find(json.load(open(sys.argv[1]))))
END
