// WAV files into clips: what the game's sound generator writes decodes sample for sample,
// and every other kind of file is refused with a line that names it and says why.

#include "engine/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include "tests/engine/assets/PngTestFiles.h"

namespace engine {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

// The defaults describe a file the decoder accepts, so a test names only the fields it is about.
// Designated initializers must follow declaration order, so moving a field here can break the
// calls below.
struct WavShape {
  uint16_t encoding = 1;
  uint16_t channels = 1;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  // Interleaved when there are two channels: left, right, left, right.
  std::vector<int16_t> samples = {};
  bool b_extraChunkFirst = false;  // a LIST chunk of odd size before the format
};

// Writes the low byte first, as WAV numbers are stored: 22050 is 0x5622, so two bytes come out as
// 22 56.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads exactly four characters, which is why "fmt " needs its trailing space.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// The body is built before the header because the RIFF size counts what follows it, from "WAVE" to
// the end. The sizes written here describe the whole file; Truncated relies on their staying as
// they are when bytes are cut off.
std::vector<uint8_t> Wav(const WavShape& shape) {
  std::vector<uint8_t> body;
  PutTag(body, "WAVE");
  if (shape.b_extraChunkFirst) {
    PutTag(body, "LIST");
    // The chunk declares 3 bytes but takes up 4. A reader that steps on by 3 lands on the padding
    // byte and never finds "fmt ".
    Put(body, 3, 4);
    body.insert(body.end(), {'a', 'b', 'c', 0});  // padded to an even size
  }
  PutTag(body, "fmt ");
  // The size of the six fields below: 2 + 2 + 4 + 4 + 2 + 2.
  Put(body, 16, 4);
  Put(body, shape.encoding, 2);
  Put(body, shape.channels, 2);
  Put(body, shape.rate, 4);
  // Bytes a second, then bytes for one sample of every channel: 88200 and 2 with the default
  // shape.
  Put(body, shape.rate * shape.channels * shape.bits / 8, 4);
  Put(body, shape.channels * shape.bits / 8, 2);
  Put(body, shape.bits, 2);
  PutTag(body, "data");
  // Counts two bytes a sample whatever bits says; the cases with other widths carry no samples, so
  // their data chunk is empty.
  Put(body, static_cast<uint32_t>(shape.samples.size() * 2), 4);
  for (int16_t s : shape.samples) Put(body, static_cast<uint16_t>(s), 2);
  std::vector<uint8_t> file;
  PutTag(file, "RIFF");
  Put(file, static_cast<uint32_t>(body.size()), 4);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

TEST(WavDecoderTest, DecodesMonoSixteenBitSamplesAndNamesTheClipAfterTheFile) {
  TempFolder folder;
  WriteBytes(folder.path() / "peel.wav",
             Wav({.rate = 22050, .samples = {0, 16384, -32768, 32767}}));
  const ClipLoad load = WavDecoder::Load(folder.path() / "peel.wav");
  ASSERT_TRUE(load.ok()) << load.Message();
  EXPECT_EQ(load.clip->name(), "peel");
  EXPECT_EQ(load.clip->sampleRate(), 22050);
  // Samples are divided by 32768, so the lowest value becomes exactly -1 and the highest stays
  // just under 1. Dividing by a power of two is exact in a float here, so the vectors can be
  // compared with plain equality.
  EXPECT_EQ(load.clip->samples(), (std::vector<float>{0, 0.5f, -1, 32767 / 32768.0f}));
  EXPECT_FLOAT_EQ(load.clip->length(), 4 / 22050.0f);
}

TEST(WavDecoderTest, AveragesStereoAndSkipsChunksItDoesNotKnow) {
  const ClipLoad load = WavDecoder::Decode(
      Wav({.channels = 2, .samples = {16384, 0, -16384, -16384}, .b_extraChunkFirst = true}),
      "two.wav");
  ASSERT_TRUE(load.ok()) << load.Message();
  // Each pair becomes one sample: (0.5 + 0) / 2 is 0.25 and (-0.5 - 0.5) / 2 is -0.5.
  EXPECT_EQ(load.clip->samples(), (std::vector<float>{0.25f, -0.5f}));
}

// The name becomes part of the test's name, where gtest takes only letters, digits and
// underscores. The problem is the message without the leading file name.
struct RefusalCase {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* problem;
};

// Four samples make 8 data bytes; cutting 3 leaves 5 under a chunk header that still promises 8.
std::vector<uint8_t> Truncated() {
  std::vector<uint8_t> wav = Wav({.samples = {1, 2, 3, 4}});
  wav.erase(wav.end() - 3, wav.end());
  return wav;
}

class WavRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WavRefusalTest, SaysWhatIsWrongWithTheFile) {
  const RefusalCase& c = GetParam();
  const ClipLoad load = WavDecoder::Decode(c.bytes, "s.wav");
  EXPECT_FALSE(load.ok());
  EXPECT_EQ(load.Message(), std::string("s.wav: ") + c.problem);
}

// Each case changes one thing from the accepted shape, apart from float samples, which need both
// encoding and width, so the expected reason can't come from another fault in the file.
INSTANTIATE_TEST_SUITE_P(
    Files, WavRefusalTest,
    ::testing::Values(RefusalCase{"text", {'h', 'i', '\n'}, "is not a WAV file"},
                      RefusalCase{"empty", {}, "is not a WAV file"},
                      RefusalCase{"float_samples", Wav({.encoding = 3, .bits = 32}),
                                  "is not 16-bit PCM (the only sample format the game plays)"},
                      RefusalCase{"eight_bit_samples", Wav({.bits = 8}),
                                  "is not 16-bit PCM (the only sample format the game plays)"},
                      RefusalCase{"six_channels", Wav({.channels = 6}),
                                  "has 6 channels; one or two are played"},
                      RefusalCase{"rate_4000", Wav({.rate = 4000}),
                                  "has 4000 samples a second, outside 8000-192000"},
                      RefusalCase{"data_cut_short", Truncated(),
                                  "has no data chunk (or one that runs past the end of the file)"}),
    [](const auto& test) { return std::string(test.param.name); });

// These compare the bare problem field, which doesn't hold the file name that Message puts in
// front.
TEST(WavDecoderTest, RefusesAMissingFileAndAFolder) {
  TempFolder folder;
  EXPECT_EQ(WavDecoder::Load(folder.path() / "none.wav").problem, "does not exist");
  EXPECT_EQ(WavDecoder::Load(folder.path()).problem, "cannot be read (it is a folder)");
}

}  // namespace
}  // namespace engine
