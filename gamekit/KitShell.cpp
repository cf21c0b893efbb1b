// The shell's calls for the game base, as registered at start.
#include "gamekit/KitShell.h"

#include <utility>

namespace kit {
namespace {
ShellCalls& Registered() {
    static ShellCalls calls;
    return calls;
}
}  // namespace

const ShellCalls& shellCalls() { return Registered(); }

ShellRegistration::ShellRegistration(ShellCalls calls) { Registered() = std::move(calls); }

}  // namespace kit
