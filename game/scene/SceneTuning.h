// Every tuned value of the main scene (and of the colour-pick page) in one place, with its unit:
// the sizes, places, colours and timings that decide how the scene looks. The scene builder reads
// them, and nothing else hard-codes a look or a timing. Values the game's rules fix are not tuning:
// they stay beside the code that follows them, named there — the page stack and its moves and the
// fade delays in game/core/LevelManager.cpp, the book's pages and page turn in ScrapbookManager.h,
// the press tint and the cut-out's draw order in StickerBehaviour.cpp — and the builder derives
// from them what depends on them.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace game::tuning {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// [Camera] It looks along +z at the magazine from 10 world units, the touch depth. Its view
// fits the UI canvas's 9 : 16 reference shape as the canvas does: a narrower screen sees as
// much across (the whole page, the whole open book) and more desk above and below, a wider one
// more at the sides; the HUD, the tutorial's hands and the book's drop area stay over what
// they point at.
constexpr float kCameraFieldOfView = 60;            // degrees, vertical, from 9 : 16 up
constexpr float kCameraFitAspect = 1080.0f / 1920;  // width over height
// The two views lie far enough apart that a screen up to 5 : 2 wide sees nothing of the
// magazine from the scrapbook's view (the scrapbook is inactive in the magazine's).
inline const Vector3 kCameraOnMagazine{-8, 0, -10};     // world
inline const Vector3 kCameraOnScrapbook{12, 0, -10};    // world
constexpr float kCameraMoveTime = 0.6f;                 // seconds between the two views
inline const Color kDeskColor{0.55f, 0.36f, 0.24f, 1};  // the table behind everything

// [Desk] the wood the magazine lies on
constexpr int kDeskTextureSize = 512;  // pixels; one tile of the wood
constexpr int kDeskPlanks = 4;         // planks across a tile
// World units: wide enough that a 5 : 2 window looking at the scrapbook sees no edge, and
// 20 tiles more than 64 wide so that its planks lie where they did then.
inline const Vector2 kDeskSize{84, 40};
constexpr float kDeskTileSize = 10;  // world units of one tile of the wood
inline const Color kDeskWoodLight{0.66f, 0.45f, 0.29f, 1};
inline const Color kDeskWoodDark{0.4f, 0.24f, 0.13f, 1};
inline const Vector3 kDeskPosition{0, 0, 2};  // world: behind the magazine and the book

// [Magazine]
inline const Vector3 kPagesParentPosition{-8, 0, 0};  // world; the pages rest at local (0, -1, z)
inline const Vector3 kPageSize{4.76f, 7, 1};          // world units; a page is a scaled unit quad
// World units of drag that take a page all the way to its target: the page's whole travel, so
// it stays under the finger as a real page would (at 2 it ran four times ahead of the finger
// and was gone before the finger had crossed a third of the screen).
constexpr float kSwipeIntensity = 8;
// A shorter movement of the finger is not a swipe, for the pages and the book alike: a share of
// the screen's height (the touch service's measure; the pages take it in world units at the
// touch depth), so a phone and a desktop window feel the same.
constexpr float kSwipeThreshold = 50.0f / 1920;  // 0.026
// A swipe past the last page or before the first: the page gives and comes back.
constexpr float kPageBounce = 0.3f;       // world units
constexpr float kPageBounceTime = 0.25f;  // seconds
constexpr float kPageShadow = 0.85f;      // opacity of the soft shadow a stack of pages casts
// Back colours of the pictures, sampled per page from first to last.
inline const Color kBackColorFirstPage{1.0f, 0.78f, 0.36f, 1};
inline const Color kBackColorLastPage{0.52f, 0.78f, 1.0f, 1};

// [Pictures]
constexpr float kPictureColliderThickness = 0.2f;  // plane-local units
constexpr float kPeelTime = 0.6f;                  // seconds
constexpr float kPeelAngle = 160;                  // degrees about the picture's x axis
constexpr float kPeelLift = 12;                    // holder units towards the camera at the end
constexpr int kPeelKeys = 8;                       // keys along the peel's arc
// The holder's scale: across the page (y) it matches a picture's height as a page stretches it
// (about 0.016 x 7), so a turn out of the page keeps the picture's shape.
inline const Vector3 kHolderScale{1, 0.11f, 1};
constexpr float kStickTime = 0.25f;  // seconds
constexpr float kStickPop = 1.15f;   // scale at the start of a stick
// A tap on a picture the level does not ask for: it shakes side to side along its page.
constexpr float kRefusalShake = 0.06f;  // world units either way at the first swing
constexpr float kRefusalTime = 0.3f;    // seconds
constexpr int kRefusalSwings = 3;

