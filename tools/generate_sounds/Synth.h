// The building blocks of the game's sound effects: a deterministic noise source, a sine
// oscillator that can glide, two filters and the envelopes, all at one sample rate. The
// recipes in Recipes.cpp put them together; nothing here knows any particular sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools::synth {

constexpr int kRate = 44100;  // samples a second of every effect

using Samples = std::vector<float>;

// A silent sound of `seconds`.
Samples Silence(float seconds);
// The time of sample `i`, in seconds.
inline float TimeOf(size_t i) {
  return static_cast<float>(i) / kRate;
}

// White noise in [-1, 1] from a fixed seed: the same sound on every run.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();
  // Uniform in [0, 1).
  float Uniform();

 private:
  uint32_t state_;
};

// A sine whose frequency may change every sample without clicks.
class Oscillator {
 public:
  float Next(float frequency);

 private:
  double phase_ = 0;  // in turns
};

// The band-pass of the audio EQ cookbook (constant peak gain); SetBand may change every sample.
class BandPass {
 public:
  void SetBand(float centre, float q);
  float Process(float x);

 private:
  float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A one-pole low-pass; the cutoff may change every sample.
class LowPass {
 public:
  void SetCutoff(float frequency);
  float Process(float x);

 private:
  float k_ = 1;
  float y_ = 0;
};

// 0 before `start`, then rises to 1 over `attack` seconds and decays as exp(-t / tau).
float Strike(float t, float start, float attack, float tau);
// sin(pi x) ^ power over x in [0, 1], 0 outside: a swell that rises and falls.
float Swell(float x, float power);

// Adds a bell-like note at `start`: partials at whole multiples of `frequency`, with the
// amplitudes in `partials`, each decaying faster than the one below it.
void AddBell(Samples& out, float start, float frequency, std::vector<float> partials, float tau,
             float gain);
// Soft-clips with tanh: the quiet parts of a crackly sound come up towards the loud ones.
void Saturate(Samples& samples, float drive);
// Scales to the given peak and softens the first 2 ms and the last 10 ms, so no sound clicks.
void Finish(Samples& samples, float peak);

}  // namespace tools::synth
