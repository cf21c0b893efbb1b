#pragma once
// Template keys of the game flow's pieces (paper, overlay tile, notebook titles, drop-in particles,
// notebooks, topic backgrounds) and the picture helper their templates share.

#include <functional>
#include <memory>
#include <string>

#include "core/AssetPreload.h"
#include "core/Constants.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Object.h"

namespace shelltemplates {

inline constexpr const char* kPaper = "PaperBG";
inline constexpr const char* kOverlay = "OverlayTile";
inline constexpr const char* kBookUnderText = "BookUnderText";
inline constexpr const char* kMonkeyTransitionEffects = "MonkeyTransitionEffects";
inline constexpr const char* kWinMessage = "WinMessage";
inline constexpr const char* kStickerBookEntrance = "StickerBookEntrance";
inline constexpr const char* kPaperPicture = "bg_paper";
inline constexpr const char* kSelectPicture = "bg_home";

// World height the game is laid out for: the camera shows 16 units from bottom to top.
inline constexpr float kCameraOrthographicSize = 8.0f;
inline constexpr float kBackgroundPixelsPerUnit = 64.0f;  // a 1920-pixel background spans 30 units

// "NotebookReading", "NotebookMath", "NotebookMisc"; empty for DEMO and NONE.
std::string NotebookKey(Constants::GAME_CATEGORIES category);
// "GameBgReading", "GameBgMath", "GameBgMisc"; empty for DEMO and NONE.
std::string GameBgKey(Constants::GAME_CATEGORIES category);
// The picture a topic's backgrounds are drawn from ("bg_letters", "bg_numbers", "bg_shapes").
std::string BackgroundPictureKey(Constants::GAME_CATEGORIES category);
// The notebook cover of a topic ("notebook_tobble", "notebook_quenna", "notebook_ferrick").
std::string NotebookCoverKey(Constants::GAME_CATEGORIES category);

// Makes the three notebooks' pictures ahead (the home screen asks, so the topic screen has them at once).
void PrepareNotebooks();
// Asks for what opening a topic shows before the first game: the character's parts and sounds inside the
// notebook, the drawn background's pictures and the drop-in particles.
void PreloadTopicOpening(Constants::GAME_CATEGORIES category, AssetPreload& preload);
// The sounds of the notebooks' drops, a notebook's tap, its opening and the character's drop-in, whatever
// the topic, and the back button that comes with the first game.
void PreloadOpeningSounds(AssetPreload& preload);

// Hands the picture `key` to `use` once loaded, unless `owner` is gone by then; a key the pack lacks
// logs "Asset does not exist " and the key.
void LoadPicture(platform::Object* owner, const std::string& key,
                 std::function<void(std::shared_ptr<platform::Sprite>)> use);

}  // namespace shelltemplates
