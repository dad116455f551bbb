// The progress bar: a value clamped to its range, and a fill rectangle stretched to show it.

#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "engine/main/Engine.h"
#include "tests/engine/ui/UiScene.h"

namespace engine {
namespace {

// Each step starts from the bounds and value the last one left, so the order matters. Lowering the
// maximum from 4 to 2 pulls the value down without another SetValue.
TEST(SliderTest, TheValueStaysInTheRangeWhicheverBoundMoves) {
  Engine engine;
  auto* slider = GameObject::Create("Bar")->AddComponent<Slider>();
  slider->SetMaxValue(4);
  slider->SetValue(9);
  EXPECT_EQ(slider->value(), 4);
  EXPECT_EQ(slider->normalizedValue(), 1);
  slider->SetMaxValue(2);
  EXPECT_EQ(slider->value(), 2);
  slider->SetMinValue(3);  // min above max: the value stays between them
  EXPECT_EQ(slider->value(), 2);
  slider->SetMinValue(1);
  slider->SetValue(1.5f);
  // From 1 to 2, the value 1.5 lies (1.5 - 1) / (2 - 1) = 0.5 of the way.
  EXPECT_EQ(slider->normalizedValue(), 0.5f);
  slider->SetMaxValue(1);
  // Both bounds are 1 here, and dividing by their zero distance would give no usable fraction.
  EXPECT_EQ(slider->normalizedValue(), 0);  // an empty range
}

// The fill is placed by its anchors, as fractions of the bar: 2 of 8 is 0.25.
TEST(SliderTest, TheFillRectangleReachesTheValuesPlace) {
  Engine engine;
  RectTransform* bar = testing::MakeRect("Bar", testing::MakeCanvas(), {400, 40});
  RectTransform* fill = testing::MakeRect("Fill", bar, {0, 0});
  auto* slider = bar->gameObject()->AddComponent<Slider>();
  slider->fillRect = fill;
  slider->SetMaxValue(8);
  slider->SetValue(2);
  EXPECT_EQ(fill->anchorMin, (Vector2{0, 0}));
  EXPECT_EQ(fill->anchorMax, (Vector2{0.25f, 1}));
  // On screen: a quarter of the bar, from its left edge.
  Rect shown = fill->screenRect();
  // The bar is 400 wide and centred at 540, so its left edge is 540 - 200 = 340.
  EXPECT_NEAR(shown.x, 340, 1e-3f);
  EXPECT_NEAR(shown.width, 100, 1e-3f);
  EXPECT_NEAR(shown.height, 40, 1e-3f);

  slider->direction = Slider::Direction::TopToBottom;
  // Shows the new direction with the value unchanged. The fill now hangs from the top, from 1 -
  // 0.25 = 0.75 up to 1.
  slider->UpdateVisuals();
  EXPECT_EQ(fill->anchorMin, (Vector2{0, 0.75f}));
  EXPECT_EQ(fill->anchorMax, (Vector2{1, 1}));
  slider->direction = Slider::Direction::RightToLeft;
  slider->SetValue(6);
  // 6 of 8 is 0.75, measured from the right edge, so the fill starts at 0.25.
  EXPECT_EQ(fill->anchorMin, (Vector2{0.25f, 0}));
  EXPECT_EQ(fill->anchorMax, (Vector2{1, 1}));
}

TEST(SliderTest, ACloneFillsItsOwnBar) {
  Engine engine;
  RectTransform* bar = testing::MakeRect("Bar", testing::MakeCanvas(), {400, 40});
  RectTransform* fill = testing::MakeRect("Fill", bar, {0, 0});
  auto* slider = bar->gameObject()->AddComponent<Slider>();
  slider->fillRect = fill;
  slider->SetValue(0);
  GameObject* copy = Instantiate(*bar->gameObject(), bar->transform()->parent());
  auto* copied = copy->GetComponent<Slider>();
  // The copy must refer to the fill cloned with it, or setting its value would stretch the
  // original's bar.
  ASSERT_NE(copied->fillRect.get(), fill);
  copied->SetValue(1);
  EXPECT_EQ(copied->fillRect->anchorMax, (Vector2{1, 1}));
  EXPECT_EQ(fill->anchorMax, (Vector2{0, 1}));
}

}  // namespace
}  // namespace engine
