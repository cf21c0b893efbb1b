#pragma once
// What the developer scene needs of the effects demo to make it: its template key, here without the
// game base.

struct EffectsDemoGameView {
    static constexpr const char* kTemplate = "EffectsDemoGame";
};
