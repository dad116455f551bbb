// The tutorial's part of the main scene: the script's object with its instruction box and the
// three hand hints of the canvas (pointing at the requested-picture icons, swiping a page,
// dragging a sticker into the book), on a canvas of their own over the dim backdrop, and the
// tap hand each magazine picture carries. Every hand plays its gesture over and over while it
// is shown.
#pragma once

#include "engine/core/GameObject.h"
#include "game/scene/SceneArt.h"

namespace game {

class GameTutorial;

// The tutorial object, its box and its hands, built under the scene's `canvas`.
GameTutorial* BuildTutorial(engine::Transform* canvas, const SceneArt& art);

// The tap hand of the picture template, hidden, as the picture's child: its clones are the
// pictures' own Sticker.handClickTutorial.
engine::GameObject* BuildPictureHand(engine::Transform* picture, const SceneArt& art);

}  // namespace game
