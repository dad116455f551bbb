// The exit statuses of `scrapbook`, one for each kind of failure, the same whatever command or
// way of playing meets it; README.md's table lists them. The commands name theirs from here.
#pragma once

namespace exit_status {

constexpr int kOk = 0;
// The level files are bad: play and autoplay refuse them, `levels check` found problems.
constexpr int kBadLevels = 1;
// The command line or a file it names: an unknown option or a bad value, a touch script or a
// replay that is bad or cannot be read, an output that cannot be written (--events-out,
// --state-out, --screenshot, --record), a folder `levels check` or `events` cannot read.
constexpr int kBadInput = 2;
// No window: no display, or no window, GL context or renderer could be made.
constexpr int kNoWindow = 3;
// The saves: another scrapbook holds them, they cannot be read (`events`), or this run's
// progress could not all be saved (a full or failing disk, the file replaced under the game).
constexpr int kSaves = 4;
// autoplay: the bot got stuck, the engine logged an error, or memory grew over a long run.
constexpr int kBotFailed = 5;

}  // namespace exit_status
