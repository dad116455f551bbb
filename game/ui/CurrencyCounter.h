// A window that shows one of the stored currency amounts in a label. A change goes through it:
// the new amount is stored at once, and the label counts from the old amount to the new one
// over `stepsDuration`, so what the label shows is presentation only. The score window adds
// the level's reward through the counter of the regular currency.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/ui/Text.h"
#include "game/core/Currency.h"
#include "game/ui/Window.h"

namespace game {

class CurrencyCounter : public ComponentOf<CurrencyCounter, Window> {
 public:
  Currency myCurrrency = Currency::Regular;
  float stepsDuration = 1;  // seconds one count takes; read at every step of a count
  Ref<Text> txtCurrency;
  AudioClipPtr countSound;          // a coin counted: heard as the label moves
  float countSoundInterval = 0.1f;  // seconds, at least, between two of them

  // Adds `_currency` (negative subtracts) to the stored amount and counts the label to it,
  // starting after `_delay` seconds.
  void ChangeCurrency(int _currency);
  void ChangeCurrency(int _currency, float _delay);
  // Stores `_totalCurrency` as the amount and counts the label to it.
  void ChangeTotalCurrency(int _totalCurrency);
  void ChangeTotalCurrency(int _totalCurrency, float _delay);

  // Counts `_text` from `_from` to `_to`: values cut towards zero while it runs, exactly
  // `_to` at the end. The delayed form leaves the label alone for `_delay` seconds first.
  Routine IETextSteps(Ref<Text> _text, int _from, int _to);
  Routine IETextSteps(Ref<Text> _text, int _from, int _to, float _delay);
};

}  // namespace game
