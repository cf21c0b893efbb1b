// What the find games add to the default pack beyond the shared tables.
#include "assetgen/GameFamily.h"

namespace assetgen {

namespace {
const GameFamilyRegistration kFindFamily{GameFamily{
    "find games",
    {},  // voices: {"v_key", "What a child hears."}
    {},  // effects: {"key", Sfx::Pop, 1.0f}
    nullptr,
}};
}  // namespace

}  // namespace assetgen
