// The material contract's table: names once each, ids in its order, every property read by a
// shader, and names that arrive while the game runs looked up by name and type.
#include "engine/render/MaterialContract.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "engine/render/Shader.h"

namespace engine {
namespace {

TEST(MaterialContractTest, EachNameIsDeclaredOnce) {
  // A set drops repeats, so a name declared twice would make it smaller than the declared count.
  std::set<std::string_view> shaders(std::begin(kDeclaredShaders), std::end(kDeclaredShaders));
  EXPECT_EQ(shaders.size(), static_cast<size_t>(kDeclaredShaderCount));
  std::set<std::string_view> properties;
  for (const PropertyDeclaration& p : kDeclaredProperties) properties.insert(p.name);
  EXPECT_EQ(properties.size(), static_cast<size_t>(kDeclaredPropertyCount));
}

TEST(MaterialContractTest, ADeclaredPropertysIdIsItsPlaceAndEveryOneIsRead) {
  for (int i = 0; i < kDeclaredPropertyCount; ++i) {
    const PropertyDeclaration& p = kDeclaredProperties[i];
    // Ids follow the order of the table, so moving an entry changes its id. The lookup by name and
    // the lookup by id must undo each other.
    EXPECT_EQ(Shader::PropertyToID(p.name), i) << p.name;
    EXPECT_EQ(Shader::PropertyName(i), p.name);
    EXPECT_NE(p.readBy, 0u) << p.name << " is read by no shader";
  }
  EXPECT_EQ(properties::kHasShine.id(), Shader::PropertyToID("_hasShine"));
}

TEST(MaterialContractTest, ANameArrivingAtRunTimeIsFoundOnlyUnderItsType) {
  // The lookup gives an optional: the same property as the declared constant when name and type
  // both match, and nothing otherwise.
  EXPECT_EQ(FloatProperty::Named("_hasShine"), properties::kHasShine);
  // Misspelt on purpose: an unknown name must come back empty and not as a new property.
  EXPECT_EQ(FloatProperty::Named("_hasShien"), std::nullopt);
  // This name is declared, but as a float, so asking for a colour finds nothing.
  EXPECT_EQ(ColorProperty::Named("_hasShine"), std::nullopt);
  EXPECT_EQ(ColorProperty::Named("_backColor"), properties::kBackColor);
  // PropertyToID takes undeclared names too, so WithId must turn down ids that belong to no
  // declared property, and negative ones as well.
  EXPECT_EQ(FloatProperty::WithId(Shader::PropertyToID("not declared")), std::nullopt);
  EXPECT_EQ(FloatProperty::WithId(-1), std::nullopt);
}

TEST(MaterialContractTest, EachShaderReadsItsOwnProperties) {
  EXPECT_TRUE(shaders::kSticker.Reads(properties::kHasShine));
  EXPECT_FALSE(shaders::kPage.Reads(properties::kHasShine));
  EXPECT_TRUE(shaders::kPage.Reads(properties::kShadow));
  EXPECT_FALSE(shaders::kSticker.Reads(properties::kShadow));
  EXPECT_TRUE(shaders::kUi.Reads(properties::kStencilComp));
  // An undeclared id gets a plain false.
  EXPECT_FALSE(shaders::kParticles.Reads(Shader::PropertyToID("not declared")));
  EXPECT_EQ(shaders::kColourPickPage.name(), "colour-pick page");
}

}  // namespace
}  // namespace engine
