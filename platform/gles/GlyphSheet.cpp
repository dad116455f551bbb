/*
 * Keeps a font's glyphs as distance pixels in one sheet, filled from either of two sources that
 * Load tells apart by the first four bytes. A TrueType font stays in memory and Get bakes each
 * glyph on first use, packing it onto shelves and adding rows as they are needed; a baked sheet
 * brings its glyphs, kerning and pixels complete. Lookups go from codepoint to a slot in glyphs_,
 * with codepoints_ running parallel to it. Save writes the form that LoadBaked reads, so the two
 * must change together.
 */
#include "platform/gles/GlyphSheet.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "platform/gles/GlyphsAhead.h"

namespace platform::gles {

namespace {

// The constructor reserves this many, so up to that count glyphs_ does not reallocate and a
// reference from Get stays valid while more glyphs are baked. It also has to fit the int16_t slots
// of byCodepoint_.
constexpr size_t kMaxGlyphs = 2048;
constexpr uint32_t kMissing = '?';

// A baked sheet: the magic, the format version, the metrics, the glyphs, the kerning pairs
// and the pixel rows, every number 4 bytes little-endian (as both the desktop and WebAssembly
// store them in memory). Each row but the first is kept as its difference from the row above,
// byte by byte: distances change smoothly down a glyph, so the sheet gzips a third smaller.
constexpr char kMagic[4] = {'S', 'B', 'G', 'S'};
// LoadBaked accepts this number alone, so a change of the layout needs a new one.
constexpr uint32_t kFormatVersion = 2;

// stdio rather than a stream: the browser build then carries no iostreams.
bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  // Room for the whole file at once: a font is kept as read, for as long as it bakes glyphs.
  if (std::fseek(file, 0, SEEK_END) == 0) {
    // A size of -1 or 0 only skips the reserve; the loop below reads to the end either way.
    const long size = std::ftell(file);
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    std::rewind(file);
  }
  unsigned char chunk[16384];
  size_t read = 0;
  while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + read);
  // fread returns 0 both at the end and on an error, and only ferror tells them apart. An empty
  // file therefore succeeds here and is refused later by LoadFont.
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

class Writer {
 public:
  template <class T>
  void Put(T value) {
    // A size_t or a bool would shift every field after it, so Save casts each value to a 4-byte
    // type first.
    static_assert(sizeof(T) == 4);
    const auto* at = reinterpret_cast<const unsigned char*>(&value);
    bytes.insert(bytes.end(), at, at + 4);
  }
  std::vector<unsigned char> bytes;
};

// Reads numbers in sequence. A read past the end gives zero and sets b_short_, which stays set, so
// LoadBaked can take a run of fields and test once after it.
class Reader {
 public:
  explicit Reader(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
  template <class T>
  T Take() {
    static_assert(sizeof(T) == 4);
    T value{};
    if (at_ + 4 > bytes_.size()) {
      b_short_ = true;
      return value;
    }
    std::memcpy(&value, bytes_.data() + at_, 4);
    at_ += 4;
    return value;
  }
  size_t left() const { return bytes_.size() - at_; }
  const unsigned char* here() const { return bytes_.data() + at_; }
  bool b_short() const { return b_short_; }

 private:
  const std::vector<unsigned char>& bytes_;
  size_t at_ = 0;
  bool b_short_ = false;
};

}  // namespace

// stb_truetype keeps a pointer into the font data instead of a copy, so bytes must stay unchanged
// for as long as info is in use.
struct GlyphSheet::Font {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float scale = 0;  // font units to sheet pixels
};

GlyphSheet::GlyphSheet() {
  glyphs_.reserve(kMaxGlyphs);
  codepoints_.reserve(kMaxGlyphs);
  byCodepoint_.assign(kIndexedCodepoints, 0);
}

// Font is a complete type only in this source file, and destroying its owning pointer needs that.
// A move passes the pointer on, so the Font itself stays at its address and info remains valid.
GlyphSheet::GlyphSheet(GlyphSheet&&) noexcept = default;
GlyphSheet::~GlyphSheet() = default;

bool GlyphSheet::Load(const std::string& path, std::string& error) {
  std::vector<unsigned char> bytes;
  const bool read = ReadFile(path, bytes);
  const bool isBaked = bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) == 0;
  // A file whose reading broke off is refused even if it begins like a sheet. Only LoadFont takes
  // the bytes over; LoadBaked copies what it needs.
  if (read && (isBaked ? LoadBaked(bytes) : LoadFont(std::move(bytes)))) return true;
  error = path + ": the font cannot be read; text is not drawn";
  return false;
}

