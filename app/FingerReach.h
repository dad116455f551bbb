// Where a finger can touch what the state report shows: a point on the screen, and on a
// picture only where it is drawn and nothing else is drawn over it (what the HUD draws over
// the magazine, another picture of its page, whichever of two lies on top). The autoplay bot
// aims by it, so it never wins by a touch a player could not make. Points are pixels of the
// touch script's 1080 x 1920 screen, origin bottom left.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace finger_reach {

inline const engine::Vector2 kScreen{1080, 1920};

bool OnScreen(engine::Vector2 p);

// A convex shape of the screen: a picture's drawn quad, a rectangle the HUD draws.
struct Shape {
  std::vector<engine::Vector2> corners;  // in order round it
  bool Contains(engine::Vector2 p) const;
};

// What the HUD draws over the magazine (the state's `windows.gameplay.covers`).
std::vector<Shape> HudCovers(const nlohmann::json& state);

struct Reach {
  std::optional<engine::Vector2> point;  // nothing when the finger cannot touch it
  std::string why;                       // then: "lies off the screen", "is covered …"
};

// Where `picture` of `page` (entries of the state's `pages`) can be touched: the point nearest
// its centre that is on the screen, inside its drawn quad and under none of `covers` and none
// of the page's other pictures.
Reach TouchPicture(const nlohmann::json& picture, const nlohmann::json& page,
                   const std::vector<Shape>& covers);

// Whether a point can be touched: on the screen and under none of `covers`.
Reach TouchPoint(engine::Vector2 at, const std::vector<Shape>& covers);

}  // namespace finger_reach
