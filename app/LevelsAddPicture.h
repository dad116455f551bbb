// `scrapbook levels add-picture DIR --png FILE --name NAME --page N --at X Y [--width W]`: puts
// a picture from an artist's PNG on page N of a level folder's magazine, as the bundled ones
// are: its image copied to stickers/ under its name, an id the game and the check know (its
// own name in levels/pictures.json from id 21 on, or a game id when NAME is one of the game's),
// the page's coloured block printed behind it on the page's texture, the picture added to page
// N of every level file, and to the folder's plan (magazine.json) when it has one, so the asset
// generator draws it too. Then the folder is checked, and the check's lines printed.
#pragma once

#include <filesystem>
#include <string>

struct AddPictureRequest {
  std::filesystem::path folder;
  std::filesystem::path png;
  std::string name;
  int page = 0;
  float x = 0, y = 0;  // page units, as stickerPosition: -0.5 to 0.5 across and up
  float width = 0;     // share of the page's width; 0: the image's default scale
};

// The exit status: 0 added and the folder is clean, 1 added with problems or refused (with
// one line why), 2 when the folder cannot be read.
int AddPicture(const AddPictureRequest& request);
