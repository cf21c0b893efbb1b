// Starts the run clip on a character for checking its animation by eye.
#include "characters/AnimTester.h"

#include "characters/AnimController.h"
#include "characters/MonkeyController.h"

void AnimTester::Start() { StartRoutine(RunAfterDelayCo()); }

platform::Routine AnimTester::RunAfterDelayCo() {
    co_await platform::Wait(1.0f);
    MonkeyController* m = monkey.get();
    AnimController* player = m ? m->GetComponentInChildren<AnimController>() : nullptr;
    if (!player) co_return;
    player->PlayAnim(DataAnimPlayback("animRun", AnimPlayMode::Loop, -1, 0), 1, 0, -0.5f);
}
