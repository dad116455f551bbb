/*
 * Gathers a frame's images, labels and particle renderers into one flat list, sorts it, and hands
 * each entry to the drawer for its kind. Begin empties the list, AddParticles and then
 * CollectCanvases fill it, and the sort at the end of CollectCanvases fixes the order that Track,
 * RequestTextures and Draw read it in. Those three share one off-screen test, so what is tracked,
 * uploaded and drawn stays in step.
 */
#include "platform/gles/OverlayPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fingerprint.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform::gles {

OverlayPass::OverlayPass(ImageDrawer& images, TextDrawer& text, ParticleDrawer& particles)
    : images_(images), text_(text), particles_(particles) {
  items_.reserve(256);
}

void OverlayPass::Begin(int width, int height) {
  items_.clear();
  groups_ = 0;
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
}

void OverlayPass::AddParticles(engine::ParticleSystemRenderer& renderer) {
  items_.push_back({renderer.sortingOrder, 1, 0, static_cast<uint32_t>(items_.size()), nullptr,
                    nullptr, &renderer});
}

void OverlayPass::CollectCanvases(const engine::Scene& scene) {
  for (int i = 0; i < scene.rootCount(); ++i) Walk(*scene.GetRoot(i), false, 0, 0);
  // Particles carry rank 1: with canvases and systems at orders 0 and 1, the result is canvas 0,
  // particles 0, canvas 1, particles 1. Sequence numbers are unique, so no two items tie and
  // std::sort, which is not stable, still gives a fixed order.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.group != b.group) return a.group < b.group;
    return a.sequence < b.sequence;
  });
}

void OverlayPass::Track(DamageTracker& tracker, const engine::Matrix4x4* viewProjection) {
  const int width = static_cast<int>(width_), height = static_cast<int>(height_);
  for (const Item& item : items_) {
    if (OffScreen(item)) continue;
    PixelBounds bounds;
    if (item.image) {
      ImageDrawer::AddBounds(*item.image, bounds);
      tracker.Add(item.image, 0, ImageDrawer::FingerprintOf(*item.image),
                  bounds.rect(width, height));
    } else if (item.label) {
      const engine::RectTransform* rect = item.label->rectTransform();
      // DrawLabel draws nothing without a rectangle either, so there is nothing to track.
      if (!rect) continue;
      const engine::Rect screen = rect->screenRect();
      const float pixelsPerUnit = PixelsPerUnit(*item.label);
      engine::Fingerprint f;
      // Each argument DrawLabel passes to DrawRuns is folded in; one added there belongs here too,
      // or a changed label would keep its old fingerprint.
      f.Add(screen).Add(item.label->alignment).Add(pixelsPerUnit).Add(item.label->bestFit);
      for (const engine::TextRun& run : item.label->runs())
        f.AddText(run.text).Add(run.color).Add(run.size).Add(run.bold);
      text_.AddBounds(item.label->runs(), screen, item.label->alignment, pixelsPerUnit, bounds,
                      item.label->bestFit);
      tracker.Add(item.label, 0, f.value(), bounds.rect(width, height));
    } else if (viewProjection) {
      engine::Fingerprint f;
      // Fills both f and bounds, so it has to run before either is read.
      particles_.Measure(*item.particles, *viewProjection, width, height, f, bounds);
      tracker.Add(item.particles, 0, f.value(), bounds.rect(width, height));
    }
  }
}

// Depth first, an object's own graphics before its children's, so children land on top. The order
// and group go by value: a canvas changes them for its subtree, not for its siblings.
void OverlayPass::Walk(const engine::GameObject& object, bool inCanvas, int order, uint32_t group) {
  if (!object.activeInHierarchy()) return;
  if (auto* canvas = object.GetComponent<engine::Canvas>()) {
    if (!canvas->enabled()) return;  // a disabled canvas hides everything under it
    if (!inCanvas || canvas->overrideSorting) {
      inCanvas = true;
      order = canvas->renderOrder();
      // Numbered on entry, so a nested canvas that overrides sorting gets a higher group than its
      // parent. At an equal order it is drawn after all of the parent's own items, even those
      // later in the hierarchy.
      group = groups_++;
    }
  }
  if (inCanvas)
    for (const auto& component : object.components())
      if (auto* graphic = dynamic_cast<engine::Graphic*>(component.get());
          graphic && graphic->enabled()) {
        auto* image = dynamic_cast<engine::Image*>(graphic);
        auto* label = image ? nullptr : dynamic_cast<engine::Text*>(graphic);
        if (image || label)
          items_.push_back(
              {order, 0, group, static_cast<uint32_t>(items_.size()), image, label, nullptr});
      }
  const engine::Transform* transform = object.transform();
  for (int i = 0; i < transform->childCount(); ++i)
    Walk(*transform->GetChild(i)->gameObject(), inCanvas, order, group);
}

void OverlayPass::Draw(bool withParticles) {
  for (const Item& item : items_) {
    if (OffScreen(item)) continue;
    if (item.image) {
      images_.Draw(*item.image);
    } else if (item.label) {
      DrawLabel(*item.label);
    } else if (withParticles) {
      particles_.Draw(*item.particles);
    }
  }
}

void OverlayPass::RequestTextures() {
  for (const Item& item : items_) {
    if (OffScreen(item)) continue;
    if (item.image) images_.RequestTexture(*item.image);
    if (item.particles) particles_.RequestTexture(*item.particles);
  }
}

bool OverlayPass::OffScreen(const Item& item) const {
  // For particles both pointers are null, and casting the null label keeps it null.
  const engine::Graphic* graphic = item.image ? static_cast<const engine::Graphic*>(item.image)
                                              : static_cast<const engine::Graphic*>(item.label);
  if (!graphic) return false;  // particles: in the world, seen through the camera
  const engine::RectTransform* rect = graphic->rectTransform();
  if (!rect) return false;
  const engine::Rect r = rect->screenRect();
  // Room for any turn about the pivot, and for text that overflows its rectangle.
  const float room = std::sqrt(r.width * r.width + r.height * r.height);
  // A 300 x 400 rectangle gets 500 pixels of room, so on the left it counts as off only once xMax
  // is below -500.
  return r.xMax() + room < 0 || r.xMin() - room > width_ || r.yMax() + room < 0 ||
         r.yMin() - room > height_;
}

float OverlayPass::PixelsPerUnit(const engine::Text& label) const {
  const engine::Canvas* canvas = label.canvas();
  // A root scale factor of 2 and a label scaled by 0.5 give 1. Track and DrawLabel both take the
  // scale from here, so measured and drawn text agree.
  return (canvas ? canvas->rootCanvas()->scaleFactor() : 1) * label.transform()->lossyScale().y;
}

void OverlayPass::DrawLabel(engine::Text& label) {
  const engine::RectTransform* rect = label.rectTransform();
  if (!rect) return;
  text_.DrawRuns(label.runs(), rect->screenRect(), label.alignment, PixelsPerUnit(label),
                 label.bestFit);
  // Reached only once the label is drawn: one skipped as off the screen keeps its request.
  label.ClearRebuildRequest();
}

}  // namespace platform::gles
