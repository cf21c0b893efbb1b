// Readable class names for the manager warnings, as the engine prints component classes.

#include "core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string SingletonTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    const auto scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}
