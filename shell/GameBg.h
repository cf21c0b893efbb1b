#pragma once
// A topic's drawn backgrounds: the template of each topic holds a list of backgrounds and loads one of
// them on request (by the run's running index, or the first one not used yet); the loaded one has a
// left and a right drawing that dim while a puzzle is on screen.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "shell/GameBgObject.h"

// On each background template: its two drawings and its animated pieces.
class GameBgContainer : public platform::Component {
public:
    platform::Ref<GameBgObject> bgLeft;
    platform::Ref<GameBgObject> bgRight;
    platform::Ref<platform::GameObject> bgAnimations;
    platform::Ref<platform::GameObject> overlay;

    // The drawings are made to fit every screen shape, so there is nothing to size.
    void SetOverlaySizing(float /*screenWidth*/, float /*overflow*/,
                          Constants::GAME_CATEGORIES /*category*/) {}
};

class GameBg : public platform::Component {
public:
    using BgSet = std::set<std::string>;  // template keys of backgrounds already used
    using Callback = std::function<void()>;

    std::vector<std::string> availableBgs;  // template keys, in list order
    std::vector<std::string> watercolorBgs;
    int selectedBG = 0;
    int selectedWC = 0;
    platform::Ref<GameBgContainer> loadedBG;
    platform::Ref<GameBgObject> leftObject;
    platform::Ref<GameBgObject> rightObject;
    int loadCount = 0;  // never reset: one instance serves one load
    int numToLoad = 1;
    Callback loadedCallback;

    // Loads one background as a child; `loadComplete` once it has loaded (a failed load counts too,
    // with an error, so nothing waits for ever). gameInSequence -1 takes the first entry not in
    // `exclude` and adds it there. Returns `exclude`.
    BgSet* SetBGs(BgSet* exclude, Callback loadComplete, bool addAnimatedElement, int gameInSequence);
    // Loads a random watercolour background.
    BgSet* SetWatercolorBG(BgSet* exclude, Callback loadComplete);

    void FadeDrawings();
    void FadeInDrawings();
    void FadeLeftDrawing();
    void FadeRightDrawing();
    void FadeInLeftDrawing();
    void FadeInRightDrawing();

    // Counts one finished load; calls back when numToLoad is reached.
    void LoadComplete();

private:
    void OnBackgroundLoaded(const std::string& key, platform::GameObject* bg);
};
