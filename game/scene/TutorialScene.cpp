#include "game/scene/TutorialScene.h"

#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/animation/ControllerBuilders.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/scene/HudArt.h"
#include "game/scene/SceneParts.h"
#include "game/scene/SceneTuning.h"
#include "game/tutorial/GameTutorial.h"
#include "game/tutorial/PictureHand.h"
#include "game/tutorial/TutorialBox.h"

namespace game {

namespace {

using namespace engine;
using namespace tuning;
using namespace scene_parts;

constexpr const char* kHandImage = "Hand Image";

// The hand's picture, pivot at its fingertip: as a sprite in the world, one unit tall.
std::shared_ptr<Sprite> HandSprite(TexturePtr art) {
  Rect whole{0, 0, static_cast<float>(kHandArt), static_cast<float>(kHandArt)};
  return Sprite::Create(std::move(art), whole, {hud_art::kHandTipX, hud_art::kHandTipY},
                        static_cast<float>(kHandArt));
}

struct GestureKey {
  float time;  // a fraction of the gesture
  Vector3 at;  // where the fingertip is
  float alpha;
};

// A gesture the hand's image plays over and over; on the canvas its alpha fades with it.
AnimationClipPtr MakeGesture(const char* name, float duration, const std::vector<GestureKey>& keys,
                             bool onCanvas) {
  auto clip = std::make_shared<AnimationClip>(name, duration, true);
  AnimationTrack& place = clip->AddTrack(kHandImage, AnimatedProperty::LocalPosition);
  for (const GestureKey& key : keys) place.Key(key.time * duration, key.at);
  if (onCanvas) {
    AnimationTrack& alpha = clip->AddTrack(kHandImage, AnimatedProperty::ImageAlpha);
    for (const GestureKey& key : keys) alpha.Key(key.time * duration, key.alpha);
  }
  return clip;
}

// Draws back, presses, holds the press, draws back again.
std::vector<GestureKey> TapKeys(float lift) {
  Vector3 back{0, -lift, 0}, pressed{0, 0, 0};
  return {{0, back, 1}, {kTapPressedAt, pressed, 1}, {kTapReleasedAt, pressed, 1}, {1, back, 1}};
}

// Comes in at `from`, travels to `to`, leaves, and pauses before the next one.
std::vector<GestureKey> TravelKeys(Vector3 from, Vector3 to) {
  return {{0, from, 0},
          {kTravelShownAt, from, 1},
          {kTravelArrivedAt, to, 1},
          {kTravelGoneAt, to, 0},
          {1, to, 0}};
}

void Animate(GameObject* object, const char* name, AnimationClipPtr gesture) {
  object->AddComponent<Animator>()->SetController(MakeClipController(name, std::move(gesture)));
}

// A hand hint of the canvas, hidden: its fingertip is at `position` from `anchor`.
GameObject* BuildHand(const char* name, Transform* parent, Vector2 anchor, Vector2 position,
                      AnimationClipPtr gesture, const std::shared_ptr<Sprite>& sprite) {
  GameObject* hand = GameObject::Create(name, parent);
  Place(hand, anchor, anchor, {kHandSize, kHandSize}, position);
  GameObject* image = GameObject::Create(kHandImage, hand->transform());
  Place(image, {0.5f, 0.5f}, {0.5f, 0.5f}, {kHandSize, kHandSize}, {0, 0},
        {hud_art::kHandTipX, hud_art::kHandTipY});
  AddImage(image, sprite, Color::white());
  Animate(hand, name, std::move(gesture));
  hand->SetActive(false);
  return hand;
}

// The box pops up from the bottom edge of the screen and shrinks back into it.
TutorialBox* BuildBox(Transform* parent, const SceneArt& art) {
  GameObject* object = GameObject::Create("Tutorial Box", parent);
  Place(object, {0.5f, 0}, {0.5f, 0}, kTutorialBoxSize, {0, kTutorialBoxBottom}, {0.5f, 0});
  AddPanel(object, art.tutorialBox, kTutorialBoxColor);
  GameObject* textObject = GameObject::Create("Text", object->transform());
  Place(textObject, {0, 0}, {1, 1}, {-2 * kTutorialTextMargin, -2 * kTutorialTextMargin}, {0, 0});
  auto* label = textObject->AddComponent<Text>();
  label->fontSize = kTutorialTextSize;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = kTutorialTextColor;

  auto pop = MakeScaleClip("Show", "", Vector3::zero(), Vector3::one(), kTutorialBoxPopTime);
  auto leave = MakeScaleClip("Hide", "", Vector3::one(), Vector3::zero(), kTutorialBoxPopTime);
  auto* animator = object->AddComponent<Animator>();
  animator->SetController(MakeToggleController("Tutorial Box", TutorialBox::kIsShown, pop, leave));
  auto* box = object->AddComponent<TutorialBox>();
  box->anim = animator;
  box->txtLabel = label;
  return box;
}

}  // namespace

GameTutorial* BuildTutorial(Transform* canvas, const SceneArt& art) {
  auto* tutorial = GameObject::Create("GameTutorial")->AddComponent<GameTutorial>();
  // Over the dim backdrop, which the fade window shows on its own canvas.
  GameObject* layer = GameObject::Create("Tutorial", canvas);
  Stretch(layer);
  auto* layerCanvas = layer->AddComponent<Canvas>();
  layerCanvas->overrideSorting = true;
  layerCanvas->sortingOrder = kTutorialSorting;
  tutorial->tutorialBox = BuildBox(layer->transform(), art);

  std::shared_ptr<Sprite> hand = HandSprite(art.hintHand);
  Vector3 swipeFrom{kHandSwipeReach, 0, 0}, swipeTo{-kHandSwipeReach, 0, 0};
  tutorial->handRequirements =
      BuildHand("Hand Requirements", layer->transform(), {0.5f, 1}, kHandRequirementsAt,
                MakeGesture("Tap", kHandTapTime, TapKeys(kHandTapLift), true), hand);
  tutorial->handSwiping =
      BuildHand("Hand Swiping", layer->transform(), {0.5f, 0.5f}, kHandSwipingAt,
                MakeGesture("Swipe", kHandSwipeTime, TravelKeys(swipeFrom, swipeTo), true), hand);
  // The scrapbook's section places this one near the tray.
  Vector3 dragFrom{kHandDragFrom.x, kHandDragFrom.y, 0}, dragTo{kHandDragTo.x, kHandDragTo.y, 0};
  tutorial->handScrapbook =
      BuildHand("Hand Scrapbook", layer->transform(), {0.5f, 0.5f}, {0, 0},
                MakeGesture("Drag", kHandDragTime, TravelKeys(dragFrom, dragTo), true), hand);
  return tutorial;
}

GameObject* BuildPictureHand(Transform* picture, const SceneArt& art) {
  GameObject* hand = GameObject::Create("Hand", picture);
  auto* placement = hand->AddComponent<PictureHand>();
  placement->size = kPictureHandSize;
  placement->offset = kPictureHandOffset;
  GameObject* image = GameObject::Create(kHandImage, hand->transform());
  auto* sprite = image->AddComponent<SpriteRenderer>();
  sprite->sprite = HandSprite(art.pictureHand);
  sprite->sortingOrder = kPictureHandSorting;
  // In the hand's own units, one of which is its size.
  Animate(hand, "Tap",
          MakeGesture("Tap", kHandTapTime, TapKeys(kPictureHandLift / kPictureHandSize), false));
  hand->SetActive(false);
  return hand;
}

}  // namespace game