bool GlyphSheet::LoadFont(std::vector<unsigned char> bytes) {
  auto font = std::make_unique<Font>();
  font->bytes = std::move(bytes);
  // stb_truetype gives -1 for data that is no font; an empty file has nothing to look at and gets
  // the same answer.
  int offset = font->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset)) return false;
  font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, kBakeEm);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &lineGap);
  ascent_ = static_cast<float>(ascent) * font->scale;
  // descent is negative below the baseline, so subtracting it adds: 1900 - (-500) + 0 gives 2400
  // font units.
  lineHeight_ = static_cast<float>(ascent - descent + lineGap) * font->scale;
  // The order matters when a font is replaced: the old ahead_ works from the old font's info and
  // must be gone before that font is, and the new one needs font_ in place.
  ahead_.reset();
  font_ = std::move(font);
  ahead_ = std::make_unique<GlyphsAhead>(font_->info, font_->scale, kPadding);
  width_ = kSide;
  height_ = 0;  // rows come as glyphs need them
  return true;
}

bool GlyphSheet::LoadBaked(const std::vector<unsigned char>& bytes) {
  Reader in(bytes);
  in.Take<uint32_t>();  // the magic
  const auto version = in.Take<uint32_t>();
  const auto bakeEm = in.Take<float>();
  ascent_ = in.Take<float>();
  lineHeight_ = in.Take<float>();
  const auto width = in.Take<uint32_t>();
  const auto height = in.Take<uint32_t>();
  const auto count = in.Take<uint32_t>();
  // A glyph is 12 numbers of 4 bytes, 48 in all, so 100 glyphs need 4800 bytes left. count is
  // limited before it is multiplied, so the product cannot overflow. A sheet baked at another em
  // size is refused, as its metrics and distances are in pixels of that size.
  if (in.b_short() || version != kFormatVersion || bakeEm != kBakeEm || width == 0 ||
      width > kSide || height > kSide || count > kMaxGlyphs || in.left() < count * 48u)
    return false;
  for (uint32_t i = 0; i < count; ++i) {
    Glyph glyph;
    const auto codepoint = in.Take<uint32_t>();
    glyph.fontIndex = in.Take<int32_t>();
    glyph.left = in.Take<float>();
    glyph.bottom = in.Take<float>();
    glyph.right = in.Take<float>();
    glyph.top = in.Take<float>();
    glyph.advance = in.Take<float>();
    glyph.x = in.Take<int32_t>();
    glyph.y = in.Take<int32_t>();
    glyph.width = in.Take<int32_t>();
    glyph.height = in.Take<int32_t>();
    glyph.visible = in.Take<uint32_t>() != 0;
    if (glyph.x < 0 || glyph.y < 0 || glyph.width < 0 || glyph.height < 0 ||
        glyph.x + glyph.width > static_cast<int>(width) ||
        glyph.y + glyph.height > static_cast<int>(height))
      return false;
    // Texture coordinates are not stored, since they follow from the pixel rectangle. Rows run
    // from the top, so v0, at the glyph's bottom, is the larger: y 20 and height 30 in 200 rows
    // give v0 = 0.25 and v1 = 0.1.
    glyph.u0 = static_cast<float>(glyph.x) / static_cast<float>(width);
    glyph.u1 = static_cast<float>(glyph.x + glyph.width) / static_cast<float>(width);
    glyph.v0 = static_cast<float>(glyph.y + glyph.height) / static_cast<float>(height);
    glyph.v1 = static_cast<float>(glyph.y) / static_cast<float>(height);
    glyphs_.push_back(glyph);
    codepoints_.push_back(codepoint);
    Index(codepoint, static_cast<int>(i));
  }
  const auto kerns = in.Take<uint32_t>();
  // A pair takes 12 bytes. Dividing what is left, instead of multiplying kerns, cannot overflow
  // whatever number the file states.
  if (in.b_short() || in.left() / 12 < kerns) return false;
  for (uint32_t i = 0; i < kerns; ++i) {
    Kern kern;
    kern.before = in.Take<int32_t>();
    kern.after = in.Take<int32_t>();
    kern.pixels = in.Take<float>();
    kerning_.push_back(kern);
  }
  // Save writes pairs in slot order, but the binary search in Kerning needs them ordered by font
  // index.
  std::sort(kerning_.begin(), kerning_.end(), [](const Kern& a, const Kern& b) {
    return std::tie(a.before, a.after) < std::tie(b.before, b.after);
  });
  const size_t size = static_cast<size_t>(width) * height;
  if (in.left() != size) return false;
  pixels_.assign(in.here(), in.here() + size);
  // Restores the rows in place from the top down, so the row above is already whole when it is
  // added. Sums wrap at 256: 250 above and a stored 10 give 4, just as 4 - 250 was stored as 10.
  for (size_t i = width; i < size; ++i)
    pixels_[i] = static_cast<uint8_t>(pixels_[i] + pixels_[i - width]);
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  baked_ = true;
  changed_ = true;
  return true;
}

