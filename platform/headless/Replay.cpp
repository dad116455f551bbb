/*
 * Turns a play session into line-based text and back. Writing goes through ReplayStartText and
 * then ReplayFrameText, which can also be called one by one while a session is still running.
 * Reading goes from LoadReplay to ParseReplay, which cuts a line into words and hands them to one
 * ReplayReader; the reader keeps the half-built Replay, whether the header has come, and which
 * start items were given. The order is fixed: header, start items, then frames, with pointer lines
 * belonging to the frame line above them. The first problem ends the parse, and no partial replay
 * is returned.
 */
#include "platform/headless/Replay.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "engine/assets/FileBytes.h"
#include "engine/core/OneLine.h"
#include "platform/headless/TextNumbers.h"

namespace platform {

namespace {

constexpr const char* kHeader = "scrapbook-replay";
constexpr int kVersion = 1;
constexpr uintmax_t kMaxFileBytes = 256u << 20;  // a day of play at 60 frames a second
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr float kLongestStep = 1;      // seconds
constexpr int kLargestScreen = 65536;  // pixels on a side
constexpr int64_t kLastFinger = 1000000;

// The longest results, such as -1.17549435e-38, have 15 characters, so the 32-byte buffer leaves
// room to spare.
[[nodiscard]] std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// Bytes a word cannot hold as they are (space, '#', '%', control and non-ASCII bytes) as %XX.
std::string PercentEncoded(const std::string& text) {
  // An empty word would vanish when the reader splits the line at spaces. A lone "%" cannot be
  // mistaken for text, since a real percent sign is written "%25".
  if (text.empty()) return "%";
  std::string out;
  for (const char c : text) {
    // Where char is signed, a byte such as 0xC3 would be negative and print as ffffffc3; the cast
    // keeps it to the two digits that `escaped` has room for.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte >= 0x7f || c == '%' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

// Undoes PercentEncoded. Bytes other than '%' are taken as they stand, so a hand-written word need
// not be encoded in full. On false, `text` may hold the part decoded so far.
bool PercentDecoded(const std::string& word, std::string& text) {
  text.clear();
  if (word == "%") return true;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      text += word[i];
      continue;
    }
    // Both digits must lie inside the word: "%41" passes (0 + 2 < 3), "a%4" does not (1 + 2 = 3).
    if (i + 2 >= word.size()) return false;
    const std::string hex = word.substr(i + 1, 2);
    // Checked before strtol, which would also accept a sign or a leading space, as in "%+4".
    if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    text += static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
    i += 2;
  }
  return true;
}

// A word of the file as a message quotes it, on one line and of a sane length.
std::string Quoted(const std::string& word) {
  return "'" + engine::Excerpt(word) + "'";
}

// Takes an optional '-' and decimal digits. An empty word, "-" alone and "+5" are refused before
// strtoll sees them.
bool ParseSigned(const std::string& word, int64_t& value) {
  const std::string digits = !word.empty() && word[0] == '-' ? word.substr(1) : word;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  // strtoll sets errno on overflow but does not clear it on success, so a stale value would refuse
  // a good number.
  errno = 0;
  value = std::strtoll(word.c_str(), nullptr, 10);
  return errno == 0;
}

// False also tells ReplayReader::Read that the line is not a pointer event; `phase` is then left
// unset.
bool ParsePhase(const std::string& word, engine::PointerPhase& phase) {
  if (word == "down")
    phase = engine::PointerPhase::Down;
  else if (word == "move")
    phase = engine::PointerPhase::Move;
  else if (word == "up")
    phase = engine::PointerPhase::Up;
  else
    return false;
  return true;
}

// The inverse of ParsePhase: the words here and there must stay the same, or a written replay
// cannot be read back.
const char* PhaseWord(engine::PointerPhase phase) {
  switch (phase) {
    case engine::PointerPhase::Down:
      return "down";
    case engine::PointerPhase::Move:
      return "move";
    case engine::PointerPhase::Up:
      break;
  }
  return "up";
}

// The type word records which alternative the variant holds, so that ReadPref stores the same one
// again. std::get throws if the value is none of the three.
std::string PrefLine(const std::string& key, const engine::PrefValue& value) {
  if (const int* i = std::get_if<int>(&value))
    return "pref int " + PercentEncoded(key) + " " + std::to_string(*i) + "\n";
  if (const float* f = std::get_if<float>(&value))
    return "pref float " + PercentEncoded(key) + " " + FloatText(*f) + "\n";
  return "pref text " + PercentEncoded(key) + " " + PercentEncoded(std::get<std::string>(value)) +
         "\n";
}

}  // namespace

// Empty `scene` and `content` leave their lines out, because ReadStart refuses an empty value for
// either. The opening '#' line has no words once its comment is cut, so the header is still the
// first item read.
std::string ReplayStartText(const ReplayStart& start) {
  std::string text =
      "# A session of scrapbook: scrapbook --headless --replay FILE plays it again\n";
  text += std::string(kHeader) + " " + std::to_string(kVersion) + "\n";
  text += "seed " + std::to_string(start.seed) + "\n";
  if (!start.scene.empty()) text += "scene " + PercentEncoded(start.scene) + "\n";
  // "-" gives the line the value that Read demands; ReadStart leaves `assets` empty when it meets
  // it.
  text += "assets " + (start.assets.empty() ? "-" : PercentEncoded(start.assets)) + "\n";
  text += std::string("tutorials-done ") + (start.tutorialsDone ? "1" : "0") + "\n";
  text += "wall-time " + std::to_string(start.wallTimeMs) + "\n";
  text += "outbox-after " + std::to_string(start.outboxAfter) + "\n";
  if (!start.content.empty()) text += "content " + start.content + "\n";
  // In key order, so one store always gives the same text.
  const std::map<std::string, engine::PrefValue> sorted(start.prefs.begin(), start.prefs.end());
  for (const auto& [key, value] : sorted) text += PrefLine(key, value);
  return text;
}

// Pointer lines carry no frame number: their place after the frame line is what ties them to it,
// so they must follow it in the order they were pushed.
std::string ReplayFrameText(uint64_t number, const ReplayFrame& frame) {
  std::string text = "frame " + std::to_string(number) + " " + FloatText(frame.step) + " " +
                     std::to_string(frame.width) + " " + std::to_string(frame.height) + " " +
                     std::to_string(frame.wallTimeMs) + "\n";
  for (const engine::PointerEvent& pointer : frame.pointers) {
    text += std::string(PhaseWord(pointer.phase)) + " " + std::to_string(pointer.fingerId) + " " +
            FloatText(pointer.position.x) + " " + FloatText(pointer.position.y) + "\n";
  }
  return text;
}

std::string ReplayText(const Replay& replay) {
  std::string text = ReplayStartText(replay.start);
  for (size_t i = 0; i < replay.frames.size(); ++i)
    text += ReplayFrameText(i + 1, replay.frames[i]);
  return text;
}

namespace {

// Reads a replay line by line; each Read* returns what is wrong with the line, or nothing.
class ReplayReader {
 public:
  // Needs at least one word, which ParseReplay ensures by skipping blank lines. Until the header
  // is accepted every line goes to ReadHeader; after that the first word picks the method.
  std::string Read(const std::vector<std::string>& words) {
    const std::string& item = words[0];
    if (!b_header_) return ReadHeader(words);
    engine::PointerPhase phase;
    if (item == "frame") return ReadFrame(words);
    if (ParsePhase(item, phase)) return ReadPointer(phase, words);
    const bool known = item == "seed" || item == "scene" || item == "assets" ||
                       item == "tutorials-done" || item == "wall-time" || item == "outbox-after" ||
                       item == "content" || item == "pref";
    if (!known) return "unknown item " + Quoted(item);
    // The first frame closes the start section, so the whole starting state stands before any
    // frame.
    if (!replay_.frames.empty()) return Quoted(item) + " after the first frame";
    // `pref` is exempt because it comes once per saved value; a repeated key overwrites the
    // earlier one. For the others, insert reports false when the name is already in the set.
    if (item != "pref" && !seen_.insert(item).second) return Quoted(item) + " given twice";
    if (item == "pref") return ReadPref(words);
    if (words.size() != 2) return Quoted(item) + " takes one value";
    return ReadStart(item, words[1]);
  }

