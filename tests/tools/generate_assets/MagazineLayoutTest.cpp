// A page lays out however few pictures its plan names: one picture leaves the second column
// empty, and a page of placed pictures only leaves both empty.
#include "tools/generate_assets/Magazine.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

// A case added here may name only pictures that the test body also makes art for: AIRPLANE, SUN or
// CLOUD.
struct PageCase {
  const char* name;
  std::vector<std::string> pictures;
};

class MagazineLayoutTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(MagazineLayoutTest, EveryPictureOfThePlanIsLaidOutOnItsPage) {
  MagazinePlan plan;
  PagePlan page;
  page.title = "SUMMER FUN";
  page.accent = page.accent2 = page.paper = "#ffffff";
  page.pictures = GetParam().pictures;
  plan.pages.push_back(page);
  std::vector<StickerArt> art;
  // All three pictures get art in each case, so the shorter cases also pass art that no page
  // names.
  for (const char* name : {"AIRPLANE", "SUN", "CLOUD"})
    art.push_back({*plan.names.Id(name), "stickers/any.png", Canvas(120, 90)});

  const std::optional<Magazine> magazine = PlanMagazine(plan, art);

  // The two assertions stop the test before an empty optional or a missing page is read below.
  ASSERT_TRUE(magazine.has_value());
  ASSERT_EQ(magazine->pages.size(), 1u);
  EXPECT_EQ(magazine->pages[0].pictures.size(), GetParam().pictures.size());
  // For the case "none" this loop runs zero times, so there the count above is the check that
  // matters.
  for (const PlacedPicture& placed : magazine->pages[0].pictures) {
    EXPECT_GE(placed.rect.x, 0);
    EXPECT_GE(placed.rect.y, 0);
    EXPECT_LE(placed.rect.x + placed.rect.w, kPageWidth);
    EXPECT_LE(placed.rect.y + placed.rect.h, kPageHeight);
  }
}

// The case's name becomes the test's suffix, so names must be unique and made of characters gtest
// accepts.
INSTANTIATE_TEST_SUITE_P(Pages, MagazineLayoutTest,
                         ::testing::Values(PageCase{"none", {}}, PageCase{"one", {"SUN"}},
                                           PageCase{"two", {"SUN", "AIRPLANE"}},
                                           PageCase{"three", {"SUN", "AIRPLANE", "CLOUD"}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tools
