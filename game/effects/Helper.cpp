/*
 * Builds the timed routines on a few shared coroutines. The move, scale, slider and fade factories
 * only supply a reader, a writer and an interpolation to Tween, which owns the timer, while
 * counting, typing and shaking run loops of their own. Targets are tested again after each wait,
 * because they can be destroyed while a routine is suspended. The plain operations at the end run
 * at once and need no routine.
 */
#include "game/effects/Helper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/effects/NumberFormat.h"
#include "game/effects/Utf8.h"

namespace game {

namespace {

constexpr float kShakeRange = 0.2f;  // world units either side of the centre
constexpr float kShakeHold = 0.02f;  // seconds per offset
constexpr int kShakeOffsets = 7;

float Clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}

// The common tween. `read` captures the start value in the first step, `apply` writes a
// value; both return false once the target is gone. The first frame shows t = 0, and the
// exact target is written in the first step at which the timer has reached the duration.
template <class Value, class Read, class Lerp, class Apply>
Routine Tween(Read read, Value target, float duration, Lerp lerp, Apply apply) {
  Value start{};
  if (!read(start)) co_return;
  float timer = 0;
  // A duration of 0 or less skips the loop, so the target is written in the first step and nothing
  // is divided by zero.
  while (timer < duration) {
    if (!apply(lerp(start, target, Clamp01(timer / duration)))) co_return;
    // The timer advances after the value is shown. With a duration of 0.1 and frames of 0.04 s, t
    // is 0, 0.4 and 0.8, and the next step writes the target.
    timer += Time::deltaTime();
    co_await WaitForFrame();
  }
  apply(target);
}

// Fades between opaque white and transparent black; the colour is set to the start first.
template <class Target>
Routine FadeColour(Ref<Target> target, bool out, float duration) {
  // The whole colour is interpolated, not just alpha, so halfway through a fade each channel is
  // 0.5 and the target's earlier tint is not kept.
  Color from = out ? Color::white() : Color::clear();
  Color to = out ? Color::clear() : Color::white();
  return Tween<Color>(
      [target, from](Color& start) {
        if (!target) return false;
        target->color = start = from;
        return true;
      },
      to, duration, Color::LerpUnclamped,
      [target](Color c) {
        if (!target) return false;
        target->color = c;
        return true;
      });
}

// Reads and writes one Vector3 property of an object's transform.
template <class Get, class Set>
Routine TweenVector(Ref<GameObject> go, Vector3 target, float duration, Get get, Set set) {
  // The captures are copies, since the routine runs after this function has returned and its
  // arguments are gone.
  return Tween<Vector3>(
      [go, get](Vector3& start) {
        if (!go) return false;
        start = get(*go->transform());
        return true;
      },
      target, duration, Vector3::LerpUnclamped,
      [go, set](Vector3 v) {
        if (!go) return false;
        set(*go->transform(), v);
        return true;
      });
}

Routine CountText(Ref<Text> txt, int a, int b, float time, float delay) {
  // The label keeps its old text during the delay; the first number appears only afterwards.
  if (delay > 0) co_await WaitForSeconds(delay);
  if (!txt) co_return;
  float timer = 0;
  // In double precision, so the ends are the integers they are (through a float 123456789
  // would show as 123456792).
  txt->text = std::to_string(a);
  while (timer < time) {
    double t = Clamp01(timer / time);
    // Subtracting in double keeps b - a from overflowing int when the ends are far apart. Counting
    // from 0 to 10, t = 0.25 gives 2.5, shown as "3".
    txt->text = FormatWhole(a + (static_cast<double>(b) - a) * t);
    co_await WaitForEndOfFrame();
    if (!txt) co_return;
    timer += Time::deltaTime();
  }
  // Rewrites the exact end, because the last step in the loop has t below 1. With a time of 0 or
  // less it directly follows the start value.
  txt->text = std::to_string(b);
}

}  // namespace

// [Timed routines]

Routine Helper::CameraVibrate() {
  Camera* camera = Camera::main();
  if (!camera) co_return;
  Ref<Transform> shaken = camera->transform();
  Vector3 centre = shaken->localPosition();
  for (int offset = 0; offset < kShakeOffsets; ++offset) {
    if (!shaken) co_return;
    // Each offset is drawn around the centre captured at the start, not around the current
    // position, so the offsets do not add up to a drift. Depth stays as it was.
    float x = Random::Range(centre.x - kShakeRange, centre.x + kShakeRange);
    float y = Random::Range(centre.y - kShakeRange, centre.y + kShakeRange);
    shaken->SetLocalPosition({x, y, centre.z});
    co_await WaitForSeconds(kShakeHold);
  }
}

Routine Helper::IEChangeActiveState(Ref<GameObject> _go, bool _state, float _delay) {
  co_await WaitForSeconds(_delay);
  if (_go) _go->SetActive(_state);
}

Routine Helper::IEFade(Ref<Image> _img, bool _out, float _timeToFade) {
  return FadeColour(_img, _out, _timeToFade);
}

Routine Helper::IEFade(Ref<SpriteRenderer> _img, bool _out, float _timeToFade) {
  return FadeColour(_img, _out, _timeToFade);
}

