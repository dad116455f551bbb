#include "game/magazine/StickerBehaviour.h"

#include <gtest/gtest.h>

#include "engine/main/Engine.h"
#include "engine/physics/BoxCollider.h"

namespace game {
namespace {

// What arming a picture is: its two cut-out handlers registered and its collider enabled;
// armed() reads both, so a picture half armed does not count.
TEST(StickerBehaviourTest, ArmingRegistersTheHandlersAndEnablesTheCollider) {
  engine::Engine engine;
  engine::GameObject* picture = engine::GameObject::Create("Picture");
  auto* collider = picture->AddComponent<engine::BoxCollider>();
  collider->SetEnabled(false);
  auto* behaviour = picture->AddComponent<StickerBehaviour>();
  engine::TouchService& touches = engine.touches();
  EXPECT_FALSE(behaviour->armed()) << "a picture starts disarmed";

  behaviour->SetArmed(true);
  EXPECT_TRUE(behaviour->armed());
  EXPECT_TRUE(behaviour->isActive);
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(touches.onTouchStart.count(), 1);
  EXPECT_EQ(touches.onTouchUp.count(), 1);

  collider->SetEnabled(false);
  EXPECT_FALSE(behaviour->armed()) << "subscribed but not pickable";
  collider->SetEnabled(true);

  behaviour->SetArmed(false);
  EXPECT_FALSE(behaviour->armed());
  EXPECT_FALSE(behaviour->isActive);
  EXPECT_FALSE(collider->enabled());
  EXPECT_EQ(touches.onTouchStart.count(), 0);
  EXPECT_EQ(touches.onTouchUp.count(), 0);
}

}  // namespace
}  // namespace game
