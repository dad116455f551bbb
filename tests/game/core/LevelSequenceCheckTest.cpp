/*
 * Runs tables of in-memory level sequences through CheckLevelSequence and CheckTutorialLevels and
 * compares the full text of the problems they report. MakeLevel builds the levels of a case, Named
 * gives them file names, and the Line() of each problem is collected in the order returned. The
 * comparison is exact, so a missing, extra, reordered or reworded line fails the case, and new
 * wording in either check has to be copied here.
 */
#include "game/core/LevelSequenceCheck.h"

#include <gtest/gtest.h>

#include "tests/game/core/LevelTestFiles.h"

namespace game {
namespace {

using testing::MakeLevel;

struct SequenceCase {
  // Becomes part of the test's name through the lambda at the end of each table, so it may hold
  // only letters, digits and underscores and must be unique in its table.
  const char* name;
  std::vector<Level> levels;
  std::vector<std::string> lines;  // every problem, in order; none for a sound sequence
};

std::vector<LoadedLevel> Named(const std::vector<Level>& levels) {
  std::vector<LoadedLevel> named;
  for (size_t i = 0; i < levels.size(); ++i) {
    // File names count from 1 and places in the index from 0, so levels[0] is levels/1.json; the
    // expected texts pair them, as in "levels/3.json (levels[2])".
    named.push_back({"levels/" + std::to_string(i + 1) + ".json", levels[i]});
  }
  return named;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SequenceCase; without it a failure would print the struct as raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* out) {
  *out << c.name;
}

class LevelSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(LevelSequenceTest, ChecksTheLevelsAsOneScenePlaysThem) {
  std::vector<std::string> lines;
  for (const LevelProblem& p : CheckLevelSequence(Named(GetParam().levels)))
    lines.push_back(p.Line());
  EXPECT_EQ(lines, GetParam().lines);
}

// Page 0 holds ids 3 and 7, page 1 ids 3 and 9, so 3 can be cut twice, 7 and 9 once. The sound
// case uses up all four pictures: 3 and 9, then 7 and the other 3.
const std::vector<std::vector<int>> kMagazine = {{3, 7}, {3, 9}};

// The first level's pages are the ones built, and cuts carry over to later levels: in
// cuts_add_up_over_levels, levels 1 and 3 take both pictures with id 3, so level 4 finds none. In
// id_not_built, 12 is on level 2's own pages but not on the built ones; in
// the_level_s_own_pages_lack_a_request, 9 is the other way round. A repeated request is reported
// once, at its first place: {9, 7, 9} gives stickersOnLevel[0] alone.
INSTANTIATE_TEST_SUITE_P(
    Invariants, LevelSequenceTest,
    ::testing::Values(
        SequenceCase{"sound", {MakeLevel(kMagazine, {3, 9}), MakeLevel(kMagazine, {3, 7})}, {}},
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
                      "the built pages hold only 1 picture with it: add one to the pages of "
                      "levels/1.json, or ask for it fewer times"}},
        SequenceCase{
            "cut_in_an_earlier_level",
            {MakeLevel(kMagazine, {7}), MakeLevel(kMagazine, {3}), MakeLevel(kMagazine, {7})},
            {"levels/3.json: stickersOnLevel[0]: id 7 (CREAM) is requested 1 time, but no uncut "
             "picture with it is left on the built pages: its 1 picture was cut in levels/1.json "
             "(levels[0] of levels/index.json), and a picture cut in one level is gone for the "
             "levels after it; add one with the id to the pages of levels/1.json, or ask for "
             "another"}},
        SequenceCase{"cuts_add_up_over_levels",
                     {MakeLevel(kMagazine, {3}), MakeLevel(kMagazine, {9}),
                      MakeLevel(kMagazine, {3}), MakeLevel(kMagazine, {3})},
                     {"levels/4.json: stickersOnLevel[0]: id 3 (BASKETBALL) is requested 1 time, "
                      "but no uncut picture with it is left on the built pages: its 2 pictures "
                      "were cut in levels/1.json (levels[0] of levels/index.json) and "
                      "levels/3.json (levels[2]), and a picture cut in one level is gone for the "
                      "levels after it; add one with the id to the pages of levels/1.json, or "
                      "ask for another"}},
        SequenceCase{"some_left_but_not_enough",
                     {MakeLevel(kMagazine, {3}), MakeLevel(kMagazine, {3, 3})},
                     {"levels/2.json: stickersOnLevel[0]: id 3 (BASKETBALL) is requested 2 times, "
                      "but only 1 uncut picture with it is left on the built pages: 1 of its 2 "
                      "pictures was cut in levels/1.json (levels[0] of levels/index.json), and a "
                      "picture cut in one level is gone for the levels after it; add one with "
                      "the id to the pages of levels/1.json, or ask for another"}},
        SequenceCase{"every_picture_on_one_page",
                     {MakeLevel(kMagazine, {3, 7})},
                     {"levels/1.json: stickersOnLevel: warning: every picture it asks for is on "
                      "page 0: the player never turns a page"}},
        SequenceCase{"the_level_s_own_pages_lack_a_request",
                     {MakeLevel(kMagazine, {3}), MakeLevel({{3, 7}, {3}}, {9, 7})},
                     {"levels/2.json: stickersOnLevel[0]: id 9 (FUN) is on none of this level's "
                      "own pages, where the HUD and the tray take the image of a picture asked "
                      "for: its icon shows nothing (give levels/2.json the pages of "
                      "levels/1.json)"}},
        SequenceCase{
            "id_outside_the_catalogue_is_fine_when_built", {MakeLevel({{42}, {3}}, {42, 3})}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// With no first level there are no pages to build from, and both checks still have to return an
// empty list.
TEST(LevelSequenceTest, AnEmptySequenceHasNothingToCheck) {
  EXPECT_TRUE(CheckLevelSequence({}).empty());
  EXPECT_TRUE(CheckTutorialLevels({}).empty());
}

// A table runs through every TEST_P of its fixture, so a class of its own keeps these cases away
// from CheckLevelSequence and the other table away from CheckTutorialLevels.
class TutorialLevelsTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TutorialLevelsTest, PlayTheFirstTwoLevelsAsTheTutorialLeadsANewPlayer) {
  std::vector<std::string> lines;
  for (const LevelProblem& p : CheckTutorialLevels(Named(GetParam().levels)))
    lines.push_back(p.Line());
  EXPECT_EQ(lines, GetParam().lines);
}

// Pages 0 to 3; ids 1 and 5 are on two pages each.
const std::vector<std::vector<int>> kFourPages = {{1, 2}, {3, 4, 5}, {6, 1}, {7, 5}};

// End of the expected line when page 0 has nothing the level asks for. The case puts the file and
// request before it, without the "warning:" found in the lines that end in kOnTheirOwn.
constexpr const char* kCanDoNothing =
    ": the tutorial shows page 0 alone and points at the first picture there that the level asks "
    "for, and page 0 holds none: swipes are held back until a picture it points at is cut, so a "
    "new player can do nothing; ask for a picture of page 0 first";
constexpr const char* kOnTheirOwn =
    ": a new player swipes on to the last page and looks for it on their own; ask for one "
    "picture a page, on pages 0, 1, 2 and on";

// In the_second_level_plays_after_the_first_one_s_cuts, level 1 takes id 1 from page 0 and id 5
// from page 1; the others are on pages 2 and 3, so level 2 finds nothing on page 0. In
// one_left_behind, pages 0 to 3 give 2, 3, 6 and 7, and the 5 still wanted is reported on page 1,
// though page 3 has one too. Id 9 is on no page and is left to CheckLevelSequence.
INSTANTIATE_TEST_SUITE_P(
    Rule, TutorialLevelsTest,
    ::testing::Values(
        SequenceCase{
            "one_a_page", {MakeLevel(kFourPages, {2, 3, 6}), MakeLevel(kFourPages, {1, 4, 1})}, {}},
        // The tutorial points at the first picture of the page that the level asks for,
        // whatever the order of the requests.
        SequenceCase{"any_order_of_requests", {MakeLevel(kFourPages, {6, 2, 4})}, {}},
        // A page with nothing to find asks for the swipe again.
        SequenceCase{"skipping_pages", {MakeLevel(kFourPages, {2, 7})}, {}},
        SequenceCase{"first_not_on_page_zero",
                     {MakeLevel(kFourPages, {3, 6})},
                     {std::string("levels/1.json: stickersOnLevel[0]") + kCanDoNothing}},
        SequenceCase{"two_on_one_page",
                     {MakeLevel(kFourPages, {2, 3, 4})},
                     {std::string("levels/1.json: stickersOnLevel[2]: warning: after the cut on "
                                  "page 1, the tutorial says the next image is on another page "
                                  "and leads forward, but id 4 (BRAIN) is on page 1, the same "
                                  "one") +
                      kOnTheirOwn}},
        SequenceCase{"the_second_level_plays_after_the_first_one_s_cuts",
                     {MakeLevel(kFourPages, {1, 5}), MakeLevel(kFourPages, {1, 5})},
                     {std::string("levels/2.json: stickersOnLevel[0]") + kCanDoNothing}},
        SequenceCase{"one_left_behind",
                     {MakeLevel(kFourPages, {2, 3, 6, 7, 5})},
                     {std::string("levels/1.json: stickersOnLevel[4]: warning: after the cut on "
                                  "page 3, the tutorial says the next image is on another page "
                                  "and leads forward, but id 5 (BRUSH) is on page 1, behind it") +
                      kOnTheirOwn}},
        SequenceCase{
            "the_third_level_is_not_guided",
            {MakeLevel(kFourPages, {2}), MakeLevel(kFourPages, {1}), MakeLevel(kFourPages, {4, 3})},
            {}},
        SequenceCase{"a_request_that_cannot_be_cut_is_the_sequence_check_s",
                     {MakeLevel(kFourPages, {2, 9, 3})},
                     {}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game
