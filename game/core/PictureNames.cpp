/*
 * Maps picture ids to names and back: lookups try the built-in names first, then own_, which Add
 * fills. Add runs both lookups before storing, so an added id or name is unique across the two
 * sets, and the other methods build on that.
 */
#include "game/core/PictureNames.h"

#include <algorithm>
#include <cctype>

#include "game/core/Level.h"

namespace game {

std::optional<std::string> PictureNames::Name(int id) const {
  if (auto name = StickerRefName(id)) return std::string(*name);
  const auto found = own_.find(id);
  if (found == own_.end()) return std::nullopt;
  return found->second;
}

std::optional<int> PictureNames::Id(const std::string& name) const {
  for (int id = 0; id < kStickerRefCount; ++id)
    if (*StickerRefName(id) == name) return id;
  for (const auto& [id, own] : own_)
    if (own == name) return id;
  return std::nullopt;
}

std::string PictureNames::Describe(int id) const {
  const auto name = Name(id);
  return "id " + std::to_string(id) + (name ? " (" + *name + ")" : "");
}

std::optional<std::string> PictureNames::ImageFile(int id) const {
  auto name = Name(id);
  if (!name) return std::nullopt;
  // tolower is undefined for negative values, hence the unsigned char.
  std::transform(name->begin(), name->end(), name->begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return "stickers/" + *name + ".png";
}

bool PictureNames::Add(int id, const std::string& name) {
  if (id < kFirstOwnId || Name(id) || Id(name) || !IsPictureName(name)) return false;
  own_[id] = name;
  return true;
}

// The map is ordered by id, so this is one past the highest: with 21 and 30 taken it gives 31, and
// the gap stays.
int PictureNames::NextFreeId() const {
  return own_.empty() ? kFirstOwnId : own_.rbegin()->first + 1;
}

std::string PictureNames::FileText() const {
  std::string text = "{\n  \"formatVersion\": 1,\n  \"pictures\": [\n";
  // Names go in unescaped, which works because Add lets in just capitals, digits and '_'.
  for (auto it = own_.begin(); it != own_.end(); ++it)
    text += "    {\"id\": " + std::to_string(it->first) + ", \"name\": \"" + it->second + "\"}" +
            (std::next(it) == own_.end() ? "\n" : ",\n");
  return text + "  ]\n}\n";
}

bool IsPictureName(const std::string& name) {
  return !name.empty() && std::isupper(static_cast<unsigned char>(name[0])) &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) {
           return std::isupper(c) || std::isdigit(c) || c == '_';
         });
}

}  // namespace game
