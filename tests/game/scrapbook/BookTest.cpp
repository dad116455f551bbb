// The book as a player sees it turn: pages turn over on the spine with their stickers, any
// change of page ends in that page's look, and the book is shown closed each time it comes.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "tests/game/scrapbook/ScrapbookPhase.h"

namespace game {
namespace {

using testing::ScrapbookPhase;

constexpr int kTurnFrames = 32;  // a page turn's 0.5 s, and a frame or two

Transform& Child(Transform& parent, const std::string& name) {
  for (int i = 0; i < parent.childCount(); ++i)
    if (parent.GetChild(i)->gameObject()->name == name) return *parent.GetChild(i);
  ADD_FAILURE() << "no " << name << " under " << parent.gameObject()->name;
  return parent;
}

Transform& Book(ScrapbookManager& scrapbook) {
  return Child(*scrapbook.transform(), "Book");
}

// Degrees between two turns.
float Between(Quaternion a, Quaternion b) {
  float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2 * std::acos(std::min(dot, 1.0f)) * 57.29578f;
}

// The book's leaves, each turned over (to the left of the spine) or not, by where the middle
// of its page lies: left or right of the spine.
std::vector<bool> TurnedOver(ScrapbookManager& book) {
  std::vector<bool> turned;
  Transform& spine = Book(book);
  for (const Ref<GameObject>& page : book.pages) {
    Transform& paper = *page->transform()->GetChild(0);
    Vector3 middle = paper.TransformPoint({0.5f, 0, 0});
    turned.push_back(middle.x < spine.position().x);
  }
  return turned;
}

TEST(BookTest, APastedStickerTurnsOverWithItsPage) {
  ScrapbookPhase phase(1);
  phase.Show();
  phase.WaitForTheBookToOpen();
  Sticker& sticker = phase.TraySticker(0);
  phase.driver.Drag(phase.ScreenOf(*sticker.transform()), phase.OpenPage(), 6);
  ScrapbookManager& book = phase.scrapbook();
  const float spine = Book(book).position().x;
  const Vector3 pasted = sticker.transform()->position();
  ASSERT_GT(pasted.x, spine) << "on the right-hand page";
  book.SetCurrentPage(1);
  phase.driver.Frames(kTurnFrames);
  Vector3 turned = sticker.transform()->position();
  EXPECT_NEAR(turned.x - spine, -(pasted.x - spine), 0.02f) << "over the spine, with its page";
  EXPECT_NEAR(turned.y, pasted.y, 1e-4f);
  EXPECT_GT(turned.z, pasted.z) << "face down under the turned page, further from the camera";
  book.SetCurrentPage(0);
  phase.driver.Frames(kTurnFrames);
  EXPECT_LT(Vector3::Distance(sticker.transform()->position(), pasted), 1e-3f) << "and back";
}

TEST(BookTest, EveryChangeOfPageEndsInThatPagesLookAndTheBookComesBackClosed) {
  ScrapbookPhase phase(1);
  phase.Show();
  phase.WaitForTheBookToOpen();
  ScrapbookManager& book = phase.scrapbook();
  struct Look {
    int page;
    std::vector<bool> turned;  // pages 0, 1, 2
  };
  // Jumps as well as steps: "Page" set straight to a value far from the last.
  for (const Look& look :
       {Look{2, {true, true, false}}, Look{0, {false, false, false}}, Look{1, {true, false, false}},
        Look{-1, {false, false, false}}, Look{2, {true, true, false}}}) {
    book.anim->SetInteger(ScrapbookManager::kPage, look.page);
    phase.driver.Frames(kTurnFrames);
    EXPECT_EQ(TurnedOver(book), look.turned) << "page " << look.page;
  }
  Transform& cover = Child(Book(book), "Cover");
  Quaternion open = cover.localRotation();
  book.gameObject()->SetActive(false);
  book.gameObject()->SetActive(true);  // the next level's scrapbook
  phase.driver.Frames(1);
  EXPECT_EQ(TurnedOver(book), (std::vector<bool>{false, false, false}));
  EXPECT_GT(Between(cover.localRotation(), open), 170) << "the cover is shut again";
}

}  // namespace
}  // namespace game