// [Cut-out flights] Once it has peeled (kPeelTime), a cut-out flies into its icon in the HUD
// and sinks into it; the tick pops and sparks burst there (game/magazine/CutOutFlight.h).
constexpr int kCutOutFlights = 4;                // in the air at once; a fifth lands the oldest
constexpr float kFlightTime = 0.45f;             // seconds from the page to the icon
constexpr float kFlightSinkTime = 0.15f;         // seconds it takes to sink into the icon
constexpr float kFlightLandingDepth = 6;         // world units in front of the camera at the icon
constexpr float kFlightArc = 0.8f;               // world units the path bows up at its middle
constexpr float kFlightLandingFill = 0.9f;       // of the icon's size, as the picture arrives
constexpr float kTickPop = 1.4f;                 // times the tick's size at the top of its pop
constexpr float kTickPopTime = 0.25f;            // seconds
constexpr int kSparkCount = 18;                  // per landing
constexpr float kSparkSpeed = 2.4f;              // world units per second as they burst out
constexpr float kSparkLifetime = 0.5f;           // seconds
inline const Vector2 kSparkSizes{0.07f, 0.16f};  // world units
constexpr int kSparkArt = 32;                    // texture pixels of a spark
inline const Color kSparkColors[] = {
    {0.25f, 0.75f, 0.35f, 1}, {1, 0.82f, 0.25f, 1}, {1, 1, 1, 1}, {1, 0.62f, 0.2f, 1}};

// [Scrapbook] The book lies kBookDepth in front of the camera on the scrapbook, a little
// beyond the depth at which a dragged sticker follows the finger, so a sticker is dropped where
// it is let go and stays over the book while dragged.
inline const Vector3 kScrapbookPosition{12, 0, 0};  // world
constexpr float kBookDepth = 8.3f;                  // world units in front of the camera
constexpr float kBookHeight = 0.81f;                // world units above the camera's axis
inline const Vector2 kBookPageSize{2.5f, 3.55f};    // world units of one page of the spread
constexpr float kBookBoardMargin = 0.08f;           // world units the boards reach past the pages
inline const Vector2 kBookBoardSize{kBookPageSize.x + kBookBoardMargin,
                                    kBookPageSize.y + 2 * kBookBoardMargin};  // world units
// World units towards the camera, in a page's frame, of what lies in the book besides the
// stickers: the paper of each page just under its stickers, the cover over the first page's
// stickers (its outside, then its inside), the back board under the last page.
constexpr float kPaperUnderSticker = 0.01f;
constexpr float kCoverOutside = 0.25f;
constexpr float kCoverInside = 0.235f;
constexpr float kBackBoard = -0.03f;
constexpr float kBookShadow = 0.6f;  // opacity of the soft shadow under the book and the tray
constexpr float kLeafLift = 0.18f;   // world units a turning page rises towards the camera
inline const Color kBookCloth{0.2f, 0.52f, 0.56f, 1};
inline const Color kBookLabel{0.98f, 0.94f, 0.84f, 1};
inline const Color kBookPaper{0.99f, 0.97f, 0.91f, 1};
inline const Color kBookEndpaper{0.95f, 0.86f, 0.74f, 1};
inline const Color kBookEndpaperDots{0.86f, 0.58f, 0.5f, 1};
constexpr int kBookTextureWidth = 256;  // pixels; the height follows the page's shape
// The tray, under the book and further from the camera: the stickers lie in it as large as
// their pictures were in the magazine, and the tray's scale spaces them so that six fit on
// a portrait screen (the slots are 1.5 tray units apart).
inline const Vector3 kTrayPosition{0, -3.03f, 0.5f};  // local to the scrapbook
constexpr float kTrayScale = 0.58f;
inline const Vector2 kTrayBoardSize{6.4f, 1.9f};  // world units
constexpr float kTrayBoardBehind = 0.05f;         // world units behind the stickers
inline const Color kTrayCork{0.78f, 0.6f, 0.42f, 1};
constexpr int kTrayTextureWidth = 512;  // pixels; the height follows the tray's shape

