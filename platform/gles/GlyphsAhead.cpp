/*
 * A slot's atomic state settles which thread makes a printable glyph: whoever moves it out of
 * kWaiting first does the work. The worker stores kMade only after the distances are in the slot,
 * and Take stores kTaken as it hands the pixels over, so the destructor frees just what nobody
 * took.
 */
#include "platform/gles/GlyphsAhead.h"

namespace platform::gles {

GlyphsAhead::GlyphsAhead(const stbtt_fontinfo& info, float scale, int padding)
    : info_(info), scale_(scale), padding_(padding), thread_([this] { MakeAll(); }) {}

GlyphsAhead::~GlyphsAhead() {
  // The worker looks at stop_ between glyphs, so the join waits for the glyph in hand at most.
  stop_ = true;
  thread_.join();
  for (Slot& slot : slots_)
    if (slot.state == kMade) stbtt_FreeSDF(slot.distances.pixels, nullptr);
}

GlyphsAhead::Distances GlyphsAhead::Take(uint32_t codepoint, int index) {
  if (codepoint < kFirst || codepoint > kLast) return Make(index);
  Slot& slot = slots_[codepoint - kFirst];
  uint8_t state = kWaiting;
  // When the exchange fails it leaves the slot's actual state in `state`, which the rest decides
  // on.
  if (slot.state.compare_exchange_strong(state, kTaken)) return Make(index);
  while (state == kMaking) {
    slot.state.wait(kMaking);
    state = slot.state;
  }
  if (state == kTaken) return Make(index);  // asked for twice: the first asker has the pixels
  slot.state = kTaken;
  return slot.distances;
}

GlyphsAhead::Distances GlyphsAhead::Make(int index) const {
  Distances made;
  made.pixels =
      stbtt_GetGlyphSDF(&info_, scale_, index, padding_, 128, 128.0f / static_cast<float>(padding_),
                        &made.width, &made.height, &made.xoff, &made.yoff);
  return made;
}

void GlyphsAhead::MakeAll() {
  for (uint32_t codepoint = kFirst; codepoint <= kLast && !stop_; ++codepoint) {
    Slot& slot = slots_[codepoint - kFirst];
    uint8_t state = kWaiting;
    if (!slot.state.compare_exchange_strong(state, kMaking)) continue;
    const int index = stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint));
    if (index != 0) slot.distances = Make(index);
    slot.state = kMade;
    slot.state.notify_all();
  }
}

}  // namespace platform::gles
