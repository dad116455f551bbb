/*
 * Builds sound one float sample at a time. The noise source, the oscillator and both filters carry
 * state between calls, so a caller steps each one once per sample, in order. The envelopes keep no
 * state and depend only on their arguments. Saturation and finishing need the whole buffer, and
 * finishing goes last because it sets the final peak and edges.
 */
#include "tools/generate_sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace tools::synth {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kEdgeIn = 0.002f;   // seconds
constexpr float kEdgeOut = 0.010f;  // seconds

}  // namespace

Samples Silence(float seconds) {
  return Samples(static_cast<size_t>(seconds * kRate), 0.0f);
}

float Noise::Next() {
  return Uniform() * 2 - 1;
}

float Noise::Uniform() {
  // xorshift32: small and the same on every platform.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never
  // rounds up to 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1 << 24);
}

float Oscillator::Next(float frequency) {
  const float value = std::sin(static_cast<float>(phase_) * 2 * kPi);
  // Adding up the phase lets a new frequency change the slope of the wave but not its position, so
  // a glide has no jumps.
  phase_ += static_cast<double>(frequency) / kRate;
  phase_ -= std::floor(phase_);
  return value;
}

void BandPass::SetBand(float centre, float q) {
  const float w = 2 * kPi * centre / kRate;
  const float alpha = std::sin(w) / (2 * q);
  const float a0 = 1 + alpha;
  // The coefficient of x1_ is zero in this filter, so there is no b1_.
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2 * std::cos(w) / a0;
  a2_ = (1 - alpha) / a0;
}

float BandPass::Process(float x) {
  const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void LowPass::SetCutoff(float frequency) {
  // The share of the gap to the input closed per sample: 2500 Hz gives about 0.3.
  k_ = 1 - std::exp(-2 * kPi * frequency / kRate);
}

float LowPass::Process(float x) {
  y_ += k_ * (x - y_);
  return y_;
}

float Strike(float t, float start, float attack, float tau) {
  const float local = t - start;
  // Without this the exponential would grow above 1 before the start.
  if (local < 0) return 0;
  const float rise = attack > 0 ? std::min(1.0f, local / attack) : 1;
  return rise * std::exp(-local / tau);
}

float Swell(float x, float power) {
  if (x <= 0 || x >= 1) return 0;
  return std::pow(std::sin(kPi * x), power);
}

void AddBell(Samples& out, float start, float frequency, std::vector<float> partials, float tau,
             float gain) {
  for (size_t i = static_cast<size_t>(start * kRate); i < out.size(); ++i) {
    const float t = TimeOf(i) - start;
    float value = 0;
    for (size_t p = 0; p < partials.size(); ++p) {
      const float n = static_cast<float>(p + 1);
      const double turns = static_cast<double>(frequency) * n * t;  // double: no drift
      value += partials[p] * static_cast<float>(std::sin(2 * 3.14159265358979 * turns)) *
               std::exp(-t * n / tau);
    }
    out[i] += gain * value * std::min(1.0f, t / 0.003f);
  }
}

void Saturate(Samples& samples, float drive) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest <= 0) return;
  // Dividing by the peak makes `drive` independent of the input level. With a drive of 2.5, a
  // sample at a tenth of the peak comes out near 0.245 and the peak near 0.987.
  for (float& s : samples) s = std::tanh(drive * s / loudest);
}

void Finish(Samples& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // A silent buffer stays silent instead of dividing by zero.
  const float scale = loudest > 0 ? peak / loudest : 0;
  const size_t in = static_cast<size_t>(kEdgeIn * kRate);
  const size_t out = static_cast<size_t>(kEdgeOut * kRate);
  for (size_t i = 0; i < samples.size(); ++i) {
    float edge = 1;
    if (i < in) edge = static_cast<float>(i) / static_cast<float>(in);
    const size_t left = samples.size() - 1 - i;
    if (left < out) edge = std::min(edge, static_cast<float>(left) / static_cast<float>(out));
    samples[i] *= scale * edge;
  }
}

}  // namespace tools::synth
