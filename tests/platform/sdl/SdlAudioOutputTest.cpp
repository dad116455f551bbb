// SDL's audio device fed by the mixer, on SDL's "disk" driver, which writes what the callback
// mixed to a file at the pace of a real device: a clip played comes out sample for sample in
// both channels, and pausing stops the callback and forgets what was playing.
#include "platform/sdl/SdlAudioOutput.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace platform::sdl {
namespace {

class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One file per test and process: ctest runs these tests side by side, and other builds'
    // runs may share the temporary folder.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    file = ::testing::TempDir() + "sdl_audio_" + test->name() + "_" + std::to_string(getpid()) +
           ".raw";
    std::remove(file.c_str());
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  }
  void TearDown() override { std::remove(file.c_str()); }

  // Waits, at the device's own pace, until the callback has mixed `frames` frames; false
  // after ten seconds of waiting.
  static bool WaitForMixed(const engine::AudioMixer& mixer, uint64_t frames) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer.framesMixed() < frames) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
    return true;
  }

  std::vector<float> Written() const {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
  }

  std::string file;
};

TEST_F(SdlAudioOutputTest, AClipPlayedComesOutOfTheDeviceInBothChannels) {
  const engine::AudioClip clip("tone", SdlAudioOutput::kSampleRate,
                               std::vector<float>(1000, 0.25f));
  {
    std::string error;
    std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(error);
    ASSERT_NE(output, nullptr) << "SDL's disk audio driver: " << error;
    output->Resume();
    ASSERT_TRUE(WaitForMixed(output->mixer(), 1)) << "the callback never ran";
    ASSERT_TRUE(output->mixer().Play(clip, 0.5f));
    const uint64_t after = output->mixer().framesMixed() + 1000 + 2 * SdlAudioOutput::kBufferFrames;
    ASSERT_TRUE(WaitForMixed(output->mixer(), after)) << "the device stopped asking for sound";
    output->Pause();
  }
  const std::vector<float> samples = Written();
  size_t heard = 0;
  for (float s : samples) heard += s == 0.125f;
  EXPECT_EQ(heard, 2000u) << "each of the clip's 1000 samples, at half gain, in two channels";
  size_t silent = 0;
  for (float s : samples) silent += s == 0;
  EXPECT_EQ(heard + silent, samples.size()) << "nothing else was written";
}

TEST_F(SdlAudioOutputTest, PausingStopsTheCallbackAndForgetsWhatWasPlaying) {
  const engine::AudioClip clip("long", SdlAudioOutput::kSampleRate,
                               std::vector<float>(10 * SdlAudioOutput::kSampleRate, 0.25f));
  std::string error;
  std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::Open(error);
  ASSERT_NE(output, nullptr) << "SDL's disk audio driver: " << error;
  output->mixer().Play(clip, 1);
  output->Resume();
  ASSERT_TRUE(WaitForMixed(output->mixer(), 2 * SdlAudioOutput::kBufferFrames));
  EXPECT_EQ(output->mixer().playing(), 1);
  output->Pause();
  EXPECT_EQ(output->mixer().playing(), 0);
  const uint64_t paused = output->mixer().framesMixed();
  output->mixer().Play(clip, 1);
  output->Resume();
  ASSERT_TRUE(WaitForMixed(output->mixer(), paused + SdlAudioOutput::kBufferFrames));
  output->Pause();
  EXPECT_EQ(output->mixer().playing(), 0) << "a pause leaves no voice behind";
}

}  // namespace
}  // namespace platform::sdl
