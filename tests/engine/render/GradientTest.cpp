/*
 * Checks how a gradient turns a position from 0 to 1 into a colour. Colour keys and alpha keys are
 * two separate lists, blended on their own and joined in the result. The tests cover blending,
 * positions beyond the keys, keys given out of order and lists with one key or none.
 */
#include <gtest/gtest.h>

#include "engine/render/Gradient.h"

namespace engine {
namespace {

void ExpectColor(Color actual, Color expected, const char* label) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6f) << label;
  EXPECT_NEAR(actual.g, expected.g, 1e-6f) << label;
  EXPECT_NEAR(actual.b, expected.b, 1e-6f) << label;
  EXPECT_NEAR(actual.a, expected.a, 1e-6f) << label;
}

TEST(GradientTest, BlendsLinearlyBetweenKeysAndHoldsBeyondThem) {
  // Colour moves only between 0.25 and 0.75, but alpha falls from 1 to 0 over the whole range. At
  // 0.25 the colour is therefore still pure red while alpha is already 0.75.
  Gradient g({{Color(1, 0, 0), 0.25f}, {Color(0, 0, 1), 0.75f}}, {{1, 0}, {0, 1}});
  struct Case {
    float t;
    Color expected;
    const char* label;
  };
  const Case cases[] = {
      {-1, Color(1, 0, 0, 1), "below 0 clamps to 0"},
      {0, Color(1, 0, 0, 1), "before the first colour key"},
      {0.25f, Color(1, 0, 0, 0.75f), "on the first colour key"},
      {0.5f, Color(0.5f, 0, 0.5f, 0.5f), "half way"},
      {0.75f, Color(0, 0, 1, 0.25f), "on the last colour key"},
      {1, Color(0, 0, 1, 0), "the end"},
      {2, Color(0, 0, 1, 0), "above 1 clamps to 1"},
  };
  for (const Case& c : cases) ExpectColor(g.Evaluate(c.t), c.expected, c.label);
}

TEST(GradientTest, PagesSampleAtTheirShareOfTheStack) {
  Gradient g({{Color(0, 0, 0), 0}, {Color(1, 1, 1), 1}}, {{1, 0}});
  // Page i of three is sampled at i / 3, so the last page reaches 2/3 and never the end colour.
  ExpectColor(g.Evaluate(0.0f / 3), Color(0, 0, 0, 1), "page 0");
  ExpectColor(g.Evaluate(1.0f / 3), Color(1.0f / 3, 1.0f / 3, 1.0f / 3, 1), "page 1");
  ExpectColor(g.Evaluate(2.0f / 3), Color(2.0f / 3, 2.0f / 3, 2.0f / 3, 1), "page 2");
}

TEST(GradientTest, KeysGivenOutOfOrderAreSorted) {
  // An empty alpha list means opaque, so both ends are expected with alpha 1.
  Gradient g({{Color(0, 1, 0), 1}, {Color(1, 0, 0), 0}}, {});
  ExpectColor(g.Evaluate(0), Color(1, 0, 0, 1), "start");
  ExpectColor(g.Evaluate(1), Color(0, 1, 0, 1), "end");
  // The stored keys themselves are in time order, not just the results.
  EXPECT_EQ(g.colorKeys().front().time, 0);
}

TEST(GradientTest, WithoutKeysIsOpaqueWhiteAndOneKeyIsConstant) {
  ExpectColor(Gradient().Evaluate(0.3f), Color::white(), "no keys");
  Gradient one({{Color(0.2f, 0.4f, 0.6f), 0.5f}}, {{0.5f, 0.5f}});
  ExpectColor(one.Evaluate(0), Color(0.2f, 0.4f, 0.6f, 0.5f), "one key, before");
  ExpectColor(one.Evaluate(1), Color(0.2f, 0.4f, 0.6f, 0.5f), "one key, after");
}

}  // namespace
}  // namespace engine