  // What is missing once every line is read.
  std::string Finish() const {
    // Reached without a header only if no line held a word, as any other first item has already
    // failed in ReadHeader. Of the start items just the seed is required; the others keep
    // ReplayStart's defaults.
    if (!b_header_) return "is empty: not a scrapbook replay";
    if (!seen_.count("seed")) return "names no seed";
    return {};
  }

  Replay& replay() { return replay_; }

 private:
  std::string ReadHeader(const std::vector<std::string>& words) {
    if (words.size() != 2 || words[0] != kHeader)
      return "not a scrapbook replay: its first line must be '" + std::string(kHeader) + " " +
             std::to_string(kVersion) + "'";
    if (words[1] != std::to_string(kVersion))
      return "replay version " + Quoted(words[1]) + " is not known (this game reads version " +
             std::to_string(kVersion) + ")";
    // From here on a second header line is refused as an unknown item.
    b_header_ = true;
    return {};
  }

  // Read has already checked the name and the word count. The last branch therefore takes
  // `outbox-after` without testing for it: a new item needs its own branch before that one, and
  // its name in Read's `known` list.
  std::string ReadStart(const std::string& item, const std::string& value) {
    ReplayStart& start = replay_.start;
    if (item == "seed") {
      if (!ParseWholeNumber(value, start.seed)) return "seed " + Quoted(value) + " is not a seed";
    } else if (item == "scene") {
      // "%" decodes to an empty name and is refused: the first scene is asked for by leaving the
      // line out.
      if (!PercentDecoded(value, start.scene) || start.scene.empty())
        return "scene " + Quoted(value) + " is not a percent-encoded name";
    } else if (item == "assets") {
      if (value != "-" && !PercentDecoded(value, start.assets))
        return "assets " + Quoted(value) + " is not a percent-encoded folder";
    } else if (item == "tutorials-done") {
      if (value != "0" && value != "1") return "tutorials-done must be 0 or 1";
      start.tutorialsDone = value == "1";
    } else if (item == "wall-time") {
      if (!ParseSigned(value, start.wallTimeMs)) return "wall-time must be whole milliseconds";
    } else if (item == "content") {
      if (value.size() != 16 || value.find_first_not_of("0123456789abcdef") != std::string::npos)
        return "content must be 16 hex digits";
      start.content = value;
    } else if (!ParseSigned(value, start.outboxAfter) || start.outboxAfter < 0) {
      return "outbox-after must be a sequence number";
    }
    return {};
  }

