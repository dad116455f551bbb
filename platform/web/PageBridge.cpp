/*
 * Passes calls between the game and the page's script: reports go out through optional Module
 * callbacks, and the page's questions come in through exported C functions that look up the
 * handlers AnswerPage stored.
 */
#include "platform/web/PageBridge.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace platform::web {

namespace {

// Built on first use, so the exported functions find empty handlers, not an unbuilt object, before
// AnswerPage runs.
PageAnswers& Answers() {
  static PageAnswers answers;
  return answers;
}

EM_JS(void, scrapbook_report_frame, (double frame), {
  if (Module.onFrame) Module.onFrame(frame);
});

EM_JS(void, scrapbook_report_failure, (const char* message), {
  if (Module.onFailure) Module.onFailure(UTF8ToString(message));
});

EM_JS(void, scrapbook_report_notice, (const char* line), {
  if (Module.onNotice) Module.onNotice(UTF8ToString(line));
});

// (A JavaScript body: clang-format would split its `===`.)
// clang-format off
EM_JS(int, scrapbook_save_owner, (), {
  return Module.saveOwner === false ? 0 : 1;
});
// clang-format on

}  // namespace

void ReportFrame(uint64_t frame) {
  // A double arrives as a plain JavaScript number, exact up to 2^53 frames.
  scrapbook_report_frame(static_cast<double>(frame));
}

void ReportFailure(const std::string& message) {
  scrapbook_report_failure(message.c_str());
}

void ReportNotice(const std::string& line) {
  scrapbook_report_notice(line.c_str());
}

// Only an exact `false` in Module.saveOwner says no; a page that never sets it owns the save.
bool PageOwnsTheSave() {
  return scrapbook_save_owner() != 0;
}

void AnswerPage(PageAnswers answers) {
  Answers() = std::move(answers);
}

}  // namespace platform::web

// The page reads the text before its next call; it stays valid until then.
extern "C" EMSCRIPTEN_KEEPALIVE const char* scrapbook_state() {
  static std::string state;
  const auto& answer = platform::web::Answers().state;
  state = answer ? answer() : "{}";
  return state.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void scrapbook_sounds_arrived() {
  if (const auto& answer = platform::web::Answers().soundsArrived) answer();
}
