// The engine's sound: what game code asks to hear, at the volume the player set, sent to the
// platform's mixer when there is one (the desktop window and the browser have one; headless
// and --mute have none, and nothing is heard). It can also keep a record of every sound
// started, with its frame, for the state file and the tests. Game code calls the Audio facade:
//
//   Audio::PlayOneShot(peelSound);         // a clip field set in the scene; null plays nothing
//   Audio::SetVolume(0.5f);                // 0 to 1, over every sound, playing ones included
//
// Everything here runs on the game thread; only the mixer's Mix runs on the audio thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

class AudioMixer;

// One sound the game started: the frame, the clip's name and its volume scale.
struct StartedSound {
  uint64_t frame = 0;
  std::string clip;
  float volumeScale = 1;
};

class AudioSystem {
 public:
  explicit AudioSystem(const FrameClock& clock) : clock_(clock) {}

  // Starts `clip` once at `volumeScale` times the volume; a null clip plays nothing.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  // Clamped to [0, 1]; 1 until set.
  void SetVolume(float volume);
  float volume() const { return volume_; }

  // [Platform side] Where sounds go; null: nowhere. Not owned. Once the output is taken away
  // the platform must stop its callback before any clip played on it is freed.
  void SetOutput(AudioMixer* mixer);
  AudioMixer* output() const { return output_; }

  // Keeps every sound started from now on in `started()` (headless play, the tests); off
  // until asked, so a long session in the window keeps nothing.
  void RecordStarts(bool record) { recording_ = record; }
  const std::vector<StartedSound>& started() const { return started_; }

 private:
  const FrameClock& clock_;
  AudioMixer* output_ = nullptr;
  float volume_ = 1;
  bool recording_ = false;
  std::vector<StartedSound> started_;
};

class Audio {
 public:
  Audio() = delete;

  static void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  static void SetVolume(float volume);
  static float volume();
};

}  // namespace engine
