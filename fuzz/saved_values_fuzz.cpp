// Fuzz target: what a save file holds, as the game decodes it. The input lists rows of the
// store's prefs table, one a line: `KEY TYPE VALUE`, TYPE one of int (any 64-bit integer),
// real (any double, nan and inf too), text and blob (the rest of the line, raw bytes) or null.
// They are written into a real prefs.sqlite, which the store then opens as the game does; the
// main scene starts on what it read, then the score window is shown as the end of a level
// shows it and plays until its reward is granted (the saved currency counted up, the saved
// level counter advanced), and the engine closes, saving.
// Besides not crashing: each row reads back as its type says (an int outside 32 bits and a
// blob are left out), the volume the game plays at is between 0 and 1, and what the game held
// at the end is what the store reads at the next start.
#include <sqlite3.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "engine/main/Engine.h"
#include "fuzz/BundledContent.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ScratchFolder.h"
#include "game/core/UIManager.h"
#include "game/scene/MainSceneStart.h"
#include "game/ui/ScoreWindow.h"
#include "platform/sqlite/SqliteStoreBackend.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefValue;

constexpr int kStartFrames = 3;     // start-up reads the saves in the first frame
constexpr int kRewardFrames = 300;  // the score window plays in and grants its reward

struct Row {
  enum class Type { Int, Real, Text, Blob, Null } type;
  int64_t integer = 0;
  double real = 0;
  std::string bytes;
};

// The rows by key; a later row of the same key replaces an earlier one, as in the table.
std::map<std::string, Row> ParseRows(const std::string& input) {
  std::map<std::string, Row> rows;
  std::istringstream lines(input);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t keyEnd = line.find(' ');
    if (keyEnd == std::string::npos || keyEnd == 0) continue;
    const size_t typeEnd = line.find(' ', keyEnd + 1);
    const std::string type = line.substr(keyEnd + 1, typeEnd - keyEnd - 1);
    const std::string value = typeEnd == std::string::npos ? "" : line.substr(typeEnd + 1);
    Row row{Row::Type::Null, 0, 0, {}};
    if (type == "int") {
      row = {Row::Type::Int, std::strtoll(value.c_str(), nullptr, 10), 0, {}};
    } else if (type == "real") {
      row = {Row::Type::Real, 0, std::strtod(value.c_str(), nullptr), {}};
    } else if (type == "text" || type == "blob") {
      row = {type == "text" ? Row::Type::Text : Row::Type::Blob, 0, 0, value};
    } else if (type != "null") {
      continue;
    }
    rows[line.substr(0, keyEnd)] = row;
  }
  return rows;
}

void Bind(sqlite3_stmt* insert, const Row& row) {
  switch (row.type) {
    case Row::Type::Int:
      sqlite3_bind_int64(insert, 2, row.integer);
      break;
    case Row::Type::Real:
      sqlite3_bind_double(insert, 2, row.real);
      break;
    case Row::Type::Text:
      sqlite3_bind_text64(insert, 2, row.bytes.data(), row.bytes.size(), SQLITE_STATIC,
                          SQLITE_UTF8);
      break;
    case Row::Type::Blob:
      sqlite3_bind_blob64(insert, 2, row.bytes.data(), row.bytes.size(), SQLITE_STATIC);
      break;
    case Row::Type::Null:
      sqlite3_bind_null(insert, 2);
      break;
  }
}