Routine Helper::IEMove(Ref<GameObject> _go, Vector3 _newPos, float _timeToMove) {
  return TweenVector(
      _go, _newPos, _timeToMove, [](Transform& t) { return t.position(); },
      [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

Routine Helper::IEMoveRotate(Ref<GameObject> _go, Vector3 _newPos, Quaternion _newRot,
                             float _timeToMove) {
  // Position and rotation travel as one value so that a single timer drives both and they arrive
  // in the same step.
  struct Placement {
    Vector3 position;
    Quaternion rotation;
  };
  return Tween<Placement>(
      [_go](Placement& start) {
        if (!_go) return false;
        start = {_go->transform()->position(), _go->transform()->rotation()};
        return true;
      },
      Placement{_newPos, _newRot}, _timeToMove,
      [](Placement a, Placement b, float t) {
        return Placement{Vector3::LerpUnclamped(a.position, b.position, t),
                         Quaternion::Lerp(a.rotation, b.rotation, t)};
      },
      [_go](Placement p) {
        if (!_go) return false;
        _go->transform()->SetPosition(p.position);
        _go->transform()->SetRotation(p.rotation);
        return true;
      });
}

Routine Helper::IEMoveSliderValue(Ref<Slider> _slider, float _value, float _timeToChange) {
  return Tween<float>(
      [_slider](float& start) {
        if (!_slider) return false;
        start = _slider->value();
        return true;
      },
      _value, _timeToChange, [](float a, float b, float t) { return a + (b - a) * t; },
      [_slider](float v) {
        if (!_slider) return false;
        _slider->SetValue(v);
        return true;
      });
}

Routine Helper::IEIncrementTextValue(Ref<Text> _txt, int _a, int _b, float _time) {
  return CountText(_txt, _a, _b, _time, 0);
}

Routine Helper::IEIncrementTextValue(Ref<Text> _txt, int _a, int _b, float _time, float _delay) {
  return CountText(_txt, _a, _b, _time, _delay);
}

Routine Helper::IETextWriter(Ref<Text> _txtObject, std::string _textToType, float _timePerLetter) {
  if (!_txtObject) co_return;
  _txtObject->text.clear();
  // Counts in bytes. Utf8CharacterSize returns at least 1, so the walk moves forward even over
  // malformed text.
  for (size_t at = 0; at < _textToType.size();) {
    size_t size = Utf8CharacterSize(_textToType, at);
    // A character outside the basic plane is two 16-bit units and so takes two steps; UTF-8
    // cannot hold half of it, so it appears whole at the second.
    int units = Utf16Units(size);
    for (int unit = 0; unit < units; ++unit) {
      if (!_txtObject) co_return;
      if (unit == units - 1) _txtObject->text.append(_textToType, at, size);
      // Each step costs a frame as well as the letter time, so even a letter time of 0 does not
      // type the whole text at once.
      co_await WaitForFrame();
      co_await WaitForSeconds(_timePerLetter);
    }
    at += size;
  }
}

Routine Helper::IEScale(Ref<GameObject> _go, Vector3 _newScale, float _timeToMove) {
  return TweenVector(
      _go, _newScale, _timeToMove, [](Transform& t) { return t.localScale(); },
      [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

Routine Helper::IEScale(Ref<GameObject> _go, Vector3 _from, Vector3 _to, float _timeToMove) {
  // The reader ignores the object's current scale and returns _from, which the first step then
  // writes to the object.
  return TweenVector(
      _go, _to, _timeToMove, [_from](Transform&) { return _from; },
      [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

Routine Helper::IEShake(Ref<GameObject> _go, Vector3 _offset, float _time, int _swings) {
  constexpr float kTwoPi = 6.28318530718f;
  if (!_go) co_return;
  const Vector3 centre = _go->transform()->localPosition();
  float timer = 0;
  while (timer < _time) {
    const float u = timer / _time;
    // A sine of _swings full periods, faded linearly to 0. With 2 swings, u = 0.125 gives 0.875 of
    // the offset, u = 0.375 gives -0.625 and u = 0.625 gives 0.375.
    const float swing = std::sin(kTwoPi * static_cast<float>(_swings) * u) * (1 - u);
    _go->transform()->SetLocalPosition(centre + _offset * swing);
    timer += Time::deltaTime();
    co_await WaitForFrame();
    if (!_go) co_return;
  }
  // The last swing drawn has u below 1 and can be off centre, so the captured position is put back
  // exactly.
  _go->transform()->SetLocalPosition(centre);
}

// [Plain operations]

Vector3 Helper::GetVector3FromVector2(Vector2 _vector2, bool _x, bool _y, bool _z) {
  // The vector (3, 4) with only _x and _z set becomes (3, 0, 4). With all three flags set this
  // first case wins.
  if (_x && _y) return {_vector2.x, _vector2.y, 0};
  if (_x && _z) return {_vector2.x, 0, _vector2.y};
  if (_y && _z) return {0, _vector2.x, _vector2.y};
  return Vector3::zero();
}

int Helper::GetNonRepeatedNumber(std::vector<int>& _list, int _min, int _max) {
  auto taken = [&_list](int v) { return std::find(_list.begin(), _list.end(), v) != _list.end(); };
  bool somethingLeft = false;
  for (int v = _min; v < _max && !somethingLeft; ++v) somethingLeft = !taken(v);
  // Emptying the list is what lets the draw below end: with {0, 1, 2} and the range 0 to 3, each
  // draw would be taken. Numbers outside the range are dropped too. A range without values clears
  // the list only if it holds _min.
  if (!somethingLeft && (_max > _min || taken(_min))) _list.clear();
  int drawn;
  do {
    // Draws again until the number is new, so with {0, 2} and the range 0 to 3 only a 1 ends the
    // loop.
    drawn = Random::Range(_min, _max);
  } while (!_list.empty() && taken(drawn));
  _list.push_back(drawn);
  return drawn;
}

}  // namespace game
