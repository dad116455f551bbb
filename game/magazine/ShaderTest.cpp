#include "game/magazine/ShaderTest.h"

#include <cmath>
#include <memory>

#include "engine/input/TouchService.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace game {

namespace {

Vector4 AsVector(Color c) {
  return {c.r, c.g, c.b, c.a};
}

float Distance(Color a, Color b) {
  float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return std::sqrt(r * r + g * g + bl * bl + al * al);
}

}  // namespace

Color ShaderTest::Match(Color pixel) const {
  for (const Color& region : colorToCompare)
    if (Distance(region, pixel) <= kMatchDistance) return region;
  return Color::clear();
}

void ShaderTest::Update() {
  if (!canTouch) return;
  // Held, not just pressed: a finger kept on the page is looked at again every frame.
  const TouchService& touches = TouchService::Current();
  if (!touches.fingerDown()) return;
  Camera* camera = Camera::main();
  if (!camera) return;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(touches.fingerPosition()), hit)) return;
  auto* renderer = hit.gameObject()->GetComponent<Renderer>();
  if (!renderer || !renderer->sharedMaterial()) return;
  const TexturePtr& key = renderer->material()->GetTexture(properties::kColourKey);
  if (!key) return;
  Color pixel =
      key->GetPixel(static_cast<int>(hit.textureCoord.x * static_cast<float>(key->width())),
                    static_cast<int>(hit.textureCoord.y * static_cast<float>(key->height())));
  Color match = Match(pixel);
  if (AlreadyPicked(match) || match == Color::clear()) return;
  if (selectedColors < 0 || static_cast<size_t>(selectedColors) >= colorClicked.size()) return;

  canTouch = false;
  colorClicked[static_cast<size_t>(selectedColors)] = AsVector(match);
  ++selectedColors;
  ShowRegionOnRip(match);
  if (pageRipAnimator) {
    pageRipAnimator->Rebind();
    pageRipAnimator->SetEnabled(true);
  }
  StartCoroutine(IEWaitForRip());
}

bool ShaderTest::AlreadyPicked(Color match) const {
  const Vector4 picked = AsVector(match);
  for (const Vector4& slot : colorClicked)
    if (slot == picked) return true;
  return false;
}

// The rip mesh gets the picked region's box of the page texture: its texture coordinates as
// made, squeezed into the box. The region is the last one keyed with the matched colour.
void ShaderTest::ShowRegionOnRip(Color match) {
  if (!ripMesh || !ripMesh->sharedMesh || texWidth <= 0 || texHeight <= 0) return;
  int region = -1;
  for (size_t i = 0; i < colorToCompare.size(); ++i)
    if (colorToCompare[i] == match) region = static_cast<int>(i);
  if (region < 0 || static_cast<size_t>(region) >= minMaxX.size() ||
      static_cast<size_t>(region) >= minMaxY.size())
    return;
  const Mesh& made = *ripMesh->sharedMesh;
  if (originalUvs.size() != made.uv.size()) return;
  const Vector2 spanX = minMaxX[static_cast<size_t>(region)] / static_cast<float>(texWidth);
  const Vector2 spanY = minMaxY[static_cast<size_t>(region)] / static_cast<float>(texHeight);
  auto boxed = std::make_shared<Mesh>(made);
  for (size_t i = 0; i < originalUvs.size(); ++i)
    boxed->uv[i] = {spanX.x + (spanX.y - spanX.x) * originalUvs[i].x,
                    spanY.x + (spanY.y - spanY.x) * originalUvs[i].y};
  ripMesh->sharedMesh = std::move(boxed);
}

// Waits until the rip's state has played through once, then stops the rip and lets the
// next pick in. A rip animator destroyed meanwhile ends the wait as well.
Routine ShaderTest::IEWaitForRip() {
  Ref<Animator> rip = pageRipAnimator;
  // By reference: the routine's frame keeps `rip`, and the condition stays trivial to copy.
  if (rip)
    co_await WaitUntil(
        [&rip] { return !rip || rip->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1; });
  if (rip) rip->SetEnabled(false);
  canTouch = true;
}

}  // namespace game
