// The signed distances of a font's printable ASCII glyphs, made on a thread of their own from
// the moment the font is read, so that the first frame's text finds them made instead of
// making each as it is first drawn (a quarter of a millisecond a glyph). A glyph asked for
// before the thread came to it is made by the asker; either way it is the same pixels, and the
// glyph sheet places glyphs in the order they are asked for, as it does without this.
#pragma once

#include <stb_truetype.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

namespace platform::gles {

class GlyphsAhead {
 public:
  // A glyph's distances as stb_truetype makes them; `pixels` null when it has no outline.
  struct Distances {
    unsigned char* pixels = nullptr;  // the taker frees them with stbtt_FreeSDF
    int width = 0, height = 0, xoff = 0, yoff = 0;
  };

  // Starts making them; `info` and what it reads stay alive until this is destroyed.
  GlyphsAhead(const stbtt_fontinfo& info, float scale, int padding);
  GlyphsAhead(const GlyphsAhead&) = delete;
  GlyphsAhead& operator=(const GlyphsAhead&) = delete;
  ~GlyphsAhead();

  // The distances of glyph `index` (the font's for `codepoint`): made ahead, waited for while
  // the thread makes them, or made now.
  Distances Take(uint32_t codepoint, int index);

 private:
  static constexpr uint32_t kFirst = ' ', kLast = '~';
  enum State : uint8_t { kWaiting, kMaking, kMade, kTaken };
  struct Slot {
    std::atomic<uint8_t> state{kWaiting};
    Distances distances;
  };

  Distances Make(int index) const;
  void MakeAll();

  const stbtt_fontinfo& info_;
  const float scale_;
  const int padding_;
  std::array<Slot, kLast - kFirst + 1> slots_;
  std::atomic<bool> stop_{false};
  std::thread thread_;  // last: it starts once the rest is in place
};

}  // namespace platform::gles
