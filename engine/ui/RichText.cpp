/*
 * Splits label text into styled runs in one pass over its bytes. Parser::Run offers each bracketed
 * piece to ApplyTag, which changes the bold depth or the colour and size stacks. Whatever is not
 * accepted as a tag goes through Append, which gives it the style on top of those stacks.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view text, Color& color) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha stays 1 when the text has only six digits.
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give three passes and nine give four: "#FF8000" becomes 1, 128/255, 0 with
  // alpha 1.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int high = HexDigit(text[1 + i * 2]);
    int low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return false;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// A positive whole or decimal number.
bool ParseSize(std::string_view text, float& size) {
  // Only digits and one point pass the loop below, so signs, exponents and units are refused
  // before strtof sees them.
  if (text.empty() || text.size() > 16) return false;
  bool digit = false;
  bool point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // A lone "." gets through the loop without being a number.
  if (!digit) return false;
  size = std::strtof(std::string(text).c_str(), nullptr);
  return size > 0;
}

// Each tag kind keeps its own stack, so a misnested closing tag still closes its own kind.
class Parser {
 public:
  Parser(Color labelColor, float labelSize, std::vector<TextRun>& runs)
      : labelColor_(labelColor), labelSize_(labelSize), runs_(runs) {}

  void Run(std::string_view source) {
    // The output is cleared before the source is read, so the source must not point into the text
    // of these runs.
    runs_.clear();
    size_t i = 0;
    while (i < source.size()) {
      if (source[i] == '<') {
        size_t close = source.find('>', i + 1);
        if (close != std::string_view::npos && ApplyTag(source.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // Only the "<" of a refused tag is written, and scanning goes on right after it. In "<x<b>y"
      // the piece "x<b" is refused, yet the "<b>" inside it is still found and y comes out bold.
      Append(source[i]);
      ++i;
    }
  }

 private:
  bool ApplyTag(std::string_view tag) {
    if (tag == "b") {
      ++bold_;
      return true;
    }
    if (tag == "/b") return Pop(bold_);
    if (tag == "/color") return Pop(colors_);
    if (tag == "/size") return Pop(sizes_);
    if (tag.substr(0, 6) == "color=") {
      Color color;
      if (!ParseHexColor(tag.substr(6), color)) return false;
      color.a *= labelColor_.a;
      colors_.push_back(color);
      return true;
    }
    if (tag.substr(0, 5) == "size=") {
      float size = 0;
      if (!ParseSize(tag.substr(5), size)) return false;
      sizes_.push_back(size);
      return true;
    }
    return false;
  }

  static bool Pop(int& depth) {
    // Returning false at depth zero makes Run show the stray closing tag as text.
    if (depth == 0) return false;
    --depth;
    return true;
  }
  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  void Append(char c) {
    Color color = colors_.empty() ? labelColor_ : colors_.back();
    float size = sizes_.empty() ? labelSize_ : sizes_.back();
    bool bold = bold_ > 0;
    // A run starts only when a character arrives in a new style, so "a<b></b>c" stays one run,
    // "ac".
    if (runs_.empty() || !(runs_.back().color == color) || runs_.back().size != size ||
        runs_.back().bold != bold)
      runs_.push_back({std::string(), color, size, bold});
    runs_.back().text += c;
  }

  Color labelColor_;
  float labelSize_;
  int bold_ = 0;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  std::vector<TextRun>& runs_;
};

}  // namespace

void ParseRichText(std::string_view source, Color labelColor, float labelSize,
                   std::vector<TextRun>& runs) {
  Parser(labelColor, labelSize, runs).Run(source);
}

}  // namespace engine
