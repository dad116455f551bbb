// The page's icon, painted with the game's own art: the scrapbook's cloth cover lying tilted on
// the wooden desk, a soft shadow under it and a gold star stuck on its corner. Square and opaque,
// with what matters inside its middle 80 %, so that a launcher may cut it to a circle or a
// rounded square (a maskable icon) and iOS may round its corners. The web packager writes it at
// the sizes the manifest and the page name.
#pragma once

#include "engine/assets/Texture2D.h"

namespace web_package {

engine::TexturePtr PaintAppIcon(int size);

}  // namespace web_package
