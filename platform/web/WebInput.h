// Touch and mouse from the browser into the touch-gesture service, as raw pointer events in
// canvas pixels (CSS pixels times the canvas's pixel ratio) with the origin at the bottom left.
// Every touch point gets a finger id of its own from 1 up (the service plays only the first
// finger down); the mouse is finger 0 while its left button is held. Touch handlers prevent
// the browser's default, so no emulated mouse events follow a touch: one tap is one touch.
// A finger keeps reporting to the canvas it went down on, so one that slides off still ends
// its touch; the mouse's moves and release are taken from the whole window for the same reason.
// The canvas may sit anywhere in the viewport (inside a phone's safe area): points are taken
// from its top left corner.
#pragma once

#include <emscripten/html5.h>

#include <utility>
#include <vector>

#include "engine/input/TouchService.h"

namespace platform::web {

class WebInput {
 public:
  static constexpr int kMouseFinger = 0;

  // Listens on the canvas named by the CSS selector `canvas` (and the window, for the mouse).
  WebInput(const char* canvas, engine::TouchService& touches);
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;
  ~WebInput();

  // Where the canvas's top left corner is in the viewport (CSS pixels), its pixels per CSS
  // pixel, and its height in pixels: set when it is resized.
  void Place(double left, double top, double pixelsPerCssPixel, int heightPixels);
  // Ends every press where it was: the page was hidden, or the game paused.
  void ReleaseAll();
  // While not listening (the game paused), touches and clicks are taken from the page and
  // dropped; a finger that went down meanwhile is not followed when it lifts.
  void SetListening(bool listening) { b_listening_ = listening; }

 private:
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  engine::Vector2 ToCanvas(long cssX, long cssY) const;
  int FingerId(long identifier, engine::PointerPhase phase);

  const char* canvas_;
  engine::TouchService& touches_;
  double left_ = 0, top_ = 0;
  double scale_ = 1;
  int height_ = 1;
  bool b_listening_ = true;
  bool mouseDown_ = false;
  engine::Vector2 mouseAt_;
  // Fingers down: the browser's identifier, our id, where it last was.
  struct Finger {
    long identifier;
    int id;
    engine::Vector2 at;
  };
  std::vector<Finger> fingers_;
  int nextFinger_ = 1;
};

}  // namespace platform::web
