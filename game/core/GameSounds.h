// The game's sound effects: one clip per moment that deserves one, loaded from the bundled
// assets' sounds/ folder (tools/generate_sounds makes the files) by whoever loads the levels,
// and handed by the scene builder to the components that play them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

struct GameSounds {
  engine::AudioClipPtr peel;         // a picture peels off its page
  engine::AudioClipPtr collect;      // a cut-out lands in its HUD icon
  engine::AudioClipPtr pageTurn;     // a page starts to turn
  engine::AudioClipPtr wrongTap;     // a picture the level does not ask for is tapped
  engine::AudioClipPtr fade;         // a fade starts to cover the screen
  engine::AudioClipPtr stick;        // a sticker sticks to a scrapbook page
  engine::AudioClipPtr scoreWindow;  // the score window plays in
  engine::AudioClipPtr coins;        // a coin is counted
};

// Each clip with its file, relative to the assets folder; the generator writes these files.
struct SoundFile {
  engine::AudioClipPtr GameSounds::*clip;
  const char* file;
};
inline constexpr SoundFile kSoundFiles[] = {
    {&GameSounds::peel, "sounds/peel.wav"},
    {&GameSounds::collect, "sounds/collect.wav"},
    {&GameSounds::pageTurn, "sounds/page_turn.wav"},
    {&GameSounds::wrongTap, "sounds/wrong_tap.wav"},
    {&GameSounds::fade, "sounds/fade.wav"},
    {&GameSounds::stick, "sounds/stick.wav"},
    {&GameSounds::scoreWindow, "sounds/score_window.wav"},
    {&GameSounds::coins, "sounds/coins.wav"},
};

struct SoundsLoad {
  GameSounds sounds;
  // "FILE: what is wrong", one per file that did not load; the game plays on without it.
  std::vector<std::string> problems;
};

SoundsLoad LoadGameSounds(const std::filesystem::path& assets);

}  // namespace game
