// The mixer: a fixed set of voices, each playing one clip once, summed into the buffer the
// platform's audio callback asks for (interleaved float samples, one or two channels, at the
// device's rate; clips of another rate are resampled on the fly). Requests come from the game
// thread through a lock-free ring; Mix takes no lock and allocates nothing, so it is safe on
// a real-time audio thread. The platform owns the mixer beside its device: SDL's callback on
// the desktop, Web Audio in the browser.
//
//   game thread:   Play(clip, gain), SetVolume(v)
//   audio thread:  Mix(out, frames)
//   neither runs:  Reset()  (the platform has stopped its callback, e.g. SDL_PauseAudioDevice)
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/PlayQueue.h"

namespace engine {

class AudioMixer {
 public:
  // Sounds heard at once; a request when all are busy takes the voice that started first.
  static constexpr int kVoiceCount = 16;

  AudioMixer(int sampleRate, int channels);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }

  // [Game thread] Starts `clip` at `gain` with the next Mix; false when the request ring is
  // full (the sound is dropped). The clip must outlive its playing (see Reset).
  bool Play(const AudioClip& clip, float gain);
  // The master volume over every voice, 0 to 1; playing voices follow it at the next Mix.
  void SetVolume(float volume);
  float volume() const { return volume_.load(std::memory_order_relaxed); }

  // [Audio thread] Writes `frames` frames of `channels` samples each, in [-1, 1].
  void Mix(float* out, int frames);

  // [No Mix running] Silences every voice and drops pending requests; after it no clip
  // played before is read again.
  void Reset();

  // Voices still playing after the last Mix, and frames mixed so far: for tests and benches.
  int playing() const { return playing_.load(std::memory_order_relaxed); }
  uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_acquire); }

 private:
  struct Voice {
    const AudioClip* clip = nullptr;  // null: free
    uint64_t position = 0;            // in clip samples, 32.32 fixed point
    uint64_t step = 0;                // clip samples per output frame, 32.32
    float gain = 0;
    uint32_t serial = 0;  // order of starting, to find the oldest voice
  };

  void Start(const PlayRequest& request);
  // Adds one voice into `out`; false once its clip has ended.
  bool MixVoice(Voice& voice, float* out, int frames, float master) const;

  const int sampleRate_;
  const int channels_;
  PlayQueue requests_;
  std::array<Voice, kVoiceCount> voices_{};
  uint32_t nextSerial_ = 0;
  std::atomic<float> volume_{1};
  std::atomic<int> playing_{0};
  std::atomic<uint64_t> framesMixed_{0};
};

}  // namespace engine
