// Slot setters of the closet.
#include "characters/MonkeyClosetController.h"

#include "characters/Monkey.h"
#include "characters/MonkeyAnimController.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"

// Turns a choice of item or texture into a change on the character and a new dressing pass. Each
// setter writes one field of the Monkey on the same object and then calls Redress, which has the
// player there load and apply the whole outfit again. Clothing buttons reach the closet through
// the shared instance, which is set in Start.
platform::Ref<MonkeyClosetController> MonkeyClosetController::instance;
namespace {
// Each engine starts with no closet in use.
const platform::EngineReset kClosetReset("closet instance",
                                         [] { MonkeyClosetController::instance = nullptr; });
}  // namespace

void MonkeyClosetController::Start() {
    if (!instance) instance = this;
}

namespace {
Monkey* MonkeyOf(const MonkeyClosetController& c) {
    Monkey* m = c.GetComponent<Monkey>();
    if (!m) platform::Log::Warning("Closet without a Monkey on " + c.ToString());
    return m;
}
}  // namespace

// Does nothing without a player on this object; the chosen value stays stored for a later pass.
void MonkeyClosetController::Redress() {
    if (auto* player = GetComponent<MonkeyAnimController>()) player->StartApplyClothing();
}

// The id is the bare item name, without the character, which the dressing pass appends. An empty
// id makes the pass load nothing for this slot.
void MonkeyClosetController::SetHat(const std::string& hatID) {
    if (Monkey* m = MonkeyOf(*this)) m->activeHat = hatID;
    Redress();
}
void MonkeyClosetController::SetShirt(const std::string& shirtID) {
    if (Monkey* m = MonkeyOf(*this)) m->activeShirt = shirtID;
    Redress();
}
void MonkeyClosetController::SetPants(const std::string& pantsID) {
    if (Monkey* m = MonkeyOf(*this)) m->activePants = pantsID;
    Redress();
}
// Takes a texture's full asset key, which is loaded as it stands with no character added. It has
// no effect while the slot has no item, since the pass then skips the texture.
void MonkeyClosetController::SetHatTexture(const std::string& hatID) {
    if (Monkey* m = MonkeyOf(*this)) m->hatTexture = hatID;
    Redress();
}
void MonkeyClosetController::SetShirtTexture(const std::string& shirtID) {
    if (Monkey* m = MonkeyOf(*this)) m->shirtTexture = shirtID;
    Redress();
}
void MonkeyClosetController::SetPantsTexture(const std::string& pantsID) {
    if (Monkey* m = MonkeyOf(*this)) m->pantsTexture = pantsID;
    Redress();
}
