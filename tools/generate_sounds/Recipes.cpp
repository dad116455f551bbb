// Every effect is short, mono and made of noise, sines and envelopes (see Synth.h). The
// musical ones sit on one scale (C major) so that sounds heard together agree.

#include "tools/generate_sounds/Recipes.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

using namespace synth;

// Notes, in hertz.
constexpr float kC4 = 261.63f, kA4s = 466.16f, kD5s = 622.25f;
constexpr float kC5 = 523.25f, kE5 = 659.25f, kG5 = 783.99f, kA4 = 440.0f, kC5s = 554.37f;
constexpr float kC6 = 1046.5f, kG6 = 1567.98f, kC7 = 2093.0f, kE7 = 2637.02f;

// Sticky paper coming off: crackles that come faster and brighter as the picture lifts, and
// a small snap as it comes free.
Samples Peel() {
  constexpr float kLength = 0.42f;
  Samples out = Silence(kLength);
  Noise noise(11);
  Noise chance(12);
  BandPass band;
  BandPass snapBand;
  snapBand.SetBand(3500, 1.2f);
  float crackle = 0;
  constexpr float kSnap = kLength - 0.07f;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float x = t / kLength;
    const float perSecond = 90 + 700 * x;
    if (chance.Uniform() < perSecond / kRate) crackle += 0.4f + 0.6f * chance.Uniform();
    crackle *= 0.985f;  // each crackle lasts about 1.5 ms
    band.SetBand(1200 + 3200 * x, 0.9f);
    const float body = band.Process(noise.Next() * (0.3f + crackle));
    const float envelope = std::min(1.0f, t / 0.03f) * std::min(1.0f, (kLength - t) / 0.06f);
    const float snap = snapBand.Process(noise.Next()) * 2.2f * Strike(t, kSnap, 0.001f, 0.008f);
    out[i] = body * envelope + snap;
  }
  Saturate(out, 2.5f);
  Finish(out, 0.7f);
  return out;
}

// A cut-out lands in its icon: a rising two-note chime, bright and short.
Samples Collect() {
  Samples out = Silence(0.55f);
  AddBell(out, 0, kC6, {1, 0.3f, 0.1f}, 0.12f, 0.7f);
  AddBell(out, 0.07f, kG6, {1, 0.25f, 0.08f}, 0.22f, 0.8f);
  Finish(out, 0.75f);
  return out;
}

// A page slides off the stack: a swoosh that brightens, a rustle of paper, a soft flap.
Samples PageTurn() {
  constexpr float kLength = 0.38f;
  Samples out = Silence(kLength);
  Noise noise(21);
  Noise chance(22);
  BandPass band;
  LowPass rustleTone;
  rustleTone.SetCutoff(5000);
  Oscillator flap;
  float rustle = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float x = t / kLength;
    band.SetBand(500 + 2300 * std::pow(x, 0.7f), 0.7f);
    const float swoosh = band.Process(noise.Next()) * Swell(std::pow(x, 0.6f), 2);
    if (chance.Uniform() < 150.0f / kRate) rustle += 0.5f * chance.Uniform();
    rustle *= 0.99f;
    const float paper = rustleTone.Process(noise.Next()) * rustle * Swell(x, 1);
    const float thump = flap.Next(120) * 0.25f * Strike(t, 0.3f, 0.002f, 0.025f);
    out[i] = swoosh + 0.5f * paper + thump;
  }
  Finish(out, 0.6f);
  return out;
}

// Not that one: two soft notes going down (high enough for a phone's small speaker).
Samples WrongTap() {
  Samples out = Silence(0.3f);
  Oscillator first, second;
  LowPass soften;
  soften.SetCutoff(2500);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float a = first.Next(kD5s) * Strike(t, 0, 0.004f, 0.05f);
    const float b = second.Next(kA4s) * Strike(t, 0.11f, 0.004f, 0.06f);
    // A touch of the third harmonic makes them read as a "bonk" rather than a beep.
    const float body = a + b;
    out[i] = soften.Process(body + 0.2f * body * body * body);
  }
  Finish(out, 0.6f);
  return out;
}

