// When the Engine commits the store: at the end of each frame that changed something, in one
// transaction, with the scene load's writes, and once more when it goes away.

#include "engine/prefs/SaveStore.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "engine/prefs/MemoryStoreBackend.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/sqlite/SqliteStoreBackend.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

using test::TempDir;

// Writes prefs and one event from Update, then one more pref from a coroutine that resumes at the
// end of the same frame. The tests change writesPerFrame between steps to switch the writing on
// and off; at 0 neither place changes the store.
class UpdateWriter : public ComponentOf<UpdateWriter> {
 public:
  int writesPerFrame = 0;

 protected:
  void Update() override {
    // The values are the frame count, so with 10 writes the first frame leaves k0 to k9 all
    // holding 1.
    for (int i = 0; i < writesPerFrame; ++i)
      PlayerPrefs::SetInt("k" + std::to_string(i), static_cast<int>(Time::frameCount()));
    // One event a frame, however many prefs are written, which is why the first test expects
    // exactly one committed event.
    if (writesPerFrame > 0) Engine::Current().store().outbox().Record("test", "update", "{}");
    StartCoroutine(WriteAtTheEndOfTheFrame());
  }

 private:
  Routine WriteAtTheEndOfTheFrame() {
    // The count is read again only after this wait, so what matters is its value at the end of the
    // frame, not when the coroutine started.
    co_await WaitForEndOfFrame();
    if (writesPerFrame > 0) PlayerPrefs::SetInt("endOfFrame", static_cast<int>(Time::frameCount()));
  }
};

// Writes while its object is being destroyed, the last chance a scene has to change the store.
class DestroyWriter : public ComponentOf<DestroyWriter> {
 protected:
  void OnDestroy() override { PlayerPrefs::SetInt("destroyed", 1); }
};

class AwakeWriter : public ComponentOf<AwakeWriter> {
 protected:
  void Awake() override { PlayerPrefs::SetInt("awoken", 1); }
};

// The cast is to a reference, so a store with another kind of backend throws std::bad_cast here
// instead of giving null. The tests that call it never open a backend of their own, so they rely
// on a new Engine starting with a memory one.
MemoryStoreBackend& Memory(Engine& engine) {
  return dynamic_cast<MemoryStoreBackend&>(engine.store().backend());
}

TEST(SaveStoreTest, AFramesWritesReachTheBackendAtItsEndInOneTransaction) {
  Engine engine;
  auto* writer = GameObject::Create("writer")->AddComponent<UpdateWriter>();
  writer->writesPerFrame = 10;
  engine.Step(Engine::kFixedStep);
  // Eleven pref writes and one event went into this frame, and they must arrive as a single
  // commit.
  EXPECT_EQ(Memory(engine).commitCount(), 1);
  EXPECT_EQ(std::get<int>(Memory(engine).committedPrefs().at("k9")), 1);
  EXPECT_EQ(std::get<int>(Memory(engine).committedPrefs().at("endOfFrame")), 1)
      << "end-of-frame routines write before the commit";
  EXPECT_EQ(Memory(engine).committedEvents().size(), 1u);

  // Written outside Step, so no frame is running. The value must wait for the next frame's commit
  // while the game already reads it back.
  PlayerPrefs::SetInt("between frames", 5);
  EXPECT_EQ(Memory(engine).committedPrefs().count("between frames"), 0u)
      << "not before the frame ends";
  EXPECT_EQ(PlayerPrefs::GetInt("between frames"), 5) << "but read back at once";
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Memory(engine).commitCount(), 2);
  EXPECT_EQ(std::get<int>(Memory(engine).committedPrefs().at("between frames")), 5);
}

TEST(SaveStoreTest, AFrameThatChangesNothingCommitsNothing) {
  Engine engine;
  auto* writer = GameObject::Create("writer")->AddComponent<UpdateWriter>();
  writer->writesPerFrame = 3;
  engine.Step(Engine::kFixedStep);
  writer->writesPerFrame = 0;
  for (int i = 0; i < 5; ++i) engine.Step(Engine::kFixedStep);
  // Setting an equal value must not mark the store as changed; if it did, the step below would
  // raise the commit count to 2.
  PlayerPrefs::SetInt("k0", PlayerPrefs::GetInt("k0"));  // the value it already holds
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Memory(engine).commitCount(), 1);
}

