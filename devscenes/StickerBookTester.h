#pragma once
// A developer component: drops the closed sticker book in half a second after its scene starts,
// through the sticker-book step, so a tap opens it as at the end of a run.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class StickerBook;
class StickerBookEntrance;
namespace kit {
class Game;
}

class StickerBookTester : public platform::Component {
public:
    static constexpr float kDropDelay = 0.5f;

    platform::Ref<StickerBookEntrance> stickerbook;
    platform::Ref<StickerBook> stickerBookMain;
    platform::Ref<kit::Game> stickerBookGame;  // the sticker-book step

    platform::Routine StickerBookEnterCo();
    platform::Routine StickerBookStartCo();

protected:
    void Start() override;
};
