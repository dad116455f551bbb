// The game's statics live in one place and all go back to launch: every static field a game
// header declares is defined in game/core/GameStatics.cpp and reset by ResetGameStatics to the
// value it launches with, and no game source keeps a mutable static anywhere else.
#include "game/core/GameStatics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/core/GameStateReport.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/tutorial/GameTutorial.h"
#include "tests/game/scene/SceneDriver.h"

namespace game {
namespace {

namespace fs = std::filesystem;

const fs::path kGame = fs::path(SCRAPBOOK_SOURCE_DIR) / "game";
const fs::path kStaticsFile = kGame / "core" / "GameStatics.cpp";

std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<fs::path> GameSources(const char* extension) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kGame))
    if (entry.path().extension() == extension) files.push_back(entry.path());
  return files;
}

struct Declared {
  std::string name;  // "LevelManager::currentLevel"
  std::string where;
};

// The static fields the game's headers declare, named by their class (classes and structs
// open at the start of a line; nested ones are indented and count as their outer class's).
std::vector<Declared> DeclaredStatics() {
  const std::regex classLine(R"(^(class|struct)\s+(\w+))");
  const std::regex staticField(
      R"(^\s+static\s+(inline\s+)?([^();=]+?)\s+(\w+)\s*(=[^;]*|\{[^;]*\})?;)");
  const std::regex immutable(R"(^\s+static\s+(inline\s+)?(constexpr|const)\b)");
  std::vector<Declared> declared;
  for (const fs::path& header : GameSources(".h")) {
    std::string owner;
    int number = 0;
    for (const std::string& line : Lines(header)) {
      ++number;
      std::smatch m;
      if (std::regex_search(line, m, classLine)) owner = m[2];
      if (std::regex_search(line, immutable) || !std::regex_search(line, m, staticField)) continue;
      declared.push_back({owner + "::" + m[3].str(),
                          fs::relative(header, kGame).string() + ":" + std::to_string(number)});
    }
  }
  return declared;
}

// GameStatics.cpp, read as its two halves: the definitions with their launch values (`{}`
// where there is no initializer), and what ResetGameStatics assigns.
struct StaticsFile {
  std::map<std::string, std::string> launch;
  std::map<std::string, std::string> reset;
};

StaticsFile ReadStaticsFile() {
  const std::regex definition(R"(^[A-Za-z][\w:<>, ]*\s+(\w+::\w+)\s*(=\s*(.+))?;$)");
  const std::regex assignment(R"(^\s+(\w+::\w+)\s*=\s*(.+);$)");
  StaticsFile file;
  bool inReset = false;
  for (const std::string& line : Lines(kStaticsFile)) {
    std::smatch m;
    if (line.rfind("void ResetGameStatics()", 0) == 0) inReset = true;
    if (inReset && std::regex_match(line, m, assignment)) {
      file.reset[m[1]] = m[2];
    } else if (!inReset && std::regex_match(line, m, definition)) {
      file.launch[m[1]] = m[2].matched ? m[3].str() : "{}";
    }
  }
  return file;
}

TEST(GameStaticsTest, EveryStaticIsDefinedInOnePlaceAndResetToItsLaunchValue) {
  std::vector<Declared> declared = DeclaredStatics();
  ASSERT_GE(declared.size(), 10u) << "the header scan finds the statics we know of";
  StaticsFile file = ReadStaticsFile();
  for (const Declared& field : declared) {
    SCOPED_TRACE(field.name + " declared at game/" + field.where);
    ASSERT_TRUE(file.launch.count(field.name)) << "define it in game/core/GameStatics.cpp";
    ASSERT_TRUE(file.reset.count(field.name)) << "ResetGameStatics does not reset it";
    EXPECT_EQ(file.reset[field.name], file.launch[field.name])
        << "ResetGameStatics gives it another value than it launches with";
  }
  EXPECT_EQ(file.reset.size(), declared.size()) << "ResetGameStatics assigns only statics";
}

