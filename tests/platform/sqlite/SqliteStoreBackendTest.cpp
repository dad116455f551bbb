// The SQLite store as a player meets it: values survive a restart exactly, keys and values
// never reach SQL as text, a bad file is kept aside and the game starts anyway.

#include "platform/sqlite/SqliteStoreBackend.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "engine/main/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/sqlite/Leftovers.h"
#include "platform/sqlite/OutboxReader.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/support/PlayerProcess.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// One run of the game on the store in `dir`: opens it, lets `play` write, commits, closes.
void PlayOnce(const TempDir& dir, const std::function<void()>& play) {
  // A new Engine for each run: what a later run reads can only have come from the file. The store
  // takes over the backend, and it is closed when the engine goes at the end of the function.
  Engine engine;
  SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
  ASSERT_TRUE(opened.backend) << opened.error;
  // A backend alone does not prove a plain open: when a bad file was moved aside, both a backend
  // and an error come back.
  ASSERT_EQ(opened.error, "");
  engine.store().Open(std::move(opened.backend), std::move(opened.stored));
  play();
  engine.Step(Engine::kFixedStep);
}

// Matches on the start of the name, so a log or journal moved aside with its store is found too.
// The order is the directory's own, which is unspecified, so a caller with two results has to tell
// them apart itself.
std::vector<std::filesystem::path> SetAside(const TempDir& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().rfind("prefs.sqlite.bad-", 0) == 0)
      found.push_back(entry.path());
  return found;
}

TEST(SqliteStoreBackendTest, EveryKindOfValueComesBackExactlyAfterARestart) {
  TempDir dir;
  // The zero byte is joined on as a char because a C string literal would end at it. Text handed
  // to SQLite without its length would lose " zero".
  const std::string text =
      std::string("line\nbreak, \"quotes\", 'single', \\ and ") + '\0' + " zero";
  PlayOnce(dir, [&] {
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("tenth", 0.1f);
    // The smallest positive float there is; a conversion that rounds through short decimal text or
    // flushes denormals to zero would lose it.
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("infinite", -std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a double into NULL, so this value needs care on its way in and
    // out. It is checked with isnan below because a NaN is not equal to itself.
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetFloat("whole", 3.0f);
    PlayerPrefs::SetString("text", text);
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("unicode ✂", "пример 例");
  });
  PlayOnce(dir, [&] {
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetFloat("infinite"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 3.0f);
    // GetInt gives its default when the key holds a float, so -1 tells a stored 3.0 from a stored
    // 3, which SQLite could otherwise blur.
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1) << "a whole float stays a float";
    EXPECT_EQ(PlayerPrefs::GetString("text"), text);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("unicode ✂"), "пример 例");
  });
}

TEST(SqliteStoreBackendTest, KeysAndValuesThatLookLikeSqlAreStoredAsTheyAre) {
  TempDir dir;
  // Each key would go wrong in its own way if pasted into a statement: closing a string, closing a
  // quoted name, adding a second statement, passing for SQLite's parameter ?1, or ending the text
  // early at a zero byte.
  const std::vector<std::string> keys = {
      "'); DROP TABLE prefs; --",           "\" OR 1=1 --",
      "key'; DELETE FROM outbox; SELECT '", "?1",
      std::string("nul") + '\0' + "inside",
  };
  PlayOnce(dir, [&] {
    for (size_t i = 0; i < keys.size(); ++i) {
      // The values are 1 to 5 by position, so a value stored under a neighbour's key shows. The
      // same text is also used as a string value and as an event's id, which covers the outbox as
      // well as the prefs.
      PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 1);
      PlayerPrefs::SetString(keys[i] + " as text", keys[i]);
      Engine::Current().services().analytics.NewDesignEvent(keys[i]);
    }
  });
  PlayOnce(dir, [&] {
    for (size_t i = 0; i < keys.size(); ++i) {
      SCOPED_TRACE(keys[i]);
      EXPECT_EQ(PlayerPrefs::GetInt(keys[i]), static_cast<int>(i) + 1);
      EXPECT_EQ(PlayerPrefs::GetString(keys[i] + " as text"), keys[i]);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("nul")) << "the key is not cut at the zero byte";
    PlayerPrefs::DeleteKey(keys[0]);
  });
  // A third run, because the delete is proved only by what a later start loads. The second key has
  // to be there still, so the delete took one row and not the table.
  PlayOnce(dir, [&] {
    EXPECT_FALSE(PlayerPrefs::HasKey(keys[0]));
    EXPECT_TRUE(PlayerPrefs::HasKey(keys[1]));
  });
  OutboxReadResult read = ReadOutbox(dir.path());
  ASSERT_EQ(read.error, "");
  // Five events for five keys: the key that spells a DELETE on the outbox removed nothing.
  EXPECT_EQ(read.events.size(), keys.size());
}

TEST(SqliteStoreBackendTest, EventsKeepTheirNumbersAcrossRestartsAndDeletesAreSaved) {
  TempDir dir;
  // The first run records events 1 and 2 and the second run adds one, which has to be numbered 3
  // and not start again at 1. "gone" is saved in the first run, deleted in the second and looked
  // for in the third.
  PlayOnce(dir, [] {
    Engine::Current().services().publisher.OnGameStarted();
    Engine::Current().services().publisher.OnLevelStarted(0, 1);
    PlayerPrefs::SetInt("gone", 1);
  });
  PlayOnce(dir, [] {
    Engine::Current().services().publisher.OnLevelCompleted(0, 1);
    PlayerPrefs::DeleteKey("gone");
  });
  PlayOnce(dir, [] { EXPECT_FALSE(PlayerPrefs::HasKey("gone")); });
  OutboxReadResult read = ReadOutbox(dir.path());
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.events.size(), 3u);
  EXPECT_EQ(read.events[0].name, "game_start");
  EXPECT_EQ(read.events[2].name, "level_complete");
  EXPECT_EQ(read.events[2].sequence, 3);
  EXPECT_EQ(read.events[2].fields, R"({"level":0,"attempt":1})");
  EXPECT_EQ(read.events[2].frame, 0u) << "recorded before the first frame";
}

