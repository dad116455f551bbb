// The names of the picture ids: the game's own (StickerRef, 0 to 20) and those an assets
// folder adds for pictures of its own in levels/pictures.json, from id 21 on:
//
//   {"formatVersion": 1, "pictures": [{"id": 21, "name": "PIZZA"}]}
//
// A picture's image is named after its id's name ("stickers/pizza.png"). Read by the loader;
// used by the check's lines, `levels preview` and `levels add-picture`.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace game {

class PictureNames {
 public:
  static constexpr const char* kFile = "levels/pictures.json";
  static constexpr int kFirstOwnId = 21;  // the first id a folder may name

  std::optional<std::string> Name(int id) const;
  std::optional<int> Id(const std::string& name) const;
  // "id 6 (CLOUD)", or "id 42" for an id no one names.
  std::string Describe(int id) const;
  // The image file a picture with the id is named for: "stickers/cloud.png".
  std::optional<std::string> ImageFile(int id) const;

  // A name of the folder's own: false when the id is not one a folder may name, or the id or
  // the name is taken.
  bool Add(int id, const std::string& name);
  int NextFreeId() const;
  // The folder's own names, by id, as levels/pictures.json lists them.
  const std::map<int, std::string>& own() const { return own_; }
  // The text of levels/pictures.json for the folder's own names.
  std::string FileText() const;

 private:
  std::map<int, std::string> own_;
};

// Whether `name` can name a picture: capitals, digits and '_', starting with a capital.
bool IsPictureName(const std::string& name);

}  // namespace game