// [HUD] canvas units of the 1080 x 1920 reference screen
constexpr float kHudTopMargin = 30;
constexpr float kCutoutsBarInset = 60;  // the bar is this much narrower than the screen
constexpr float kCutoutsBarHeight = 230;
constexpr float kProgressBarGap = 30;  // between the cut-outs bar and the progress row
constexpr float kIconSize = 170;
constexpr float kIconSpacing = 20;
// The screen is never narrower than 1080 units, so a row of icons this wide stays inside its bar,
// a gap's room at either end; six icons are scaled down to it.
constexpr float kIconsRowMaxWidth = 1080 - kCutoutsBarInset - 2 * kIconSpacing;
constexpr float kTickSize = 70;
constexpr float kTickInset = 0.4f;  // of the tick's size, from the icon's corner inwards
inline const Vector2 kProgressBarSize{640, 40};
constexpr float kPhaseIconSize = 110;
constexpr float kHudSlide = 700;         // canvas units the HUD moves up when hidden
constexpr float kWindowShowTime = 0.3f;  // seconds
inline const Color kBarBackColor{0.2f, 0.18f, 0.3f, 0.6f};
inline const Color kBarFillColor{1.0f, 0.62f, 0.2f, 1};
inline const Color kCutoutsBarColor{1, 0.98f, 0.93f, 0.9f};
inline const Color kTickColor{0.25f, 0.75f, 0.35f, 1};
// The HUD's art (SceneArt): sprite pixels, and their corner radii.
constexpr float kHudSpritePixelsPerUnit = 100;
constexpr int kCutoutsPanelArt = 128;
constexpr int kCutoutsPanelRadius = 40;
constexpr int kBarPanelArt = 64;
constexpr int kBarPanelRadius = 20;
constexpr int kTickArt = 96;
constexpr int kDotArt = 64;
constexpr int kPhaseArt = 128;

// [Score] canvas units of the 1080 x 1920 reference screen, unless a unit says otherwise
constexpr int kScoreReward = 100;              // coins for a completed level
constexpr float kScoreStartDelay = 0.2f;       // seconds of confetti before the window
constexpr float kScoreSubWindowDelay = 0.25f;  // seconds before the inner panel
inline const Vector2 kScorePanelSize{860, 1040};
constexpr float kScorePanelY = 40;
// Where the window and its inner panel rise from: one screen below, whatever its height.
inline const Vector2 kScoreSlide{0, -1};  // screens
inline const Color kScorePanelColor{1, 0.98f, 0.94f, 1};
inline const Color kScoreHeaderColor{0.95f, 0.42f, 0.4f, 1};
inline const Color kScoreTextColor{0.25f, 0.2f, 0.3f, 1};
inline const Color kStarColor{1, 0.78f, 0.18f, 1};
constexpr float kStarSize = 170;
inline const Vector2 kRewardPanelSize{700, 470};
constexpr float kRewardPanelY = -250;
inline const Color kRewardPanelColor{0.99f, 0.93f, 0.8f, 1};
inline const Vector2 kNextButtonSize{440, 150};
inline const Color kNextButtonColor{0.3f, 0.72f, 0.42f, 1};
constexpr float kTitleSize = 72;
constexpr float kLabelSize = 84;  // the reward
constexpr float kButtonTextSize = 70;
constexpr int kScorePanelArt = 128;  // sprite pixels of the window's rounded panels
constexpr int kScorePanelRadius = 60;
constexpr int kRewardPanelRadius = 50;
constexpr float kScoreHeaderHeight = 170;
constexpr float kScoreHeaderInset = 80;  // narrower than the panel by this
constexpr float kScoreHeaderDrop = 20;   // its middle below the panel's top edge
constexpr int kStarArt = 192;            // sprite pixels
constexpr float kStarsY = 250;           // above the panel's middle
constexpr float kStarSpacing = 1.15f;    // star sizes between the middles of two stars
constexpr float kMiddleStarScale = 1.2f;
constexpr float kMiddleStarLift = 40;
constexpr float kRewardRowY = 110;  // the coin and the amount, above the inner panel's middle
constexpr float kRewardCoinX = -140;
constexpr float kRewardCoinScale = 1.3f;  // of kCoinIconSize
inline const Vector2 kRewardLabelSize{300, 130};
constexpr float kRewardLabelX = 110;
constexpr float kRewardTextScale = 1.1f;  // of kLabelSize
constexpr float kNextButtonY = -110;      // below the inner panel's middle
constexpr int kCoinArt = 128;             // sprite pixels of the coin icons
constexpr float kConfettiSpoutY = -80;    // below the screen's top edge
// The currency counter, top right: a pill with a coin and the stored amount.
inline const Vector2 kCounterSize{330, 120};
inline const Vector2 kCounterMargin{36, 36};
constexpr float kCounterSlide = 300;
constexpr float kCounterTextSize = 64;
constexpr float kCoinIconSize = 96;
constexpr float kCounterInset = 14;  // from the pill's ends to the coin and to the amount
constexpr float kCounterGap = 36;    // between the coin and the amount
inline const Color kCounterColor{0.2f, 0.18f, 0.3f, 0.75f};
// The coins that fly from the window to the counter: particles kCoinDepth in front of the
// camera, so they pass over everything.
constexpr float kCoinDepth = 5;                   // world units
constexpr float kCoinSize = 0.3f;                 // world units
constexpr float kCoinSpeed = 2;                   // world units per second as they burst out
constexpr float kCoinLifetime = 1;                // seconds, longer than the start delay
inline const Vector2 kCoinCount{8, 12.9f};        // coins drawn, cut towards zero: 8 to 12
constexpr float kCoinStartDelay = 0.6f;           // seconds from the burst to the flight
inline const Vector2 kCoinBetween{0.03f, 0.08f};  // seconds between two departures
constexpr float kCoinFlightTime = 0.45f;          // seconds
constexpr int kCoinRoom = 16;                     // particles the coin system holds
constexpr int kCoinParticleArt = 64;              // texture pixels of a flying coin
// Confetti bursting behind the window from the top of the screen.
constexpr int kConfettiCount = 90;
constexpr float kConfettiDepth = 6;                 // world units in front of the camera
constexpr float kConfettiSpeed = 4;                 // world units per second
constexpr float kConfettiFall = 0.3f;               // times gravity
constexpr float kConfettiLifetime = 4;              // seconds
inline const Vector2 kConfettiSizes{0.09f, 0.18f};  // world units
constexpr int kConfettiArtWidth = 16, kConfettiArtHeight = 10, kConfettiArtRadius = 3;  // pixels
inline const Color kConfettiColors[] = {{0.95f, 0.35f, 0.4f, 1},
                                        {1, 0.78f, 0.2f, 1},
                                        {0.3f, 0.72f, 0.95f, 1},
                                        {0.45f, 0.82f, 0.45f, 1},
                                        {0.75f, 0.5f, 0.95f, 1}};