TEST(SqliteStoreBackendTest, TheDataFolderIsMadeOnFirstUse) {
  TempDir dir;
  // Three levels are missing, so making just the last folder would not be enough.
  std::filesystem::path nested = dir.path() / "a" / "b" / "scrapbook";
  SqliteOpenResult opened = SqliteStoreBackend::Open(nested);
  EXPECT_EQ(opened.error, "");
  EXPECT_TRUE(opened.backend);
  EXPECT_TRUE(std::filesystem::is_regular_file(nested / "prefs.sqlite"));
}

TEST(SqliteStoreBackendTest, AFolderThatCannotBeMadeMeansNoSavingAndOneClearError) {
  TempDir dir;
  WriteBytes(dir.path() / "file", "a file where the folder should go");
  // A path that leads through a regular file cannot become a folder for any user, so the case also
  // holds when the tests run as root, whom permissions would not stop.
  SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path() / "file" / "scrapbook");
  EXPECT_FALSE(opened.backend);
  EXPECT_NE(opened.error.find((dir.path() / "file" / "scrapbook").string()), std::string::npos)
      << opened.error;
  EXPECT_EQ(ReadBytes(dir.path() / "file"), "a file where the folder should go");
}

TEST(SqliteStoreBackendTest, ASecondOpenInTheSameProcessIsRefusedAsInUse) {
  TempDir dir;
  SqliteOpenResult first = SqliteStoreBackend::Open(dir.path());
  ASSERT_TRUE(first.backend);
  // `first` stays alive to the end of the test and keeps its hold on the store; both the second
  // open and the outbox reader below have to be refused because of it.
  SqliteOpenResult second = SqliteStoreBackend::Open(dir.path());
  EXPECT_TRUE(second.b_inUse);
  EXPECT_FALSE(second.backend);
  EXPECT_TRUE(SetAside(dir).empty()) << "a file in use is not a bad file";
  OutboxReadResult read = ReadOutbox(dir.path());
  EXPECT_NE(read.error.find("in use"), std::string::npos) << read.error;
}

// A valid store with enough in it to span many pages, so cutting it breaks its tables.
std::string ValidStoreBytes() {
  TempDir source;
  // 400 values of 200 bytes are 80,000 bytes before keys and events are counted, which is more
  // than the 64 KiB the bad-file test asks for.
  PlayOnce(source, [] {
    for (int i = 0; i < 400; ++i) {
      PlayerPrefs::SetString("key " + std::to_string(i), std::string(200, 'x'));
      Engine::Current().services().analytics.NewDesignEvent("event " + std::to_string(i));
    }
  });
  // Read after PlayOnce has closed the store, so the bytes hold the whole of it and nothing is
  // left in a log beside it.
  return ReadBytes(source.file());
}

// One kind of bad file. The test runs `make` in an empty folder, opens the store there, and
// expects the thing at `badName` to be set aside unchanged and `reason` to be in the error.
struct BadFileCase {
  const char* name;
  std::function<void(const TempDir&)> make;  // puts the bad thing in the folder
  const char* reason;                        // part of the error
  const char* badName = "prefs.sqlite";      // where the bad thing is
};

