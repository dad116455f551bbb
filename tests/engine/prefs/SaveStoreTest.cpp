// When the Engine commits the store: at the end of each frame that changed something, in one
// transaction, with the scene load's writes, and once more when it goes away.

#include "engine/prefs/SaveStore.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/MemoryStoreBackend.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/sqlite/SqliteStoreBackend.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

using test::TempDir;

class UpdateWriter : public ComponentOf<UpdateWriter> {
 public:
  int writesPerFrame = 0;

 protected:
  void Update() override {
    for (int i = 0; i < writesPerFrame; ++i)
      PlayerPrefs::SetInt("k" + std::to_string(i), Time::frameCount());
    if (writesPerFrame > 0) Engine::Current().store().outbox().Record("test", "update", "{}");
    StartCoroutine(WriteAtTheEndOfTheFrame());
  }

 private:
  Routine WriteAtTheEndOfTheFrame() {
    co_await WaitForEndOfFrame();
    if (writesPerFrame > 0) PlayerPrefs::SetInt("endOfFrame", Time::frameCount());
  }
};

class DestroyWriter : public ComponentOf<DestroyWriter> {
 protected:
  void OnDestroy() override { PlayerPrefs::SetInt("destroyed", 1); }
};

class AwakeWriter : public ComponentOf<AwakeWriter> {
 protected:
  void Awake() override { PlayerPrefs::SetInt("awoken", 1); }
};

MemoryStoreBackend& Memory(Engine& engine) {
  return dynamic_cast<MemoryStoreBackend&>(engine.store().backend());
}

TEST(SaveStoreTest, AFramesWritesReachTheBackendAtItsEndInOneTransaction) {
  Engine engine;
  auto* writer = GameObject::Create("writer")->AddComponent<UpdateWriter>();
  writer->writesPerFrame = 10;
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Memory(engine).commitCount(), 1);
  EXPECT_EQ(std::get<int>(Memory(engine).committedPrefs().at("k9")), 1);
  EXPECT_EQ(std::get<int>(Memory(engine).committedPrefs().at("endOfFrame")), 1)
      << "end-of-frame routines write before the commit";
  EXPECT_EQ(Memory(engine).committedEvents().size(), 1u);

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
  int before = Memory(engine).commitCount();
  engine.LoadScene(1);
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Memory(engine).commitCount(), before + 1);
  EXPECT_EQ(Memory(engine).committedPrefs().count("destroyed"), 1u);
  EXPECT_EQ(Memory(engine).committedPrefs().count("awoken"), 1u);
}

// Fails its first `failures` commits, as a full disk would, and then works.
class FailingBackend : public MemoryStoreBackend {
 public:
  explicit FailingBackend(int failures) : failures_(failures) {}
  bool Commit(const StoreCommit& commit, std::string& error) override {
    if (failures_-- > 0) {
      error = "could not save to test.sqlite (disk full)";
      return false;
    }
    return MemoryStoreBackend::Commit(commit, error);
  }

 private:
  int failures_;
};

TEST(SaveStoreTest, AFailedCommitLosesNothingIsTriedAgainAndReportedOnce) {
  Engine engine;
  std::vector<std::string> errors;
  engine.log().SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  auto backend = std::make_unique<FailingBackend>(3);
  FailingBackend& failing = *backend;
  engine.store().Open(std::move(backend), {});
  for (int frame = 1; frame <= 4; ++frame) {
    PlayerPrefs::SetInt("frame" + std::to_string(frame), frame);
    Engine::Current().services().analytics.NewDesignEvent("frame" + std::to_string(frame));
    engine.Step(Engine::kFixedStep);
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("test.sqlite"), std::string::npos);
  EXPECT_EQ(failing.commitCount(), 1) << "the fourth frame saved all four";
  EXPECT_EQ(failing.committedPrefs().size(), 4u);
  ASSERT_EQ(failing.committedEvents().size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(failing.committedEvents()[i].sequence, i + 1);
}

TEST(SaveStoreTest, TheEngineCommitsWhatIsLeftWhenItGoesAway) {
  TempDir dir;
  {
    Engine engine;
    SqliteOpenResult opened = SqliteStoreBackend::Open(dir.path());
    ASSERT_TRUE(opened.backend) << opened.error;
    engine.store().Open(std::move(opened.backend), std::move(opened.stored));
    engine.RegisterScene(0,
                         [](Scene&) { GameObject::Create("old")->AddComponent<DestroyWriter>(); });
    engine.LoadSceneNow(0);
    engine.Step(Engine::kFixedStep);
    PlayerPrefs::SetInt("after the last frame", 9);
  }
  SqliteOpenResult reopened = SqliteStoreBackend::Open(dir.path());
  ASSERT_EQ(reopened.error, "");
  EXPECT_EQ(std::get<int>(reopened.stored.prefs.at("after the last frame")), 9);
  EXPECT_EQ(std::get<int>(reopened.stored.prefs.at("destroyed")), 1) << "written while unloading";
}

}  // namespace
}  // namespace engine
