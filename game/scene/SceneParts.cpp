/*
 * Assembles a scene's pieces in layers: a texture becomes a sprite, then an image, then a panel,
 * while a material goes onto a quad to make the desk. The UI helpers add components to the object
 * they are given and return a raw pointer to the new one. Both animator helpers read the window's
 * placement once, when called, so a window must be placed before it gets its animator.
 */
#include "game/scene/SceneParts.h"

#include "engine/animation/ClipBuilders.h"
#include "engine/animation/ControllerBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "game/scene/DeskArt.h"
#include "game/scene/SceneTuning.h"
#include "game/ui/Window.h"

namespace game::scene_parts {

using namespace tuning;

std::shared_ptr<Sprite> SpriteOf(TexturePtr texture) {
  // Read the size before the next line moves the texture away.
  Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Sprite::Create(std::move(texture), whole, {0.5f, 0.5f}, kHudSpritePixelsPerUnit);
}

MaterialPtr MakeMaterial(ShaderName shader, const char* name, Color color) {
  auto material = std::make_shared<Material>(shader, name);
  material->SetColor(properties::kColor, color);
  return material;
}

GameObject* MakeQuad(const char* name, Transform* parent, MaterialPtr material) {
  GameObject* object = GameObject::Create(name, parent);
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->mesh = std::make_shared<const Mesh>(Mesh::Quad());
  renderer->SetSharedMaterial(std::move(material));
  return object;
}

TexturePtr PaintDesk() {
  return desk_art::Wood(kDeskTextureSize, kDeskPlanks, kDeskWoodLight, kDeskWoodDark);
}

GameObject* BuildDesk(TexturePtr wood) {
  MaterialPtr material = MakeMaterial(shaders::kPage, "Desk");
  material->SetTexture(properties::kMainTex, std::move(wood));
  // Tiles are counted from world size: 84 by 40 units at 10 per tile gives 8.4 across and 4 up, so
  // resizing the desk does not stretch the wood.
  material->SetVector(properties::kMainTexTiling,
                      {kDeskSize.x / kDeskTileSize, kDeskSize.y / kDeskTileSize, 0, 0});
  GameObject* desk = MakeQuad("Desk", nullptr, std::move(material));
  desk->transform()->SetPosition(kDeskPosition);
  desk->transform()->SetLocalScale({kDeskSize.x, kDeskSize.y, 1});
  return desk;
}

// [UI]

RectTransform* Place(GameObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                     Vector2 position, Vector2 pivot) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->sizeDelta = size;
  rect->pivot = pivot;
  rect->SetAnchoredPosition(position);
  return rect;
}

RectTransform* Stretch(GameObject* object) {
  // With the anchors on the parent's opposite corners and no extra size, the rectangle follows the
  // parent's size.
  return Place(object, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

Image* AddImage(GameObject* object, std::shared_ptr<Sprite> sprite, Color color) {
  auto* image = object->AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  return image;
}

Image* AddPanel(GameObject* object, const hud_art::PanelArt& art, Color color) {
  Image* image = AddImage(object, SpriteOf(art.texture), color);
  // Each panel gets its own material because the border is stored on it; panels sharing one would
  // share a corner size too.
  image->material = std::make_shared<Material>(shaders::kUi, "Panel");
  float border = static_cast<float>(art.radius);
  image->material->SetVector(properties::kBorder, {border, border, border, border});
  return image;
}

Animator* AddSlidingAnimator(GameObject* window, Vector2 slide) {
  Quaternion none = Quaternion::identity();
  Vector3 away{slide.x, slide.y, 0};
  // The clips hold this position as fixed numbers, so moving the window afterwards does not change
  // where it slides to.
  Vector3 home = window->transform()->localPosition();
  auto in = MakePlacementClip("Show", "", home + away, none, home, none, kWindowShowTime);
  auto out = MakePlacementClip("Hide", "", home, none, home + away, none, kWindowShowTime);
  auto* animator = window->AddComponent<Animator>();
  animator->SetController(MakeToggleController("Window", Window::kIsShown, in, out));
  return animator;
}

Animator* AddScreenSlideAnimator(GameObject* window, Vector2 parents) {
  const RectTransform& rect = *window->GetComponent<RectTransform>();
  const Vector4 home{rect.anchorMin.x, rect.anchorMin.y, rect.anchorMax.x, rect.anchorMax.y};
  // Both anchor corners shift equally, which keeps the window's size. A stretched window (0, 0, 1,
  // 1) with parents (0, -1) starts at (0, -1, 1, 0), exactly one parent height below.
  const Vector4 away = home + Vector4{parents.x, parents.y, parents.x, parents.y};
  auto in = std::make_shared<AnimationClip>("Show", kWindowShowTime);
  in->AddTrack("", AnimatedProperty::Anchors).Key(0, away).Key(kWindowShowTime, home);
  auto out = std::make_shared<AnimationClip>("Hide", kWindowShowTime);
  out->AddTrack("", AnimatedProperty::Anchors).Key(0, home).Key(kWindowShowTime, away);
  auto* animator = window->AddComponent<Animator>();
  animator->SetController(MakeToggleController("Window", Window::kIsShown, in, out));
  return animator;
}

}  // namespace game::scene_parts
