#!/usr/bin/env bash
# The game beside a mature engine and beside the floor of this machine's GL, in one run, under
# Xvfb with the machine's GL (Mesa's software rasteriser here): Debian's Godot 3 (GLES2)
# playing a stand-in for the magazine at 60 frames a second (godot/: four textured pages,
# thirty pictures, a label and a bar, the top page moving every frame), and the floor program
# (floor.c: a clear and one full-screen textured quad a frame). Run by `./x bench --peer`.
#
#   bench/peer/peer.sh build/dev/app/scrapbook
#   ROUNDS=5 FRAMES=600 bench/peer/peer.sh build/dev/app/scrapbook
#   taskset -c 0,1 bench/peer/peer.sh build/dev/app/scrapbook   # as on a two-core machine
#
# What it runs, each round (one untimed round first warms the shader and page caches):
# - ours at rest, in real time (paced to 60 fps, as a player sees it): FRAMES frames, and one;
# - ours at rest with every frame drawn whole (--redraw-all): what a frame that changes all
#   over costs (the first frame, a camera move);
# - ours playing level 1 by tests/touches/level1.txt at 60 fps (--paced), to the next level;
# - Godot at 60 fps, FRAMES frames and two; the floor program, FRAMES frames and one.
# A program's CPU per frame is (long run - short run) / (frames between them), so start-up
# and exit cancel out; CPU times come from cpushim.c, preloaded, at each program's load and
# exit; wall times are each run's own, from its load to its exit; peak memory from GNU time.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
ours=$(realpath "${1:?usage: peer.sh path/to/scrapbook}")
repo=$(cd "$here/../.." && pwd)
ROUNDS=${ROUNDS:-3}
FRAMES=${FRAMES:-600}
L1_FRAMES=${L1_FRAMES:-1160}  # the next button is pressed at frame 1100
l1=$repo/tests/touches/level1.txt
for tool in godot3 xvfb-run cc; do
  command -v "$tool" >/dev/null || { echo "peer.sh: $tool is missing (./x bench --peer installs it)"; exit 1; }
