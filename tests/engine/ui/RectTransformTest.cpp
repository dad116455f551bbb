// UI rectangles on a screen-space canvas whose 1080 × 1920 reference is scaled to fit the
// real screen: their screen rectangles, nesting, scaling and which points they contain.

#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/main/Engine.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiScene.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeRect;

void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct ScreenCase {
  int width, height;
  float scale;
};

TEST(RectTransformTest, TheReferenceIsScaledToFitTheLimitingDimension) {
  const ScreenCase cases[] = {
      {1080, 1920, 1}, {540, 960, 0.5f},      {1080, 2400, 1},  // a taller phone: width limits
      {1440, 1920, 1}, {720, 1920, 2.0f / 3}, {2160, 3840, 2}, {1920, 1080, 0.5625f},
  };
  for (const ScreenCase& c : cases) {
    Engine engine;
    engine.screen() = {c.width, c.height};
    RectTransform* canvas = MakeCanvas();
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-6f)
        << c.width << " × " << c.height;
    // The top rectangle is the whole screen.
    ExpectRect(canvas->screenRect(),
               Rect(0, 0, static_cast<float>(c.width), static_cast<float>(c.height)));
  }
}

struct PointCase {
  Vector2 point;
  bool inside;
};

TEST(RectTransformTest, AButtonContainsTheScreenPointsOfItsScaledRectangle) {
  // 200 × 100 reference units, its centre 100 right of and 300 below the canvas centre.
  struct Screen {
    int width, height;
    Rect expected;
    PointCase points[6];
  };
  const Screen screens[] = {
      {1080,
       1920,
       Rect(540, 610, 200, 100),
       {{{540, 610}, true},
        {{739.9f, 709.9f}, true},
        {{740, 650}, false},
        {{539.9f, 650}, false},
        {{600, 710}, false},
        {{600, 609.9f}, false}}},
      {540,
       960,
       Rect(270, 305, 100, 50),
       {{{270, 305}, true},
        {{369.9f, 354.9f}, true},
        {{370, 330}, false},
        {{640, 660}, false},
        {{320, 355}, false},
        {{320, 330}, true}}},
      {1080,
       2400,
       Rect(540, 850, 200, 100),  // more room above and below the reference
       {{{640, 900}, true},
        {{640, 660}, false},
        {{540, 850}, true},
        {{740, 900}, false},
        {{600, 949.9f}, true},
        {{600, 950}, false}}},
  };
  for (const Screen& s : screens) {
    Engine engine;
    engine.screen() = {s.width, s.height};
    RectTransform* button = MakeRect("Button", MakeCanvas(), {200, 100}, {100, -300});
    SCOPED_TRACE(::testing::Message() << s.width << " × " << s.height);
    ExpectRect(button->screenRect(), s.expected);
    for (const PointCase& p : s.points)
      EXPECT_EQ(button->ContainsScreenPoint(p.point), p.inside)
          << "(" << p.point.x << ", " << p.point.y << ")";
  }
}

TEST(RectTransformTest, AnchorsStretchAcrossTheParentAndKeepToItsEdges) {
  Engine engine;
  engine.screen() = {1080, 2400};
  RectTransform* canvas = MakeCanvas();
  // A bar along the top edge, 200 units tall: it stays at the top of a taller screen.
  RectTransform* bar = MakeRect("Bar", canvas, {0, 200}, {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
  ExpectRect(bar->screenRect(), Rect(0, 2200, 1080, 200));
  // A panel filling the canvas but for margins of 50 and 100.
  RectTransform* panel = MakeRect("Panel", canvas, {-100, -200}, {0, 0}, {0, 0}, {1, 1});
  ExpectRect(panel->screenRect(), Rect(50, 100, 980, 2200));
  // Nested: bottom-left anchored inside the panel.
  RectTransform* icon = MakeRect("Icon", panel, {30, 40}, {10, 20}, {0, 0}, {0, 0}, {0, 0});
  ExpectRect(icon->screenRect(), Rect(60, 120, 30, 40));
  // Half-way anchors: the icon's box spans the panel's right half.
  RectTransform* half = MakeRect("Half", panel, {0, 0}, {0, 0}, {0.5f, 0}, {1, 1});
  ExpectRect(half->screenRect(), Rect(540, 100, 490, 2200));
  engine.screen() = {540, 1200};  // the same layout on a smaller screen: everything halves
  ExpectRect(icon->screenRect(), Rect(30, 60, 15, 20));
  ExpectRect(half->screenRect(), Rect(270, 50, 245, 1100));
}

TEST(RectTransformTest, ALocalScaleScalesTheRectangleAndItsChildrenAboutThePivot) {
  Engine engine;
  RectTransform* canvas = MakeCanvas();
  RectTransform* window = MakeRect("Window", canvas, {800, 600});  // centred: (140, 660)
  RectTransform* button = MakeRect("Button", window, {200, 100}, {200, -200});
  ExpectRect(button->screenRect(), Rect(640, 710, 200, 100));
  window->transform()->SetLocalScale({0.5f, 0.5f, 1});  // half-way through playing in
  ExpectRect(window->screenRect(), Rect(340, 810, 400, 300));
  ExpectRect(button->screenRect(), Rect(590, 835, 100, 50));
  window->transform()->SetLocalScale({0, 0, 1});  // hidden: nothing is inside
  EXPECT_FALSE(button->ContainsScreenPoint(button->screenRect().center()));
  EXPECT_FALSE(window->ContainsScreenPoint({540, 960}));
}

TEST(RectTransformTest, TheAnchoredPositionIsTheLocalPositionOfTheTransform) {
  Engine engine;
  RectTransform* hand = MakeRect("Hand", MakeCanvas(), {100, 100});
  hand->transform()->SetLocalPosition({0, 0, 7});
  hand->SetAnchoredPosition({0, -900});
  EXPECT_EQ(hand->transform()->localPosition(), (Vector3{0, -900, 7}));
  hand->transform()->SetLocalPosition({30, 40, 7});  // as an animation moves it
  EXPECT_EQ(hand->anchoredPosition(), (Vector2{30, 40}));
  ExpectRect(hand->screenRect(), Rect(520, 950, 100, 100));
}

TEST(RectTransformTest, ANestedCanvasSharesItsParentsOrderUnlessItOverridesSorting) {
  Engine engine;
  RectTransform* root = MakeCanvas();
  root->GetComponent<Canvas>()->sortingOrder = 5;
  RectTransform* icon = MakeRect("Icon", MakeRect("List", root, {100, 100}), {50, 50});
  auto* nested = icon->gameObject()->AddComponent<Canvas>();
  nested->sortingOrder = 30;
  EXPECT_EQ(nested->parentCanvas(), root->GetComponent<Canvas>());
  EXPECT_EQ(nested->rootCanvas(), root->GetComponent<Canvas>());
  EXPECT_EQ(nested->renderOrder(), 5);
  nested->overrideSorting = true;
  EXPECT_EQ(nested->renderOrder(), 30);
  // Its rectangle is still placed in its parent's, not spread over the screen.
  ExpectRect(icon->screenRect(), Rect(515, 935, 50, 50));
}

}  // namespace
}  // namespace engine