// A new store, made by the game's own backend, holding `rows` in its prefs table.
void WriteStore(const fs::path& folder, const std::map<std::string, Row>& rows) {
  fs::remove_all(folder);
  FUZZ_CHECK(engine::SqliteStoreBackend::Open(folder).backend != nullptr);
  sqlite3* db = nullptr;
  FUZZ_CHECK(sqlite3_open((folder / engine::SqliteStoreBackend::kFileName).c_str(), &db) ==
             SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO prefs (key, value) VALUES (?1, ?2)", -1, &insert, nullptr);
  for (const auto& [key, row] : rows) {
    sqlite3_bind_text64(insert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    Bind(insert, row);
    FUZZ_CHECK(sqlite3_step(insert) == SQLITE_DONE);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  FUZZ_CHECK(sqlite3_close(db) == SQLITE_OK);
}

// What a row must read as; nothing for a row the store leaves out.
std::optional<PrefValue> Expected(const Row& row) {
  switch (row.type) {
    case Row::Type::Int:
      if (row.integer < INT32_MIN || row.integer > INT32_MAX) return std::nullopt;
      return PrefValue(static_cast<int>(row.integer));
    case Row::Type::Real:  // SQLite keeps a NaN as NULL
      return PrefValue(std::isnan(row.real) ? NAN : static_cast<float>(row.real));
    case Row::Type::Text:
      return PrefValue(row.bytes);
    case Row::Type::Blob:
      return std::nullopt;
    case Row::Type::Null:
      return PrefValue(NAN);
  }
  return std::nullopt;
}

bool Same(const PrefValue& a, const PrefValue& b) {
  const float* x = std::get_if<float>(&a);
  const float* y = std::get_if<float>(&b);
  if (x && y && std::isnan(*x)) return std::isnan(*y);
  return a == b;
}

engine::StoredValues Reopen(const fs::path& folder) {
  engine::SqliteOpenResult opened = engine::SqliteStoreBackend::Open(folder);
  FUZZ_CHECK(opened.backend != nullptr && !opened.b_inUse);
  return std::move(opened.stored);
}

// Starts the game on the store in `folder`, plays a few frames and closes; returns what the
// game's prefs held at the end, by key.
std::map<std::string, PrefValue> Play(const fs::path& folder,
                                      const std::map<std::string, Row>& rows) {
  engine::SqliteOpenResult opened = engine::SqliteStoreBackend::Open(folder);
  FUZZ_CHECK(opened.backend != nullptr);
  for (const auto& [key, row] : rows) {
    const std::optional<PrefValue> expected = Expected(row);
    const auto found = opened.stored.prefs.find(key);
    FUZZ_CHECK(expected.has_value() == (found != opened.stored.prefs.end()));
    if (expected) FUZZ_CHECK(Same(*expected, found->second));
  }
  std::map<std::string, PrefValue> held;
  engine::Engine engine;
  engine.store().Open(std::move(opened.backend), opened.stored);
  game::StartMainScene(engine, fuzz::BundledContent());
  for (int i = 0; i < kStartFrames; ++i) engine.Step(engine::Engine::kFixedStep);
  FUZZ_CHECK(engine.audio().volume() >= 0 && engine.audio().volume() <= 1);
  if (game::UIManager* ui = game::UIManager::instance.get(); ui && ui->scoreWindow) {
    ui->scoreWindow->Show(true);
    for (int i = 0; i < kRewardFrames; ++i) engine.Step(engine::Engine::kFixedStep);
  }
  FUZZ_CHECK(engine.Close());
  // Every key read, and every key the game itself keeps.
  for (const auto& [key, value] : opened.stored.prefs)
    if (const PrefValue* now = engine.store().prefs().Find(key)) held.emplace(key, *now);
  for (const char* key : {"RegularCurrency", "PremiumCurrency", "LevelCurrency", "CurrentLevel",
                          "PlayerExperience", "SoundVolume", "GameTutorial_1", "GameTutorial_2"})
    if (const PrefValue* now = engine.store().prefs().Find(key)) held.emplace(key, *now);
  return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path folder = fuzz::ScratchFolder() / "saves";
  const std::map<std::string, Row> rows =
      ParseRows(std::string(reinterpret_cast<const char*>(data), size));
  WriteStore(folder, rows);
  const std::map<std::string, PrefValue> held = Play(folder, rows);
  const engine::StoredValues next = Reopen(folder);
  for (const auto& [key, value] : held) {
    const auto found = next.prefs.find(key);
    FUZZ_CHECK(found != next.prefs.end() && Same(value, found->second));
  }
  return 0;
}
