// The scenes the game registers on the engine, by index: what game/scene builds, and what the
// game's components load (the next button after the last level starts the main scene over).
#pragma once

namespace game {

// The index the game loads at launch and when it starts over.
constexpr int kMainSceneIndex = 0;

}  // namespace game
