// The swatch rows' colour list: its four empty slots, and what AddColor hands to the two
// materials the canvas draws the rows with.
#include "game/magazine/AlphaScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/main/Engine.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

// What a slot without a colour must hold. The colours added by these tests are nowhere near it, so
// equality tells a filled slot from an empty one.
const Vector4 kEmptySlot{9999, 9999, 9999, 9999};

// The material is put on the Image, and the returned CanvasRenderer leads back to the object
// through gameObject, so one pointer serves for both rows.
CanvasRenderer* SwatchRow(const char* name, MaterialPtr material) {
  GameObject* row = GameObject::Create(name);
  row->AddComponent<Image>()->material = std::move(material);
  return row->AddComponent<CanvasRenderer>();
}

class AlphaScriptTest : public ::testing::Test {
 protected:
  // The script sits on the front row and is told of the back one. The step at the end lets its
  // start run, so tests begin with the front slots in place.
  AlphaScriptTest() {
    front = std::make_shared<Material>(shaders::kSwatches, "Front");
    behind = std::make_shared<Material>(shaders::kSwatches, "Back");
    CanvasRenderer* row = SwatchRow("Swatches", front);
    script = row->gameObject()->AddComponent<AlphaScript>();
    script->back = SwatchRow("Swatches Back", behind);
    engine.Step(Engine::kFixedStep);
  }

  Engine engine;
  MaterialPtr front;
  MaterialPtr behind;
  AlphaScript* script;
};

TEST_F(AlphaScriptTest, StartGivesTheImagesMaterialTheFourEmptySlots) {
  EXPECT_EQ(front->GetVectorArray("colorArray"), std::vector<Vector4>(4, kEmptySlot));
  EXPECT_FALSE(behind->HasVectorArray("colorArray")) << "the back row waits for a colour";
}

// currentColor is the index of the next free slot: after one colour it is 1, and the second colour
// lands there in both materials.
TEST_F(AlphaScriptTest, AddColorFillsTheNextSlotOfBothMaterials) {
  script->AddColor({1, 0, 0, 1});
  const std::vector<Vector4> expected{{1, 0, 0, 1}, kEmptySlot, kEmptySlot, kEmptySlot};
  EXPECT_EQ(script->colors, expected);
  EXPECT_EQ(front->GetVectorArray("colorArray"), expected);
  EXPECT_EQ(behind->GetVectorArray("colorArray"), expected);
  EXPECT_EQ(script->currentColor, 1);
  script->AddColor({0, 0.5f, 1, 1});
  EXPECT_EQ(behind->GetVectorArray("colorArray")[1], (Vector4{0, 0.5f, 1, 1}));
}

// Four colours fill slots 0 to 3, and the fifth, green, must neither lengthen the list nor replace
// the last, whose red stays 0.3.
TEST_F(AlphaScriptTest, AColourBeyondTheLastSlotIsIgnored) {
  for (int i = 0; i < 4; ++i) script->AddColor({0.1f * static_cast<float>(i), 0, 0, 1});
  script->AddColor({0, 1, 0, 1});
  EXPECT_EQ(script->colors.size(), 4u);
  EXPECT_EQ(script->currentColor, 4);
  EXPECT_EQ(front->GetVectorArray("colorArray")[3], (Vector4{0.3f, 0, 0, 1}));
  EXPECT_EQ(behind->GetVectorArray("colorArray").size(), 4u);
}

// An Image without a material leaves its renderer with a material count of 0, so there is nothing
// to write to on that row; the front row must still get its colour.
TEST_F(AlphaScriptTest, ARowWithoutAMaterialOfItsOwnIsSkipped) {
  script->back->GetComponent<Image>()->material = nullptr;
  EXPECT_EQ(script->back->materialCount(), 0);
  script->AddColor({1, 0, 0, 1});
  EXPECT_EQ(front->GetVectorArray("colorArray")[0], (Vector4{1, 0, 0, 1}));
  EXPECT_FALSE(behind->HasVectorArray("colorArray"));
}

}  // namespace
}  // namespace game