// The table holds slot + 1, so that 0 can mean not looked up yet: slot 0 is stored as 1. Higher
// codepoints go into a list that Get searches from its start, with the plain slot.
void GlyphSheet::Index(uint32_t codepoint, int slot) {
  if (codepoint < kIndexedCodepoints) {
    byCodepoint_[codepoint] = static_cast<int16_t>(slot + 1);
  } else {
    others_.emplace_back(codepoint, slot);
  }
}

const GlyphSheet::Glyph& GlyphSheet::Get(uint32_t codepoint) {
  if (codepoint < kIndexedCodepoints) {
    int16_t slot = byCodepoint_[codepoint];
    if (slot == 0) {
      // A codepoint the font lacks is indexed too, at the slot of '?', so the font is asked for it
      // only once.
      Index(codepoint, Bake(codepoint));
      slot = byCodepoint_[codepoint];
    }
    return glyphs_[static_cast<size_t>(slot - 1)];
  }
  for (const auto& [known, slot] : others_)
    if (known == codepoint) return glyphs_[static_cast<size_t>(slot)];
  int slot = Bake(codepoint);
  Index(codepoint, slot);
  return glyphs_[static_cast<size_t>(slot)];
}

float GlyphSheet::Kerning(const Glyph& before, const Glyph& after) const {
  if (font_) {
    return static_cast<float>(
               stbtt_GetGlyphKernAdvance(&font_->info, before.fontIndex, after.fontIndex)) *
           font_->scale;
  }
  // lower_bound gives the first pair not below the wanted one, which may be another pair, so both
  // indices are checked before its value is used.
  auto found = std::lower_bound(
      kerning_.begin(), kerning_.end(), before, [&after](const Kern& kern, const Glyph& first) {
        return std::tie(kern.before, kern.after) < std::tie(first.fontIndex, after.fontIndex);
      });
  if (found == kerning_.end() || found->before != before.fontIndex ||
      found->after != after.fontIndex)
    return 0;
  return found->pixels;
}

bool GlyphSheet::TakeChanged() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

// The '?' glyph's slot, which every codepoint without a glyph of its own shares.
int GlyphSheet::Missing() {
  // This cannot recurse without end: Bake exempts '?' from its test for missing glyphs, and a font
  // without one gets the font's glyph 0 baked in its place.
  if (byCodepoint_[kMissing] == 0) Index(kMissing, Bake(kMissing));
  return byCodepoint_[kMissing] - 1;
}

int GlyphSheet::Bake(uint32_t codepoint) {
  // With a baked sheet there is no font to bake from, so the index is 0 and each codepoint not in
  // the sheet, except '?', goes to Missing.
  int index = font_ ? stbtt_FindGlyphIndex(&font_->info, static_cast<int>(codepoint)) : 0;
  if (index == 0 && codepoint != kMissing) return Missing();
  // A full table answers with '?' if that has a slot, else with slot 0.
  if (glyphs_.size() == kMaxGlyphs)
    return byCodepoint_[kMissing] > 0 ? byCodepoint_[kMissing] - 1 : 0;

  Glyph glyph;
  glyph.fontIndex = index;
  if (font_) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font_->info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * font_->scale;
    // The pixels are handed over and freed at the end of this block. Where there are none, the
    // glyph keeps its advance and stays invisible.
    const GlyphsAhead::Distances made = ahead_->Take(codepoint, index);
    unsigned char* distances = made.pixels;
    const int width = made.width, height = made.height, xoff = made.xoff, yoff = made.yoff;
    if (distances && !full_) {
      // Glyphs stand side by side on a shelf. One that would cross the right edge opens a new
      // shelf below the tallest glyph so far, one empty row apart: after a shelf at 0 with a
      // tallest glyph of 60, the next begins at 61.
      if (shelfX_ + width > kSide) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
      }
      if (shelfY_ + height > kSide) {
        full_ = true;  // later glyphs keep their advance but show nothing
      } else {
        // Must come before the copy, which needs the rows, and before v0 and v1 below, which
        // divide by the new height_. This glyph is not in glyphs_ yet, so GrowTo does not correct
        // it.
        if (shelfY_ + height > height_) GrowTo(shelfY_ + height);
        for (int row = 0; row < height; ++row)
          std::copy_n(distances + row * width, width,
                      pixels_.begin() + (shelfY_ + row) * kSide + shelfX_);
        glyph.visible = true;
        glyph.left = static_cast<float>(xoff);
        glyph.right = static_cast<float>(xoff + width);
        // yoff counts downwards from the baseline to the top row, while top and bottom count
        // upwards: yoff -40 with height 50 gives top 40 and bottom -10.
        glyph.top = static_cast<float>(-yoff);
        glyph.bottom = static_cast<float>(-yoff - height);
        glyph.x = shelfX_;
        glyph.y = shelfY_;
        glyph.width = width;
        glyph.height = height;
        // The pixel rows are stored top first, and uploaded as they are: v grows downwards.
        glyph.u0 = static_cast<float>(shelfX_) / kSide;
        glyph.u1 = static_cast<float>(shelfX_ + width) / kSide;
        glyph.v0 = static_cast<float>(shelfY_ + height) / static_cast<float>(height_);
        glyph.v1 = static_cast<float>(shelfY_) / static_cast<float>(height_);
        shelfX_ += width + 1;
        shelfHeight_ = std::max(shelfHeight_, height);
        changed_ = true;
      }
    }
    stbtt_FreeSDF(distances, nullptr);
  }
  glyphs_.push_back(glyph);
  codepoints_.push_back(codepoint);
  return static_cast<int>(glyphs_.size() - 1);
}