TEST(SqliteStoreBackendTest, ABadFileIsMovedAsideWithOneErrorAndTheGameStartsEmpty) {
  const std::string valid = ValidStoreBytes();
  ASSERT_GT(valid.size(), 64u * 1024);
  const BadFileCase cases[] = {
      {"garbage bytes",
       [](const TempDir& dir) {
         std::string bytes;
         // A fixed pattern, 0, 138, 25 and so on, so each run sees the same bytes. It does not
         // begin with the text SQLite puts at the head of its files.
         for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919) % 251);
         WriteBytes(dir.file(), bytes);
       },
       "not a database"},
      {"truncated in its header",
       [&](const TempDir& dir) { WriteBytes(dir.file(), valid.substr(0, 60)); }, ""},
      {"truncated in its tables",
       [&](const TempDir& dir) { WriteBytes(dir.file(), valid.substr(0, valid.size() / 2)); },
       "malformed"},
      {"an empty file", [](const TempDir& dir) { WriteBytes(dir.file(), ""); }, "empty"},
      {"a directory",
       [](const TempDir& dir) {
         // A folder with something in it, so that it has to be moved with its contents and cannot
         // simply be removed and replaced.
         std::filesystem::create_directory(dir.file());
         WriteBytes(dir.file() / "inside", "kept");
       },
       ""},
      {"another program's database",
       [](const TempDir& dir) {
         // A sound SQLite file with a foreign table: opening it and checking its pages finds
         // nothing wrong, so the store has to recognise its own files by more than that.
         SqliteDatabase db;
         ASSERT_EQ(db.Open(dir.file(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
         ASSERT_EQ(db.Exec("CREATE TABLE notes (text); INSERT INTO notes VALUES ('mine')"),
                   SQLITE_OK);
       },
       "not a scrapbook save"},
      {"a journal left without its store",
       [](const TempDir& dir) {
         // There is no store at all here, only the journal. SQLite finds a journal by the store's
         // name, so an old one beside a new store could be taken for the new store's own.
         WriteBytes(dir.path() / "prefs.sqlite-journal", "an old journal");
       },
       "journal", "prefs.sqlite-journal"},
  };
  for (const BadFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir);
    std::filesystem::path bad = dir.path() / c.badName;
    // Taken before the open, to compare with the file set aside. A folder has no bytes of its own
    // to read, so it is judged by the file inside it.
    std::string before = std::filesystem::is_regular_file(bad) ? ReadBytes(bad) : "";
    bool wasDirectory = std::filesystem::is_directory(bad);

    Engine engine;
    std::vector<std::string> errors;
    // The open hands its error back in `opened.error`, so the log has to stay empty until the end
    // of the case; a line in it would mean that the new store failed to take the commit.
    engine.log().SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
    SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
    ASSERT_TRUE(opened.backend) << opened.error;
    EXPECT_FALSE(opened.b_inUse);
    EXPECT_TRUE(opened.stored.prefs.empty());
    EXPECT_NE(opened.error.find(dir.file().string()), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find(c.reason), std::string::npos) << opened.error;
    EXPECT_EQ(opened.error.find('\n'), std::string::npos) << "one line";

    std::vector<std::filesystem::path> aside = SetAside(dir);
    ASSERT_EQ(aside.size(), 1u) << "the bad file is kept, under a name of its own";
    // The name is built from the store's path in each case, the left-over journal's too.
    EXPECT_NE(opened.error.find("moved to " + dir.file().string() + ".bad-"), std::string::npos)
        << opened.error;
    if (wasDirectory) {
      EXPECT_EQ(ReadBytes(aside[0] / "inside"), "kept");
    } else {
      EXPECT_EQ(ReadBytes(aside[0]), before) << "kept exactly as it was found";
    }

    engine.store().Open(std::move(opened.backend), std::move(opened.stored));
    PlayerPrefs::SetInt("after", 1);
    engine.Step(Engine::kFixedStep);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    // HasChanges turns false only when the step's commit went through, which shows that the
    // replacement is a working store and not just an open one.
    EXPECT_FALSE(engine.store().prefs().HasChanges()) << "the new store takes commits";
  }
}

TEST(SqliteStoreBackendTest, TheNewStoreAfterABadFileIsSavedAndTheBadOneStaysAside) {
  TempDir dir;
  WriteBytes(dir.file(), "not a store at all, just some text that someone left here");
  std::string firstError;
  {
    // The block ends the first game and closes its store; the open that follows it would otherwise
    // be refused as in use.
    Engine engine;
    SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
    firstError = opened.error;
    ASSERT_TRUE(opened.backend);
    engine.store().Open(std::move(opened.backend), std::move(opened.stored));
    PlayerPrefs::SetInt("RegularCurrency", 30);
    engine.Step(Engine::kFixedStep);
  }
  EXPECT_NE(firstError, "");
  SqliteOpenResult again = SqliteStoreBackend::Open(dir.path());
  EXPECT_EQ(again.error, "") << "the next start is clean";
  EXPECT_EQ(std::get<int>(again.stored.prefs.at("RegularCurrency")), 30);
  // Closed before the file is overwritten, so the third open meets a plain bad file and not one
  // that is still held.
  again.backend.reset();

  WriteBytes(dir.file(), "broken again");
  SqliteOpenResult third = SqliteStoreBackend::Open(dir.path());
  EXPECT_EQ(SetAside(dir).size(), 2u) << "a second bad file does not replace the first";
}

