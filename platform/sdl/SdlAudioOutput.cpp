#include "platform/sdl/SdlAudioOutput.h"

namespace platform::sdl {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  output->audioInitialised_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioOutput::Callback;
  wanted.userdata = output.get();
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to the device's own format, so the mixer's holds.
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (output->device_ == 0) {
    error = SDL_GetError();
    return nullptr;
  }
  return output;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Resume() {
  SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioOutput::Pause() {
  // SDL runs the callback under the device's lock and pausing takes that lock, so once this
  // returns the callback is not running and will not run again before Resume.
  SDL_PauseAudioDevice(device_, 1);
  SDL_LockAudioDevice(device_);
  mixer_.Reset();
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
  auto& output = *static_cast<SdlAudioOutput*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
  output.mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace platform::sdl
