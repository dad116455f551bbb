// The contact sheet assets/preview.png: all pictures with their names, and every page as the
// magazine shows it (page, mask and its pictures in place), so the art can be seen at a glance.
#pragma once

#include <vector>

#include "tools/generate_assets/Magazine.h"

namespace tools {

Canvas DrawContactSheet(const std::vector<StickerArt>& art, const std::vector<PageArt>& pages,
                        const Magazine& magazine, const game::PictureNames& names,
                        const Font& font);

}  // namespace tools
