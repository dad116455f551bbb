/*
 * Turns a file into a json tree and picks typed values out of it, noting failures in the caller's
 * problem list. Read goes from cheap checks on the path to parsing the text, and stops at the
 * first failure. The accessors then walk the tree: each gives a value, or a null pointer or empty
 * optional after recording why, so a caller need only skip what it did not get. The pointers lead
 * into the tree passed in, which must outlive them, as the problem list must outlive the reader.
 */
#include "game/core/LevelJson.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>

#include "engine/core/OneLine.h"

namespace game {

namespace {

// A level file is a few kilobytes; the bound keeps a wrong file from being read whole.
constexpr uintmax_t kMaxFileBytes = 4u << 20;

// Integers are tested first because is_number is true of them as well: 3 is "an integer", 3.0 "a
// number".
std::string TypeName(const nlohmann::json& value) {
  if (value.is_number_integer()) return "an integer";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a string";
  if (value.is_boolean()) return "a boolean";
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return "null";
}

// stdio rather than a stream: the browser build then carries no iostreams.
bool ReadAll(std::FILE* file, std::string& text) {
  char chunk[16384];
  size_t read = 0;
  while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, read);
  // fread returns 0 both at the end of the file and on an error; ferror tells the two apart.
  return std::ferror(file) == 0;
}

// nlohmann reports the offset of the byte it stopped at; authors want line and column.
std::string LineAndColumn(const std::string& text, size_t byte) {
  const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

// nlohmann's own tree builder, told not to throw (the browser build has no exceptions): a
// parse error is noted with the byte it stopped at, and parsing stops there.
struct TreeBuilder : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  explicit TreeBuilder(nlohmann::json& tree) : json_sax_dom_parser(tree, false) {}

  // sax_parse is a template on the builder's type, so this hides the base class's handler without
  // being virtual. Returning false ends the parse.
  template <class Exception>
  bool parse_error(size_t position, const std::string&, const Exception& error) {
    b_failed = true;
    // A number too big for a double, such as 1e999, arrives as an out_of_range exception instead.
    b_syntax = std::is_same_v<Exception, nlohmann::detail::parse_error>;
    byte = position;
    what = error.what();
    return false;
  }

  bool b_failed = false;
  bool b_syntax = false;  // else a number out of range
  size_t byte = 0;
  std::string what;
};

// The reason without nlohmann's "[json.exception...] parse error at ...:" preamble.
std::string ParseReason(const std::string& what) {
  const size_t at = what.find("parse error");
  const size_t colon = what.find(": ", at == std::string::npos ? 0 : at);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::string FieldPath(const std::string& parent, const std::string& member) {
  return parent.empty() ? member : parent + "." + member;
}

std::string FieldPath(const std::string& parent, size_t index) {
  return parent + "[" + std::to_string(index) + "]";
}

void LevelJson::Error(const std::string& field, const std::string& what) {
  problems_.push_back({file_, field, what, LevelProblem::Severity::Error});
}

void LevelJson::Warning(const std::string& field, const std::string& what) {
  problems_.push_back({file_, field, what, LevelProblem::Severity::Warning});
}

std::optional<nlohmann::json> LevelJson::Read(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    Error("file", "does not exist");
    return std::nullopt;
  }
  if (status.type() == std::filesystem::file_type::none) {  // stat failed: no permission, I/O
    Error("file", "cannot be read (" + error.message() + ")");
    return std::nullopt;
  }
  // Checked before opening: fopen can succeed on a directory, and on a pipe it can wait for a
  // writer.
  if (!std::filesystem::is_regular_file(status)) {
    Error("file", "is not a regular file");
    return std::nullopt;
  }
  // A file of exactly 4 MiB, 4194304 bytes, is still accepted.
  if (std::filesystem::file_size(path, error) > kMaxFileBytes) {
    Error("file", "is larger than 4 MiB");
    return std::nullopt;
  }
  // Closes the file on every return below; a unique_ptr does not call its deleter on null, so a
  // failed fopen is not passed to fclose.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) {
    Error("file", std::string("cannot be read (") + std::strerror(errno) + ")");
    return std::nullopt;
  }
  std::string text;
  if (!ReadAll(file.get(), text)) {
    Error("file", "cannot be read");
    return std::nullopt;
  }
  // Caught here because the parser would call a blank file a syntax error.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    Error("file", "is empty");
    return std::nullopt;
  }
  nlohmann::json root;
  TreeBuilder builder(root);
  // The result can be ignored: the builder keeps the failure, with its position and text.
  nlohmann::json::sax_parse(text, &builder);
  if (!builder.b_failed) return root;
  if (builder.b_syntax) {
    Error(LineAndColumn(text, builder.byte),
          "malformed JSON: " + engine::Excerpt(ParseReason(builder.what)));
  } else {
    Error("file", "malformed JSON: " + engine::Excerpt(builder.what));
  }
  return std::nullopt;
}