// A store holding RegularCurrency = 30 as a killed game leaves it: the frame is in the
// write-ahead log only, never copied into the file, and the log is still beside it.
void SaveAndDie(const TempDir& dir) {
  // The game runs in a child process, so its end is a real one: its locks go with it, and nothing
  // of its memory reaches the test.
  pid_t pid = fork();
  if (pid == 0) {
    Engine engine;
    SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
    if (!opened.backend) _exit(1);
    engine.store().Open(std::move(opened.backend), std::move(opened.stored));
    PlayerPrefs::SetInt("RegularCurrency", 30);
    Engine::Current().services().analytics.NewDesignEvent("saved");
    engine.Step(Engine::kFixedStep);
    // _exit runs no destructors, so the store is not closed and SQLite gets no chance to copy the
    // log into the file. The status is 0 only if the step committed what was changed.
    _exit(engine.store().prefs().HasChanges() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The tests built on this depend on the log being there; without it they would pass without
  // having met the case they are about.
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite-wal"));
}

TEST(SqliteStoreBackendTest, ADamagedStoreLeftWithItsLogIsKeptAsideWithItExactlyAsFound) {
  TempDir dir;
  WriteBytes(dir.file(), ValidStoreBytes());
  // The file now holds the 400 keys and the log holds the killed game's frame, so both are worth
  // keeping.
  SaveAndDie(dir);
  std::string damaged = ReadBytes(dir.file());
  // Overwrites 4096 bytes from the middle on, well past the header, so the file still looks like a
  // database until its tables are read.
  for (size_t i = damaged.size() / 2; i < damaged.size() / 2 + 4096; ++i) damaged[i] = '\x5a';
  WriteBytes(dir.file(), damaged);
  // Read before the open, because SQLite may fold a log into its file and remove it when a store
  // is opened and closed.
  const std::string log = ReadBytes(dir.path() / "prefs.sqlite-wal");

  SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
  EXPECT_NE(opened.error.find("moved to"), std::string::npos) << opened.error;
  const std::vector<std::filesystem::path> aside = SetAside(dir);
  ASSERT_EQ(aside.size(), 2u) << "the file and its log";
  // The log is set aside under the file's new name with "-wal" added, so the shorter of the two
  // paths is the file.
  const std::filesystem::path file =
      aside[0].string().size() < aside[1].string().size() ? aside[0] : aside[1];
  EXPECT_EQ(ReadBytes(file), damaged) << "not a page of the log folded into it";
  EXPECT_EQ(ReadBytes(file.string() + "-wal"), log);
}

// One way to take the store from under a running game. `replace` gets the folder and another valid
// store; `what` has to follow the store's path in the error line.
struct ReplacedStoreCase {
  const char* name;
  std::function<void(const TempDir&, const std::filesystem::path& other)> replace;
  const char* what;  // in the error line
  bool b_newFile;    // a file is left in the store's place
};

TEST(SqliteStoreBackendTest, AStoreReplacedWhileTheGameRunsStopsTheSavingAndLeavesTheNewOneAlone) {
  namespace fs = std::filesystem;
  TempDir other;
  PlayOnce(other, [] { PlayerPrefs::SetInt("RegularCurrency", 77); });
  // PlayOnce has closed that store, so the file alone is complete and can be copied and compared
  // byte by byte.
  const std::string otherBytes = ReadBytes(other.file());
  const ReplacedStoreCase cases[] = {
      {"moved into its place",
       [](const TempDir& dir, const fs::path& from) {
         // Copying first and then renaming puts a different file under the name, while the game
         // still holds the old one. The next case keeps the same file and changes its bytes, so
         // noticing the one does not cover the other.
         fs::copy_file(from, dir.path() / "incoming");
         fs::rename(dir.path() / "incoming", dir.file());
       },
       "was replaced", true},
      {"copied over it",
       [](const TempDir& dir, const fs::path& from) { WriteBytes(dir.file(), ReadBytes(from)); },
       "was written over by another program", true},
      {"removed", [](const TempDir& dir, const fs::path&) { fs::remove(dir.file()); },
       "was removed", false},
  };
  for (const ReplacedStoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::string> errors;
    {
      Engine engine;
      engine.log().SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
      SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
      ASSERT_TRUE(opened.backend) << opened.error;
      engine.store().Open(std::move(opened.backend), std::move(opened.stored));
      PlayerPrefs::SetInt("RegularCurrency", 30);
      engine.Step(Engine::kFixedStep);
      // Replaced only after a first commit, so the game already has an open store with a log of
      // its own.
      c.replace(dir, other.file());
      // 120 further frames, each with a value and an event to save: a complaint made per frame
      // would give many lines where the test allows one.
      for (int frame = 0; frame < 120; ++frame) {
        PlayerPrefs::SetInt("RegularCurrency", 31 + frame);
        engine.services().analytics.NewDesignEvent("after");
        engine.Step(Engine::kFixedStep);
      }
      EXPECT_FALSE(engine.Close());
    }
    // Counted after the engine is gone, so a line logged while it was being destroyed would count
    // too.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(dir.file().string() + " " + c.what), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("nothing more of this run is saved"), std::string::npos) << errors[0];
    // SQLite looks for a log by the store's name, so one left here would lie beside a file it does
    // not belong to.
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite-wal")) << "our log is not left beside it";
    if (!c.b_newFile) {
      EXPECT_FALSE(fs::exists(dir.file())) << "nothing is made in its place";
      continue;
    }
    EXPECT_EQ(ReadBytes(dir.file()), otherBytes) << "the new file is left alone";
    SqliteOpenResult again = SqliteStoreBackend::Open(dir.path());
    EXPECT_EQ(again.error, "");
    // 77 is the other store's own value; 30, or anything from 31 up, would have come from the game
    // that was running.
    EXPECT_EQ(std::get<int>(again.stored.prefs.at("RegularCurrency")), 77);
  }
}

TEST(SqliteStoreBackendTest, AStoreThatFailsItsIntegrityCheckSaysSoInOneLine) {
  TempDir dir;
  std::string bytes = ValidStoreBytes();
  // Every other page's header, so the check finds many problems.
  for (size_t page = 2; page * 4096 < bytes.size(); page += 2) bytes[page * 4096] = '\x5a';
  WriteBytes(dir.file(), bytes);
  SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
  EXPECT_EQ(opened.error.find('\n'), std::string::npos) << opened.error;
  EXPECT_NE(opened.error.find("(integrity check: "), std::string::npos) << opened.error;
  // The check reports one row per problem; the line gives the first and counts the rest, so it
  // stays one line however much is broken.
  EXPECT_NE(opened.error.find(" more)"), std::string::npos) << opened.error;
}

TEST(SqliteStoreBackendTest, ACommitThatATriggerInTheFileRefusesSaysWhy) {
  TempDir dir;
  PlayOnce(dir, [] {});
  {
    // In a block of its own, so this connection is closed before the backend opens the store,
    // which it would refuse while in use.
    SqliteDatabase db;  // a store someone added a trigger to
    ASSERT_EQ(db.Open(dir.file(), SQLITE_OPEN_READWRITE), SQLITE_OK);
    ASSERT_EQ(db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs"
                      " BEGIN SELECT RAISE(ABORT, 'refused by a trigger'); END"),
              SQLITE_OK);
  }
  SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
  ASSERT_TRUE(opened.backend) << opened.error;
  std::string error;
  // The change holds a pointer to the value, so the value has to outlive the commit.
  const PrefValue value = 1;
  const PrefChange change{"key", &value};
  // One change and no events, handed straight to the backend, so its error comes back as text and
  // does not pass through the engine's log. The whole line is compared, to show that the trigger's
  // own message is in it.
  EXPECT_FALSE(opened.backend->Commit({{&change, 1}, {}}, error));
  EXPECT_EQ(error, "could not save to " + dir.file().string() + " (refused by a trigger)");
}

TEST(SqliteStoreBackendTest, WhatAKilledGameLeftWhileMakingItsFilesIsRemovedAtTheNextStart) {
  namespace fs = std::filesystem;
  TempDir dir;
  // The child ends at once and is waited for, so its number belongs to no process any more. Until
  // the wait it would still be listed as a zombie and could pass for a running one.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  // The parent of the test is alive and is not the test itself, so its number marks files that
  // another running game is still making.
  const std::string dead = std::to_string(gone), alive = std::to_string(getppid());
  for (const std::string& name :
       {"prefs.sqlite.new-" + dead, "prefs.sqlite.new-" + dead + "-journal",
        "prefs.sqlite.new-" + alive})
    WriteBytes(dir.path() / name, "half made");
  for (const std::string& name :
       {"scrapbook-read-" + dead + "-AbCd12", "scrapbook-read-" + alive + "-AbCd12"}) {
    fs::create_directories(dir.path() / "tmp" / name);
    WriteBytes(dir.path() / "tmp" / name / "prefs.sqlite", "a private copy");
  }

  SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
  EXPECT_EQ(opened.error, "");
  // Sends MakeTempFolder to the test's own folder and away from the shared temporary one. It is
  // unset right after the call, so later tests in this process do not see it.
  setenv("TMPDIR", (dir.path() / "tmp").c_str(), 1);
  std::string error;
  // Two sweeps are under test: the open removes a dead game's half-made stores from the data
  // folder, and this call removes a dead reader's private copies while it makes a new folder.
  const fs::path made = MakeTempFolder("scrapbook-read", error);
  unsetenv("TMPDIR");
  EXPECT_EQ(made.parent_path(), dir.path() / "tmp") << error;

  EXPECT_FALSE(fs::exists(dir.path() / ("prefs.sqlite.new-" + dead)));
  EXPECT_FALSE(fs::exists(dir.path() / ("prefs.sqlite.new-" + dead + "-journal")));
  EXPECT_FALSE(fs::exists(dir.path() / "tmp" / ("scrapbook-read-" + dead + "-AbCd12")));
  EXPECT_TRUE(fs::exists(dir.path() / ("prefs.sqlite.new-" + alive))) << "its game still runs";
  EXPECT_TRUE(fs::exists(dir.path() / "tmp" / ("scrapbook-read-" + alive + "-AbCd12")));
}

// What the player's game finds: "backend" or "none", the RegularCurrency it loaded or "-",
// and the error line, separated by "|".
std::string OpenAsPlayer(const TempDir& dir, ::test::PlayerMount mount = {}) {
  return ::test::RunAsPlayer(
      [&] {
        SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
        // Looked up whether or not there is a backend, because a store that may only be read gives
        // its values but takes no saves: that answer looks like "none|30|" and then the error.
        auto found = opened.stored.prefs.find("RegularCurrency");
        return std::string(opened.backend ? "backend" : "none") + "|" +
               (found != opened.stored.prefs.end() ? std::to_string(std::get<int>(found->second))
                                                   : "-") +
               "|" + opened.error;
      },
      std::move(mount));
}

// Each file of the folder with a hash of its bytes, so a change shows without the bytes.
std::map<std::string, size_t> Listing(const TempDir& dir) {
  // A map sorts by name, so two listings compare equal whatever order the directory gives. A file
  // added, removed or changed makes them differ; a change of permissions alone does not.
  std::map<std::string, size_t> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    files[entry.path().filename().string()] = std::hash<std::string>{}(ReadBytes(entry.path()));
  return files;
}

// One way a store can be closed to the player, with what the game should still load from it and
// what it should say.
struct LockedStoreCase {
  const char* name;
  bool b_cleanClose;  // closed by its game, else left by a killed one with its log
  std::function<void(const TempDir&)> lock;
  ::test::PlayerMount::Kind mount;
  const char* loaded;            // RegularCurrency as the game starts with it, "-" for nothing
  const char* reason;            // part of the error line
  const char* tmpdir = nullptr;  // TMPDIR, for the private copy a read-only log needs
};

TEST(SqliteStoreBackendTest, AStoreThatMayOnlyBeReadOrNotAtAllIsLeftExactlyWhereItIs) {
  namespace fs = std::filesystem;
  const auto mode = [](const char* file, fs::perms perms) {
    // Copies the file name and the permissions, since the returned function runs after this call
    // has ended. The name "." means the folder itself.
    return [=](const TempDir& dir) { fs::permissions(dir.path() / file, perms); };
  };
  const LockedStoreCase cases[] = {
      {"a store the player may not read", true, mode("prefs.sqlite", fs::perms::none),
       ::test::PlayerMount::kNone, "-", "(Permission denied); it is left as it is"},
      {"a store left by a killed game that the player may not read", false,
       mode("prefs.sqlite", fs::perms::none), ::test::PlayerMount::kNone, "-", "Permission denied"},
      {"a read-only store", true, mode("prefs.sqlite", fs::perms(0444)), ::test::PlayerMount::kNone,
       "30", "the file is read-only"},
      {"a read-only folder", false, mode(".", fs::perms(0555)), ::test::PlayerMount::kNone, "30",
       "its folder is read-only"},
      {"a read-only mount", true, [](const TempDir&) {}, ::test::PlayerMount::kReadOnly, "30",
       "it is on a read-only file system"},
      {"a read-only mount with the log of a killed game", false, [](const TempDir&) {},
       ::test::PlayerMount::kReadOnly, "30", "it is on a read-only file system"},
      {"the log of a killed game, which another user owns", false,
       [](const TempDir& dir) {
         const std::filesystem::path log = dir.path() / "prefs.sqlite-wal";
         if (geteuid() != 0 || chown(log.c_str(), 0, 0) != 0)
           ADD_FAILURE() << "cannot give the log to another user: the tests must run as root";
         // Owned by root with mode 0644, the log can be read but not written by the player,
         // although the store beside it is open to him.
         fs::permissions(log, fs::perms(0644));
       },
       ::test::PlayerMount::kNone, "30", "its write-ahead log " /* ... is read-only */},
      {"a read-only store left by a killed game, and a TMPDIR that names no folder", false,
       mode("prefs.sqlite", fs::perms(0444)), ::test::PlayerMount::kNone, "30",
       "the file is read-only", "/nonexistent"},
  };
  for (const LockedStoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.b_cleanClose) {
      PlayOnce(dir, [] { PlayerPrefs::SetInt("RegularCurrency", 30); });
    } else {
      SaveAndDie(dir);
    }
    ::test::OpenToPlayer(dir.path());
    // Comes after the folder is opened to the player, which could otherwise undo the lock.
    c.lock(dir);
    const std::map<std::string, size_t> before = Listing(dir);

    // Set only around the player's run. The case that names a missing folder still expects 30:
    // without a private copy the value has to be found another way.
    if (c.tmpdir) setenv("TMPDIR", c.tmpdir, 1);
    const std::string found = OpenAsPlayer(dir, {c.mount, dir.path()});
    if (c.tmpdir) unsetenv("TMPDIR");
    // Gives back the access the case took away, so that the folder can be listed here and removed
    // at the end.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(dir.file(), fs::perms(0666));
    // "none|" is five characters long, so the search from 5 finds the second bar and the part
    // compared is "none|30|". An answer that began with "backend|" would be cut at its first bar,
    // at 7, and fail.
    EXPECT_EQ(found.substr(0, found.find('|', 5) + 1), std::string("none|") + c.loaded + "|")
        << found << "\n: nothing is saved, and what could be read is loaded";
    EXPECT_NE(found.find(dir.file().string()), std::string::npos) << found;
    EXPECT_NE(found.find(c.reason), std::string::npos) << found;
    EXPECT_NE(found.find("progress will not be saved this run"), std::string::npos) << found;
    // A file that may not be read is not a bad one, so nothing may be set aside.
    EXPECT_EQ(found.find("moved"), std::string::npos) << found;
    EXPECT_EQ(Listing(dir), before) << "every file is left exactly as it was";
  }
}