  // A type word whose value does not parse falls through to the final else, so a wrong type and a
  // wrong value give the same message.
  std::string ReadPref(const std::vector<std::string>& words) {
    if (words.size() != 4) return "expected 'pref int|float|text KEY VALUE'";
    std::string key;
    if (!PercentDecoded(words[2], key)) return "pref key " + Quoted(words[2]) + " is malformed";
    const std::string& type = words[1];
    const std::string& value = words[3];
    int64_t integer = 0;
    float real = 0;
    std::string text;
    // Parsed in 64 bits first so that the range can be tested before narrowing: 2147483648 is
    // refused rather than wrapped.
    if (type == "int" && ParseSigned(value, integer) && integer >= INT32_MIN &&
        integer <= INT32_MAX) {
      replay_.start.prefs[key] = static_cast<int>(integer);
    } else if (type == "float" && ParseFloat(value, real)) {
      replay_.start.prefs[key] = real;
    } else if (type == "text" && PercentDecoded(value, text)) {
      replay_.start.prefs[key] = text;
    } else {
      return "pref " + Quoted(type) + " " + Quoted(value) + " is not an int, a float or a text";
    }
    return {};
  }

  std::string ReadFrame(const std::vector<std::string>& words) {
    if (words.size() != 6) return "expected 'frame NUMBER STEP WIDTH HEIGHT WALL-TIME'";
    // With two frames stored the next must be 3, so a lost, repeated or swapped frame is caught at
    // its line.
    const uint64_t expected = replay_.frames.size() + 1;
    uint64_t number = 0;
    if (!ParseWholeNumber(words[1], number) || number != expected)
      return "frame " + Quoted(words[1]) + " where frame " + std::to_string(expected) +
             " comes next";
    ReplayFrame frame;
    // Written as "not within the range" because ParseFloat accepts nan, for which both comparisons
    // are false; testing for "below 0 or above 1" would let it through.
    if (!ParseFloat(words[2], frame.step) || !(frame.step >= 0 && frame.step <= kLongestStep))
      return "step " + Quoted(words[2]) + " is not a time step (0 to 1 second)";
    int64_t width = 0, height = 0;
    if (!ParseSigned(words[3], width) || !ParseSigned(words[4], height) || width < 1 ||
        height < 1 || width > kLargestScreen || height > kLargestScreen)
      return "screen " + Quoted(words[3]) + " x " + Quoted(words[4]) + " is not a screen size";
    frame.width = static_cast<int>(width);
    frame.height = static_cast<int>(height);
    if (!ParseSigned(words[5], frame.wallTimeMs)) return "wall time must be whole milliseconds";
    // Stored after the last check. The pointer lines that follow are added to this element.
    replay_.frames.push_back(std::move(frame));
    return {};
  }

