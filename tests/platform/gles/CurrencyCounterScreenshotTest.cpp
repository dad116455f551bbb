// The currency counter as the GL ES renderer draws it: its amount fits beside its coin at any
// value the counter can show, the coin drawn the same behind none of its digits.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/ui/RectTransform.h"
#include "game/core/UIManager.h"
#include "game/ui/CurrencyCounter.h"
#include "tests/platform/gles/SceneWindow.h"

namespace platform::testing {
namespace {

constexpr int kSlideFrames = 30;  // the counter's slide in, 0.3 s, and a little

engine::RectTransform& Child(engine::Transform& parent, const std::string& name) {
  for (int i = 0; i < parent.childCount(); ++i)
    if (parent.GetChild(i)->gameObject()->name == name)
      return *parent.GetChild(i)->GetComponent<engine::RectTransform>();
  ADD_FAILURE() << "no " << name;
  return *parent.GetComponent<engine::RectTransform>();
}

TEST(CurrencyCounterScreenshotTest, TheAmountFitsBesideTheCoinAtAnyValue) {
  SceneWindow scene;
  ASSERT_TRUE(scene.ready()) << scene.error();
  scene.Frames(1);  // start-up hides the counter
  game::CurrencyCounter& counter = *game::UIManager::instance->normalCurrencyCounter;
  counter.Show(false);
  counter.txtCurrency->text = "0";
  scene.Frames(kSlideFrames);
  const engine::Rect coin = Child(*counter.transform(), "Coin").screenRect();
  const engine::Rect pill = counter.GetComponent<engine::RectTransform>()->screenRect();
  std::vector<Rgb> alone;
  for (float y = coin.yMin() + 2; y < coin.yMax() - 2; y += 3)
    for (float x = coin.xMin() + 2; x < coin.xMax() - 2; x += 3)
      alone.push_back(scene.gl().Pixel(x, y));
  for (int value : {9999, 10000, 100000, 1000000, INT_MAX, INT_MIN}) {
    counter.txtCurrency->text = std::to_string(value);
    scene.Frames(1);
    size_t i = 0, changed = 0;
    for (float y = coin.yMin() + 2; y < coin.yMax() - 2; y += 3)
      for (float x = coin.xMin() + 2; x < coin.xMax() - 2; x += 3)
        changed += scene.gl().Pixel(x, y).DistanceTo(alone[i++]) > 8;
    EXPECT_EQ(changed, 0u) << value << " reaches over the coin";
    // The digits are drawn, white, between the coin and the pill's end.
    int white = 0;
    for (float x = coin.xMax() + 4; x < pill.xMax(); x += 1)
      white += scene.gl().Pixel(x, pill.center().y).DistanceTo({255, 255, 255}) <= 40;
    EXPECT_GT(white, 0) << value << " is drawn";
  }
}

}  // namespace
}  // namespace platform::testing