TEST(SqliteStoreBackendTest, AnOutboxAtTheLargestSequenceNumberKeepsItsOrderAndSaysWhatIsLost) {
  TempDir dir;
  PlayOnce(dir, [] { Engine::Current().services().analytics.NewDesignEvent("old"); });
  {
    SqliteDatabase db;  // a hand-edited store
    ASSERT_EQ(db.Open(dir.file(), SQLITE_OPEN_READWRITE), SQLITE_OK);
    // One below the largest 64-bit number, so a single number is left: "last" gets
    // 9223372036854775807 and the two events after it get none.
    ASSERT_EQ(db.Exec("UPDATE outbox SET seq = 9223372036854775806"), SQLITE_OK);
  }
  {
    Engine engine;
    std::vector<std::string> errors;
    engine.log().SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
    SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
    ASSERT_TRUE(opened.backend) << opened.error;
    engine.store().Open(std::move(opened.backend), std::move(opened.stored));
    for (const char* name : {"last", "one too many", "two too many"})
      Engine::Current().services().analytics.NewDesignEvent(name);
    engine.Step(Engine::kFixedStep);
    // False because two events of the run could not be stored, though the run's other event was.
    EXPECT_FALSE(engine.Close());
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("every sequence number up to 9223372036854775807"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("2 event(s) of this run could not be kept"), std::string::npos)
        << errors[1];
  }
  OutboxReadResult read = ReadOutbox(dir.path());
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.events.size(), 2u);
  EXPECT_EQ(read.events[0].fields, R"({"id":"old"})");
  EXPECT_EQ(read.events[1].fields, R"({"id":"last"})");
  // The number did not wrap round to a negative one, which would have sorted the newest event
  // before "old".
  EXPECT_EQ(read.events[1].sequence, std::numeric_limits<int64_t>::max());
}