TEST(SaveStoreTest, TheOldScenesOnDestroyAndTheNewScenesAwakeWritesLandInTheLoadingFrame) {
  Engine engine;
  engine.RegisterScene(0, [](Scene&) { GameObject::Create("old")->AddComponent<DestroyWriter>(); });
  engine.RegisterScene(1, [](Scene&) { GameObject::Create("new")->AddComponent<AwakeWriter>(); });
  engine.LoadSceneNow(0);
  engine.Step(Engine::kFixedStep);
  // Loading scene 0 and its first frame may already have committed, so the test compares against
  // this count, not against zero.
  int before = Memory(engine).commitCount();
  // The switch takes place inside the next Step. Unloading the old scene writes "destroyed" and
  // waking the new one writes "awoken", and both must come before that frame's commit to share it.
  engine.LoadScene(1);
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Memory(engine).commitCount(), before + 1);
  EXPECT_EQ(Memory(engine).committedPrefs().count("destroyed"), 1u);
  EXPECT_EQ(Memory(engine).committedPrefs().count("awoken"), 1u);
}

// Fails its first `failures` commits, as a full disk would, and then works; counts the tries.
class FailingBackend : public MemoryStoreBackend {
 public:
  explicit FailingBackend(int failures) : failures_(failures) {}
  bool Commit(const StoreCommit& commit, std::string& error) override {
    ++tries_;
    // The old value is tested before it is lowered: with 3 failures the first three tries see 3, 2
    // and 1 and fail, and the fourth sees 0 and goes through to the memory backend.
    if (failures_-- > 0) {
      error = "could not save to test.sqlite (disk full)";
      return false;
    }
    return MemoryStoreBackend::Commit(commit, error);
  }
  int tries() const { return tries_; }

 private:
  int failures_;
  int tries_ = 0;
};

// An engine whose store sits on a FailingBackend, with its alert lines collected. The log sink
// holds a pointer to this object, so it must stay where it was built and not be copied or moved.
struct FailingEngine {
  Engine engine;
  std::vector<std::string> errors;
  FailingBackend* backend;

  explicit FailingEngine(int failures) {
    engine.log().SetSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Alert) errors.emplace_back(line);
    });
    auto owned = std::make_unique<FailingBackend>(failures);
    // Taken before the move below, because the store owns the backend from then on. The pointer is
    // good only while the store keeps that backend.
    backend = owned.get();
    engine.store().Open(std::move(owned), {});
  }
  // One frame that changes the same key and records one event, as a playing game does.
  void Frame() {
    // The clock still shows the last finished frame, so adding one gives the number of the frame
    // that Step is about to run: 1 on the first call.
    const int frame = static_cast<int>(engine.clock().frameCount) + 1;
    PlayerPrefs::SetInt("frame", frame);
    Engine::Current().services().analytics.NewDesignEvent("frame" + std::to_string(frame));
    engine.Step(Engine::kFixedStep);
  }
};

TEST(SaveStoreTest, AFailedCommitLosesNothingIsTriedOnceASecondAndReportedOnce) {
  FailingEngine game(3);
  for (int frame = 1; frame <= 240; ++frame) game.Frame();
  // Three commits fail, but the repeats must stay silent, so there is one line for the whole run
  // of failures.
  ASSERT_EQ(game.errors.size(), 1u) << ::testing::PrintToString(game.errors);
  EXPECT_NE(game.errors[0].find("test.sqlite"), std::string::npos);
  // Frames 1, 61 and 121 fail; frame 181 saves the backlog, and each frame after it its own.
  EXPECT_EQ(game.backend->tries(), 4 + 59);
  // Frame 181 and the 59 frames up to 240 make 60 successful commits; with the three failures that
  // is 63 tries.
  EXPECT_EQ(game.backend->commitCount(), 60);
  EXPECT_EQ(std::get<int>(game.backend->committedPrefs().at("frame")), 240);
  ASSERT_EQ(game.backend->committedEvents().size(), 240u);
  // The sequence runs from 1 to 240 without a gap or a repeat, so failed commits neither drop
  // events nor send them twice, and the backlog keeps its order.
  for (int i = 0; i < 240; ++i) EXPECT_EQ(game.backend->committedEvents()[i].sequence, i + 1);
  EXPECT_TRUE(game.engine.Close());
  EXPECT_EQ(game.errors.size(), 1u);
}

TEST(SaveStoreTest, WhatIsStillUnsavedAtTheEndIsOneErrorLineAndAFailedClose) {
  // Far more failures than the test can use up, so no commit ever succeeds.
  FailingEngine game(1000000);
  for (int frame = 1; frame <= 600; ++frame) game.Frame();
  // Frames 1, 61, 121 and so on up to 541 make the ten tries.
  EXPECT_EQ(game.backend->tries(), 10) << "once a second, not every frame";
  EXPECT_EQ(game.engine.store().prefs().GetInt("frame"), 600) << "the game reads what it wrote";
  EXPECT_FALSE(game.engine.Close());
  EXPECT_EQ(game.backend->tries(), 11) << "the last try waits for nothing";
  // The first line is the failure reported during play, the second the summary from Close. All
  // frames wrote the same key, so it counts one pref, but the 600 events add up.
  ASSERT_EQ(game.errors.size(), 2u);
  EXPECT_NE(game.errors[1].find("1 changed pref(s) and 600 event(s) of this run are not saved"),
            std::string::npos)
      << game.errors[1];
}