const nlohmann::json* LevelJson::Object(const nlohmann::json& value, const std::string& field) {
  if (value.is_object()) return &value;
  Error(field, "expected an object, found " + TypeName(value));
  return nullptr;
}

const nlohmann::json* LevelJson::Array(const nlohmann::json& value, const std::string& field) {
  if (value.is_array()) return &value;
  Error(field, "expected an array, found " + TypeName(value));
  return nullptr;
}

const nlohmann::json* LevelJson::Member(const nlohmann::json& object, const char* key,
                                        const std::string& field) {
  // On a value that is not an object, find returns end and the field would be called missing, so
  // check the value with Object first.
  const auto found = object.find(key);
  if (found != object.end()) return &*found;
  Error(field, "is missing");
  return nullptr;
}

std::optional<std::string> LevelJson::String(const nlohmann::json& value,
                                             const std::string& field) {
  if (value.is_string()) return value.get<std::string>();
  Error(field, "expected a string, found " + TypeName(value));
  return std::nullopt;
}

std::optional<int> LevelJson::Int(const nlohmann::json& value, const std::string& field) {
  if (!value.is_number_integer()) {
    Error(field, "expected an integer, found " + TypeName(value));
    return std::nullopt;
  }
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  // nlohmann keeps non-negative integers as unsigned, and these are compared as uint64_t:
  // 18446744073709551615 read as int64_t would be -1 and pass. 2147483647 fits, 2147483648 does
  // not.
  const bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= uint64_t{kMax}
                        : value.get<int64_t>() >= kMin && value.get<int64_t>() <= kMax;
  if (!fits) {
    Error(field, "is outside the 32-bit integer range");
    return std::nullopt;
  }
  return static_cast<int>(value.get<int64_t>());
}

std::optional<engine::Vector3> LevelJson::Vector3(const nlohmann::json& value,
                                                  const std::string& field) {
  if (!value.is_array() || value.size() != 3) {
    const std::string found =
        value.is_array() ? "an array of " + std::to_string(value.size()) : TypeName(value);
    Error(field, "expected an array of 3 numbers, found " + found);
    return std::nullopt;
  }
  float v[3];
  for (size_t i = 0; i < 3; ++i) {
    if (!value[i].is_number()) {
      Error(FieldPath(field, i), "expected a number, found " + TypeName(value[i]));
      return std::nullopt;
    }
    // A finite double can exceed the largest float, about 3.4e38: 1e39 becomes infinity here and
    // is refused.
    v[i] = static_cast<float>(value[i].get<double>());
    if (!std::isfinite(v[i])) {
      Error(FieldPath(field, i), "is too large for a float");
      return std::nullopt;
    }
  }
  return engine::Vector3{v[0], v[1], v[2]};
}

void LevelJson::WarnUnknown(const nlohmann::json& object, std::initializer_list<const char*> known,
                            const std::string& field) {
  // Goes through all members, so two misspelt fields give two warnings. Names must match exactly,
  // letter case included.
  for (auto it = object.begin(); it != object.end(); ++it) {
    const bool isKnown =
        std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
    if (isKnown) continue;
    // A member with an empty name is named as it is written, so the line still names a field.
    Warning(FieldPath(field, it.key().empty() ? "\"\"" : it.key()), "unknown field, ignored");
  }
}

}  // namespace game
