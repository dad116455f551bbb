/*
 * Turns queued play requests into sound. Mix clears the buffer, starts the waiting requests, adds
 * the voices together and clamps the sum. Play and Mix share only the request ring, while the
 * voices and the serial counter are touched without a lock, which is why Reset needs Mix to be
 * stopped. A voice's position counts clip samples, and its fraction blends two neighbouring ones.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr int kFractionBits = 32;
constexpr uint64_t kOne = uint64_t{1} << kFractionBits;
constexpr float kFractionScale = 1.0f / static_cast<float>(kOne);

static_assert(std::atomic<float>::is_always_lock_free);
static_assert(std::atomic<uint64_t>::is_always_lock_free);

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(sampleRate), channels_(channels) {
  assert(sampleRate > 0 && (channels == 1 || channels == 2));
}

bool AudioMixer::Play(const AudioClip& clip, float gain) {
  return requests_.Push({&clip, gain});
}

void AudioMixer::SetVolume(float volume) {
  // NaN fails the comparison and so becomes 0.
  volume_.store(volume > 0 ? std::min(volume, 1.0f) : 0, std::memory_order_relaxed);
}

void AudioMixer::Mix(float* out, int frames) {
  const int samples = frames * channels_;
  std::fill(out, out + samples, 0.0f);
  PlayRequest request;
  while (requests_.Pop(request)) Start(request);
  const float master = volume_.load(std::memory_order_relaxed);
  int playing = 0;
  for (Voice& voice : voices_) {
    if (!voice.clip) continue;
    if (MixVoice(voice, out, frames, master))
      ++playing;
    else
      voice.clip = nullptr;
  }
  for (int i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  playing_.store(playing, std::memory_order_relaxed);
  framesMixed_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_release);
}

void AudioMixer::Start(const PlayRequest& request) {
  if (!request.clip || request.clip->samples().empty()) return;
  Voice* voice = &voices_[0];
  // The unsigned difference holds across the wrap: with nextSerial_ at 2, serial 0xFFFFFFFF has
  // age 3.
  auto age = [this](const Voice& v) { return nextSerial_ - v.serial; };  // wraps safely
  for (Voice& candidate : voices_) {
    if (!candidate.clip) {
      voice = &candidate;
      break;
    }
    if (age(candidate) > age(*voice)) voice = &candidate;
  }
  voice->clip = request.clip;
  voice->position = 0;
  // A 22050 Hz clip on a 44100 Hz device gets a step of 2^31, half a sample per frame.
  voice->step = (static_cast<uint64_t>(request.clip->sampleRate()) << kFractionBits) /
                static_cast<uint64_t>(sampleRate_);
  voice->gain = request.gain;
  voice->serial = nextSerial_++;
}

bool AudioMixer::MixVoice(Voice& voice, float* out, int frames, float master) const {
  const std::vector<float>& samples = voice.clip->samples();
  const float* s = samples.data();
  // Start refuses empty clips, so this cannot wrap below zero.
  const uint64_t last = samples.size() - 1;
  const float gain = voice.gain * master;
  uint64_t position = voice.position;
  for (int i = 0; i < frames; ++i) {
    const uint64_t index = position >> kFractionBits;
    // The position is left unsaved here because Mix frees the voice on false.
    if (index > last) return false;
    const float fraction = static_cast<float>(position & (kOne - 1)) * kFractionScale;
    const float a = s[index];
    // At the last sample there is no neighbour, so it blends with itself.
    const float b = s[std::min(index + 1, last)];
    const float value = (a + (b - a) * fraction) * gain;
    for (int c = 0; c < channels_; ++c) out[i * channels_ + c] += value;
    position += voice.step;
  }
  voice.position = position;
  return (position >> kFractionBits) <= last;
}

void AudioMixer::Reset() {
  PlayRequest request;
  while (requests_.Pop(request)) {
  }
  voices_.fill(Voice{});
  playing_.store(0, std::memory_order_relaxed);
}

}  // namespace engine
