// The keys of the state file (--state-out) in C++: what the game's state reports write and
// what the autoplay bot reads, named once. Their types, meanings and places are the schema's,
// game/core/state.schema.json, which every state file the tests write is checked against; the
// browser tests and the command-line checks read the keys through that schema itself.
#pragma once

namespace game::state_keys {

// [The top]
inline constexpr const char* kFrame = "frame";
inline constexpr const char* kCurrentLevel = "currentLevel";
inline constexpr const char* kLevelFile = "levelFile";
inline constexpr const char* kLevelCount = "levelCount";
inline constexpr const char* kStickersOnLevel = "stickersOnLevel";
inline constexpr const char* kCurrentPage = "currentPage";  // also the open page of the book
inline constexpr const char* kCanClick = "canClick";
inline constexpr const char* kCanSwipe = "canSwipe";
inline constexpr const char* kCanDrag = "canDrag";
inline constexpr const char* kTutorial = "tutorial";
inline constexpr const char* kSelectedStickers = "selectedStickers";
inline constexpr const char* kPages = "pages";
inline constexpr const char* kWindows = "windows";
inline constexpr const char* kScrapbookActive = "scrapbookActive";
inline constexpr const char* kScrapbook = "scrapbook";
inline constexpr const char* kSaves = "saves";
inline constexpr const char* kSound = "sound";

// [Shared] by several objects
inline constexpr const char* kId = "id";
inline constexpr const char* kActive = "active";
inline constexpr const char* kScreen = "screen";
inline constexpr const char* kIsShown = "isShown";
inline constexpr const char* kMin = "min";
inline constexpr const char* kMax = "max";
inline constexpr const char* kBounds = "bounds";  // a box round all that something draws

// [Pages] and their pictures
inline constexpr const char* kLocalPosition = "localPosition";
inline constexpr const char* kPictures = "pictures";  // also the tutorial's tap hands
inline constexpr const char* kArmed = "armed";
inline constexpr const char* kDrawn = "drawn";

// [The tutorial]
inline constexpr const char* kBox = "box";
inline constexpr const char* kText = "text";
inline constexpr const char* kHands = "hands";
inline constexpr const char* kRequirements = "requirements";
inline constexpr const char* kSwiping = "swiping";
inline constexpr const char* kScrapbookHand = "scrapbook";
inline constexpr const char* kShown = "shown";
inline constexpr const char* kDirection = "direction";  // the swiping hand's, in screen x
inline constexpr const char* kPage = "page";            // also a sticker's page in the book
inline constexpr const char* kPicture = "picture";

// [Windows]
inline constexpr const char* kGameplay = "gameplay";
inline constexpr const char* kIcons = "icons";
inline constexpr const char* kTicked = "ticked";
inline constexpr const char* kCovers = "covers";
inline constexpr const char* kProgress = "progress";
inline constexpr const char* kValue = "value";
inline constexpr const char* kFade = "fade";
inline constexpr const char* kScore = "score";
inline constexpr const char* kPanelShown = "panelShown";
inline constexpr const char* kNext = "next";
inline constexpr const char* kInteractable = "interactable";
inline constexpr const char* kCurrency = "currency";
inline constexpr const char* kLabel = "label";

// [The scrapbook]
inline constexpr const char* kIsTurning = "isTurning";
inline constexpr const char* kStickersStuck = "stickersStuck";
inline constexpr const char* kStickers = "stickers";
inline constexpr const char* kHome = "home";
inline constexpr const char* kPasted = "pasted";
inline constexpr const char* kRect = "rect";

// [Sound]
inline constexpr const char* kVolume = "volume";
inline constexpr const char* kStarted = "started";
inline constexpr const char* kClip = "clip";
inline constexpr const char* kVolumeScale = "volumeScale";

// [The colour-pick page]
inline constexpr const char* kScene = "scene";
inline constexpr const char* kRegions = "regions";
inline constexpr const char* kPicks = "picks";
inline constexpr const char* kCanTouch = "canTouch";
inline constexpr const char* kSwatches = "swatches";

}  // namespace game::state_keys
