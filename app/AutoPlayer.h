// The autoplay bot: plays the game as a player would, from what the screen shows. When it has
// nothing left of its last gesture it reads the game's state report — the pictures' centres on
// screen, the tutorial's hands and text box, the tray's stickers, the open book and its drop
// area, the score window's next button — and answers through the touch-gesture service only:
// it taps what a tutorial hand points at or what the level still asks for, swipes to the page
// that holds it, drags each sticker of the tray into the open book (turning the page when a
// drop does not stick) and presses next. It never calls game code to win. Points are pixels of
// the 1080 x 1920 screen headless play runs on. Used by `scrapbook autoplay`.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <functional>
#include <string>

#include "engine/input/TouchService.h"
#include "engine/math/Vector.h"

class AutoPlayer {
 public:
  // Pushes this frame's pointer events; `look` gives the state report as of this frame, and is
  // called only when the bot looks (not while a gesture or its settling runs).
  void Frame(engine::TouchService& touches, const std::function<const nlohmann::json&()>& look);
  // Whether it will read the state this frame: false while a gesture or its settling runs.
  bool looking() const { return plan_.empty() && settle_ == 0; }
  // Whether its next Frame will read the state: between two of its moves.
  bool looksNext() const { return plan_.empty() && settle_ <= 1; }
  // What it did last or waits for, for the line that says where it got stuck.
  const std::string& doing() const { return doing_; }

 private:
  struct Pointer {
    int frame;  // frames after the gesture began
    engine::PointerPhase phase;
    engine::Vector2 at;
  };

  void Decide(const nlohmann::json& state);
  bool FollowScoreWindow(const nlohmann::json& state);
  bool FollowTutorial(const nlohmann::json& state);
  bool PlayScrapbook(const nlohmann::json& state);
  bool PlayMagazine(const nlohmann::json& state);

  void Tap(engine::Vector2 at, const std::string& what);
  void Swipe(engine::Vector2 from, engine::Vector2 to, const std::string& what);
  void Drag(engine::Vector2 from, engine::Vector2 to, const std::string& what);
  void Wait(const std::string& what);

  std::deque<Pointer> plan_;
  int frame_ = 0;   // of the gesture under way
  int settle_ = 0;  // frames to let the game answer before looking again
  std::string doing_ = "starting";
  int stuckBeforeDrag_ = -1;  // the book's paste count when the last drag began; -1: no drag
  int failedDrops_ = 0;       // drags in a row that did not stick
  int outOfReach_ = 0;        // looks in a row at wanted pictures of the page a finger cannot touch
  int closedLooks_ = 0;       // looks in a row at a closed book that could be opened
};
