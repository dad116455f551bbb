/*
 * Stores a clip's samples and derives its length from them; the rate must be positive because
 * length() divides by it.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  assert(sampleRate_ > 0);
}

float AudioClip::length() const {
  return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

}  // namespace engine
