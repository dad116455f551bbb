/*
 * Holds a renderer's material slots and its property overrides, and links it into the engine's
 * renderer list while it is enabled. Overrides are copied in and out by value, and the slot
 * versions check the slot against the current materials first. Layers are not merged here: reading
 * a slot's block gives that block alone.
 */
#include "engine/render/Renderer.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/EngineParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"

namespace engine {

namespace {

std::string OwnerName(const Component& component) {
  return component.gameObject() ? component.gameObject()->name : std::string("(no object)");
}

}  // namespace

// instance_ stays null, so a clone shares whatever is in slot 0 until its own material() call
// makes a copy. live_ isn't copied either; OnEnable links the clone.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      sortingOrder(other.sortingOrder),
      sharedMaterials_(other.sharedMaterials_),
      block_(other.block_),
      slotBlocks_(other.slotBlocks_) {}

// [Materials]

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  sharedMaterials_ = std::move(materials);
}

const MaterialPtr& Renderer::sharedMaterial() const {
  // Static, so the returned reference stays valid when there are no slots.
  static const MaterialPtr none;
  return sharedMaterials_.empty() ? none : sharedMaterials_[0];
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
  if (sharedMaterials_.empty()) {
    sharedMaterials_.push_back(std::move(material));
  } else {
    sharedMaterials_[0] = std::move(material);
  }
}

const MaterialPtr& Renderer::material() {
  const MaterialPtr& current = sharedMaterial();
  // Comparing with slot 0 notices a material set since the last call; the old instance is then
  // replaced by a copy of the new one.
  if (current && current == instance_) return instance_;
  if (!current) {
    Debug::LogError("Renderer on '" + OwnerName(*this) + "': material: it has no material");
    return current;
  }
  instance_ = std::make_shared<Material>(*current);
  instance_->name = current->name + " (Instance)";
  sharedMaterials_[0] = instance_;
  return instance_;
}

// [Overrides]

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
  out = block_;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int slot) const {
  if (!SlotInRange(slot, "GetPropertyBlock")) {
    // Emptied on failure too, so values from an earlier read can't be written back by mistake.
    out.Clear();
    return;
  }
  size_t i = static_cast<size_t>(slot);
  if (i < slotBlocks_.size()) {
    out = slotBlocks_[i];
  } else {
    out.Clear();
  }
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  block_ = block;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int slot) {
  if (!SlotInRange(slot, "SetPropertyBlock")) return;
  size_t i = static_cast<size_t>(slot);
  // Setting slot 2 first makes three blocks, with 0 and 1 empty; slotPropertyBlock then returns
  // those empty blocks, not null.
  if (i >= slotBlocks_.size()) slotBlocks_.resize(i + 1);
  slotBlocks_[i] = block;
}

const MaterialPropertyBlock* Renderer::slotPropertyBlock(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= slotBlocks_.size()) return nullptr;
  // Points into slotBlocks_, so it's good only until a SetPropertyBlock for a higher slot grows
  // the vector.
  return &slotBlocks_[static_cast<size_t>(slot)];
}

bool Renderer::HasPropertyBlock() const {
  // Judged by content: a block that was set but holds no properties doesn't count.
  if (!block_.isEmpty()) return true;
  for (const MaterialPropertyBlock& b : slotBlocks_)
    if (!b.isEmpty()) return true;
  return false;
}

bool Renderer::SlotInRange(int slot, const char* operation) const {
  if (slot >= 0 && static_cast<size_t>(slot) < sharedMaterials_.size()) return true;
  Debug::LogError("Renderer on '" + OwnerName(*this) + "': " + operation + ": material slot " +
                  std::to_string(slot) + " of " + std::to_string(sharedMaterials_.size()));
  return false;
}

// [Registry]

void Renderer::OnEnable() {
  live_.Join(*EngineParts::Current().renderers, *this);
}

void Renderer::OnDisable() {
  live_.Leave();
}

}  // namespace engine
