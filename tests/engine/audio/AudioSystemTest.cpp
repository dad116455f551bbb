// What game code meets: a sound started through the facade reaches the mixer the platform
// set, at the player's volume, and is recorded with its frame when the engine records.

#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/main/Engine.h"

namespace engine {
namespace {

// Four equal samples at 100 a second, the rate the first test's mixer is built with, so each mixed
// frame uses up one sample and the clip ends after four.
AudioClipPtr Clip(const char* name, float value) {
  return std::make_shared<const AudioClip>(name, 100, std::vector<float>(4, value));
}

// One float is room for one frame only because the mixer has a single channel.
float MixOne(AudioMixer& mixer) {
  float out = 0;
  mixer.Mix(&out, 1);
  return out;
}

TEST(AudioSystemTest, SoundsReachTheOutputAtTheVolumeTheGameSet) {
  Engine engine;
  AudioMixer mixer(100, 1);
  Audio::SetVolume(0.5f);
  engine.audio().SetOutput(&mixer);
  EXPECT_EQ(mixer.volume(), 0.5f) << "an output takes the volume already set";
  const AudioClipPtr peel = Clip("peel", 0.8f);  // a clip outlives its playing
  Audio::PlayOneShot(peel, 0.5f);
  // 0.8 from the clip, times 0.5 for this shot, times the player's 0.5, gives 0.2.
  EXPECT_FLOAT_EQ(MixOne(mixer), 0.2f);
  Audio::SetVolume(1);
  EXPECT_FLOAT_EQ(MixOne(mixer), 0.4f) << "the volume reaches a sound already playing";
  // Two of the four samples are spent, and these calls use up the rest, so the zeros expected
  // below can't be hiding a leftover of this sound.
  MixOne(mixer);
  MixOne(mixer);
  ASSERT_EQ(mixer.playing(), 0);
  Audio::PlayOneShot(nullptr);
  Audio::PlayOneShot(peel, 0);
  EXPECT_EQ(MixOne(mixer), 0) << "no clip, or a scale of 0, sends nothing";
  engine.audio().SetOutput(nullptr);
  Audio::PlayOneShot(peel);
  EXPECT_EQ(MixOne(mixer), 0) << "without an output nothing is sent";
}

TEST(AudioSystemTest, TheVolumeStaysBetweenSilenceAndFull) {
  Engine engine;
  EXPECT_EQ(Audio::volume(), 1) << "full until set";
  Audio::SetVolume(3);
  EXPECT_EQ(Audio::volume(), 1);
  Audio::SetVolume(-0.5f);
  EXPECT_EQ(Audio::volume(), 0);
  // NaN compares false with both bounds, so a plain clamp could let it through.
  Audio::SetVolume(std::nanf(""));
  EXPECT_EQ(Audio::volume(), 0);
}

TEST(AudioSystemTest, RecordsEverySoundStartedWithItsFrameOnlyWhenAsked) {
  Engine engine;
  // Takes the engine to frame 1; the step after recording is turned on makes it 2, the frame the
  // sounds below must carry. The "before" clip is played while recording is still off and must not
  // be listed.
  engine.Step(Engine::kFixedStep);
  Audio::PlayOneShot(Clip("before", 1));
  engine.audio().RecordStarts(true);
  engine.Step(Engine::kFixedStep);
  Audio::PlayOneShot(Clip("peel", 1));
  Audio::PlayOneShot(Clip("collect", 1), 0.25f);
  Audio::PlayOneShot(nullptr);
  const std::vector<StartedSound>& started = engine.audio().started();
  ASSERT_EQ(started.size(), 2u) << "with no output, as headless play, sounds are still recorded";
  EXPECT_EQ(started[0].frame, 2u);
  EXPECT_EQ(started[0].clip, "peel");
  EXPECT_EQ(started[1].clip, "collect");
  EXPECT_EQ(started[1].volumeScale, 0.25f);
}

}  // namespace
}  // namespace engine
