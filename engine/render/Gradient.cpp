/*
 * Keeps two separate key lists, one for colour and one for alpha, and blends each on its own, so
 * their times need not match. SetKeys puts both in order first, because Sample walks them from the
 * front and takes the first key at or after t as the end of the blend.
 */
#include "engine/render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

template <class Key>
void Normalise(std::vector<Key>& keys) {
  // NaN is replaced first: clamp would let it through, and the sort needs times that compare
  // consistently.
  for (Key& k : keys) k.time = std::isnan(k.time) ? 0.0f : std::clamp(k.time, 0.0f, 1.0f);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Blends the values of the two keys around t; `value` reads what a key holds.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Read value) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return value(keys.front(), keys.front(), 0.0f);
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t > b.time) continue;
    float span = b.time - a.time;
    // Keys at 0.2 and 0.6 with t 0.3 give 0.1 / 0.4 = 0.25. Two keys at the same time make a hard
    // step: t exactly there gets the first one's value, and anything later blends from the second.
    return value(a, b, span > 0 ? (t - a.time) / span : 1.0f);
  }
  return value(keys.back(), keys.back(), 0.0f);
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  Normalise(colorKeys_);
  Normalise(alphaKeys_);
}

Color Gradient::Evaluate(float t) const {
  t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  Color rgb = Sample(colorKeys_, t, Color::white(),
                     [](const GradientColorKey& a, const GradientColorKey& b, float f) {
                       return Color::LerpUnclamped(a.color, b.color, f);
                     });
  float alpha = Sample(alphaKeys_, t, 1.0f,
                       [](const GradientAlphaKey& a, const GradientAlphaKey& b, float f) {
                         return a.alpha + (b.alpha - a.alpha) * f;
                       });
  return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
