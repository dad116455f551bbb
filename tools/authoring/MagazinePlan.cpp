/*
 * Converts the magazine plan between its JSON file and the plan structs. ReadMagazinePlan walks
 * the document through a LevelJson reader that gathers problems in the caller's list, and carries
 * on past a bad entry so that one run can report several mistakes; whether the plan is usable is
 * decided only at the end. MagazinePlanText goes the other way and gives each page and each level
 * a line of its own. Optional members are left out when writing under the same conditions that
 * reading accepts their absence.
 */
#include "tools/authoring/MagazinePlan.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/core/LevelJson.h"

namespace tools {

namespace {

using nlohmann::json;

constexpr const char* kAbout =
    "The plan generate_assets draws the bundled magazine from: each page, top to bottom, with "
    "the pictures it lays out in two columns (by name), pictures placed where an author put "
    "them (levels add-picture adds them here), and the pictures each level asks for, in play "
    "order.";

// Builds the member's full path first, such as pages[0].title, so that a problem names the exact
// place. An empty result means the member could not be read as a string.
std::optional<std::string> Text(game::LevelJson& reader, const json& object, const char* key,
                                const std::string& parent) {
  const std::string field = game::FieldPath(parent, key);
  const json* value = reader.Member(object, key, field);
  return value ? reader.String(*value, field) : std::nullopt;
}

// Entries that are not strings are left out, so the result can be shorter than the array in the
// file.
std::vector<std::string> Texts(game::LevelJson& reader, const json& object, const char* key,
                               const std::string& parent) {
  std::vector<std::string> texts;
  const std::string field = game::FieldPath(parent, key);
  const json* value = reader.Member(object, key, field);
  if (value) value = reader.Array(*value, field);
  if (!value) return texts;
  for (size_t i = 0; i < value->size(); ++i)
    if (auto text = reader.String((*value)[i], game::FieldPath(field, i))) texts.push_back(*text);
  return texts;
}

// Reads all the required members before testing any of them, so a picture with several mistakes
// has them reported together.
std::optional<PlacedPlan> ReadPlaced(game::LevelJson& reader, const json& value,
                                     const std::string& field) {
  const json* object = reader.Object(value, field);
  if (!object) return std::nullopt;
  PlacedPlan placed;
  const json* id = reader.Member(*object, "id", game::FieldPath(field, "id"));
  const auto number = id ? reader.Int(*id, game::FieldPath(field, "id")) : std::optional<int>();
  const auto name = Text(reader, *object, "name", field);
  const auto image = Text(reader, *object, "image", field);
  const json* at = reader.Member(*object, "at", game::FieldPath(field, "at"));
  if (!number || !name || !image || !at) return std::nullopt;
  // These checks must come before the get<float>() calls below, which throw on a value that is not
  // a number.
  if (!at->is_array() || at->size() != 2 || !(*at)[0].is_number() || !(*at)[1].is_number()) {
    reader.Error(game::FieldPath(field, "at"), "expected an array of 2 numbers");
    return std::nullopt;
  }
  placed.id = *number;
  placed.name = *name;
  placed.image = *image;
  placed.x = (*at)[0].get<float>();
  placed.y = (*at)[1].get<float>();
  // Optional: without it the width stays 0, and MagazinePlanText then leaves the member out.
  if (object->contains("width") && (*object)["width"].is_number())
    placed.width = (*object)["width"].get<float>();
  return placed;
}

// To four decimals, as the level files give positions: 0.02, not 0.019999999552965164.
double Rounded(float value) {
  // Widening before the division matters: 0.02f becomes about 199.9999996, rounds to 200, and 200
  // / 10000 in double is the value that prints as 0.02. A float result would bring the long tail
  // back.
  return std::round(static_cast<double>(value) * 10000) / 10000;
}

// A value on one line, spaced as people write JSON: {"a": 1, "b": [2, 3]}.
std::string Spaced(const nlohmann::ordered_json& value) {
  // Empty only before the first item, which is how the separator is chosen. That holds for arrays
  // of empty strings too, as an empty string dumps as two quotes.
  std::string text;
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it)
      text += (text.empty() ? "" : ", ") + json(it.key()).dump() + ": " + Spaced(it.value());
    return "{" + text + "}";
  }
  if (value.is_array()) {
    for (const auto& item : value) text += (text.empty() ? "" : ", ") + Spaced(item);
    return "[" + text + "]";
  }
  return value.dump();
}

}  // namespace

