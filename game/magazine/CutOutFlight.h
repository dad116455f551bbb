// A cut-out's way into the HUD. Once the picture has peeled on its page, a card with the
// picture's look takes its place (the picture leaves the page: nothing of it stays behind),
// flies in an arc to the picture's requested-picture icon, turning face up and shrinking to the
// icon's size on the way, and sinks into it; there the icon's tick pops, a small burst of
// sparks goes off and the landing is heard. The HUD keeps a few of these in the scene and hands
// each cut-out to the next in turn (GameplayWindow::CollectCutOut). A flight runs as one
// routine started with the cut-out, so no frame of it allocates.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace game {

using namespace engine;

class Sticker;
class StickerRequirement;

class CutOutFlight : public ComponentOf<CutOutFlight> {
 public:
  static constexpr int kMaxSparks = 32;  // alive at once, two landings' worth

  Ref<Renderer> card;         // on this object: drawn with the pictures' material, over the HUD
  Ref<ParticleSystem> burst;  // the sparks, on an object of their own
  AudioClipPtr collectSound;  // heard as the card lands in its icon
  // The card's turn that faces the camera upright, relative to the camera: a picture's turn
  // onto its page.
  Quaternion faceUp = Quaternion::identity();
  float peelTime = 0.6f;      // seconds the picture peels on its page before it leaves
  float flightTime = 0.45f;   // seconds from the page to the icon
  float sinkTime = 0.15f;     // seconds the card takes to sink into the icon
  float landingDepth = 6;     // world units in front of the camera where the card meets the icon
  float arcHeight = 0.8f;     // world units the path bows upwards at its middle
  float landingFill = 0.9f;   // of the icon's size, the card's larger side as it arrives
  float tickPop = 1.4f;       // times the tick's size at the top of its pop
  float tickPopTime = 0.25f;  // seconds
  int sparks = 14;            // at most kMaxSparks
  Vector2 sparkSizes{0.05f, 0.12f};  // world units
  std::vector<Color> sparkColors;

  // Carries the cut-out `picture` to `icon` (null: it sinks where it peeled). The icon's tick
  // waits, hidden, until the card lands.
  void Fly(Sticker& picture, StickerRequirement* icon);
  // Ends the flight at once: the picture gone from its page, the tick shown, the card hidden.
  void Finish();
  bool flying() const { return b_flying_; }

 protected:
  void Awake() override;

 private:
  struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };

  Routine IEFly(uint32_t flight);
  void TakeOver();
  Placement Landing(const Placement& from) const;
  void Place(const Placement& placement);
  void BurstAt(Vector3 position);
  void SetTickScale(float scale);
  void End();

  Ref<Sticker> picture_;
  Ref<StickerRequirement> icon_;
  uint32_t flight_ = 0;  // a routine whose flight is no longer this one has been ended
  bool b_flying_ = false;
  MaterialPropertyBlock look_;  // the picture's overrides, reused by every flight
  std::array<Particle, kMaxSparks> sparks_{};
};

}  // namespace game
