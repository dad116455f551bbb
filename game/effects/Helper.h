// The timed-effects toolkit: factories of timed routines that tween one property of an object
// or widget over a duration (position, rotation, scale, colour, slider value, counting text),
// a camera shake and an object's shake, a delayed activation, a typewriter, and small vector,
// percentage and random utilities. Every factory returns a routine that has not run yet; the caller
// starts it on one of its own components. A routine whose target is destroyed ends at its next
// step.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

class Helper {
 public:
  Helper() = delete;

  // [Timed routines]
  static Routine CameraVibrate();
  static Routine IEChangeActiveState(Ref<GameObject> _go, bool _state, float _delay);
  static Routine IEFade(Ref<Image> _img, bool _out, float _timeToFade);
  static Routine IEFade(Ref<SpriteRenderer> _img, bool _out, float _timeToFade);
  static Routine IEMove(Ref<GameObject> _go, Vector3 _newPos, float _timeToMove);
  static Routine IEMoveRotate(Ref<GameObject> _go, Vector3 _newPos, Quaternion _newRot,
                              float _timeToMove);
  static Routine IEMoveSliderValue(Ref<Slider> _slider, float _value, float _timeToChange);
  static Routine IEIncrementTextValue(Ref<Text> _txt, int _a, int _b, float _time);
  static Routine IEIncrementTextValue(Ref<Text> _txt, int _a, int _b, float _time, float _delay);
  static Routine IETextWriter(Ref<Text> _txtObject, std::string _textToType, float _timePerLetter);
  static Routine IEScale(Ref<GameObject> _go, Vector3 _newScale, float _timeToMove);
  static Routine IEScale(Ref<GameObject> _go, Vector3 _from, Vector3 _to, float _timeToMove);
  // Swings the object's local position out along _offset and back, _swings times over _time
  // seconds, each swing smaller than the one before, and leaves it exactly where it was.
  static Routine IEShake(Ref<GameObject> _go, Vector3 _offset, float _time, int _swings);

  // [Plain operations]
  static Vector3 GetVectorX(float _x) { return {_x, 0, 0}; }
  static Vector3 GetVectorY(float _y) { return {0, _y, 0}; }
  static Vector3 GetVectorZ(float _z) { return {0, 0, _z}; }
  static Vector3 GetVector3(float _x, float _y, float _z) {
    return Vector3::right() * _x + Vector3::up() * _y + Vector3::forward() * _z;
  }
  // The two set flags, tested in the order (x, y), (x, z), (y, z), choose the axes that
  // receive the vector's x and y; fewer than two flags give (0, 0, 0).
  static Vector3 GetVector3FromVector2(Vector2 _vector2, bool _x, bool _y, bool _z);
  // A fraction (0.5 in the middle of the range), not clamped.
  static float GetPercentFromRange(float _target, float _min, float _max) {
    return (_target - _min) / (_max - _min);
  }
  static float GetPercent(float _target, float _max) { return _target * 100 / _max; }
  // A random integer of [_min, _max) not yet in _list, appended to it. When the range holds
  // nothing new, the list is emptied and the draw starts over, so it always ends.
  static int GetNonRepeatedNumber(std::vector<int>& _list, int _min, int _max);
};

}  // namespace game
