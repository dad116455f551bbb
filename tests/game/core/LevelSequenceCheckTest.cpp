#include "game/core/LevelSequenceCheck.h"

#include <gtest/gtest.h>

#include "tests/game/core/LevelTestFiles.h"

namespace game {
namespace {

using testing::MakeLevel;

struct SequenceCase {
  const char* name;
  std::vector<Level> levels;
  std::vector<std::string> lines;  // every problem, in order; none for a sound sequence
};

std::vector<LoadedLevel> Named(const std::vector<Level>& levels) {
  std::vector<LoadedLevel> named;
  for (size_t i = 0; i < levels.size(); ++i) {
    named.push_back({"levels/" + std::to_string(i + 1) + ".json", levels[i]});
  }
  return named;
}

void PrintTo(const SequenceCase& c, std::ostream* out) {
  *out << c.name;
}

class LevelSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(LevelSequence, ChecksTheLevelsAsOneScenePlaysThem) {
  std::vector<std::string> lines;
  for (const LevelProblem& p : CheckLevelSequence(Named(GetParam().levels)))
    lines.push_back(p.Line());
  EXPECT_EQ(lines, GetParam().lines);
}

const std::vector<std::vector<int>> kMagazine = {{3, 7}, {3, 9}};

INSTANTIATE_TEST_SUITE_P(
    Invariants, LevelSequence,
    ::testing::Values(
        SequenceCase{"sound", {MakeLevel(kMagazine, {3, 7}), MakeLevel(kMagazine, {3, 9})}, {}},
        SequenceCase{"duplicate_request_with_two_pictures", {MakeLevel(kMagazine, {3, 3})}, {}},
        SequenceCase{"page_count",
                     {MakeLevel(kMagazine, {3}), MakeLevel({{3, 7}}, {7})},
                     {"levels/2.json: pages: has 1 page, but the magazine is built from "
                      "levels/1.json with 2"}},
        SequenceCase{"empty_requests",
                     {MakeLevel(kMagazine, {})},
                     {"levels/1.json: stickersOnLevel: is empty, so the level can never end"}},
        SequenceCase{"id_not_built",
                     {MakeLevel(kMagazine, {3}), MakeLevel({{3, 7}, {3, 12}}, {7, 12})},
                     {"levels/2.json: stickersOnLevel[1]: id 12 (LIPSTICK) is on none of the "
                      "built pages (the magazine of levels/1.json)"}},
        SequenceCase{"more_duplicates_than_pictures",
                     {MakeLevel(kMagazine, {9, 7, 9})},
                     {"levels/1.json: stickersOnLevel[0]: id 9 (FUN) is requested 2 times, but "
                      "only 1 uncut picture with it is left on the built pages (1 picture, 0 cut "
                      "in earlier levels)"}},
        SequenceCase{
            "cut_in_an_earlier_level",
            {MakeLevel(kMagazine, {7}), MakeLevel(kMagazine, {3}), MakeLevel(kMagazine, {7})},
            {"levels/3.json: stickersOnLevel[0]: id 7 (CREAM) is requested 1 time, but "
             "no uncut picture with it is left on the built pages (1 picture, all cut in "
             "earlier levels)"}},
        SequenceCase{
            "cuts_add_up_over_levels",
            {MakeLevel(kMagazine, {3}), MakeLevel(kMagazine, {9}), MakeLevel(kMagazine, {3, 3})},
            {"levels/3.json: stickersOnLevel[0]: id 3 (BASKETBALL) is requested 2 times, "
             "but only 1 uncut picture with it is left on the built pages (2 pictures, 1 "
             "cut in earlier levels)"}},
        SequenceCase{
            "id_outside_the_catalogue_is_fine_when_built", {MakeLevel({{42}, {3}}, {42, 3})}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelSequence, AnEmptySequenceHasNothingToCheck) {
  EXPECT_TRUE(CheckLevelSequence({}).empty());
}

}  // namespace
}  // namespace game
