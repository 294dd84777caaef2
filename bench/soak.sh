#!/usr/bin/env bash
# Soak: the Release tool (build/release) against the simulator bursting summary frames, with
# every window open, cell reading on and a CSV recording running, for a while. Prints the
# tool's resident memory every 30 s, then its peak, the growth after the warm-up (the first
# two minutes) and the lines it received. Not a test: run it by hand.
#
#   bench/soak.sh [MINUTES] [LINES_PER_SECOND] [GROWTH_LIMIT_KB]
#
# Defaults: 10 minutes at 2000 lines/s, no limit. With a limit, the exit status is 1 when the
# growth after the warm-up exceeds it (which needs more than two minutes to measure).
# Needs a display, or runs on the offscreen platform when QT_QPA_PLATFORM is not set.
# SOAK_BIN_DIR picks another folder holding bms-tool and bmc-sim, for example an older build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-10}
rate=${2:-2000}
limit_kb=${3:-}
bin=${SOAK_BIN_DIR:-$root/build/release/bin}
[ -x "$bin/bms-tool" ] && [ -x "$bin/bmc-sim" ] || {
  echo "build the Release tool first: scripts/run --help" >&2
  exit 2
}
[ -z "$limit_kb" ] || [ "$minutes" -gt 2 ] || {
  echo "a growth limit needs more than the two minutes of warm-up" >&2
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

# Every window of the catalog, whatever windows exist when this runs. The end snapshot comes
# a few seconds after the last sample below, and the tool quits once it is written.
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
  echo "type TrendsWindow recordingPathEdit $work/soak.csv"
  echo "click TrendsWindow recordingStartButton"
  # Half a minute past the last sample: the samples drift later by the time each one takes.
  echo "wait $((minutes * 60 * 1000 + 30000))"
  echo "snapshot $work/end.json"
  echo "quit"
} >"$work/soak.txt"

# --quit-after only ends a tool that is far behind its script.
"$bin/bms-tool" --settings-dir "$work" --script "$work/soak.txt" \
  --quit-after $((minutes * 60 * 1000 + 180 * 1000)) >"$work/tool.out" 2>&1 &
tool_pid=$!

status_kb() { awk -v key="$1:" '$1 == key {print $2}' "/proc/$tool_pid/status"; }
echo "minute  rss_kb"
baseline=
peak=
for i in $(seq $((minutes * 2))); do
  sleep 30
  kill -0 "$tool_pid" 2>/dev/null || {
    echo "the tool ended early:" >&2
    cat "$work/tool.out" >&2
    exit 1
  }
  rss=$(status_kb VmRSS)
  peak=$(status_kb VmHWM)
  awk -v i="$i" -v rss="$rss" 'BEGIN { printf "%6.1f  %s\n", i / 2, rss }'
  [ "$i" -eq 4 ] && baseline=$rss
done
echo "peak resident memory: $peak kB"
growth=
if [ "$minutes" -gt 2 ]; then
  growth=$((rss - baseline))
  echo "growth after warm-up: $growth kB"
fi

# The end snapshot: written once the script's wait is over, late when the tool lags behind.
for _ in $(seq 240); do
  kill -0 "$tool_pid" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$tool_pid" 2>/dev/null; then
  echo "the tool is still running two minutes after its script should have ended" >&2
  exit 1
fi
wait "$tool_pid" || true
tool_pid=
[ -s "$work/end.json" ] || {
  echo "the tool wrote no end snapshot:" >&2
  cat "$work/tool.out" >&2
  exit 1
}
# The received-line counter at the end shows that the burst was handled all along.
python3 - "$work/end.json" <<'END'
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

if [ -n "$limit_kb" ] && [ "$growth" -gt "$limit_kb" ]; then
  echo "the growth after warm-up exceeds $limit_kb kB" >&2
  exit 1
fi
