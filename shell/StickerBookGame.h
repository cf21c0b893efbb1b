#pragma once
// The sticker-book step at the end of a run, brought in by the game flow like one more game: the
// closed book drops in, the hand hints at it when the child waits, and a tap opens the sticker book,
// after which the last game, its background and the character go.

#include "characters/MonkeyController.h"
#include "gamekit/BaseGame.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "shell/StickerBookGameView.h"

class StickerBookEntrance;

class StickerBookGame : public BaseGame, public StickerBookGameView {
public:
    platform::Ref<MonkeyController> previousMonkey;

    void TriggerBookDrop(float dly) override;
    void HandleBookClicked();
    void HandleIdle() override;
    void ShowTut() override;

private:
    platform::Routine EnterBookCo();
    void OnBookLanded();
    void OnBookOpened();
};