std::optional<MagazinePlan> ReadMagazinePlan(const std::filesystem::path& assets,
                                             game::LevelProblems& problems) {
  // The caller's list may already hold problems from elsewhere; only those added from here on
  // decide this plan's fate.
  const size_t before = problems.size();
  game::LevelJson reader(kPlanFile, problems);
  const auto document = reader.Read(assets / kPlanFile);
  if (!document) return std::nullopt;
  const json* object = reader.Object(*document, "file");
  if (!object) return std::nullopt;
  MagazinePlan plan;
  const json* pages = reader.Member(*object, "pages", "pages");
  if (pages) pages = reader.Array(*pages, "pages");
  // `pages` is null when the member is missing or not an array; the loop is then skipped and the
  // levels are still read.
  for (size_t p = 0; pages && p < pages->size(); ++p) {
    const std::string field = game::FieldPath("pages", p);
    const json* page = reader.Object((*pages)[p], field);
    if (!page) continue;
    PagePlan out;
    // The empty fallback only lets reading go on to the next member. The problem is already in the
    // list, and an error there discards the whole plan at the end.
    out.title = Text(reader, *page, "title", field).value_or("");
    out.kicker = Text(reader, *page, "kicker", field).value_or("");
    out.headlines = Texts(reader, *page, "headlines", field);
    out.accent = Text(reader, *page, "accent", field).value_or("");
    out.accent2 = Text(reader, *page, "accent2", field).value_or("");
    out.paper = Text(reader, *page, "paper", field).value_or("");
    out.blocks = Texts(reader, *page, "blocks", field);
    out.pictures = Texts(reader, *page, "pictures", field);
    // Unlike the members above, this one may be absent, so it is looked up with contains() rather
    // than through the reader's Member.
    if (page->contains("placed")) {
      const std::string placedField = game::FieldPath(field, "placed");
      const json* placed = reader.Array((*page)["placed"], placedField);
      for (size_t i = 0; placed && i < placed->size(); ++i) {
        auto one = ReadPlaced(reader, (*placed)[i], game::FieldPath(placedField, i));
        if (!one) continue;
        // An id that already has a name keeps it, so a picture placed twice is registered once.
        // Only a new id goes to Add, and its refusal is reported against the name.
        if (!plan.names.Name(one->id) && !plan.names.Add(one->id, one->name))
          reader.Error(game::FieldPath(game::FieldPath(placedField, i), "name"),
                       "\"" + one->name + "\" cannot name id " + std::to_string(one->id));
        out.placed.push_back(std::move(*one));
      }
    }
    // Texts returns an empty list for a missing member as well as for an empty array, so this
    // catches both.
    if (out.headlines.empty() || out.blocks.empty())
      reader.Error(field, "a page needs headlines and block colours");
    plan.pages.push_back(std::move(out));
  }
  const json* levels = reader.Member(*object, "levels", "levels");
  if (levels) levels = reader.Array(*levels, "levels");
  for (size_t l = 0; levels && l < levels->size(); ++l) {
    const std::string field = game::FieldPath("levels", l);
    const json* level = reader.Array((*levels)[l], field);
    if (!level) continue;
    std::vector<std::string> names;
    for (size_t i = 0; i < level->size(); ++i)
      if (auto name = reader.String((*level)[i], game::FieldPath(field, i))) names.push_back(*name);
    // A level that asks for no pictures still gets its empty list, so the levels after it keep
    // their place in play order.
    plan.levels.push_back(std::move(names));
  }
  // Judges only the tail of the list: with 3 problems on entry and 4 now, just the fourth is
  // looked at, and an earlier file's error does not reject this plan.
  if (game::HasErrors(
          game::LevelProblems(problems.begin() + static_cast<long>(before), problems.end())))
    return std::nullopt;
  return plan;
}

// The outer layout is written by hand and each entry goes through Spaced, because dump() would
// either put everything on one line or spread every array over many.
std::string MagazinePlanText(const MagazinePlan& plan) {
  std::string text =
      "{\n  \"formatVersion\": 1,\n  \"about\": " + json(kAbout).dump() + ",\n  \"pages\": [\n";
  for (size_t p = 0; p < plan.pages.size(); ++p) {
    const PagePlan& page = plan.pages[p];
    // ordered_json keeps the members in the order given here; plain json would sort them by key.
    nlohmann::ordered_json line{{"title", page.title},         {"kicker", page.kicker},
                                {"headlines", page.headlines}, {"accent", page.accent},
                                {"accent2", page.accent2},     {"paper", page.paper},
                                {"blocks", page.blocks},       {"pictures", page.pictures}};
    if (!page.placed.empty()) {
      line["placed"] = nlohmann::ordered_json::array();
      for (const PlacedPlan& placed : page.placed) {
        // The inner braces after "at" become an array of two numbers. nlohmann makes an object of
        // a braced list only when each element is a pair that starts with a string.
        nlohmann::ordered_json one{{"id", placed.id},
                                   {"name", placed.name},
                                   {"image", placed.image},
                                   {"at", {Rounded(placed.x), Rounded(placed.y)}}};
        if (placed.width > 0) one["width"] = Rounded(placed.width);
        line["placed"].push_back(one);
      }
    }
    // JSON allows no comma after the last entry, hence the test on the index here and for the
    // levels below.
    text += "    " + Spaced(line) + (p + 1 < plan.pages.size() ? ",\n" : "\n");
  }
  text += "  ],\n  \"levels\": [\n";
  for (size_t l = 0; l < plan.levels.size(); ++l)
    text += "    " + Spaced(nlohmann::ordered_json(plan.levels[l])) +
            (l + 1 < plan.levels.size() ? ",\n" : "\n");
  return text + "  ]\n}\n";
}

}  // namespace tools
