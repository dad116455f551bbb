// The small pieces every scene built in code is made of: materials, quads, the desk, UI
// rectangles, images and nine-sliced panels, and the sliding "isShown" animator of a window.
// The main scene, its scrapbook and score window, and the colour-pick page use them.
#pragma once

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/HudArt.h"

namespace game::scene_parts {

using namespace engine;

// A sprite of the whole texture, pivot in the middle, at the HUD's pixels per unit.
std::shared_ptr<Sprite> SpriteOf(TexturePtr texture);
// A material of `shader` whose "_Color" is `color`.
MaterialPtr MakeMaterial(ShaderName shader, const char* name, Color color = Color::white());
// A unit quad (Mesh::Quad) drawn with `material`.
GameObject* MakeQuad(const char* name, Transform* parent, MaterialPtr material);
// The desk's wood, one tile of it (desk_art::Wood as the desk is tuned).
TexturePtr PaintDesk();
// The wooden desk behind everything, `wood` tiled by world size.
GameObject* BuildDesk(TexturePtr wood);

// [UI]
RectTransform* Place(GameObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                     Vector2 position, Vector2 pivot = {0.5f, 0.5f});
RectTransform* Stretch(GameObject* object);
Image* AddImage(GameObject* object, std::shared_ptr<Sprite> sprite, Color color);
// A rounded panel drawn in nine slices: its corners keep their shape however the image is
// stretched.
Image* AddPanel(GameObject* object, const hud_art::PanelArt& art, Color color);
// A window's animator: "isShown" slides it in by `slide` canvas units from where it is placed
// now, and out again. For a window that hangs from an edge of the screen and slides out past
// that edge (the HUD, the currency counter): no screen shape shows it while it is out.
Animator* AddSlidingAnimator(GameObject* window, Vector2 slide);
// A window's animator that slides it by whole parents instead: "isShown" brings its anchors
// in from `parents` times its parent's size away, and takes them there again. For a window
// in the middle of the screen (the score window): a stretched window one screen below is off
// every screen, however tall, where a slide by canvas units shows on a screen taller than it.
Animator* AddScreenSlideAnimator(GameObject* window, Vector2 parents);

}  // namespace game::scene_parts