// The pages of the store in use, in bytes, as a new connection finds them.
uint64_t BytesInUse(const TempDir& dir) {
  SqliteDatabase db;
  std::string pages, free, size;
  EXPECT_EQ(db.Open(dir.file(), SQLITE_OPEN_READONLY), SQLITE_OK);
  EXPECT_EQ(db.QueryText("PRAGMA page_count", pages), SQLITE_OK);
  EXPECT_EQ(db.QueryText("PRAGMA freelist_count", free), SQLITE_OK);
  EXPECT_EQ(db.QueryText("PRAGMA page_size", size), SQLITE_OK);
  // Pages freed by deletes stay in the file and wait on the free list, so the file's size would
  // not shrink when events are dropped. With 20 pages, 4 of them free, at 4096 bytes each, 65,536
  // bytes are in use.
  return (std::stoull(pages) - std::stoull(free)) * std::stoull(size);
}

TEST(SqliteStoreBackendTest, TheOutboxKeepsItsBoundAcrossRunsDroppingTheOldestAndCountingThem) {
  // Each case lets one bound bite and sets the other far out of reach: 50 events with room for 16
  // MiB, or 72 KiB with room for 100,000 events.
  struct Case {
    const char* name;
    OutboxBound bound;
    size_t idBytes;   // of each design event's id
    int minimumKept;  // events the bound must leave
  };
  // Three runs of 30 events: the first fits, the next two drop.
  const Case cases[] = {
      {"by number", {50, 16 << 20}, 0, 50},
      {"by bytes", {100000, 72 << 10}, 1000, 30},  // room for a run beside the tables
  };
  // 90 events in all. Under the bound of 50 the first run ends with 30 and the second would reach
  // 60, so dropping starts there.
  constexpr int kRuns = 3, kEventsPerRun = 30, kTotal = kRuns * kEventsPerRun;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    int dropLines = 0;
    for (int run = 0; run < kRuns; ++run) {
      Engine engine;
      // Any other line fails the case, so the count stands for drop notices alone. It runs on
      // across the three runs and should end at 2.
      engine.log().SetSink([&](LogLevel, std::string_view line) {
        EXPECT_NE(line.find("the oldest are dropped to make room"), std::string::npos) << line;
        ++dropLines;
      });
      SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path(), c.bound);
      ASSERT_TRUE(opened.backend) << opened.error;
      engine.store().Open(std::move(opened.backend), std::move(opened.stored));
      for (int frame = 0; frame < kEventsPerRun / 5; ++frame) {
        for (int i = 0; i < 5; ++i)
          Engine::Current().services().analytics.NewDesignEvent(std::string(c.idBytes, 'x'));
        engine.Step(Engine::kFixedStep);
      }
      // Dropping old events to stay in bounds is not a failure to save, so the close still reports
      // success.
      EXPECT_TRUE(engine.Close());
    }
    EXPECT_EQ(dropLines, kRuns - 1) << "once in each run that drops";
    OutboxReadResult read = ReadOutbox(dir.path());
    ASSERT_EQ(read.error, "");
    const int kept = static_cast<int>(read.events.size());
    EXPECT_GE(kept, c.minimumKept);
    EXPECT_LE(kept, static_cast<int>(c.bound.maxEvents));
    // With 50 of 90 kept the count has to be 40. No single run dropped that many beyond its own
    // share, so the count has to be stored with the events.
    EXPECT_EQ(read.dropped, static_cast<uint64_t>(kTotal - kept)) << "counted across runs";
    // With 50 kept, the first has sequence 90 - 50 + 1 = 41 and the last 90: a gap would mean that
    // something other than the oldest was dropped.
    for (int i = 0; i < kept; ++i)
      ASSERT_EQ(read.events[i].sequence, kTotal - kept + i + 1) << "the newest are kept, in order";
    EXPECT_LE(BytesInUse(dir), c.bound.maxBytes);
  }
}

