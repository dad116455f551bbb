/*
 * Runs one card through a timed sequence: wait for the peel, take over the picture's look and
 * place, fly to the icon, then sink while the tick pops. Fly starts the sequence as a coroutine
 * and Finish cuts it short; both go through the flight number, which the routine compares after
 * every wait so that an outdated one stops before it touches shared state. The picture, the icon
 * and the flying flag belong to the current flight and are cleared together in End.
 */
#include "game/magazine/CutOutFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/RectTransform.h"
#include "game/magazine/StickerRequirement.h"
#include "game/scrapbook/Sticker.h"

namespace game {

namespace {

constexpr float kSparkDepthAhead = 0.05f;  // world units the sparks burst in front of the card
constexpr float kPopRise = 0.4f;           // share of the tick's pop spent growing

float SmoothStep(float t) {
  return t * t * (3 - 2 * t);
}

Vector3 Bezier(Vector3 a, Vector3 control, Vector3 b, float t) {
  float u = 1 - t;
  return a * (u * u) + control * (2 * u * t) + b * (t * t);
}

// The tick grows past its size, then settles on it.
float PopScale(float u, float top) {
  // With top 1.4 the scale is 0.7 at u = 0.2, peaks at 1.4 at u = 0.4, is back to 1.2 at u = 0.7
  // and rests at 1. Both branches give top at kPopRise, so there is no jump between them.
  if (u < kPopRise) return top * SmoothStep(u / kPopRise);
  return top + (1 - top) * SmoothStep((u - kPopRise) / (1 - kPopRise));
}

}  // namespace

void CutOutFlight::Awake() {
  if (card) card->SetEnabled(false);
}

void CutOutFlight::Fly(Sticker& picture, StickerRequirement* icon) {
  // The earlier flight must be closed while picture_ and icon_ still point to its objects;
  // otherwise its picture would stay on the page and its tick stay hidden.
  if (b_flying_) Finish();
  picture_ = &picture;
  icon_ = icon;
  b_flying_ = true;
  SetTickScale(0);
  // The routine gets the new number by value, so any later Fly or Finish makes it differ from
  // flight_.
  StartCoroutine(IEFly(++flight_));
}

void CutOutFlight::Finish() {
  if (!b_flying_) return;
  // The routine is not stopped here; it wakes once more, finds another number and returns without
  // calling End on a flight that may have begun since.
  ++flight_;
  // Before the peel is over the picture is still on its page; after TakeOver it is inactive
  // already and this changes nothing.
  if (picture_) picture_->gameObject()->SetActive(false);
  End();
}

Routine CutOutFlight::IEFly(uint32_t flight) {
  co_await WaitForSeconds(peelTime);
  // Tested before picture_ is read, since by now that may be the picture of a later flight.
  if (flight != flight_) co_return;
  if (!picture_ || !picture_->SMRenderer) {
    End();
    co_return;
  }
  TakeOver();
  const Transform& self = *transform();
  // Taken after TakeOver, when the card stands exactly where the picture peeled.
  const Placement from{self.position(), self.rotation(), self.localScale()};
  const Vector3 lift = Vector3::up() * arcHeight;
  float elapsed = 0;
  while (elapsed < flightTime) {
    elapsed += Time::deltaTime();
    const float t = std::min(elapsed / flightTime, 1.0f);
    // Halfway through the time the card is halfway along its path, but its turn is already at
    // 0.75.
    const float along = SmoothStep(t);
    const float turn = 1 - (1 - t) * (1 - t);  // face up early, to show the picture it is
    // Worked out anew each frame, so the card still meets an icon or camera that moves during the
    // flight.
    const Placement to = Landing(from);
    Place({Bezier(from.position, (from.position + to.position) * 0.5f + lift, to.position, along),
           Quaternion::Lerp(from.rotation, to.rotation, turn),
           Vector3::LerpUnclamped(from.scale, to.scale, along)});
    co_await WaitForFrame();
    if (flight != flight_) co_return;
  }

  const Placement landed = Landing(from);
  Place(landed);
  Audio::PlayOneShot(collectSound);
  BurstAt(landed.position);
  // The loop lasts as long as the slower of the two: with 0.15 s and 0.25 s the card has shrunk to
  // nothing 0.1 s before the tick settles. Each share is capped at 1, so the one that ends first
  // holds its last value.
  const float landing = std::max(sinkTime, tickPopTime);
  elapsed = 0;
  while (elapsed < landing) {
    elapsed += Time::deltaTime();
    const float sink = std::min(elapsed / sinkTime, 1.0f);
    // Shrinks slowly at first, then fast: halfway through the sink the card still has 0.75 of its
    // landing scale.
    Place({landed.position, landed.rotation, landed.scale * (1 - sink * sink)});
    SetTickScale(PopScale(std::min(elapsed / tickPopTime, 1.0f), tickPop));
    co_await WaitForFrame();
    if (flight != flight_) co_return;
  }
  End();
}

// The card takes the picture's place and look, and the picture leaves its page.
void CutOutFlight::TakeOver() {
  Renderer& drawn = *picture_->SMRenderer;
  const Transform& peel = *drawn.transform();
  transform()->SetPosition(peel.position());
  transform()->SetRotation(peel.rotation());
  // The picture's world scale becomes the card's local scale, so the sizes agree as long as the
  // card's parents are unscaled.
  transform()->SetLocalScale(peel.lossyScale());
  drawn.GetPropertyBlock(look_);
  if (card) {
    card->SetPropertyBlock(look_);
    card->SetEnabled(true);
  }
  picture_->gameObject()->SetActive(false);
}

// In front of the icon, facing the camera, as large as the icon; where the card is when the
// icon is gone.
CutOutFlight::Placement CutOutFlight::Landing(const Placement& from) const {
  const Camera* camera = Camera::main();
  const RectTransform* rect = icon_ ? icon_->GetComponent<RectTransform>() : nullptr;
  if (!camera || !rect) return {transform()->position(), transform()->rotation(), from.scale};
  const Rect screen = rect->screenRect();
  const Vector2 centre = screen.center();
  // Converts screen pixels to world units at the landing depth. If the view is 6 units high there
  // over 1200 pixels, a pixel is 0.005 units and an icon of 200 by 160 pixels counts as 0.8, by
  // its shorter side.
  const float worldPerPixel =
      camera->ViewHeightAt(landingDepth) / static_cast<float>(camera->pixelHeight());
  const float iconSize =
      std::min(std::fabs(screen.width), std::fabs(screen.height)) * worldPerPixel;
  const float larger = std::max(from.scale.x, from.scale.z) * Mesh::kPlaneSide;
  // For that 0.8 icon, a card whose larger side is 2 units and a fill of 0.9, the factor is 0.36.
  // A card without size gets 0 instead of a division by zero.
  const float shrink = larger > 0 ? landingFill * iconSize / larger : 0;
  return {camera->ScreenToWorldPoint({centre.x, centre.y, landingDepth}),
          camera->transform()->rotation() * faceUp, from.scale * shrink};
}

void CutOutFlight::Place(const Placement& placement) {
  transform()->SetPosition(placement.position);
  transform()->SetRotation(placement.rotation);
  transform()->SetLocalScale(placement.scale);
}

// The sparks fly out of the landing point in the colours given, each of its own size.
void CutOutFlight::BurstAt(Vector3 position) {
  if (!burst) return;
  const Camera* camera = Camera::main();
  const Vector3 towards = -Vector3::forward();  // the camera looks along +z
  const Vector3 ahead = camera ? camera->transform()->rotation() * towards : towards;
  burst->transform()->SetPosition(position + ahead * kSparkDepthAhead);
  // Sparks of an earlier landing may still be alive. Counting them before the emission lets the
  // loop start at the new ones, so the older keep their colour and size.
  const int before = burst->particleCount();
  burst->Emit(std::min(sparks, kMaxSparks));
  const int count = burst->GetParticles(sparks_.data(), kMaxSparks);
  for (int i = before; i < count; ++i) {
    Particle& spark = sparks_[static_cast<size_t>(i)];
    if (!sparkColors.empty())
      spark.startColor =
          sparkColors[static_cast<size_t>(Random::Range(0, static_cast<int>(sparkColors.size())))];
    spark.startSize = Random::Range(sparkSizes.x, sparkSizes.y);
  }
  burst->SetParticles(sparks_.data(), count);
}

// The one place that touches the tick: 0 hides it and 1 is its resting size. A missing icon or
// checkmark is passed over, so callers need no test.
void CutOutFlight::SetTickScale(float scale) {
  if (!icon_ || !icon_->checkmark) return;
  icon_->checkmark->transform()->SetLocalScale(Vector3::one() * scale);
}

void CutOutFlight::End() {
  // Comes before icon_ is cleared, because SetTickScale reaches the tick through it.
  SetTickScale(1);
  if (card) card->SetEnabled(false);
  picture_ = nullptr;
  icon_ = nullptr;
  b_flying_ = false;
}

}  // namespace game
