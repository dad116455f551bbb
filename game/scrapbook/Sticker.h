// Every picture of the game carries a Sticker: the magazine's pictures and the scrapbook's
// stickers are clones of one template. This is its appearance: texture and back colour, tint,
// draw order and the "Peel" and "Stick" triggers, all through the renderer's overrides so
// the shared material is never touched.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "game/core/Level.h"

namespace game {

using namespace engine;

class Sticker : public ComponentOf<Sticker> {
 public:
  static constexpr const char* kPeel = "Peel";
  static constexpr const char* kStick = "Stick";

  Ref<Animator> anim;
  Ref<Renderer> SMRenderer;
  bool b_draggable = false;
  Vector3 ogPos;  // home position: where the picture was when it first ran
  Ref<GameObject> handClickTutorial;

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

 protected:
  void Start() override;

 private:
  // Reused for every read-modify-write of the overrides, so a steady frame allocates nothing.
  MaterialPropertyBlock block_;
};

}  // namespace game
