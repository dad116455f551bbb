// Buttons click on a tap of their rectangle, delivered by the touch service from raw pointer
// events: pressed and released inside, while interactable and enabled.

#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchService.h"
#include "engine/main/Engine.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiScene.h"

namespace engine {
namespace {

class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() {
    // 200 × 100 centred at (640, 660) on the reference screen.
    rect = testing::MakeRect("Next", testing::MakeCanvas(), {200, 100}, {100, -300});
    button = rect->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([this] { clicks.push_back("first"); });
    button->onClick.AddListener([this] { clicks.push_back("second"); });
  }
  void Press(Vector2 at) {
    engine.touches().PushPointer(PointerPhase::Down, 0, at);
    engine.Step(Engine::kFixedStep);
  }
  void Drag(Vector2 to) {
    engine.touches().PushPointer(PointerPhase::Move, 0, to);
    engine.Step(Engine::kFixedStep);
  }
  void Release(Vector2 at) {
    engine.touches().PushPointer(PointerPhase::Up, 0, at);
    engine.Step(Engine::kFixedStep);
  }
  void Tap(Vector2 at) {
    Press(at);
    Release(at);
  }

  Engine engine;
  RectTransform* rect;
  Button* button;
  std::vector<std::string> clicks;
  const Vector2 kInside{700, 700};
  const Vector2 kOutside{300, 700};
};

TEST_F(ButtonTest, ATapInsideCallsEveryListenerInOrder) {
  Tap(kInside);
  EXPECT_EQ(clicks, (std::vector<std::string>{"first", "second"}));
  Tap(kOutside);
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ButtonTest, ATapThatEndsOrBeginsOutsideIsNoClick) {
  Press(kInside);
  Release(kOutside);
  Press(kOutside);
  Release(kInside);
  EXPECT_TRUE(clicks.empty());
  // A press that slides off is given up, even when it comes back before the release.
  Press(kInside);
  Drag(kOutside);
  Release(kInside);
  EXPECT_TRUE(clicks.empty());
  Press(kInside);
  Drag(kInside + Vector2{10, -20});
  Release(kInside + Vector2{10, -20});
  EXPECT_EQ(clicks.size(), 2u) << "moving within it still clicks";
}

// While pressed the button's graphic is tinted; let go, slid off or made non-interactable, it
// is drawn as before.
TEST_F(ButtonTest, APressedButtonIsTintedUntilLetGoOrSlidOff) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  const Color colour{0.2f, 0.8f, 0.4f, 0.9f};
  image->color = colour;
  Press(kInside);
  EXPECT_TRUE(button->pressed());
  EXPECT_NEAR(image->color.g, colour.g * button->pressedTint.g, 1e-6);
  EXPECT_EQ(image->color.a, colour.a);
  Release(kInside);
  EXPECT_EQ(image->color, colour);
  Press(kInside);
  Drag(kOutside);
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(image->color, colour) << "slid off";
  Drag(kInside);
  EXPECT_EQ(image->color, colour) << "coming back does not press it again";
  Release(kInside);
  Press(kInside);
  button->interactable = false;
  Drag(kInside);
  EXPECT_EQ(image->color, colour) << "made non-interactable while pressed";
  Release(kInside);
  button->interactable = true;
  Press(kOutside);
  EXPECT_EQ(image->color, colour) << "a touch elsewhere";
  Release(kOutside);
}

TEST_F(ButtonTest, OnlyAnInteractableEnabledButtonOnAnActiveObjectClicks) {
  button->interactable = false;
  Tap(kInside);
  button->interactable = true;
  button->SetEnabled(false);
  Tap(kInside);
  button->SetEnabled(true);
  rect->transform()->parent()->gameObject()->SetActive(false);  // the whole canvas
  Tap(kInside);
  EXPECT_TRUE(clicks.empty());
  rect->transform()->parent()->gameObject()->SetActive(true);
  Tap(kInside);
  EXPECT_EQ(clicks.size(), 2u);
  // Made non-interactable by its own click, as the score window's next button is.
  button->onClick.AddListener([this] { button->interactable = false; });
  Tap(kInside);
  Tap(kInside);
  EXPECT_EQ(clicks.size(), 4u);
}

TEST_F(ButtonTest, ATapIsTestedOnTheScaledCanvas) {
  engine.screen() = {540, 960};  // the button now covers (270, 330) to (370, 380)
  Tap(kInside);
  EXPECT_TRUE(clicks.empty());
  Tap({320, 330});
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ButtonTest, AHiddenWindowsButtonDoesNotClick) {
  rect->transform()->SetLocalScale({0, 0, 1});  // played out by its window's animation
  Tap({640, 660});
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace engine
