/*
 * Checks that shader property names map to stable ids, and that a property block and a material
 * keep values under those names. The block tests write values and read them back through the
 * getter of the same kind, then look at names that were not set, at an overwrite and at the state
 * after Clear. The material test fills one material, copies it and changes the copy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/main/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace engine {
namespace {

TexturePtr MakeTexture(const char* name) {
  return std::make_shared<Texture2D>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, name);
}

TEST(ShaderPropertyIdTest, SameNameSameIdAndBack) {
  int mainTex = Shader::PropertyToID("_MainTex");
  EXPECT_EQ(Shader::PropertyToID("_MainTex"), mainTex);
  EXPECT_NE(Shader::PropertyToID("_AlphaTex"), mainTex);
  EXPECT_EQ(Shader::PropertyName(mainTex), "_MainTex");
  EXPECT_EQ(Shader::PropertyName(-1), "");
}

TEST(MaterialPropertyBlockTest, EveryKindReadsBackWhatWasSet) {
  engine::Engine engine;
  MaterialPropertyBlock block;
  TexturePtr page = MakeTexture("page.png");
  block.SetTexture("_MainTex", page);
  block.SetColor("_backColor", Color(0.2f, 0.4f, 0.6f, 1));
  block.SetFloat("_alpha", 0.25f);
  block.SetVector("_MainTex_ST", Vector4(1, 2, 3, 4));
  block.SetVectorArray("colorArray", {Vector4(1, 0, 0, 1), Vector4(9999, 9999, 9999, 9999)});

  // Compares pointers, so the block has to return the very texture it was given and not an equal
  // one.
  EXPECT_EQ(block.GetTexture("_MainTex"), page);
  EXPECT_EQ(block.GetColor("_backColor"), Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(block.GetFloat("_alpha"), 0.25f);
  EXPECT_EQ(block.GetVector("_MainTex_ST"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(block.GetVectorArray("colorArray"),
            (std::vector<Vector4>{Vector4(1, 0, 0, 1), Vector4(9999, 9999, 9999, 9999)}));
  EXPECT_TRUE(block.HasTexture("_MainTex"));
  EXPECT_TRUE(block.HasColor("_backColor"));
  EXPECT_TRUE(block.HasFloat("_alpha"));
  EXPECT_TRUE(block.HasVector("_MainTex_ST"));
  EXPECT_TRUE(block.HasVectorArray("colorArray"));
  EXPECT_FALSE(block.isEmpty());
}

// A float set under a colour's name does not compile (tests/engine/render/contract/).
TEST(MaterialPropertyBlockTest, MissingValuesReadAsDefaults) {
  MaterialPropertyBlock block;
  // Puts one value in the block, so the misses below are decided name by name and not by the block
  // being empty.
  block.SetFloat("_alpha", 3);
  EXPECT_FALSE(block.HasColor("_Color"));
  EXPECT_EQ(block.GetColor("_Color"), Color::clear());
  EXPECT_EQ(block.GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(block.GetFloat("_Shadow"), 0);
  EXPECT_EQ(block.GetVector("_MainTex_ST"), Vector4());
  EXPECT_TRUE(block.GetVectorArray("colorArray").empty());
  EXPECT_EQ(block.GetFloat("_alpha"), 3);
}

TEST(MaterialPropertyBlockTest, SetReplacesAndClearEmpties) {
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color(0.8f, 0.8f, 0.8f, 1));
  block.SetColor("_Color", Color::white());
  EXPECT_EQ(block.GetColor("_Color"), Color::white());
  block.Clear();
  EXPECT_TRUE(block.isEmpty());
  EXPECT_FALSE(block.HasColor("_Color"));
}

TEST(MaterialPropertyBlockTest, TheContractsNameAndItsStringAreTheSameProperty) {
  MaterialPropertyBlock block;
  // Writes through the declared constant and reads through the string; both must resolve to one id
  // for the value to be found.
  block.SetFloat(properties::kAlpha, 0.5f);
  EXPECT_EQ(block.GetFloat("_alpha"), 0.5f);
  EXPECT_EQ(properties::kAlpha.id(), Shader::PropertyToID("_alpha"));
}

TEST(MaterialPropertyBlockTest, KeepsItsOwnCopyOfAVectorArray) {
  MaterialPropertyBlock block;
  std::vector<Vector4> colours(4, Vector4(9999, 9999, 9999, 9999));
  block.SetVectorArray("colorArray", colours);
  // Changes the caller's vector after the set. A block that only referred to it would now read (1,
  // 0, 0, 1) at index 0.
  colours[0] = Vector4(1, 0, 0, 1);
  EXPECT_EQ(block.GetVectorArray("colorArray")[0], Vector4(9999, 9999, 9999, 9999));
}

TEST(MaterialTest, CopyIsIndependentAndMainTextureIsMainTex) {
  TexturePtr page = MakeTexture("page.png");
  Material shared(shaders::kPage, "Page");
  shared.SetMainTexture(page);
  shared.SetFloat("_alpha", 1);
  Material copy(shared);
  // The copy goes to 0 while the source must stay at 1; the texture pointer, in contrast, is the
  // same in both.
  copy.SetFloat("_alpha", 0);
  EXPECT_EQ(shared.GetFloat("_alpha"), 1);
  EXPECT_EQ(copy.mainTexture(), page);
  EXPECT_EQ(shared.GetTexture("_MainTex"), page);
  EXPECT_EQ(copy.shader, shaders::kPage);
}

}  // namespace
}  // namespace engine
