#include <gtest/gtest.h>
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
TEST(Smoke, Builds) { engine::Engine e; EXPECT_EQ(e.clock().frameCount, 0u); }
