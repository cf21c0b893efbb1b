// One background load and the fades of its two drawings.

#include "devscenes/BgCreateTest.h"

#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Await.h"

GameBg* BgCreateTest::FindLoader() const { return GetComponentInChildren<GameBg>(true); }

void BgCreateTest::Start() {
    GameBg* loader = FindLoader();
    if (!loader) {
        platform::Log::Warning("BgCreateTest on " + gameObject()->name + " finds no GameBg under it");
        return;
    }
    excluded.clear();
    loader->SetBGs(&excluded, platform::BoundTo(this, &BgCreateTest::LoadDone), false, -1);
}

void BgCreateTest::LoadDone() { StartRoutine(FadeTest()); }

platform::Routine BgCreateTest::FadeTest() {
    // The loader is looked up afresh at each step: the scene may have lost it meanwhile.
    co_await platform::Wait(0.5f);
    if (GameBg* bg = FindLoader(); bg && bg->rightObject) bg->rightObject->FadeAll();
    co_await platform::Wait(1.0f);
    if (GameBg* bg = FindLoader(); bg && bg->leftObject) bg->leftObject->FadeAll();
    co_await platform::Wait(1.0f);
    if (GameBg* bg = FindLoader(); bg && bg->rightObject) bg->rightObject->FadeIn();
    co_await platform::Wait(1.0f);
    if (GameBg* bg = FindLoader(); bg && bg->leftObject) bg->leftObject->FadeIn();
}