// Fills the file system of `folder` with one file, whose name it returns.
std::filesystem::path FillTheDisk(const std::filesystem::path& folder) {
  const std::filesystem::path filler = folder / "filler";
  std::FILE* file = std::fopen(filler.c_str(), "wb");
  const std::string block(4096, 'x');
  // Flushes after each block, because stdio buffers its writes and a full disk might otherwise
  // show only at fclose. It stops at the first block that fails, so use it only on a small mount:
  // elsewhere it would fill the real disk.
  while (file && std::fwrite(block.data(), 1, block.size(), file) == block.size() &&
         std::fflush(file) == 0) {
  }
  if (file) std::fclose(file);
  return filler;
}

TEST(SqliteStoreBackendTest, AFullDiskKeepsTheSessionAndSavesAllOfItWhenSpaceReturns) {
  TempDir dir;
  const std::string answer = ::test::RunAsPlayer(
      [&] {
        std::string report;
        {
          Engine engine;
          int errors = 0;
          engine.log().SetSink([&](LogLevel, std::string_view) { ++errors; });
          SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
          // An early failure becomes the answer itself, so the comparison at the end prints the
          // reason.
          if (!opened.backend) return "open: " + opened.error;
          engine.store().Open(std::move(opened.backend), std::move(opened.stored));
          // One value and one event a frame, so the frame number and the event count have to agree
          // at the end: 182 and 182.
          auto frame = [&](int n) {
            PlayerPrefs::SetInt("frame", n);
            Engine::Current().services().analytics.NewDesignEvent("frame");
            engine.Step(Engine::kFixedStep);
          };
          frame(1);
          // After the first frame, so the store and its log exist already and it is the later
          // commits that meet the full disk.
          const std::filesystem::path filler = FillTheDisk(dir.path());
          for (int n = 2; n <= 121; ++n) frame(n);
          report += engine.store().outbox().pending().empty() ? "full: nothing waits"
                                                              : "full: frames wait";
          std::filesystem::remove(filler);
          // 61 frames with space again leave room for the store to try once more; after them no
          // event may be waiting.
          for (int n = 122; n <= 182; ++n) frame(n);
          report += ", then unsaved " + std::to_string(engine.store().outbox().pending().size());
          report += engine.Close() ? ", closed" : ", lost at close";
          // One line for the whole outage, although 120 frames were played while the disk was
          // full.
          report += ", " + std::to_string(errors) + " error line(s)";
        }
        SqliteOpenResult reopened = SqliteStoreBackend::Open(dir.path());
        auto found = reopened.stored.prefs.find("frame");
        report += "; reopened: frame " + (found == reopened.stored.prefs.end()
                                              ? std::string("-")
                                              : std::to_string(std::get<int>(found->second)));
        // Closes the store before the outbox is read, since the reader refuses one that is in use.
        reopened.backend.reset();
        report += ", " + std::to_string(ReadOutbox(dir.path()).events.size()) + " events";
        return report;
      },
      {::test::PlayerMount::kSmall, dir.path(), 512 * 1024});
  EXPECT_EQ(answer,
            "full: frames wait, then unsaved 0, closed, 1 error line(s); reopened: frame 182, "
            "182 events");
}