  std::string ReadPointer(engine::PointerPhase phase, const std::vector<std::string>& words) {
    if (replay_.frames.empty()) return "a pointer event before the first frame";
    if (words.size() != 4) return "expected '" + words[0] + " FINGER X Y'";
    int64_t finger = 0;
    // The upper bound also keeps the cast to int below from losing digits.
    if (!ParseSigned(words[1], finger) || finger < 0 || finger > kLastFinger)
      return "finger " + Quoted(words[1]) + " is not a finger id";
    engine::PointerEvent pointer{phase, static_cast<int>(finger), {}};
    // ParseFloat lets nan and inf through, as a pref may hold them; a position may not.
    if (!ParseFloat(words[2], pointer.position.x) || !ParseFloat(words[3], pointer.position.y) ||
        !std::isfinite(pointer.position.x) || !std::isfinite(pointer.position.y))
      return "X and Y must be numbers of pixels";
    replay_.frames.back().pointers.push_back(pointer);
    return {};
  }

  Replay replay_;
  bool b_header_ = false;
  // Start items met so far, `pref` excepted: it catches duplicates and tells Finish whether there
  // was a seed.
  std::set<std::string> seen_;
};

}  // namespace

std::variant<Replay, ReplayError> ParseReplay(const std::string& text, const std::string& name) {
  ReplayReader reader;
  std::istringstream lines(text);
  std::string line;
  uint64_t number = 0;
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so the number in a message matches the one an editor
    // shows.
    ++number;
    // Cuts at the first '#' wherever it stands. Encoded names and texts survive this, since
    // PercentEncoded writes '#' as "%23".
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream split(line);
    std::vector<std::string> words;
    // Splitting at whitespace also drops the '\r' of a file with Windows line ends.
    for (std::string word; split >> word;) words.push_back(word);
    if (words.empty()) continue;
    if (std::string problem = reader.Read(words); !problem.empty())
      return ReplayError{engine::OneLine(name + ":" + std::to_string(number) + ": " + problem)};
  }
  if (std::string problem = reader.Finish(); !problem.empty())
    return ReplayError{engine::OneLine(name + ": " + problem)};
  // replay() returns a reference, so without the move every frame would be copied into the result.
  return std::move(reader.replay());
}

std::variant<Replay, ReplayError> LoadReplay(const std::string& path) {
  engine::FileBytes file = engine::ReadFileBytes(path, kMaxFileBytes);
  if (!file.ok()) return ReplayError{engine::OneLine(path + ": " + file.problem)};
  std::string text(file.bytes.begin(), file.bytes.end());
  // An editor may begin a UTF-8 file with a byte-order mark; it is not part of the first line.
  if (text.rfind(kByteOrderMark, 0) == 0) text.erase(0, kByteOrderMark.size());
  return ParseReplay(text, path);
}

}  // namespace platform
