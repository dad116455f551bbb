// The desktop's sound: SDL2's default audio device, fed by the engine's mixer from SDL's
// audio callback (44100 Hz, float stereo, about 12 ms a buffer; SDL converts to whatever the
// device wants). It holds SDL's audio subsystem while it lives. The window player opens it
// beside the window unless --mute says not to, and hands the mixer to the engine while a
// game plays.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"

namespace platform::sdl {

class SdlAudioOutput {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 512;

  // Null, with SDL's reason in `error`, when there is no audio device to play on. The device
  // starts paused: Resume starts the callback.
  static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
  ~SdlAudioOutput();

  engine::AudioMixer& mixer() { return mixer_; }
  void Resume();
  // Returns once no callback runs and none will until Resume, with the mixer reset: every
  // clip played so far may then be freed.
  void Pause();

 private:
  SdlAudioOutput() : mixer_(kSampleRate, kChannels) {}
  static void Callback(void* self, Uint8* stream, int bytes);

  engine::AudioMixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool audioInitialised_ = false;
};

}  // namespace platform::sdl
