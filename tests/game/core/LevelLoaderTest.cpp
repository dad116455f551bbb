/*
 * Writes small assets folders to disk, runs the level loader over them and checks the levels,
 * textures and problem lines that come back. LoadCatalog goes through levels/index.json, while
 * LoadLevel reads one named file and adds its problems to the caller's list. Textures come from a
 * cache that the test owns and hands to the loader, which is how sharing and the memory budget are
 * observed. Most refusals are compared as a complete list of error lines, so an extra line fails
 * as surely as a wrong one. The last test feeds the loader damaged and random text.
 */
#include "game/core/LevelLoader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <random>
#include <sstream>

#include "game/core/LevelAssetsFolder.h"
#include "tests/game/core/LevelTestFiles.h"

namespace game {
namespace {

using testing::IndexJson;
using testing::LevelJson;
using testing::PageJson;
using testing::StickerJson;
using testing::TempAssets;

// A sound picture with id 3, for the cases whose fault lies somewhere else in the level.
const std::string kSticker = StickerJson(3);

// Keeps the order in which problems were found and leaves warnings out, so a test can demand an
// exact list of errors whatever warnings come with them.
std::vector<std::string> ErrorLines(const LevelProblems& problems) {
  std::vector<std::string> lines;
  for (const LevelProblem& p : problems) {
    if (p.IsError()) lines.push_back(p.Line());
  }
  return lines;
}

TEST(LevelLoaderTest, LoadsTheBundledCatalogue) {
  engine::TextureCache textures;
  const LevelCatalog catalog = LevelLoader(BundledAssetsFolder(), textures).LoadCatalog();
  // Warnings count here too. The message after the check is built only when it fails, so front()
  // is not called on an empty list.
  ASSERT_TRUE(catalog.problems.empty()) << catalog.problems.front().Line();
  ASSERT_GE(catalog.levels.size(), 5u);
  EXPECT_EQ(catalog.levels.front().file, "levels/level1.json");
  for (const LoadedLevel& loaded : catalog.levels) {
    for (const Page& page : loaded.level.pages) {
      ASSERT_NE(page.pageTexture, nullptr);
      ASSERT_NE(page.pageAlpha, nullptr);
      for (const StickerInfo& info : page.stickers) ASSERT_NE(info.sticker, nullptr);
    }
  }
}

// Textures are compared by pointer: the same file must give the same object within a page, within
// a level and across levels.
TEST(LevelLoaderTest, LevelsNamingOneFileShareOneTexture) {
  TempAssets assets;
  assets.WritePng("t.png", 4, 2);
  assets.WritePng("u.png", 2, 2);
  // Two pictures with id 1 on the built page, so the second level has one left to cut.
  assets.Write(
      "levels/a.json",
      LevelJson(PageJson(StickerJson(1, "u.png") + ", " + StickerJson(1, "u.png", 0.3f)), "1"));
  // "./u.png" is spelled differently from "u.png" but names the same file, so it must not be
  // decoded a second time.
  assets.Write("levels/b.json", LevelJson(PageJson(StickerJson(1, "./u.png")), "1"));
  assets.Write("levels/index.json", IndexJson({"levels/a.json", "levels/b.json"}));
  engine::TextureCache textures;
  const LevelCatalog catalog = LevelLoader(assets.path(), textures).LoadCatalog();
  ASSERT_TRUE(catalog.ok());
  ASSERT_EQ(catalog.levels.size(), 2u);
  const Level& a = catalog.levels[0].level;
  const Level& b = catalog.levels[1].level;
  EXPECT_EQ(a.pages[0].pageTexture, b.pages[0].pageTexture);
  EXPECT_EQ(a.pages[0].pageTexture, a.pages[0].pageAlpha);
  EXPECT_EQ(a.pages[0].stickers[0].sticker, b.pages[0].stickers[0].sticker);
  EXPECT_NE(a.pages[0].stickers[0].sticker, a.pages[0].pageTexture);
  // One entry for t.png and one for u.png, however many times the two levels name them.
  EXPECT_EQ(textures.size(), 2u);
}

// The numbers differ from one another within each vector, so swapped components would show.
TEST(LevelLoaderTest, ReadsEveryFieldOfALevel) {
  TempAssets assets;
  assets.WritePng("t.png", 4, 2);
  assets.Write("levels/a.json",
               "{\"formatVersion\": 1, \"pages\": [{\"pageTexture\": \"t.png\", \"pageAlpha\": "
               "\"t.png\", \"stickers\": [{\"id\": 7, \"sticker\": \"t.png\", \"stickerPosition\": "
               "[0.25, -0.5, -0.01], \"stickerScale\": [0.5, 1, 0.25]}]}, {\"pageTexture\": "
               "\"t.png\", \"pageAlpha\": \"t.png\", \"stickers\": []}], \"stickersOnLevel\": [7, "
               "7]}");
  engine::TextureCache textures;
  LevelProblems problems;
  // Loads the file directly, so this folder needs no levels/index.json.
  const auto level = LevelLoader(assets.path(), textures).LoadLevel("levels/a.json", problems);
  ASSERT_TRUE(level) << problems.front().Line();
  ASSERT_EQ(level->pages.size(), 2u);
  // A page without pictures is allowed, while a level without pages is refused (see pages_empty
  // below).
  EXPECT_TRUE(level->pages[1].stickers.empty());
  const StickerInfo& info = level->pages[0].stickers[0];
  EXPECT_EQ(info.id, 7);
  EXPECT_EQ(info.stickerPosition, (engine::Vector3{0.25f, -0.5f, -0.01f}));
  EXPECT_EQ(info.stickerScale, (engine::Vector3{0.5f, 1, 0.25f}));
  EXPECT_EQ(info.sticker->width(), 4);
  // Repeated requests are kept as written, neither merged nor refused.
  EXPECT_EQ(level->stickersOnLevel, (std::vector<int>{7, 7}));
}

// One faulty level file. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores and must be unique in the suite.
struct LoaderCase {
  const char* name;
  std::string level;  // the text of levels/a.json
  std::string line;   // the one error it must produce
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoaderCase. It shows a case by its name instead of dumping its contents.
void PrintTo(const LoaderCase& c, std::ostream* out) {
  *out << c.name;
}

// Holds no state, because each case builds its own folder and cache.
class LevelLoaderRefusesTest : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(LevelLoaderRefusesTest, WithOneLineNamingTheFileAndField) {
  TempAssets assets;
  assets.WritePng("t.png", 2, 2);
  // Has the name of a picture but the content of a text file, so texture_not_png fails on what is
  // in the file and not on a missing one.
  assets.Write("notes.png", "not a picture");
  assets.Write("levels/a.json", GetParam().level);
  assets.Write("levels/index.json", IndexJson({"levels/a.json"}));
  engine::TextureCache textures;
  const LevelCatalog catalog = LevelLoader(assets.path(), textures).LoadCatalog();
  EXPECT_TRUE(catalog.levels.empty());
  // One fault must give one line, without follow-up errors from the fields around it.
  EXPECT_EQ(ErrorLines(catalog.problems), std::vector<std::string>{GetParam().line});
}

// Leaves the page's object open, so that a case can add a "stickers" value of the wrong type and
// close it.
const std::string kPageStart = "{\"pageTexture\": \"t.png\", \"pageAlpha\": \"t.png\", ";

// Each case expects only the first fault that stops the reading: version_string lacks pages too,
// yet just its version is reported. 4294967296 is 2 to the 32nd, too big for 32 bits, and 1e300
// fits a double but not a float, whose limit is about 3.4e38. The doubled backslash in
// texture_control_character leaves a JSON escape in the file, so the zero character appears only
// after parsing, and the message prints it as \x00. "levels/../../t.png" enters one folder and
// climbs two, ending above the assets folder.
INSTANTIATE_TEST_SUITE_P(
    Fields, LevelLoaderRefusesTest,
    ::testing::Values(
        LoaderCase{"top_level_array", "[1, 2]",
                   "levels/a.json: file: expected an object, found an array"},
        LoaderCase{"empty_file", " \n", "levels/a.json: file: is empty"},
        LoaderCase{"version_missing", "{\"pages\": [], \"stickersOnLevel\": []}",
                   "levels/a.json: formatVersion: is missing"},
        LoaderCase{"version_string", "{\"formatVersion\": \"1\"}",
                   "levels/a.json: formatVersion: expected an integer, found a string"},
        LoaderCase{"pages_missing", "{\"formatVersion\": 1, \"stickersOnLevel\": []}",
                   "levels/a.json: pages: is missing"},
        LoaderCase{"pages_empty", LevelJson("", "1"),
                   "levels/a.json: pages: a level needs at least one page"},
        LoaderCase{"page_not_object", LevelJson("3", "1"),
                   "levels/a.json: pages[0]: expected an object, found an integer"},
        LoaderCase{"stickers_not_array", LevelJson(kPageStart + "\"stickers\": {}}", "1"),
                   "levels/a.json: pages[0].stickers: expected an array, found an object"},
        LoaderCase{
            "id_string",
            LevelJson(PageJson("{\"id\": \"3\", \"sticker\": \"t.png\", \"stickerPosition\": [0, "
                               "0, 0], \"stickerScale\": [0, 0, 0]}"),
                      "3"),
            "levels/a.json: pages[0].stickers[0].id: expected an integer, found a string"},
        LoaderCase{"id_fraction",
                   LevelJson(PageJson("{\"id\": 3.5, \"sticker\": \"t.png\", \"stickerPosition\": "
                                      "[0, 0, 0], \"stickerScale\": [0, 0, 0]}"),
                             "3"),
                   "levels/a.json: pages[0].stickers[0].id: expected an integer, found a number"},
        LoaderCase{"id_too_big", LevelJson(PageJson(kSticker), "3, 4294967296"),
                   "levels/a.json: stickersOnLevel[1]: is outside the 32-bit integer range"},
        LoaderCase{"position_short",
                   LevelJson(PageJson("{\"id\": 3, \"sticker\": \"t.png\", \"stickerPosition\": "
                                      "[0, 0], \"stickerScale\": [0, 0, 0]}"),
                             "3"),
                   "levels/a.json: pages[0].stickers[0].stickerPosition: expected an array of 3 "
                   "numbers, found an array of 2"},
        LoaderCase{
            "scale_element_null",
            LevelJson(PageJson("{\"id\": 3, \"sticker\": \"t.png\", \"stickerPosition\": [0, 0, "
                               "0], \"stickerScale\": [0, null, 0]}"),
                      "3"),
            "levels/a.json: pages[0].stickers[0].stickerScale[1]: expected a number, found null"},
        LoaderCase{
            "position_overflows_float",
            LevelJson(PageJson("{\"id\": 3, \"sticker\": \"t.png\", \"stickerPosition\": [1e300, "
                               "0, 0], \"stickerScale\": [0, 0, 0]}"),
                      "3"),
            "levels/a.json: pages[0].stickers[0].stickerPosition[0]: is too large for a float"},
        LoaderCase{"request_not_int", LevelJson(PageJson(kSticker), "3, \"CROWN\""),
                   "levels/a.json: stickersOnLevel[1]: expected an integer, found a string"},
        LoaderCase{"requests_missing",
                   "{\"formatVersion\": 1, \"pages\": [" + PageJson(kSticker) + "]}",
                   "levels/a.json: stickersOnLevel: is missing"},
        LoaderCase{
            "texture_not_string",
            LevelJson("{\"pageTexture\": 5, \"pageAlpha\": \"t.png\", \"stickers\": []}", "3"),
            "levels/a.json: pages[0].pageTexture: expected a string, found an integer"},
        LoaderCase{"texture_empty_path", LevelJson(PageJson(StickerJson(3, "")), "3"),
                   "levels/a.json: pages[0].stickers[0].sticker: is an empty path"},
        LoaderCase{"texture_control_character",
                   LevelJson(PageJson(StickerJson(3, "t.png\\u0000../../x")), "3"),
                   "levels/a.json: pages[0].stickers[0].sticker: \"t.png\\x00../../x\" contains a "
                   "control character"},
        LoaderCase{"texture_inner_dotdot",
                   LevelJson(PageJson(StickerJson(3, "levels/../../t.png")), "3"),
                   "levels/a.json: pages[0].stickers[0].sticker: \"levels/../../t.png\" leaves the "
                   "assets folder"},
        LoaderCase{"texture_not_png", LevelJson(PageJson(StickerJson(3, "notes.png")), "3"),
                   "levels/a.json: pages[0].stickers[0].sticker: \"notes.png\" is not a PNG file"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LevelLoaderTest, TexturesPastTheBudgetStopTheLoadingWithOneLineNamingTheFolder) {
  TempAssets assets;
  std::vector<std::string> files;
  // Every level has a picture of its own and shares t.png, so each one after the first adds
  // exactly one texture to the cache.
  for (int i = 0; i < 4; ++i) {
    const std::string picture = "p" + std::to_string(i) + ".png";
    assets.WritePng(picture, 16, 16);
    files.push_back("levels/l" + std::to_string(i) + ".json");
    assets.Write(files.back(), LevelJson(PageJson(StickerJson(i, picture)), std::to_string(i)));
  }
  assets.WritePng("t.png", 16, 16);
  assets.Write("levels/index.json", IndexJson(files));
  // A 16 x 16 picture takes 16 * 16 * 4 = 1024 bytes decoded, so the budget of 3072 bytes is full
  // after the second level and p2.png is the first past it.
  engine::TextureCache textures(3 * 16 * 16 * 4);  // t.png, p0 and p1
  const LevelCatalog catalog = LevelLoader(assets.path(), textures).LoadCatalog();
  // The levels loaded before the budget ran out are kept.
  EXPECT_EQ(catalog.levels.size(), 2u);
  // The message names the folder by its resolved path, which can differ from the temporary one
  // where a symbolic link leads to it.
  const std::string root = std::filesystem::canonical(assets.path()).string();
  // A single line, although l3 would not fit either: loading stops at the first texture past the
  // budget.
  EXPECT_EQ(ErrorLines(catalog.problems),
            std::vector<std::string>{
                root + ": textures: decoded, they take more than the 3 KiB a level folder may "
                       "use (the first past it: levels/l2.json: pages[0].stickers[0].sticker "
                       "\"p2.png\")"});
}

// Opening a pipe for reading normally blocks until someone opens it for writing, and nobody does
// here. A loader that simply opened the file would hang the test instead of failing it.
TEST(LevelLoaderTest, RefusesATextureThatIsANamedPipeWithoutWaiting) {
  TempAssets assets;
  assets.WritePng("t.png", 2, 2);
  ASSERT_EQ(mkfifo((assets.path() / "pipe.png").c_str(), 0644), 0);
  assets.Write("levels/a.json", LevelJson(PageJson(StickerJson(3, "pipe.png")), "3"));
  assets.Write("levels/index.json", IndexJson({"levels/a.json"}));
  engine::TextureCache textures;
  const LevelCatalog catalog = LevelLoader(assets.path(), textures).LoadCatalog();
  EXPECT_EQ(ErrorLines(catalog.problems),
            std::vector<std::string>{"levels/a.json: pages[0].stickers[0].sticker: \"pipe.png\" "
                                     "is not a regular file"});
}

TEST(LevelLoaderTest, RefusesLevelFilesOutsideTheAssetsFolder) {
  TempAssets assets;
  // One absolute path and one that climbs out. Both are refused for how they are written: the
  // second is never created here, yet the answer is not that it is missing.
  assets.Write("levels/index.json", IndexJson({"/etc/passwd", "../outside.json"}));
  engine::TextureCache textures;
  const LevelCatalog catalog = LevelLoader(assets.path(), textures).LoadCatalog();
  EXPECT_TRUE(catalog.levels.empty());
  // The first refusal does not end the reading, so each entry of the index gets its own line.
  EXPECT_EQ(ErrorLines(catalog.problems),
            (std::vector<std::string>{
                "/etc/passwd: file: \"/etc/passwd\" is an absolute path; name files relative to "
                "the assets folder",
                "../outside.json: file: \"../outside.json\" leaves the assets folder"}));
}

TEST(LevelLoaderTest, WarnsAboutUnknownFieldsAndIdsOutsideTheCatalogue) {
  TempAssets assets;
  assets.WritePng("t.png", 2, 2);
  // The id 99 stands both on the page and in the requests, and "stickerOnLevel" differs by one
  // letter from the real field, which is present as well.
  assets.Write("levels/a.json", "{\"formatVersion\": 1, \"pages\": [" + PageJson(StickerJson(99)) +
                                    "], \"stickersOnLevel\": [99], \"stickerOnLevel\": [1]}");
  engine::TextureCache textures;
  LevelProblems problems;
  const auto level = LevelLoader(assets.path(), textures).LoadLevel("levels/a.json", problems);
  ASSERT_TRUE(level);
  // The order is fixed: the unknown field first, then the page's picture, then the request. The
  // checks below rely on it.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_FALSE(HasErrors(problems));
  EXPECT_EQ(problems[0].Line(), "levels/a.json: stickerOnLevel: warning: unknown field, ignored");
  EXPECT_EQ(problems[1].Line(),
            "levels/a.json: pages[0].stickers[0].id: warning: 99 is not a picture id the game "
            "knows (0 to 20 are its own; "
            "levels/pictures.json names a folder's own)");
  EXPECT_EQ(problems[2].Line(),
            "levels/a.json: stickersOnLevel[0]: warning: 99 is not a picture id the game knows (0 "
            "to 20 are its own; "
            "levels/pictures.json names a folder's own)");
}

// The line and column must be where nlohmann itself stopped, counted from 1.
TEST(LevelLoaderTest, PlacesMalformedJsonAtItsLineAndColumn) {
  // Four ways to break off: a comma where a value should be, a misspelt literal, a missing colon
  // after blank lines, and text that ends too early.
  const std::vector<std::string> texts = {"{\n  \"formatVersion\": 1,\n  \"pages\": [,\n}",
                                          "{\"a\": tru}", "\n\n\n   {\"a\" 1}", "{\"a\": [1, 2"};
  for (const std::string& text : texts) {
    TempAssets assets;
    assets.Write("levels/a.json", text);
    engine::TextureCache textures;
    LevelProblems problems;
    EXPECT_FALSE(LevelLoader(assets.path(), textures).LoadLevel("levels/a.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    // The same text is parsed directly with nlohmann, and the position in its exception message
    // serves as the expected answer.
    std::string reference;
    try {
      const nlohmann::json parsed = nlohmann::json::parse(text);
      // Reached only if the text turns out to be valid, which would leave no position to compare
      // with.
      ADD_FAILURE() << "parsed: " << parsed.dump();
    } catch (const nlohmann::json::parse_error& e) {
      reference = e.what();
    }
    // For malformed JSON the problem's field holds the position instead of a field name, in the
    // words nlohmann uses between "at " and the colon.
    EXPECT_NE(reference.find("at " + problems[0].field + ":"), std::string::npos)
        << problems[0].Line() << "\n"
        << reference;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(problems[0].what.rfind("malformed JSON: ", 0), 0u);
  }
}

// Whatever bytes a level file holds, the loader answers with a level or with problems, each
// on one line.
TEST(LevelLoaderTest, SurvivesTruncatedAndRandomFiles) {
  std::ifstream stream(BundledAssetsFolder() / "levels/level1.json");
  std::stringstream buffer;
  buffer << stream.rdbuf();
  const std::string valid = buffer.str();
  // A stream that failed to open would give an empty text, and the loops below would then truncate
  // nothing and take a remainder by zero.
  ASSERT_FALSE(valid.empty());
  TempAssets assets;
  // The pictures and pages are copied along, so that an undamaged path in the text still finds its
  // file.
  std::filesystem::copy(BundledAssetsFolder() / "stickers", assets.path() / "stickers");
  std::filesystem::copy(BundledAssetsFolder() / "pages", assets.path() / "pages");
  engine::TextureCache textures;
  // One loader and one cache serve every text, so a bad file must not spoil the loads that follow
  // it.
  LevelLoader loader(assets.path(), textures);
  // The fixed seed gives the same sequence on each run, so a failing text can be produced again.
  std::mt19937 random(2024);
  // Accepts either outcome, as damaged text may still be a valid level. What it demands is that a
  // missing level comes with at least one error and that no line contains a line break.
  auto check = [&](const std::string& text) {
    assets.Write("levels/a.json", text);
    LevelProblems problems;
    const auto level = loader.LoadLevel("levels/a.json", problems);
    if (!level) {
      EXPECT_TRUE(HasErrors(problems));
    }
    for (const LevelProblem& p : problems) EXPECT_EQ(p.Line().find('\n'), std::string::npos);
  };
  // Starts with the empty file and cuts 37 bytes later each time, which lands in the middle of
  // names, numbers and strings alike.
  for (size_t length = 0; length < valid.size(); length += 37) check(valid.substr(0, length));
  for (int round = 0; round < 300; ++round) {
    std::string text = valid;
    // Three random bytes, which may be control characters or invalid UTF-8. They may also hit the
    // same place or repeat the old value.
    for (int flips = 0; flips < 3; ++flips)
      text[random() % text.size()] = static_cast<char>(random());
    check(text);
  }
  for (int round = 0; round < 50; ++round) {
    // From 0 to 199 bytes, without any of the structure of a level.
    std::string noise(random() % 200, ' ');
    for (char& c : noise) c = static_cast<char>(random());
    check(noise);
  }
  // Arrays nested 100000 deep: code that called itself once for each level could run out of stack
  // here.
  check(std::string(100000, '[') + std::string(100000, ']'));
}

}  // namespace
}  // namespace game