// The screen covers and uncovers: an airy swell with a soft major chord inside it.
Samples Fade() {
  constexpr float kLength = 0.9f;
  Samples out = Silence(kLength);
  Noise noise(31);
  LowPass air;
  Oscillator a, c, e, tremolo;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float x = t / kLength;
    air.SetCutoff(300 + 2700 * Swell(x, 1));
    const float whoosh = air.Process(noise.Next()) * Swell(x, 1.5f);
    const float shimmer = 1 + 0.1f * tremolo.Next(5);
    const float chord = (a.Next(kA4) + 0.8f * c.Next(kC5s) + 0.6f * e.Next(kE5)) * shimmer;
    out[i] = 0.9f * whoosh + 0.22f * chord * Swell(x, 2);
  }
  Finish(out, 0.5f);
  return out;
}

// A sticker pressed onto paper: a soft thump, a pat, and a tiny pop as the air goes.
Samples Stick() {
  Samples out = Silence(0.3f);
  Oscillator thump, pop;
  Noise noise(41);
  LowPass pat;
  pat.SetCutoff(2500);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    // 320 Hz falling to 140 Hz: low enough to thump, high enough for a phone's speaker.
    const float drop = 140 + 180 * std::exp(-t / 0.03f);
    out[i] = thump.Next(drop) * 0.9f * Strike(t, 0, 0.002f, 0.045f) +
             pat.Process(noise.Next()) * 1.2f * Strike(t, 0, 0.0005f, 0.006f) +
             pop.Next(2200) * 0.15f * Strike(t, 0.01f, 0.001f, 0.015f);
  }
  Finish(out, 0.75f);
  return out;
}

// The level is done: an arpeggio up the major chord, the top note held with a little vibrato
// over a low octave.
Samples ScoreWindow() {
  constexpr float kLength = 1.3f;
  Samples out = Silence(kLength);
  const float notes[] = {kC5, kE5, kG5};
  for (int n = 0; n < 3; ++n)
    AddBell(out, 0.11f * static_cast<float>(n), notes[n], {1, 0.4f, 0.15f}, 0.25f, 0.6f);
  Oscillator top, low, vibrato;
  constexpr float kHeld = 0.33f;
  for (size_t i = static_cast<size_t>(kHeld * kRate); i < out.size(); ++i) {
    const float t = TimeOf(i);
    const float wobble = 1 + 0.004f * vibrato.Next(5.5f) * std::min(1.0f, (t - kHeld) / 0.3f);
    const float envelope = Strike(t, kHeld, 0.004f, 0.5f);
    out[i] += 0.7f * top.Next(kC6 * wobble) * envelope + 0.2f * low.Next(kC4) * envelope;
  }
  Finish(out, 0.75f);
  return out;
}

// One coin counted: a metallic "cha-ching" short enough to repeat quickly.
Samples Coins() {
  Samples out = Silence(0.2f);
  Oscillator ring, fifth, metal, second;
  Noise noise(51);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = TimeOf(i);
    out[i] = 0.6f * ring.Next(kC7) * Strike(t, 0, 0.001f, 0.09f) +
             0.3f * fifth.Next(kC7 * 1.5f) * Strike(t, 0, 0.001f, 0.06f) +
             0.15f * metal.Next(kC7 * 2.76f) * Strike(t, 0, 0.001f, 0.03f) +
             0.5f * second.Next(kE7) * Strike(t, 0.04f, 0.001f, 0.08f) +
             0.3f * noise.Next() * Strike(t, 0, 0.0002f, 0.002f);
  }
  Finish(out, 0.6f);
  return out;
}

constexpr Recipe kRecipes[] = {
    {"sounds/peel.wav", Peel},
    {"sounds/collect.wav", Collect},
    {"sounds/page_turn.wav", PageTurn},
    {"sounds/wrong_tap.wav", WrongTap},
    {"sounds/fade.wav", Fade},
    {"sounds/stick.wav", Stick},
    {"sounds/score_window.wav", ScoreWindow},
    {"sounds/coins.wav", Coins},
};

}  // namespace

const Recipe* FindRecipe(std::string_view file) {
  for (const Recipe& recipe : kRecipes)
    if (recipe.file == file) return &recipe;
  return nullptr;
}

}  // namespace tools