// [Fade]
constexpr float kFadeTime = 0.6f;            // seconds: half to cover, half to uncover
constexpr float kFadeAutoHideDelay = 0.25f;  // seconds

// [Colour-pick page] a page of shapes that tear out where they are touched
inline const Vector3 kColourPickCamera{0, 0, -10};         // world
inline const Vector3 kColourPickPagePosition{0, 0.4f, 0};  // world; the page is kPageSize
constexpr float kColourPickPageShadow = 0.3f;  // lighter than a magazine page's: it shows in holes
constexpr float kRipTime = 0.9f;               // seconds of one tear
constexpr float kRipRaise = 0.02f;             // world units the torn piece starts above the page
// The piece first lifts off the page, then flies away turning.
constexpr float kRipLiftTime = 0.27f;                 // seconds
inline const Vector3 kRipLift{0.05f, 0.14f, -0.8f};   // world units it has moved by then
inline const Vector3 kRipLiftTurn{6, -7.5f, -10.5f};  // degrees (x, y, z) it has turned by then
inline const Vector3 kRipFlight{0.5f, 0.9f, -1.6f};   // world units it has moved at the end
inline const Vector3 kRipTurn{20, -25, -35};          // degrees it has turned at the end
constexpr float kRipCrumbleFrom = 0.2f;       // seconds into the tear before the piece crumbles
constexpr float kRipFadeFrom = 0.55f;         // seconds into the tear before it fades
inline const Vector2 kTapeSize{1.5f, 0.45f};  // world units of a strip of tape
constexpr int kTapeArtWidth = 128;            // pixels of the tape's texture
constexpr int kTapeArtHeight = 40;            // pixels
constexpr float kTapeLift = 0.05f;            // world units the tape lies above the page
constexpr float kTapeTurn = 38;               // degrees the strips lie across the corners
inline const Color kTapeLeftColor{1.0f, 0.62f, 0.74f, 1};
inline const Color kTapeRightColor{0.56f, 0.9f, 0.76f, 1};
inline const Vector2 kSwatchPanelSize{940, 230};  // canvas units
constexpr int kSwatchPanelArt = 128;              // pixels of the panel's sprite
constexpr int kSwatchPanelRadius = 40;            // pixels of its rounded corners
constexpr float kSwatchPanelMargin = 60;          // canvas units from the bottom edge
constexpr float kSwatchPadding = 24;              // canvas units inside the panel
constexpr float kSwatchGlowReach = 90;            // canvas units the glow row spills over the panel
inline const Color kSwatchPanelColor{1, 0.98f, 0.93f, 0.92f};
inline const Color kSwatchGlowColor{1, 1, 1, 0.45f};