// A variable at namespace scope (the game's sources do not indent inside namespaces) or a
// static local that is not const outlives scenes where ResetGameStatics cannot see it.
TEST(GameStaticsTest, NoGameSourceKeepsAMutableStaticElsewhere) {
  const std::regex notAVariable(
      R"(^(\s|#|//|\}|using\b|namespace\b|template\b|typedef\b|class\b|struct\b|enum\b|extern\b|(inline\s+)?(const|constexpr)\b))");
  const std::regex variable(R"(^[^(=]*[\w>]\s+\*?\w+\s*(=.*|\{.*\})?[;{]?$)");
  const std::regex staticLocal(R"(^\s+static\s+(?!constexpr\b|const\b)[^(]*$)");
  for (const char* extension : {".cpp", ".h"}) {
    for (const fs::path& source : GameSources(extension)) {
      if (source == kStaticsFile) continue;
      bool continued = false;  // inside a statement that began on an earlier line
      int number = 0;
      for (const std::string& line : Lines(source)) {
        ++number;
        const bool starts = !continued;
        continued = !line.empty() && line.back() == ',';
        if (!starts || line.empty()) continue;
        const bool local = extension == std::string(".cpp") && std::regex_search(line, staticLocal);
        const bool global = !std::regex_search(line, notAVariable) &&
                            std::regex_match(line, variable) && line.find('(') == std::string::npos;
        EXPECT_FALSE(local || global) << fs::relative(source, kGame).string() << ":" << number
                                      << ": a mutable static outside GameStatics.cpp: " << line;
      }
    }
  }
}

TEST(GameStaticsTest, ResetPutsEveryStaticBack) {
  engine::Engine engine;
  auto* object = engine::GameObject::Create("managers");
  LevelManager::currentLevel = 3;
  LevelManager::currentPage = 2;
  LevelManager::startLevel = 4;
  LevelManager::selectedStickers.push_back({7, {1, 1, 1}});
  LevelManager::instance = object->AddComponent<LevelManager>();
  LevelManager::b_canSwipe = true;
  LevelManager::SetChangingPage(true);
  GameManager::instance = object->AddComponent<GameManager>();
  UIManager::instance = object->AddComponent<UIManager>();
  GameTutorial::canClick = true;
  ScrapbookManager::b_canDrag = true;

  ResetGameStatics();

  EXPECT_EQ(LevelManager::currentLevel, 0);
  EXPECT_EQ(LevelManager::currentPage, 0);
  EXPECT_EQ(LevelManager::startLevel, 0);
  EXPECT_TRUE(LevelManager::selectedStickers.empty());
  EXPECT_FALSE(LevelManager::instance);
  EXPECT_FALSE(LevelManager::b_canSwipe);
  EXPECT_FALSE(LevelManager::ChangingPage());
  EXPECT_FALSE(GameManager::instance);
  EXPECT_FALSE(UIManager::instance);
  EXPECT_FALSE(GameTutorial::canClick);
  EXPECT_FALSE(ScrapbookManager::b_canDrag);
}

// The state a fresh process starts the scene in, at its first frame, tutorials not done.
std::string FirstFrameState() {
  testing::SceneDriver driver(false);
  driver.Frames(1);
  return GameStateJson();
}

TEST(GameStaticsTest, ASceneStartedAfterAnotherStartsAsTheFirstDid) {
  const std::string fresh = FirstFrameState();
  {
    // A player who has done the tutorials opens every gate, cuts out a picture and turns a page.
    testing::SceneDriver played;
    played.Frames(1);
    engine::Transform& page = played.Page(0);
    for (int j = 0; j < page.childCount(); ++j) {
      engine::Transform& picture = *page.GetChild(j);
      const auto& wanted = LevelManager::CurrentLevel()->stickersOnLevel;
      auto* behaviour = picture.GetComponent<StickerBehaviour>();
      if (std::find(wanted.begin(), wanted.end(), behaviour->stickerId) == wanted.end()) continue;
      played.Tap(played.ScreenOf(picture));
      break;
    }
    played.Drag({950, 700}, {150, 700}, 10);
    played.Frames(60);
    ASSERT_FALSE(LevelManager::selectedStickers.empty());
    ASSERT_EQ(LevelManager::currentPage, 1);
    ASSERT_TRUE(ScrapbookManager::b_canDrag);
  }
  EXPECT_EQ(FirstFrameState(), fresh);
}

}  // namespace
}  // namespace game
