/*
 * Turns control bytes into \xNN and passes other bytes through, those of UTF-8 characters
 * included. Excerpt measures its two ends in escaped bytes, moves the cuts to character
 * boundaries, and only then escapes.
 */
#include "engine/core/OneLine.h"

namespace engine {

namespace {

// What is shown of a longer quote: its start and its end.
constexpr size_t kHeadBytes = 60;
constexpr size_t kTailBytes = 30;

bool IsControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7f;
}

size_t ShownSize(char c) {
  return IsControl(static_cast<unsigned char>(c)) ? 4 : 1;
}

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsControl(byte)) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
}

}  // namespace

std::string OneLine(std::string_view text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

std::string Excerpt(std::string_view text) {
  size_t head = 0, shown = 0;
  // Counts bytes as shown: the head holds 60 plain characters but only 15 ESC bytes, at four each.
  while (head < text.size() && shown + ShownSize(text[head]) <= kHeadBytes)
    shown += ShownSize(text[head++]);
  size_t tail = text.size();
  shown = 0;
  // Stopping at `head` keeps the two ends of a short text from overlapping.
  while (tail > head && shown + ShownSize(text[tail - 1]) <= kTailBytes)
    shown += ShownSize(text[--tail]);
  std::string out;
  // 100 plain bytes leave 10 between the ends and are shown whole; 200 leave 110 and are cut.
  if (tail - head <= 32) {  // short enough, or no shorter for a cut
    AppendEscaped(out, text);
    return out;
  }
  // Never inside a character of several bytes.
  while (head > 0 && IsContinuation(text[head])) --head;
  while (tail < text.size() && IsContinuation(text[tail])) ++tail;
  AppendEscaped(out, text.substr(0, head));
  // The count is of source bytes, before escaping, and includes those of a character given up at
  // either cut.
  out += "[... " + std::to_string(tail - head) + " bytes ...]";
  AppendEscaped(out, text.substr(tail));
  return out;
}

}  // namespace engine