// [Tutorial] canvas units of the 1080 x 1920 reference screen
inline const Vector2 kTutorialBoxSize{980, 300};
constexpr float kTutorialBoxBottom = 70;      // from the bottom edge, under the magazine's pages
constexpr float kTutorialTextSize = 64;       // readable on a phone held at arm's length
constexpr float kTutorialTextMargin = 50;     // between the box's edge and its text
constexpr float kTutorialBoxPopTime = 0.25f;  // seconds the box takes to come in or go
inline const Color kTutorialBoxColor{1, 0.98f, 0.93f, 1};
constexpr int kTutorialBoxArt = 128;    // sprite pixels of the box's panel
constexpr int kTutorialBoxRadius = 48;  // and of its corners
inline const Color kTutorialTextColor{0.22f, 0.18f, 0.36f, 1};
constexpr float kHandSize = 220;
constexpr int kHandArt = 256;  // sprite pixels of the hand's picture
inline const Color kHandFill{1, 1, 1, 1};
inline const Color kHandOutline{0.22f, 0.18f, 0.36f, 1};
// The hand under the requested-picture icons, from the top centre of the screen, tapping up.
inline const Vector2 kHandRequirementsAt{0, -kHudTopMargin - kCutoutsBarHeight + 10};
constexpr float kHandTapTime = 0.8f;  // seconds per tap
constexpr float kHandTapLift = 40;    // how far the hand draws back between taps
// Fractions of a tap: pressed from here, drawing back from there.
constexpr float kTapPressedAt = 0.35f;
constexpr float kTapReleasedAt = 0.6f;
// Fractions of a swipe or a drag: the hand has faded in, has arrived, has faded out.
constexpr float kTravelShownAt = 0.12f;
constexpr float kTravelArrivedAt = 0.7f;
constexpr float kTravelGoneAt = 0.82f;
// The swiping hand over the middle of the page, from the centre of the screen, right to left.
inline const Vector2 kHandSwipingAt{0, -170};
constexpr float kHandSwipeReach = 260;  // either side of where it is placed
constexpr float kHandSwipeTime = 1.3f;  // seconds per swipe, the pause after it included
// The dragging hand, from where the scrapbook's section puts it (900 below the middle of the
// screen): from the tray's first slot up to the middle of the book's open page, right of its
// spine, as the camera sees them.
inline const Vector2 kHandDragFrom{0, 420};
inline const Vector2 kHandDragTo{255, 1065};
constexpr float kHandDragTime = 1.8f;     // seconds per drag, the pause after it included
constexpr float kPictureHandSize = 0.9f;  // world units, the tap hand over a picture
// From the picture's centre, in its page's frame (world units, z away from the camera).
inline const Vector3 kPictureHandOffset{0.15f, -0.15f, -0.3f};
constexpr float kPictureHandLift = 0.15f;  // world units the tap hand draws back between taps

// [Sorting] of the canvases, over the scene. Scene renderers above 3000 draw over every canvas
// (Renderer::kCanvasSortingOrder): the tutorial's hinted picture at 3001, the tap hand over it.
constexpr int kHudSorting = 10;
constexpr int kFadeSorting = 100;               // the fade window as the dim backdrop
constexpr int kIconsOverBackdropSorting = 150;  // the icons while the tutorial points at them
constexpr int kTutorialSorting = 200;
constexpr int kPictureHandSorting = 3002;
constexpr int kFlightSorting = 3003;  // a cut-out on its way over the HUD into its icon
constexpr int kSparkSorting = 3004;
constexpr int kConfettiSorting = 150;      // over the backdrop, under the score window
constexpr int kScoreSorting = 250;         // over the tutorial's box
constexpr int kCoinSorting = 300;          // the coins pass over the window
constexpr int kFadeOverAllSorting = 1000;  // a fade, over every canvas (the backdrop: kFadeSorting)

}  // namespace game::tuning
