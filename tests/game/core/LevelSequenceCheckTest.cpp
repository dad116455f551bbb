/*
 * Runs small in-memory levels through CheckLevelSequence and CheckTutorialLevels and compares the
 * full list of problem lines, wording and order included. A case row holds levels from MakeLevel;
 * Named wraps them as loaded files, because the messages quote file names. The levels of a row are
 * one playthrough: the pages come from the first level, and a picture cut in one level is gone in
 * the next ones. The tutorial suite reuses the same row type but expects warnings instead of
 * errors.
 */
#include "game/core/LevelSequenceCheck.h"

#include <gtest/gtest.h>

#include "tests/game/core/LevelTestFiles.h"

namespace game {
namespace {

using testing::MakeLevel;

struct SequenceCase {
  // Also becomes the last part of the test's name, so it must be unique within its suite and use
  // just letters, digits and underscores, as googletest requires.
  const char* name;
  std::vector<Level> levels;
  std::vector<std::string> lines;  // every problem, in order; none for a sound sequence
};

// File names count from 1 while the request index in a message counts from 0, so "levels/3.json:
// stickersOnLevel[0]" is the first request of levels[2].
std::vector<LoadedLevel> Named(const std::vector<Level>& levels) {
  std::vector<LoadedLevel> named;
  for (size_t i = 0; i < levels.size(); ++i) {
    named.push_back({"levels/" + std::to_string(i + 1) + ".json", levels[i]});
  }
  return named;
}

// googletest finds this through argument-dependent lookup, so it has to stay in the namespace of
// SequenceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* out) {
  *out << c.name;
}

class LevelSequence : public ::testing::TestWithParam<SequenceCase> {};

// Whole vectors are compared, so an extra, missing or reordered problem fails the case just as a
// wrong text does.
TEST_P(LevelSequence, ChecksTheLevelsAsOneScenePlaysThem) {
  std::vector<std::string> lines;
  for (const LevelProblem& p : CheckLevelSequence(Named(GetParam().levels)))
    lines.push_back(p.Line());
  EXPECT_EQ(lines, GetParam().lines);
}

// Id 3 is on both pages, 7 and 9 on one each, so a playthrough can use up 3 twice but 7 and 9
// once.
const std::vector<std::vector<int>> kMagazine = {{3, 7}, {3, 9}};

// In "id_not_built" the second level's own pages do hold id 12, yet it is reported, since the
// pages built are those of the first level. In "cuts_add_up_over_levels" id 3 starts with two
// pictures, level 1 cuts one, and level 3 asks for two with one left. Requests of the same id in
// one level give a single line at the first of them: {9, 7, 9} is reported at index 0, not again
// at index 2.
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

// With no levels there is no first level to take the pages from, so both checks have to cope with
// that and return an empty list.
TEST(LevelSequence, AnEmptySequenceHasNothingToCheck) {
  EXPECT_TRUE(CheckLevelSequence({}).empty());
  EXPECT_TRUE(CheckTutorialLevels({}).empty());
}

class TutorialLevels : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TutorialLevels, TheFirstTwoLevelsAskForOnePictureAPageFromPageZeroOn) {
  std::vector<std::string> lines;
  for (const LevelProblem& p : CheckTutorialLevels(Named(GetParam().levels))) {
    // Checked for each problem, so a line with the right text but the severity of an error still
    // fails the case.
    EXPECT_FALSE(p.IsError()) << "the game plays on: the tutorial only reads wrong";
    lines.push_back(p.Line());
  }
  EXPECT_EQ(lines, GetParam().lines);
}

// Pages 0 to 3; ids 1 and 5 are on two pages each.
const std::vector<std::vector<int>> kFourPages = {{1, 2}, {3, 4, 5}, {6, 1}, {7, 5}};

// A request stands for a picture that is still uncut, which matters for ids on two pages. Where
// both levels ask for {1, 5}, the first cuts 1 on page 0 and 5 on page 1; the second then finds 1
// on page 2, which is reported, and 5 on page 3, which is a later page and so is not. In {2, 9, 3}
// id 9 is on no page and gets no line here, and 3 on page 1 still counts as later than 2 on page
// 0.
INSTANTIATE_TEST_SUITE_P(
    Rule, TutorialLevels,
    ::testing::Values(
        SequenceCase{"page_by_page",
                     {MakeLevel(kFourPages, {2, 3, 6}), MakeLevel(kFourPages, {1, 4, 7})},
                     {}},
        SequenceCase{"skipping_a_page_is_still_later",
                     {MakeLevel(kFourPages, {2, 7}), MakeLevel(kFourPages, {1})},
                     {}},
        SequenceCase{"first_not_on_page_zero",
                     {MakeLevel(kFourPages, {3, 6})},
                     {"levels/1.json: stickersOnLevel[0]: warning: id 3 (BASKETBALL) is on page "
                      "1: the tutorial keeps only page 0 in view and points at the first "
                      "requested picture there"}},
        SequenceCase{"two_on_one_page",
                     {MakeLevel(kFourPages, {2, 3, 4})},
                     {"levels/1.json: stickersOnLevel[2]: warning: id 4 (BRAIN) is on page 1, as "
                      "is the picture before it: the tutorial tells the player the next image "
                      "is on another page, after a swipe forward"}},
        SequenceCase{"back_to_an_earlier_page",
                     {MakeLevel(kFourPages, {2, 6, 4})},
                     {"levels/1.json: stickersOnLevel[2]: warning: id 4 (BRAIN) is on page 1, "
                      "before page 2 of the picture before it: the tutorial tells the player "
                      "the next image is on another page, after a swipe forward"}},
        SequenceCase{"the_second_level_plays_after_the_first_one_s_cuts",
                     {MakeLevel(kFourPages, {1, 5}), MakeLevel(kFourPages, {1, 5})},
                     {"levels/2.json: stickersOnLevel[0]: warning: id 1 (BALLOON_BLUE) is on page "
                      "2: the tutorial keeps only page 0 in view and points at the first "
                      "requested picture there"}},
        SequenceCase{
            "the_third_level_is_not_guided",
            {MakeLevel(kFourPages, {2}), MakeLevel(kFourPages, {1}), MakeLevel(kFourPages, {4, 3})},
            {}},
        SequenceCase{"a_request_that_cannot_be_cut_is_the_sequence_check_s",
                     {MakeLevel(kFourPages, {2, 9, 3})},
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
