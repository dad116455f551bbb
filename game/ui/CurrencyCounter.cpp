/*
 * Changes a stored currency amount and counts a label towards it. Each change reads the old amount
 * first, hands both ends to the counting routine by value and then stores, so the count does not
 * depend on the store afterwards.
 */
#include "game/ui/CurrencyCounter.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "game/core/SaveManager.h"

namespace game {

void CurrencyCounter::ChangeCurrency(int _currency) {
  ChangeCurrency(_currency, 0);
}

void CurrencyCounter::ChangeCurrency(int _currency, float _delay) {
  int from = SaveManager::LoadCurrency(myCurrrency);
  int to = WrappingAdd(from, _currency);  // what SaveCurrency stores
  StartCoroutine(IETextSteps(txtCurrency, from, to, _delay));
  SaveManager::SaveCurrency(myCurrrency, _currency);
}

void CurrencyCounter::ChangeTotalCurrency(int _totalCurrency) {
  ChangeTotalCurrency(_totalCurrency, 0);
}

void CurrencyCounter::ChangeTotalCurrency(int _totalCurrency, float _delay) {
  int from = SaveManager::LoadCurrency(myCurrrency);
  StartCoroutine(IETextSteps(txtCurrency, from, _totalCurrency, _delay));
  SaveManager::SaveTotalCurrency(myCurrrency, _totalCurrency);
}

Routine CurrencyCounter::IETextSteps(Ref<Text> _text, int _from, int _to) {
  return IETextSteps(std::move(_text), _from, _to, 0);
}

Routine CurrencyCounter::IETextSteps(Ref<Text> _text, int _from, int _to, float _delay) {
  co_await WaitForSeconds(_delay);
  float timer = 0;
  float nextCoin = 0;  // a count that moves is heard from its first step, then every interval
  long long shown = _from;
  // A duration of zero skips the loop, and so the division by it.
  while (timer < stepsDuration) {
    if (!_text) co_return;
    double t = std::clamp(timer / stepsDuration, 0.0f, 1.0f);
    // Worked in double, as the difference of two ints can overflow an int. From 10 to 15, halfway
    // gives 12.5, shown as 12.
    long long value = static_cast<long long>(_from + (static_cast<double>(_to) - _from) * t);
    _text->text = std::to_string(value);  // cut towards zero
    if (value != shown && timer >= nextCoin) {
      Audio::PlayOneShot(countSound);
      nextCoin = timer + countSoundInterval;
    }
    shown = value;
    timer += Time::deltaTime();
    co_await WaitForFrame();
  }
  // The loop stops before t reaches 1, so the exact end value is set here.
  if (_text) _text->text = std::to_string(_to);
}

}  // namespace game