void GlyphSheet::GrowTo(int rows) {
  // Rounds up to whole steps of kGrowRows, at most kSide: if the step were 64, 70 rows would
  // become 128. The width does not change, so resize only appends zeroed rows and the pixels
  // already placed stay where they are.
  height_ = std::min(kSide, (rows + kGrowRows - 1) / kGrowRows * kGrowRows);
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  // v is a fraction of the height, so each visible glyph's must be worked out anew: row 20 is at
  // 0.2 of 100 rows but at 0.1 of 200. A v copied out of a glyph earlier no longer fits.
  for (Glyph& glyph : glyphs_) {
    if (!glyph.visible) continue;
    glyph.v0 = static_cast<float>(glyph.y + glyph.height) / static_cast<float>(height_);
    glyph.v1 = static_cast<float>(glyph.y) / static_cast<float>(height_);
  }
}

bool GlyphSheet::Save(const std::string& path, std::string& error) const {
  // GrowTo rounds the height up, so the rows in use are counted from the shelves. LoadBaked works
  // out v against the height written here.
  const int height = std::min(kSide, shelfY_ + shelfHeight_);
  Writer out;
  uint32_t magic = 0;
  std::memcpy(&magic, kMagic, 4);
  out.Put(magic);
  out.Put(kFormatVersion);
  out.Put(kBakeEm);
  out.Put(ascent_);
  out.Put(lineHeight_);
  out.Put(static_cast<uint32_t>(width_));
  out.Put(static_cast<uint32_t>(height));
  out.Put(static_cast<uint32_t>(glyphs_.size()));
  // The order of the fields is the one LoadBaked takes them in, 12 to a glyph.
  for (size_t i = 0; i < glyphs_.size(); ++i) {
    const Glyph& glyph = glyphs_[i];
    out.Put(codepoints_[i]);
    out.Put(static_cast<int32_t>(glyph.fontIndex));
    for (float value : {glyph.left, glyph.bottom, glyph.right, glyph.top, glyph.advance})
      out.Put(value);
    for (int value : {glyph.x, glyph.y, glyph.width, glyph.height})
      out.Put(static_cast<int32_t>(value));
    out.Put(static_cast<uint32_t>(glyph.visible));
  }
  // A font is asked about every ordered pair, so 200 glyphs mean 40000 lookups; only pairs that
  // move something are kept, as Kerning returns 0 for one it does not find.
  std::vector<Kern> kerns;
  for (const Glyph& before : glyphs_)
    for (const Glyph& after : glyphs_)
      if (float pixels = Kerning(before, after); pixels != 0)
        kerns.push_back({before.fontIndex, after.fontIndex, pixels});
  out.Put(static_cast<uint32_t>(kerns.size()));
  for (const Kern& kern : kerns) {
    out.Put(static_cast<int32_t>(kern.before));
    out.Put(static_cast<int32_t>(kern.after));
    out.Put(kern.pixels);
  }
  const size_t size = static_cast<size_t>(width_) * height;
  // The differences are taken from pixels_, which stays unchanged, so each row is set against the
  // true row above it.
  for (size_t i = 0; i < size; ++i)
    out.bytes.push_back(i < static_cast<size_t>(width_)
                            ? pixels_[i]
                            : static_cast<uint8_t>(pixels_[i] - pixels_[i - width_]));
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written =
      file && std::fwrite(out.bytes.data(), 1, out.bytes.size(), file) == out.bytes.size();
  // Buffered bytes may fail to reach the disk only at closing, so that result counts as well.
  if (file && std::fclose(file) != 0) written = false;
  if (!written) error = path + ": cannot be written";
  return written;
}

}  // namespace platform::gles
