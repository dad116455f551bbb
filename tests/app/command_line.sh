#!/bin/sh
# The command line, run as a player runs it. Each function below is one case, ctest's
# app.<case> (a "__" in its name is a "." there: autoplay__one_level_completes is
# app.autoplay.one_level_completes), and its lines are the rules it holds, in the words of the
# vocabulary just below. Usage: command_line.sh CASE, with SCRAPBOOK (the game), SOURCE (the
# repository) and WORK (a folder of the case's own, emptied first) in the environment; a few
# cases also need CRASH_WRITER, the prefs crash test's writer.
set -u
name=$1
WORK=${WORK:?}
rm -rf "$WORK" && mkdir -p "$WORK" || exit 1
touches=$SOURCE/tests/touches
fixtures=$SOURCE/tests/game/core/fixtures

# [Vocabulary]

# play ARG...: one run of the game; what it prints in $WORK/out, its errors in $WORK/err, its
# exit status in $status. window ARG...: the same in the window, on SDL's offscreen driver.
play() {
  "$SCRAPBOOK" "$@" >"$WORK/out" 2>"$WORK/err"
  status=$?
}
window() {
  SDL_VIDEODRIVER=offscreen "$SCRAPBOOK" "$@" >"$WORK/out" 2>"$WORK/err"
  status=$?
}
fail() {
  echo "$name: $*"
  [ -s "$WORK/err" ] && sed 's/^/  stderr: /' "$WORK/err"
  exit 1
}
exits() { [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"; }
# The run said LINE (a whole line, as a grep pattern) on stderr, or printed it on stdout.
says() { grep -qx -- "$1" "$WORK/err" || fail "it did not say '$1'"; }
prints() { grep -qx -- "$1" "$WORK/out" || fail "it did not print '$1'"; }
shows_its_output() { cat "$WORK/out"; }
# holds STATE CHECK...: the state file matches the schema and each "key.path=value" holds
# (tests/app/StateFile.cmake); holds_by SCRIPT VAR=VALUE...: a check script of tests/app/.
holds() {
  file=$1
  shift
  values=$(printf '%s;' "$@")
  cmake -DSTATE="$file" "-DVALUES=${values%;}" -P "$SOURCE/tests/app/CheckState.cmake" \
    >"$WORK/check" 2>&1 || fail "$(cat "$WORK/check")"
}
holds_by() {
  script=$1
  shift
  args=""
  for setting in "$@"; do args="$args -D$setting"; done
  # shellcheck disable=SC2086
  cmake $args -P "$SOURCE/tests/app/$script" >"$WORK/check" 2>&1 || fail "$(cat "$WORK/check")"
}
# The width and height fields of a PNG's header.
is_a_png_of() {
  [ "$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')" = "$2" ] || fail "$1 is not a PNG of that size"
}
is_540_by_960() { is_a_png_of "$1" 0000021c000003c0; }
# SDL and Mesa keep memory to the end on purpose.
window_leaks_on_purpose() { export ASAN_OPTIONS=detect_leaks=0; }
# A touch of the sun, the first level's first picture.
cut_the_sun() { printf '100 down 280 1040\n102 up 280 1040\n' >"$WORK/cut-the-sun.txt"; }

# [Bad input]: one short line, and the status its kind of failure has (app/ExitStatus.h)

unknown_option_exit_2() {
  play --no-such-option
  exits 2
}
bad_touch_script_exit_2() {
  printf '10 down 540 960\n11 tap 540 960\n' >"$WORK/bad-touches.txt"
  play --headless --frames 5 --touch-script "$WORK/bad-touches.txt"
  exits 2
}
bad_touch_script_names_the_line() {
  printf '10 down 540 960\n11 tap 540 960\n' >"$WORK/bad-touches.txt"
  play --headless --frames 5 --touch-script "$WORK/bad-touches.txt"
  says "$WORK/bad-touches.txt:2: unknown command 'tap'.*"
}
missing_levels_exit_1() {
  play --headless --frames 5 --assets /nonexistent/assets
  exits 1
}
unknown_scene_exit_2() {
  play --headless --frames 1 --scene nowhere
  exits 2
}
volume_over_100_exit_2() {
  play --headless --frames 1 --volume 101
  exits 2
}
screenshot_needs_frames_and_a_window() {
  play --screenshot x.png
  exits 2
  play --headless --frames 1 --screenshot x.png
  exits 2
}
level_past_the_last_exit_2() {
  play --headless --level 7 --frames 1
  exits 2
  says ".*--level 7: .* has 6 levels.*"
}
# --watch reloads the window's scene (tests/app/LevelsWatchTest.cpp drives it in process).
watch_is_the_window_s_exit_2() {
  play --headless --watch --frames 1
  exits 2
  play --watch --record x.replay
  exits 2
}
# With no display the window would run unseen on SDL's offscreen driver until killed.
no_display_says_so_exit_3() {
  window_leaks_on_purpose
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$SCRAPBOOK" 2>"$WORK/err"
  status=$?
  exits 3
  says '.*no display.*'
}
# The same as unreadable_files.sh from a checkout that only its owner may enter, as root's
# home is: the case stages what user nobody needs where it can reach it.
unreadable_files_from_a_private_checkout() {
  private=$WORK/private
  mkdir -p "$private/game" && chmod 700 "$private" && cp "$SCRAPBOOK" "$private/game/" &&
    cp -r "$fixtures/valid" "$private/valid" || fail "cannot stage"
  sh "$SOURCE/tests/app/unreadable_files.sh" "$private/game/scrapbook" "$private/valid" \
    "$private/work" || fail "unreadable_files.sh failed"
}

# [Headless play and its state file]

state_out_arms_page_0() {
  play --headless --skip-tutorial --frames 120 --state-out "$WORK/state.json"
  exits 0
  holds_by CheckArmedState.cmake STATE="$WORK/state.json"
}
script_plays_the_first_level_to_the_second() {
  play --headless --skip-tutorial --frames 1200 --touch-script "$touches/level1.txt" \
    --data-dir "$WORK/saves" --state-out "$WORK/level1.json"
  exits 0
  holds_by CheckSecondLevel.cmake STATE="$WORK/level1.json"
}
level_builds_the_magazine_then_goes_on() {
  play --headless --level 6 --frames 60 --data-dir "$WORK/saves" --state-out "$WORK/level6.json"
  exits 0
  holds_by CheckSixthLevel.cmake STATE="$WORK/level6.json"
}

# [Saves]: a bad store file is set aside with one error line and the game plays on; `scrapbook
# events` prints the outbox as --events-out wrote it

bad_save_file_is_set_aside() {
  mkdir -p "$WORK/bad" && echo garbage >"$WORK/bad/prefs.sqlite"
  play --headless --frames 3 --data-dir "$WORK/bad"
  exits 0
  [ "$(grep -c 'save file' "$WORK/err")" -eq 1 ] || fail "not one line about the save file"
  grep -q garbage "$WORK/bad"/prefs.sqlite.bad-* || fail "the bad file is not kept aside"
}
events_command_prints_what_events_out_wrote() {
  play --headless --frames 3 --data-dir "$WORK/saves" --events-out "$WORK/events.jsonl"
  exits 0
  play events --data-dir "$WORK/saves"
  exits 0
  [ -s "$WORK/events.jsonl" ] || fail "no event was written"
  cmp "$WORK/events.jsonl" "$WORK/out" || fail "events printed other lines than --events-out wrote"
}
# A second game on a store in use stops with status 4 and leaves the first one's files alone,
# its events file too (the crash test's writer holds the store until we stop reading it).
refused_game_leaves_the_events_file_alone() {
  mkdir -p "$WORK/held" && echo kept >"$WORK/held.jsonl"
  "$CRASH_WRITER" "$WORK/held" | {
    read -r line
    "$SCRAPBOOK" --headless --frames 3 --data-dir "$WORK/held" --events-out "$WORK/held.jsonl" \
      2>"$WORK/err"
    echo $? >"$WORK/held.status"
  }
  status=$(cat "$WORK/held.status")
  exits 4
  [ "$(cat "$WORK/held.jsonl")" = kept ] || fail "the first game's events file was touched"
}
events_data_dir_that_is_a_file_exit_2() {
  touch "$WORK/a-file"
  play events --data-dir "$WORK/a-file"
  exits 2
}

# [The window]: --screenshot writes the last frame as a PNG of the window's 540 x 960 pixels,
# with SDL's offscreen driver (no X server) and in a real X window under a virtual X server; a
# touch script plays in the window as it does headless

window_screenshot_offscreen() {
  window_leaks_on_purpose
  window --frames 20 --skip-tutorial --screenshot "$WORK/offscreen.png"
  exits 0
  is_540_by_960 "$WORK/offscreen.png"
}
# The virtual X server has no session bus beside it, so dbus would start one, forking while
# the levels load on another thread; under AddressSanitizer that child can spin for ever on a
# lock the other thread held (seen: 20 minutes). A bus address that leads nowhere keeps it
# from forking.
window_screenshot_under_xvfb() {
  window_leaks_on_purpose
  env -u SDL_VIDEODRIVER DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent xvfb-run -a \
    -s '-screen 0 1280x1024x24' "$SCRAPBOOK" --frames 20 --skip-tutorial \
    --screenshot "$WORK/x11.png" >"$WORK/out" 2>"$WORK/err"
  status=$?
  exits 0
  is_540_by_960 "$WORK/x11.png"
}
window_plays_a_touch_script() {
  window_leaks_on_purpose
  cut_the_sun
  window --frames 150 --skip-tutorial --touch-script "$WORK/cut-the-sun.txt" \
    --state-out "$WORK/state.json"
  exits 0
  holds "$WORK/state.json" selectedStickers.0=18
}
# Both speak the touch script's 1080 x 1920 space.
window_reports_the_tray_where_headless_does() {
  window_leaks_on_purpose
  window --frames 650 --skip-tutorial --touch-script "$touches/level1.txt" \
    --state-out "$WORK/window.json"
  exits 0
  play --headless --frames 650 --skip-tutorial --touch-script "$touches/level1.txt" \
    --state-out "$WORK/headless.json"
  exits 0
  holds_by SameStickerScreens.cmake A="$WORK/window.json" B="$WORK/headless.json"
}
window_plays_while_it_watches() {
  window_leaks_on_purpose
  export SDL_AUDIODRIVER=dummy
  window --watch --skip-tutorial --frames 90 --assets "$fixtures/few-requests" \
    --state-out "$WORK/watch.json"
  exits 0
  holds "$WORK/watch.json" levelFile=levels/a.json
}

# [Sound]: headless play hears nothing but lists what started in the state file; --volume
# keeps the volume in the saves for later runs; the window opens an audio device unless --mute

state_out_lists_the_sounds_started() {
  cut_the_sun
  play --headless --skip-tutorial --frames 120 --touch-script "$WORK/cut-the-sun.txt" \
    --state-out "$WORK/cut.json"
  exits 0
  holds "$WORK/cut.json" sound.started.0.clip=peel sound.started.0.frame=102
}
volume_is_kept_in_the_saves() {
  play --headless --frames 1 --volume 40 --data-dir "$WORK/saves"
  exits 0
  play --headless --frames 1 --data-dir "$WORK/saves" --state-out "$WORK/volume.json"
  exits 0
  holds "$WORK/volume.json" 'sound.volume~^0[.]4'
}
window_opens_the_audio_device_unless_muted() {
  window_leaks_on_purpose
  export SDL_AUDIODRIVER=disk
  SDL_DISKAUDIOFILE=$WORK/muted.raw window --frames 5 --skip-tutorial --mute
  exits 0
  [ ! -e "$WORK/muted.raw" ] || fail "a muted window opened the audio device"
  SDL_DISKAUDIOFILE=$WORK/heard.raw window --frames 5 --skip-tutorial
  exits 0
  [ -e "$WORK/heard.raw" ] || fail "the window opened no audio device"
}

# [The colour-pick page]: its touch script tears every shape out, headless and in the window,
# and the state lists the picks in order: sun, cloud, house, tree, balloon, fish

colour_picks='#ffff00ff;#00ffffff;#ff0000ff;#00ff00ff;#ff00ffff;#0000ffff'
colour_pick_tears_every_shape_in_order() {
  play --headless --scene colour-pick --frames 420 --touch-script "$touches/colour-pick.txt" \
    --state-out "$WORK/headless.json"
  exits 0
  holds_by CheckColourPicks.cmake STATE="$WORK/headless.json" "PICKS=$colour_picks"
}
colour_pick_in_the_window() {
  window_leaks_on_purpose
  window --scene colour-pick --mute --frames 420 --touch-script "$touches/colour-pick.txt" \
    --state-out "$WORK/window.json" --screenshot "$WORK/window.png"
  exits 0
  holds_by CheckColourPicks.cmake STATE="$WORK/window.json" "PICKS=$colour_picks"
  is_540_by_960 "$WORK/window.png"
}

# [Replays]: each launch has its own seed; a bad replay stops before the first frame (the
# window's sessions replayed: replay_window_session.sh)

replay__each_launch_has_its_own_seed() {
  window_leaks_on_purpose
  export SDL_AUDIODRIVER=dummy
  window --frames 1 --record "$WORK/launch1.replay"
  exits 0
  window --frames 1 --record "$WORK/launch2.replay"
  exits 0
  [ "$(grep '^seed' "$WORK/launch1.replay")" != "$(grep '^seed' "$WORK/launch2.replay")" ] ||
    fail "two launches had one seed"
  window --frames 1 --seed 5 --record "$WORK/seeded.replay"
  exits 0
  grep -qx 'seed 5' "$WORK/seeded.replay" || fail "--seed 5 was not recorded"
}
replay__bad_replay_exit_2() {
  printf 'scrapbook-replay 1\nseed 1\nframe 2 0.01 540 960 0\n' >"$WORK/bad.replay"
  play --headless --replay "$WORK/bad.replay"
  exits 2
  says "$WORK/bad.replay:3: frame .2. where frame 1 comes next"
}
replay__record_in_the_window_replay_headless() {
  play --replay x.replay
  exits 2
  play --headless --record x.replay
  exits 2
  play --headless --replay x.replay --seed 3
  exits 2
}

# [The autoplay bot]: from a first run (the tutorial guiding it) and from saves with both
# tutorials done it completes every bundled level by touches, with no error line (the short
# soak; ./x soak plays 1,000). It refuses, as play does, a folder with a picture no finger can
# reach (where the bot's finger reaches: tests/app/FingerReachTest.cpp)

# Saves with both tutorials done.
tutorials_done() {
  "$SCRAPBOOK" --headless --skip-tutorial --frames 1 --data-dir "$1" >/dev/null ||
    fail "no saves made in $1"
}
autoplay__first_run_completes_every_level() {
  play autoplay --first-run
  shows_its_output
  exits 0
  prints 'autoplay: [0-9]* levels completed.*'
}
autoplay__tutorials_done_completes_every_level() {
  tutorials_done "$WORK/saves"
  play autoplay --data-dir "$WORK/saves"
  shows_its_output
  exits 0
  prints 'autoplay: [0-9]* levels completed.*'
}
# A first run's folder is made under $TMPDIR, else /tmp; what a killed one left is removed.
autoplay__first_run_folder_in_tmpdir_or_tmp_and_none_left() {
  mkdir -p "$WORK/tmp/scrapbook-autoplay-999999999-AbCd12"
  TMPDIR=/nonexistent play autoplay --first-run --levels 1
  exits 0
  TMPDIR=$WORK/tmp play autoplay --first-run --levels 1
  exits 0
  [ -z "$(ls "$WORK/tmp")" ] || fail "left in \$TMPDIR: $(ls "$WORK/tmp")"
}
autoplay__refuses_what_a_finger_cannot_finish_exit_1() {
  play autoplay --first-run --assets "$fixtures/picture-off-page"
  exits 1
  says 'levels/a.json: pages.0..stickers.1..stickerPosition: puts the picture wholly off its .*'
}
# The tray lays out the most pictures a level may ask for where a finger reaches them all.
autoplay__a_level_of_the_most_pictures_completes() {
  tutorials_done "$WORK/saves"
  play autoplay --data-dir "$WORK/saves" --assets "$SOURCE/tests/app/autoplay-most-requests"
  shows_its_output
  exits 0
  prints 'level 1: .* 7 cut-outs, 7 pastes'
}
# An author's start at a level: the bot plays the sixth, then the game starts over at the first.
autoplay__starts_at_a_level_and_starts_over_at_the_first() {
  play autoplay --first-run --level 6 --levels 2
  shows_its_output
  exits 0
  [ "$(grep -o '^level [0-9]*' "$WORK/out" | tr '\n' ,)" = 'level 6,level 1,' ] ||
    fail "not level 6, then level 1"
}
# A folder of one level: the level is finished when next is pressed, though the level number
# stays 0 as the game starts over; twice round is two levels.
autoplay__one_level_completes() {
  one_level=$SOURCE/tests/app/autoplay-one-level
  play autoplay --first-run --assets "$one_level"
  shows_its_output
  exits 0
  prints 'autoplay: 1 levels completed.*'
  play autoplay --first-run --levels 2 --assets "$one_level"
  shows_its_output
  exits 0
  prints 'autoplay: 2 levels completed.*'
}

# The chaos player: CHAOS_SEEDS seeds of careless touches beside the bot from FIRST on, every
# invariant checked every frame; a breach writes its touch script into the case's folder.
chaos() {  # chaos FIRST OPTION...
  first=$1
  shift
  (cd "$WORK" && "$SCRAPBOOK" autoplay --chaos "$first" --seeds "${CHAOS_SEEDS:?}" "$@" \
    >"$WORK/out" 2>"$WORK/err")
  status=$?
  tail -1 "$WORK/out"
  exits 0
  grep -q 'invariants checked, none broken' "$WORK/out" || fail "an invariant was broken"
}
# From a first run (its two guided levels), and with the tutorials done (every level).
autoplay__chaos_first_run_from_seed_1() { chaos 1 --first-run --levels 2; }
autoplay__chaos_tutorials_done_from_seed_1() { chaos 1 --levels 6; }
autoplay__chaos_first_run_from_seed_11() { chaos 11 --first-run --levels 2; }
autoplay__chaos_tutorials_done_from_seed_11() { chaos 11 --levels 6; }

# [The levels' authoring]: a contact sheet of a small folder; a folder with bad levels gets
# the check's lines instead. The bundled folder's, in docs/, is what the command draws.

levels_preview() {
  play levels preview "$fixtures/few-requests" --out "$WORK/few.png"
  exits 0
  prints "levels preview: 2 levels, 3 pages: .*few.png"
  is_a_png_of "$WORK/few.png" 0000057800000342
  play levels preview "$fixtures/picture-off-page" --out "$WORK/off.png"
  exits 1
  says '.*wholly off its page.*'
  [ ! -e "$WORK/off.png" ] || fail "a contact sheet of bad levels was drawn"
}
levels_preview_in_docs_is_current() {
  play levels preview "$SOURCE/assets" --out "$WORK/bundled.png"
  exits 0
  cmp "$WORK/bundled.png" "$SOURCE/docs/levels-preview.png" ||
    fail "docs/levels-preview.png is not what levels preview draws"
}
levels_check__bundled() {
  play levels check
  shows_its_output
  exits 0
  prints 'OK: [0-9]* levels'
}

case=$(printf '%s' "$name" | sed 's/[.]/__/')
command -v "$case" >/dev/null 2>&1 || { echo "no case '$name' in $0"; exit 2; }
"$case"
