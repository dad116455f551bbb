// Where the log's lines go: the terminal shows what went wrong when no file keeps the log, and
// only what a person must act on when one does; a sink sees every line; the file is bounded.
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/LogFile.h"
#include "engine/main/Engine.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

// A file that can't be opened reads as an empty string, just like an empty file.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A log whose terminal is a file of the test's.
struct Watched {
  // Declared first because the terminal file is created inside it, and so destroyed last, after
  // the destructor has closed that file.
  test::TempDir dir;
  Log log;
  std::FILE* screen;
  Watched() : screen(std::fopen((dir.path() / "terminal").c_str(), "w+")) { log.terminal = screen; }
  ~Watched() { std::fclose(screen); }
  // Lines may still sit in the stdio buffer of screen, and Read opens the file separately, so
  // without the flush it could miss them.
  std::string Terminal() {
    std::fflush(screen);
    return Read(dir.path() / "terminal");
  }
  // Errors and alerts are both written with "error: " in front, so the tests tell them apart by
  // their text alone.
  void WriteOneOfEach() {
    log.Write(LogLevel::Info, "attribution: started");
    log.Write(LogLevel::Error, "cur page: 0");
    log.Write(LogLevel::Alert, "the save file cannot be written");
  }
};

TEST(LogTest, WithoutAFileErrorsAndAlertsGoToTheTerminalAndInfoNowhere) {
  Watched w;
  w.WriteOneOfEach();
  EXPECT_EQ(w.Terminal(), "error: cur page: 0\nerror: the save file cannot be written\n");
}

TEST(LogTest, KeptInAFileEveryLineGoesThereAndTheTerminalShowsOnlyAlerts) {
  Watched w;
  std::string error;
  // Open reports failure through error, which stays empty on success; checking it first keeps a
  // file problem from looking like a routing one.
  w.log.KeepInFile(LogFile::Open(w.dir.path() / "scrapbook.log", error));
  ASSERT_EQ(error, "");
  w.WriteOneOfEach();
  EXPECT_EQ(w.Terminal(), "error: the save file cannot be written\n");
  EXPECT_EQ(Read(w.dir.path() / "scrapbook.log"),
            "attribution: started\nerror: cur page: 0\nerror: the save file cannot be written\n");
}

TEST(LogTest, ShowingEverythingPutsEveryLineOnTheTerminal) {
  Watched w;
  w.log.ShowEverything();
  w.WriteOneOfEach();
  EXPECT_EQ(w.Terminal(),
            "attribution: started\nerror: cur page: 0\nerror: the save file cannot be written\n");
}

TEST(LogTest, ASinkSeesEveryLineAndMayPassItOnToTheDestination) {
  Watched w;
  std::vector<std::string> seen;
  // A sink takes the place of the usual destination: the error would reach the terminal without
  // one, but here only what is handed to Keep does. Keep doesn't call the sink again, which is why
  // the alert is seen just once. The sink gets the bare text, and the "error: " prefix is added on
  // the way out.
  w.log.SetSink([&](LogLevel level, std::string_view line) {
    seen.emplace_back(line);
    if (level == LogLevel::Alert) w.log.Keep(level, line);
  });
  w.WriteOneOfEach();
  EXPECT_EQ(seen, (std::vector<std::string>{"attribution: started", "cur page: 0",
                                            "the save file cannot be written"}));
  EXPECT_EQ(w.Terminal(), "error: the save file cannot be written\n");
  // Shows answers from the log's destinations, not from what the sink chooses to pass on.
  EXPECT_TRUE(w.log.Shows(LogLevel::Error)) << "no file keeps them";
}

TEST(LogTest, TheGamesLogLinesGoWhereTheEnginesLogSends) {
  Watched w;
  // Declared after w, so the engine and its log are gone before the terminal file they point at is
  // closed.
  Engine engine;
  engine.log().terminal = w.screen;
  Debug::LogError("Getting value: 2 MAX VALUE: 3");
  Debug::Log("nowhere without a file");
  EXPECT_EQ(w.Terminal(), "error: Getting value: 2 MAX VALUE: 3\n");
}

TEST(LogFileTest, AFileTurnsOverAtItsBoundKeepingTheOneBefore) {
  test::TempDir dir;
  const std::filesystem::path path = dir.path() / "scrapbook.log";
  std::string error;
  auto file = LogFile::Open(path, error, 100);
  ASSERT_NE(file, nullptr) << error;
  for (int i = 0; i < 10; ++i) file->Write("line " + std::to_string(i) + std::string(22, '.'));
  // 29 bytes a line: three fit in 100.
  EXPECT_EQ(Read(path), "line 9" + std::string(22, '.') + "\n");
  std::string before = Read(dir.path() / "scrapbook.log.1");
  EXPECT_EQ(before.size(), 87u);
  EXPECT_EQ(before.substr(0, 6), "line 6");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "scrapbook.log.2"));
}

TEST(LogFileTest, ALaterRunAppendsAndAFullFileIsTurnedOverWhenOpened) {
  test::TempDir dir;
  const std::filesystem::path path = dir.path() / "scrapbook.log";
  std::string error;
  // The returned file is a temporary that is closed at the end of the statement, so each Open
  // meets only what is on disk, as a new run would. The first two lines take 10 + 7 = 17 of the 20
  // bytes; "third" would bring that to 23, so the old contents move to ".1".
  LogFile::Open(path, error, 20)->Write("first run");
  LogFile::Open(path, error, 20)->Write("second");
  EXPECT_EQ(Read(path), "first run\nsecond\n");
  LogFile::Open(path, error, 20)->Write("third");
  EXPECT_EQ(Read(path), "third\n");
  EXPECT_EQ(Read(dir.path() / "scrapbook.log.1"), "first run\nsecond\n");
}

TEST(LogFileTest, AFileThatCannotBeWrittenIsNamed) {
  std::string error;
  // The result is null and error carries both the path and the system's reason, ready to show as
  // it is.
  EXPECT_EQ(LogFile::Open("/nonexistent/folder/scrapbook.log", error), nullptr);
  EXPECT_EQ(error,
            "/nonexistent/folder/scrapbook.log: the log cannot be written (No such file or "
            "directory)");
}

}  // namespace
}  // namespace engine
