#pragma once
// One page of the sticker book, on the page object inside its container: tells the book when it
// slides into or out of the fixed window at the centre of the screen.

#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class StickerBook;

class StickerBookPage : public platform::Component {
public:
    static constexpr const char* kPageTag = "StickerPage";
    static constexpr const char* kViewportTag = "StickerbookViewport";

    platform::Ref<StickerBook> book;
    int pageNum = 0;
    // Template: the page's picture, drawn on the paper (which one depends on the page number).
    platform::Ref<platform::SpriteRenderer> art;

    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnTriggerExit2D(platform::Collider2D* other) override;
};