done
[ -x /usr/bin/time ] || { echo "peer.sh: GNU time is missing (./x bench --peer installs it)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/cpushim.so" "$here/cpushim.c"
cc -O2 -o "$work/floor" "$here/floor.c" $(pkg-config --cflags --libs sdl2) -lGLESv2
mkdir -p "$work/godot"
cp "$here"/godot/* "$work/godot/"

run() {  # run NAME ROUND COMMAND...: one launch under its own Xvfb
  local at=$work/$1.$2
  shift 2
  xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -v -o "$at.time" \
    sh -c 'date +%s%N > "$0"; export LD_PRELOAD="$1" CPUSHIM_OUT="$0.shim"; shift; exec "$@"' \
    "$at.t0" "$work/cpushim.so" "$@" >"$at.log" 2>&1 ||
    { echo "peer.sh: failed: $*"; tail -n 3 "$at.log"; exit 1; }
}
round() {  # round R FRAMES L1_FRAMES
  local r=$1 n=$2 l=$3
  local game=("$ours" --skip-tutorial --mute --data-dir "$work/saves$r")
  run ours_s "$r" "${game[@]}" --frames 1 --stats
  run ours_1 "$r" "${game[@]}" --frames 1
  run ours_rest "$r" "${game[@]}" --frames "$n"
  run ours_whole "$r" "${game[@]}" --frames "$n" --redraw-all
  run ours_level "$r" "$ours" --skip-tutorial --mute --data-dir "$work/level$r" \
    --touch-script "$l1" --frames "$l" --paced --stats
  run godot_2 "$r" godot3 --path "$work/godot" --video-driver GLES2 --audio-driver Dummy -- \
    --frames 2 --target-fps 60
  run godot_n "$r" godot3 --path "$work/godot" --video-driver GLES2 --audio-driver Dummy -- \
    --frames "$n" --target-fps 60
  run floor_1 "$r" "$work/floor" 1
  run floor_n "$r" "$work/floor" "$n"
}
echo "peer.sh: a warm-up round, then $ROUNDS rounds of $FRAMES frames (level 1: $L1_FRAMES)"
round 0 60 120
for ((r = 1; r <= ROUNDS; r++)); do round "$r" "$FRAMES" "$L1_FRAMES"; done

python3 - "$work" "$ROUNDS" "$FRAMES" "$L1_FRAMES" <<'PY'
import re, statistics, sys
work, rounds, frames, l1_frames = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
R = range(1, rounds + 1)

def text(name, r, suffix):
    return open(f"{work}/{name}.{r}.{suffix}").read()

def shim(name, r, when):  # the launched process's own line, not a child's
    lines = [(l.split()[0], {k: int(v) for k, v in re.findall(r"(\w+)=(-?\d+)", l)})
             for l in text(name, r, "t0.shim").splitlines()]
    pid = next(d["pid"] for w, d in lines if w == "load")
    return next(d for w, d in lines if w == when and d["pid"] == pid)

def per_frame(short, long_, n_short, n_long, key, r):
    if key == "wall_ns":  # each run's own, load to exit
        own = lambda name: shim(name, r, "exit")["wall_ns"] - shim(name, r, "load")["wall_ns"]
        return (own(long_) - own(short)) / (n_long - n_short) / 1e6
    return (shim(long_, r, "exit")[key] - shim(short, r, "exit")[key]) / (n_long - n_short) / 1e6

def rss(name, r):
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", text(name, r, "time")).group(1)) / 1024

def ours_first_frame(r):  # exec to the program's load, then its own figure from there
    m = re.search(r"first frame shown ([\d.]+) ms", text("ours_s", r, "log"))
    if not m: sys.exit("peer.sh: no 'first frame shown' line from --stats")
    return (shim("ours_s", r, "load")["wall_ns"] - int(text("ours_s", r, "t0"))) / 1e6 + float(m.group(1))

def godot_first_frame(r):
    m = re.search(r"first_draw_epoch_ms=(\d+)", text("godot_n", r, "log"))
    return int(m.group(1)) - int(text("godot_n", r, "t0")) / 1e6

def level(r, pattern):
    return float(re.search(pattern, text("ours_level", r, "log")).group(1))

ours = lambda long_, key, n=frames: [per_frame("ours_1", long_, 1, n, key, r) for r in R]
godot = lambda key: [per_frame("godot_2", "godot_n", 2, frames, key, r) for r in R]
floor = lambda key: [per_frame("floor_1", "floor_n", 1, frames, key, r) for r in R]
med = statistics.median
spread = lambda v: f"{min(v):.2f}-{max(v):.2f}"

rows = [  # figure, ours, theirs, the peer's name, the goal for ours / theirs
  ("start-up to the first drawn frame, ms", [ours_first_frame(r) for r in R],
   [godot_first_frame(r) for r in R], "Godot", 0.2),
  ("magazine at rest: CPU per frame, whole process, ms", ours("ours_rest", "proc_ns"),
   godot("proc_ns"), "Godot", 0.05),
  ("magazine at rest: CPU per frame, main thread, ms", ours("ours_rest", "main_ns"),
   godot("main_ns"), "Godot", None),
  ("level 1 played: CPU per frame, whole process, ms", ours("ours_level", "proc_ns", l1_frames),
   godot("proc_ns"), "Godot", 0.35),
  ("level 1 played: CPU per frame, main thread, ms", ours("ours_level", "main_ns", l1_frames),
   godot("main_ns"), "Godot", None),
  ("peak memory, drawn, MB", [rss("ours_rest", r) for r in R], [rss("godot_n", r) for r in R],
   "Godot", 0.43),
  ("a frame drawn whole: CPU per frame, whole process, ms", ours("ours_whole", "proc_ns"),
   floor("proc_ns"), "floor", 2.0),
  ("peak memory, drawn, MB", [rss("ours_rest", r) for r in R], [rss("floor_n", r) for r in R],
   "floor", 1.15),
  ("magazine at rest: CPU per frame, whole process, ms", ours("ours_rest", "proc_ns"),
   floor("proc_ns"), "floor", None),
  ("level 1 played: CPU per frame, whole process, ms", ours("ours_level", "proc_ns", l1_frames),
   floor("proc_ns"), "floor", None),
]
print(f"\nmedians of {rounds} rounds; the spreads are min-max\n")
print(f"{'figure':56s} {'ours':>9s} {'peer':>9s} {'ours/peer':>9s} {'goal':>7s}   ours spread / peer spread")
for name, o, p, peer, goal in rows:
    ratio = med(o) / med(p)
    verdict = "" if goal is None else (f"<= {goal:<4g}" + (" met" if ratio <= goal else " NOT met"))
    print(f"{name + ' (' + peer + ')':56s} {med(o):9.2f} {med(p):9.2f} {ratio:9.3f} {verdict:>13s}   {spread(o)} / {spread(p)}")

print("\nlevel 1 at 60 fps, each round: frames drawn whole / in part / skipped; the longest frame; frames over 16.7 ms")
for r in R:
    drawn = re.search(r"(\d+) frames: (\d+) drawn whole, (\d+) in part, (\d+) skipped", text("ours_level", r, "log"))
    longest = level(r, r"longest frame ([\d.]+) ms wall")
    over = int(level(r, r"(\d+) frames over 16.7 ms"))
    print(f"  round {r}: {drawn.group(2)} / {drawn.group(3)} / {drawn.group(4)} of {drawn.group(1)}; "
          f"{longest:.1f} ms; {over}")
print("\nwall time per frame, each run's own load to exit: ours at rest "
      f"{med(ours('ours_rest', 'wall_ns')):.2f} ms, level 1 {med(ours('ours_level', 'wall_ns', l1_frames)):.2f} ms, "
      f"Godot {med(godot('wall_ns')):.2f} ms (all paced to 60 fps); floor {med(floor('wall_ns')):.2f} ms (unpaced)")
print(f"GL: {re.search(r'GL (.*), frames', text('ours_s', 1, 'log')).group(1)}")
PY
