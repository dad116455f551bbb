// The base of everything drawn in the scene: mesh, sprite, skinned-mesh and particle
// renderers. A renderer draws each of its material slots with a shared Material plus its own
// overrides, ordered by sortingOrder (then depth) by the platform renderer, which walks
// Engine::renderers(): every enabled renderer of an active object, in enable order.
//
// The canvases sit at sorting order kCanvasSortingOrder of the world: the scene's renderers up
// to it are drawn under every canvas, those above it over them (the tutorial lifts the picture
// it points at over its dim backdrop that way).
//
// Overrides: a renderer keeps one MaterialPropertyBlock for the whole renderer and, when set,
// one per material slot. Drawing slot i takes each property from slot i's block, else from the
// renderer's block, else from the slot's material.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

// What a renderer draws, so that the platform renderer can sort them without a cast each.
enum class RendererKind { Mesh, SkinnedMesh, Sprite, Particles };

class Renderer : public Behaviour {
 public:
  Renderer() = default;
  // A clone shares the materials (as a template's clones do) and copies the overrides; a
  // material instance of the original stays the original's own.
  Renderer(const Renderer& other);

  // [Materials]
  const std::vector<MaterialPtr>& sharedMaterials() const { return sharedMaterials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials);
  // Slot 0, or null when there is none.
  const MaterialPtr& sharedMaterial() const;
  void SetSharedMaterial(MaterialPtr material);
  // Slot 0 as this renderer's own copy, made from the shared material on first use and put
  // in its place. The game uses overrides instead; the colour-pick page reads its texture.
  const MaterialPtr& material();

  static constexpr int kCanvasSortingOrder = 3000;

  int sortingOrder = 0;
  virtual RendererKind kind() const = 0;

  // [Overrides] Get copies this renderer's block into `out` (emptied when there is none);
  // Set keeps a copy of `block`. A slot outside the materials is an error and is ignored.
  void GetPropertyBlock(MaterialPropertyBlock& out) const;
  void GetPropertyBlock(MaterialPropertyBlock& out, int slot) const;
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  void SetPropertyBlock(const MaterialPropertyBlock& block, int slot);
  bool HasPropertyBlock() const;
  // The blocks as they are, for the platform renderer to read each frame without a copy: the
  // renderer's own (empty when none was set), and slot `slot`'s (null when none was set).
  const MaterialPropertyBlock& propertyBlock() const { return block_; }
  const MaterialPropertyBlock* slotPropertyBlock(int slot) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool SlotInRange(int slot, const char* operation) const;

  std::vector<MaterialPtr> sharedMaterials_;
  MaterialPtr instance_;  // what material() made, while it is still in slot 0
  MaterialPropertyBlock block_;
  std::vector<MaterialPropertyBlock> slotBlocks_;  // grown to the highest slot set
  LiveLink<Renderer> live_;
};

}  // namespace engine