TEST(SqliteStoreBackendTest, OnADiskTheSavesFillTheLogStaysSmallAndTheOldestEventsMakeRoom) {
  TempDir dir;
  // 800 frames of 5 make 4000 events a run and 8000 in all, far more than the 256 KiB file system
  // below can hold.
  constexpr int kRuns = 2, kFrames = 800, kEventsPerFrame = 5;  // 400 KB of events a run
  const std::string answer = ::test::RunAsPlayer(
      [&] {
        std::string report;
        uintmax_t largestLog = 0;
        for (int run = 1; run <= kRuns; ++run) {
          Engine engine;
          std::vector<std::string> errors;
          engine.log().SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
          SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
          if (!opened.backend) return "open: " + opened.error;
          engine.store().Open(std::move(opened.backend), std::move(opened.stored));
          for (int frame = 1; frame <= kFrames; ++frame) {
            // Tells the run as well as the frame: the last value is 2 * 10000 + 800 = 20800, so a
            // value left from the first run could not pass for it.
            PlayerPrefs::SetInt("frame", run * 10000 + frame);
            for (int i = 0; i < kEventsPerFrame; ++i)
              Engine::Current().services().analytics.NewDesignEvent(std::string(64, 'e'));
            engine.Step(Engine::kFixedStep);
            std::error_code ec;
            // Measured after each step, because the log can grow and be reset within a run. With
            // an error code file_size does not throw but gives the largest value, so a missing log
            // would fail the limit.
            largestLog = std::max(largestLog,
                                  std::filesystem::file_size(dir.path() / "prefs.sqlite-wal", ec));
          }
          report += "run " + std::to_string(run) + (engine.Close() ? ": closed" : ": lost");
          for (const std::string& error : errors) report += " | " + error;
          report += "; ";
        }
        report += largestLog <= 96 * 1024 ? "the log stays within 96 KiB"
                                          : "the log reached " + std::to_string(largestLog);
        SqliteOpenResult reopened = SqliteStoreBackend::Open(dir.path());
        report += "; frame " + std::to_string(std::get<int>(reopened.stored.prefs.at("frame")));
        reopened.backend.reset();
        const OutboxReadResult read = ReadOutbox(dir.path());
        const int64_t total = kRuns * kFrames * kEventsPerFrame;
        // The last event has to be number 8000, and the loop below asks for no gap before it, so
        // what is missing can only be missing at the old end.
        bool newest = !read.events.empty() && read.events.back().sequence == total;
        for (size_t i = 1; i < read.events.size(); ++i)
          newest = newest && read.events[i].sequence == read.events[i - 1].sequence + 1;
        report += newest ? ", the newest events kept" : ", events missing at the end";
        // Kept and dropped together have to make 8000: an event lost without being counted would
        // show here.
        report += read.events.size() + read.dropped == static_cast<uint64_t>(total)
                      ? ", the rest counted"
                      : ", " + std::to_string(read.dropped) + " counted";
        // Keeps the test from passing when the store makes room by throwing nearly all of its
        // events away.
        report += read.events.size() > 1000 ? ", more than 1000 kept" : ", too few kept";
        return report;
      },
      {::test::PlayerMount::kSmall, dir.path(), 256 * 1024});
  const std::string dropLine =
      " | the disk of the save file is nearly full: the oldest unsent events are dropped to "
      "make room for the saves, and counted; ";
  EXPECT_EQ(answer, "run 1: closed" + dropLine + "run 2: closed" + dropLine +
                        "the log stays within 96 KiB; frame 20800, the newest events kept, the "
                        "rest counted, more than 1000 kept");
}

TEST(SqliteStoreBackendTest, TheEventsOnAReadOnlyMountAreReadAsTheWriterLeftThem) {
  TempDir dir;
  SaveAndDie(dir);
  ::test::OpenToPlayer(dir.path());
  const std::string read = ::test::RunAsPlayer(
      [&] {
        OutboxReadResult outbox = ReadOutbox(dir.path());
        std::string names;
        // The expected "design |" is the one event's name, a blank, and nothing after the bar, so
        // the read gave no error.
        for (const OutboxEvent& event : outbox.events) names += event.name + " ";
        return names + "|" + outbox.error;
      },
      {::test::PlayerMount::kReadOnly, dir.path()});
  EXPECT_EQ(read, "design |") << "the event is in the write-ahead log only";
  // Given the store's file where its folder is wanted, the reader says so in a flag of its own as
  // well as in the text, so a caller need not search the message.
  OutboxReadResult file = ReadOutbox(dir.path() / "prefs.sqlite");
  EXPECT_TRUE(file.b_notAFolder);
  EXPECT_NE(file.error.find("is not a folder"), std::string::npos) << file.error;
}

}  // namespace
}  // namespace engine