TEST(SaveStoreTest, UnsentEventsAreBoundedAndTheRestAreCountedAsLost) {
  FailingEngine game(1000000);
  const size_t over = 5;
  // Everything is recorded before the first Step, so the bound on pending events must act while
  // recording and not wait for a commit.
  for (size_t i = 0; i < Outbox::kMaxPending + over; ++i)
    Engine::Current().services().analytics.NewDesignEvent("e");
  game.engine.Step(Engine::kFixedStep);
  EXPECT_EQ(game.engine.store().outbox().pending().size(), Outbox::kMaxPending);
  EXPECT_EQ(game.engine.store().outbox().lost(), over);
  EXPECT_FALSE(game.engine.Close());
  // The line about the bound comes first because it is logged while recording, before any commit
  // is tried. The summary from Close is the last.
  ASSERT_EQ(game.errors.size(), 3u) << ::testing::PrintToString(game.errors);
  EXPECT_NE(game.errors[0].find("later events are not kept"), std::string::npos);
  // Lost events count as unsaved too: a bound of 10000 plus the 5 over it. The number is written
  // out, so a change of kMaxPending needs a change here.
  EXPECT_NE(game.errors[2].find("10005 event(s) of this run are not saved"), std::string::npos)
      << game.errors[2];
}

TEST(SaveStoreTest, PastItsBoundTheOutboxDropsTheOldestEventsCountsThemAndSaysSoOnce) {
  struct Case {
    const char* name;
    // First the largest number of events, then the largest number of bytes. Each case sets one
    // limit low and the other out of reach: 50 events with a megabyte to spare, or 84 * 30 = 2520
    // bytes with room for 1000 events.
    OutboxBound bound;
    size_t idBytes;  // of each design event's id
    size_t kept;     // events the backend holds at the end
  };
  // 40 frames of 5 events. A design event with an id of 60 bytes is 84 bytes of text:
  // "analytics", "design" and {"id":"..."}.
  const Case cases[] = {
      {"by number", {50, 1 << 20}, 0, 50},
      {"by bytes", {1000, 84 * 30}, 60, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    std::vector<std::string> errors;
    // This sink takes lines of any level, so the single line expected at the end is all that the
    // engine logs after this point.
    engine.log().SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
    auto owned = std::make_unique<MemoryStoreBackend>(c.bound);
    MemoryStoreBackend& backend = *owned;
    engine.store().Open(std::move(owned), {});
    for (int frame = 0; frame < 40; ++frame) {
      for (int i = 0; i < 5; ++i)
        Engine::Current().services().analytics.NewDesignEvent(std::string(c.idBytes, 'x'));
      engine.Step(Engine::kFixedStep);
    }
    ASSERT_EQ(backend.committedEvents().size(), c.kept);
    // 40 frames of 5 make sequences 1 to 200. Keeping 50 leaves 151 to 200, and keeping 30 leaves
    // 171 to 200.
    EXPECT_EQ(backend.committedEvents().front().sequence, static_cast<int64_t>(200 - c.kept + 1))
        << "the newest are kept";
    EXPECT_EQ(backend.committedEvents().back().sequence, 200);
    EXPECT_EQ(backend.droppedEvents(), 200 - c.kept);
    EXPECT_TRUE(engine.Close()) << "what the bound drops is not a failure to save";
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("the oldest are dropped to make room"), std::string::npos)
        << errors[0];
  }
}

TEST(SaveStoreTest, TheEngineCommitsWhatIsLeftWhenItGoesAway) {
  TempDir dir;
  {
    // The inner block ends the engine's life before the database is opened again, so what is read
    // back can only come from the file.
    Engine engine;
    SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
    ASSERT_TRUE(opened.backend) << opened.error;
    engine.store().Open(std::move(opened.backend), std::move(opened.stored));
    engine.RegisterScene(0,
                         [](Scene&) { GameObject::Create("old")->AddComponent<DestroyWriter>(); });
    engine.LoadSceneNow(0);
    engine.Step(Engine::kFixedStep);
    // No Step follows, so only the commit made as the engine is destroyed can save this value.
    PlayerPrefs::SetInt("after the last frame", 9);
  }
  SqliteOpenResult reopened = SqliteStoreBackend::Open(dir.path());
  ASSERT_EQ(reopened.error, "");
  EXPECT_EQ(std::get<int>(reopened.stored.prefs.at("after the last frame")), 9);
  // The scene must be unloaded before that last commit, or this write from OnDestroy would come
  // too late.
  EXPECT_EQ(std::get<int>(reopened.stored.prefs.at("destroyed")), 1) << "written while unloading";
}

}  // namespace
}  // namespace engine
