// What the page's script and the game say to each other besides the canvas. The page hears of
// every frame drawn (Module.onFrame), of a failure to start (Module.onFailure) and of a line
// to show the player over the game (Module.onNotice: saving that failed, another tab that
// keeps the save, a drawing that could not come back); it says whether this tab owns the save
// (Module.saveOwner, false when another tab holds its lock); it asks for
// the game state as JSON (Module._scrapbook_state) and says when the sound files it fetches
// after the first frame have arrived (Module._scrapbook_sounds_arrived). The browser entry
// point answers the two through AnswerPage.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform::web {

struct PageAnswers {
  std::function<std::string()> state;   // the game state, as --state-out writes it
  std::function<void()> soundsArrived;  // the sound files are in the page's file system now
};

void ReportFrame(uint64_t frame);
void ReportFailure(const std::string& message);
// Shows `line` on the page, small, over the game, until another line replaces it; an empty
// line takes it away.
void ReportNotice(const std::string& line);
// Whether this tab owns the save: the page holds its Web Lock, or the browser has no locks.
bool PageOwnsTheSave();
// Until it is called the page is told "{}" and its sounds are ignored.
void AnswerPage(PageAnswers answers);

}  // namespace platform::web
