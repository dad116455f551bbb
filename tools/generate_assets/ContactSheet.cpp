/*
 * Lays out one tall image: a grid of captioned pictures above a single row of pages. The sheet's
 * size follows from the number of pictures, so it is worked out before anything is drawn. Each
 * page is composed at full size on a canvas of its own and then drawn smaller. `pages` and
 * `magazine.pages` are read by the same index and must match in order, and each placed picture
 * refers to `art` by position.
 */
#include "tools/generate_assets/ContactSheet.h"

#include "game/core/Level.h"

namespace tools {

namespace {

constexpr int kColumns = 7;
constexpr float kCell = 200;  // pixels per picture cell
constexpr float kMargin = 24;
constexpr float kPageScale = 0.58f;

void Label(Canvas& sheet, const Font& font, const std::string& text, V2 centre, float size) {
  const SetWord word = font.Set(text, centre, size, 0.04f);
  for (const Sdf& letter : word.letters) sheet.Fill(letter, Solid(Hex(0x4a4458)));
}

}  // namespace

Canvas DrawContactSheet(const std::vector<StickerArt>& art, const std::vector<PageArt>& pages,
                        const Magazine& magazine, const game::PictureNames& names,
                        const Font& font) {
  // Rounded up: 15 pictures take (15 + 6) / 7 = 3 rows, which puts the pages at 24 + 600 + 20 =
  // 644.
  const int rows = (static_cast<int>(art.size()) + kColumns - 1) / kColumns;
  const float pageW = kPageWidth * kPageScale, pageH = kPageHeight * kPageScale;
  const float width = kMargin * 2 + kColumns * kCell;
  const float pagesTop = kMargin + static_cast<float>(rows) * kCell + 20;
  const float height = pagesTop + pageH + 70;
  Canvas sheet(static_cast<int>(width), static_cast<int>(height));
  sheet.Fill(Box({width / 2, height / 2}, width, height),
             Linear({0, 0}, Hex(0xe9e4f2), {0, height}, Hex(0xd4cce3)));

  for (size_t i = 0; i < art.size(); ++i) {
    const float cx = kMargin + static_cast<float>(i % kColumns) * kCell + kCell / 2;
    const float top = kMargin + static_cast<float>(i / kColumns) * kCell;
    const Canvas& image = art[i].image;
    // Shrinks to fit 180 by 156 pixels and never enlarges: a 360 by 200 picture gets min(0.5,
    // 0.78) = 0.5.
    const float fit = std::min(1.0f, std::min((kCell - 20) / static_cast<float>(image.width()),
                                              (kCell - 44) / static_cast<float>(image.height())));
    // Centred in the upper 170 pixels of the cell, which leaves the rest for the caption.
    sheet.Draw(image, cx - static_cast<float>(image.width()) * fit / 2,
               top + (kCell - 30 - static_cast<float>(image.height()) * fit) / 2, fit);
    // A picture without a name is labelled with its id.
    Label(sheet, font, names.Name(art[i].id).value_or(std::to_string(art[i].id)),
          {cx, top + kCell - 14}, 9);
  }

  // Shares out the width left over, so the first and last page touch the side margins.
  const float gap = (width - 2 * kMargin - static_cast<float>(pages.size()) * pageW) /
                    static_cast<float>(pages.size() - 1);
  for (size_t p = 0; p < pages.size(); ++p) {
    // The page as the scene shows it: texture cut by its mask, pictures printed on top.
    Canvas shown(kPageWidth, kPageHeight);
    shown.Draw(pages[p].image, 0, 0, 1);
    for (const PlacedPicture& placed : magazine.pages[p].pictures) {
      const Canvas& image = art[placed.art].image;
      shown.Draw(image, placed.rect.x, placed.rect.y,
                 placed.rect.w / static_cast<float>(image.width()));
    }
    // The mask comes after the pictures, so it cuts them along with the paper.
    shown.MaskBy(pages[p].mask);
    const float x = kMargin + static_cast<float>(p) * (pageW + gap);
    sheet.Draw(shown, x, pagesTop, kPageScale);
    Label(sheet, font, "PAGE " + std::to_string(p + 1), {x + pageW / 2, pagesTop + pageH + 22}, 10);
  }
  return sheet;
}

}  // namespace tools
