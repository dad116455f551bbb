// Every picture of the game carries a Sticker: the magazine's pictures and the scrapbook's
// stickers are clones of one template. It is the picture's appearance — texture and back
// colour, tint, draw order and the "Peel", "Stick" and "Appear" triggers, all through the
// renderer's overrides so the shared material is never touched — and, for the stickers the
// scrapbook lays out in its tray, the touch behaviour: while the drag gate is open a sticker
// follows the finger, and released over the open page it sticks there and is counted; released
// anywhere else it goes back to its tray slot. The tutorial hangs its scrapbook step on one of
// them.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gesture.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "game/core/Level.h"

namespace game {

using namespace engine;

class Sticker : public ComponentOf<Sticker> {
 public:
  static constexpr const char* kPeel = "Peel";
  static constexpr const char* kStick = "Stick";
  static constexpr const char* kAppear = "Appear";
  static constexpr float kDragDepth = 8;  // world units in front of the camera
  // How far above a page of the book, in the page's frame, a sticker pasted on it lies: 0.16
  // on the first page, 0.08 on the second, 0 on the third.
  static constexpr float PastedHeight(int page) { return 0.16f - 0.08f * static_cast<float>(page); }

  Ref<Animator> anim;
  Ref<Renderer> SMRenderer;
  bool b_draggable = false;
  Vector3 ogPos;  // home position: where the picture was when it first ran
  // A tray sticker's local scale at the size its picture had, which it takes when picked up;
  // the tray may show it smaller (ScrapbookManager::PlaceInTray). Zero: it keeps its scale.
  Vector3 dragScale;
  Vector3 homeScale;  // its local scale when it first ran
  Ref<GameObject> handClickTutorial;
  AudioClipPtr stickSound;   // heard as it is pasted onto a page of the book
  float returnTime = 0.25f;  // seconds a sticker let go off the open page takes back to its slot

  // The shared material's texture, not the override.
  TexturePtr CurrentTexture() const;
  // Gives the picture `texture` with a white back.
  void SetCurrentTexture(TexturePtr texture);
  void ChangeTexture(TexturePtr _texture, Color backColor);
  // The texture of this picture's id in the scrapbook's sticker textures.
  void ChangeTexture(StickerRef _stickerRef, Color backColor);
  void ChangeColor(Color _newColor);
  void ChangeShaderQueue(int _newValue);
  void Peel();
  // Fires "Appear": the scene's clip fades a sticker laid out in the tray in.
  void Appear();

  // [In the scrapbook] Only the tray's stickers subscribe.
  // Registers the drag and drop handlers.
  void ET_Subscribe();
  // Removes them and both tutorial steps.
  void ET_Unsubscribe();
  // 1 or 2: registers that tutorial step as one more touch-up handler; other values do nothing.
  void SubscribeTutorialStep(int _step);
  // On any release over this sticker, the drag gate aside: hide the scrapbook hand hint and
  // store the first (second) tutorial as done.
  void TutorialFirstStep(const Gesture& gesture);
  void TutorialSecondStep(const Gesture& gesture);
  // Follows the finger: the sticker's pivot goes under it, kDragDepth in front of the camera.
  void On_TouchDown(const Gesture& gesture);
  // Released over the scrapbook's rectangle with a page open: sticks to that page; otherwise
  // it travels back to its tray slot (ReturnHome).
  void On_TouchUp(const Gesture& gesture);
  // Pastes the sticker onto `_parent` where the camera sees world point `_newPos`, at its height
  // above the open page, and counts it; from then on it takes no touches.
  void Stick(Vector3 _newPos, Transform* _parent);
  // Moves it to `_newPos` and plays "Stick"; nothing else.
  void Stick(Vector3 _newPos);

 protected:
  void Start() override;

 private:
  bool IsDragged(const Gesture& gesture) const;
  // Back to its slot and its tray size over returnTime, easing out; a touch that picks it up
  // again on the way ends the trip.
  Routine ReturnHome();
  void TutorialStep(const Gesture& gesture, const char* tutorial);

  // Reused for every read-modify-write of the overrides, so a steady frame allocates nothing.
  MaterialPropertyBlock block_;
  uint32_t trip_ = 0;  // a trip home whose number is no longer this one has been ended
};

}  // namespace game
