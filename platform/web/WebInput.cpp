/*
 * Turns the browser's touch and mouse callbacks into Down, Move and Up events pushed to a
 * TouchService. The constructor registers two static handlers with `this` as their user data and
 * the destructor takes them off, so the object must live as long as they are registered. A handler
 * checks the listening flag, converts the point with ToCanvas from the values Place last set, and
 * updates the record of what is pressed. ReleaseAll ends presses from that same record and clears
 * it, so later moves and lifts of those presses are dropped.
 */
#include "platform/web/WebInput.h"

#include <algorithm>

namespace platform::web {

using engine::PointerPhase;

// Only the pointer `canvas` is kept, and the destructor uses it again, so the string must outlive
// this object.
WebInput::WebInput(const char* canvas, engine::TouchService& touches)
    : canvas_(canvas), touches_(touches) {
  emscripten_set_touchstart_callback(canvas_, this, EM_TRUE, &WebInput::OnTouch);
  emscripten_set_touchmove_callback(canvas_, this, EM_TRUE, &WebInput::OnTouch);
  emscripten_set_touchend_callback(canvas_, this, EM_TRUE, &WebInput::OnTouch);
  emscripten_set_touchcancel_callback(canvas_, this, EM_TRUE, &WebInput::OnTouch);
  emscripten_set_mousedown_callback(canvas_, this, EM_TRUE, &WebInput::OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    &WebInput::OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  &WebInput::OnMouse);
}

WebInput::~WebInput() {
  // A null callback removes a handler. The loop needs function pointers, and the shorter names
  // used above are macros, so it takes the _on_thread functions behind them.
  for (auto* set :
       {&emscripten_set_touchstart_callback_on_thread, &emscripten_set_touchmove_callback_on_thread,
        &emscripten_set_touchend_callback_on_thread,
        &emscripten_set_touchcancel_callback_on_thread})
    set(canvas_, nullptr, EM_TRUE, nullptr, EM_CALLBACK_THREAD_CONTEXT_CALLING_THREAD);
  emscripten_set_mousedown_callback(canvas_, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

void WebInput::Place(double left, double top, double pixelsPerCssPixel, int heightPixels) {
  left_ = left;
  top_ = top;
  scale_ = pixelsPerCssPixel;
  height_ = heightPixels;
}

void WebInput::ReleaseAll() {
  if (mouseDown_) touches_.PushPointer(PointerPhase::Up, kMouseFinger, mouseAt_);
  mouseDown_ = false;
  for (const Finger& finger : fingers_)
    touches_.PushPointer(PointerPhase::Up, finger.id, finger.at);
  fingers_.clear();
}

// With left 5, top 10, scale 2 and height 1000, the CSS point (55, 60) becomes (100, 900): y is
// subtracted from the height because CSS counts it downwards.
engine::Vector2 WebInput::ToCanvas(long cssX, long cssY) const {
  return {static_cast<float>((static_cast<double>(cssX) - left_) * scale_),
          static_cast<float>(height_ - (static_cast<double>(cssY) - top_) * scale_)};
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  if (!input.b_listening_) return EM_TRUE;
  const PointerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerPhase::Down
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerPhase::Move
                                                                  : PointerPhase::Up;
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& point = event->touches[i];
    // The list also holds fingers that are merely still down; without this check, one finger
    // lifting would end the others' touches too.
    if (!point.isChanged) continue;
    const engine::Vector2 at = input.ToCanvas(point.clientX, point.clientY);
    auto known =
        std::find_if(input.fingers_.begin(), input.fingers_.end(),
                     [&point](const Finger& f) { return f.identifier == point.identifier; });
    if (phase == PointerPhase::Down) {
      if (known != input.fingers_.end()) continue;
      // The browser may use an identifier again after a lift, while nextFinger_ only counts up, so
      // a new touch never shares an id with an earlier one.
      input.fingers_.push_back({point.identifier, input.nextFinger_++, at});
      input.touches_.PushPointer(phase, input.fingers_.back().id, at);
      continue;
    }
    if (known == input.fingers_.end()) continue;  // went down before we listened
    known->at = at;
    input.touches_.PushPointer(phase, known->id, at);
    if (phase == PointerPhase::Up) input.fingers_.erase(known);
  }
  return EM_TRUE;  // prevents the default: no scrolling, zooming or emulated mouse events
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  if (!input.b_listening_) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && !input.mouseDown_) return EM_FALSE;
  if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return EM_FALSE;
  const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  // Drops a second press while held and a release with no press on record, such as one after
  // ReleaseAll, so Down and Up stay paired.
  if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && down == input.mouseDown_) return EM_FALSE;
  input.mouseAt_ = input.ToCanvas(event->clientX, event->clientY);
  const PointerPhase phase = type == EMSCRIPTEN_EVENT_MOUSEMOVE ? PointerPhase::Move
                             : down                             ? PointerPhase::Down
                                                                : PointerPhase::Up;
  input.mouseDown_ = down || phase == PointerPhase::Move;
  input.touches_.PushPointer(phase, kMouseFinger, input.mouseAt_);
  return EM_TRUE;
}

}  // namespace platform::web
