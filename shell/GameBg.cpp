// A topic's drawn backgrounds.

#include "shell/GameBg.h"

#include "core/ArrayUtil.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"

// Picks a background template by key, creates it under this object and reports back when the load
// has ended, well or badly. SetBGs chooses the key, OnBackgroundLoaded takes the two drawings from
// the result, and LoadComplete counts the load and runs the stored callback. The fade methods act
// on those drawings and do nothing until they exist. SetWatercolorBG works apart from this: it
// calls its own callback and leaves the count alone.
GameBg::BgSet* GameBg::SetBGs(BgSet* exclude, Callback loadComplete, bool /*addAnimatedElement*/,
                              int gameInSequence) {
    watercolorBgs = ArrayUtil::Shuffle(watercolorBgs);
    loadedCallback = std::move(loadComplete);
    if (gameInSequence != -1) {
        selectedBG = gameInSequence;
    } else if (exclude) {
        // Takes the first key not yet in the set and marks it used. If all are used, selectedBG
        // keeps its earlier value and a background is repeated.
        for (size_t i = 0; i < availableBgs.size(); ++i) {
            if (exclude->count(availableBgs[i])) continue;
            selectedBG = static_cast<int>(i);
            exclude->insert(availableBgs[i]);
            break;
        }
    }
    // Must come before the modulo below, which would divide by zero on an empty list. The load
    // still counts as finished, so the caller is not left waiting.
    if (availableBgs.empty()) {
        platform::Log::Error("GameBg " + gameObject()->name + " has no backgrounds to load");
        LoadComplete();
        return exclude;
    }
    const int count = static_cast<int>(availableBgs.size());
    // Wraps any index into the list, negative ones too: with 5 backgrounds, 7 gives 2 and -3 gives
    // 2.
    const int index = ((selectedBG % count) + count) % count;
    const std::string key = availableBgs[static_cast<size_t>(index)];
    platform::Templates::InstantiateAsync(
        key, transform(),
        platform::BoundTo(this, [this, key](platform::GameObject* bg) { OnBackgroundLoaded(key, bg); }));
    return exclude;
}

void GameBg::OnBackgroundLoaded(const std::string& key, platform::GameObject* bg) {
    if (!bg) {
        // The screen must still open: a missing background only leaves the paper behind the game.
        platform::Log::Error("Background " + key + " could not be made; going on without it");
        LoadComplete();
        return;
    }
    loadedBG = bg->GetComponent<GameBgContainer>();
    if (!loadedBG) platform::Log::Error("Background " + key + " has no GameBgContainer");
    // Without a container both drawings are null, and the fades skip them.
    leftObject = loadedBG ? loadedBG->bgLeft : nullptr;
    rightObject = loadedBG ? loadedBG->bgRight : nullptr;
    LoadComplete();
}

GameBg::BgSet* GameBg::SetWatercolorBG(BgSet* exclude, Callback loadComplete) {
    watercolorBgs = ArrayUtil::Shuffle(watercolorBgs);
    if (watercolorBgs.empty()) {
        platform::Log::Error("GameBg " + gameObject()->name + " has no watercolour backgrounds");
        if (loadComplete) loadComplete();
        return exclude;
    }
    const int count = static_cast<int>(watercolorBgs.size());
    // The choice is random because the list was just shuffled, even though selectedWC itself may
    // stay at 0.
    const std::string key = watercolorBgs[static_cast<size_t>(((selectedWC % count) + count) % count)];
    if (exclude) exclude->insert(key);
    // Captures copies and not this, so the callback does not depend on this object still being
    // there when the load ends.
    platform::Templates::InstantiateAsync(key, transform(), [key, loadComplete](platform::GameObject* bg) {
        if (!bg) platform::Log::Error("Watercolour background " + key + " could not be made");
        if (loadComplete) loadComplete();
    });
    return exclude;
}

void GameBg::LoadComplete() {
    loadCount += 1;
    // Tests for equality, so the callback runs on the load that reaches numToLoad and not again on
    // later ones.
    if (loadCount == numToLoad && loadedCallback) loadedCallback();
}

void GameBg::FadeDrawings() {
    FadeLeftDrawing();
    FadeRightDrawing();
}

void GameBg::FadeInDrawings() {
    FadeInLeftDrawing();
    FadeInRightDrawing();
}

// Each side is checked by itself, so a background with one drawing still fades that one.
void GameBg::FadeLeftDrawing() {
    if (leftObject) leftObject->FadeAll();
}

void GameBg::FadeRightDrawing() {
    if (rightObject) rightObject->FadeAll();
}

void GameBg::FadeInLeftDrawing() {
    if (leftObject) leftObject->FadeIn();
}

void GameBg::FadeInRightDrawing() {
    if (rightObject) rightObject->FadeIn();
}
