// The sticker-book page: viewport entry and exit reported to the book.

#include "shell/StickerBookPage.h"

#include "platform/scene/GameObject.h"
#include "shell/StickerBook.h"

void StickerBookPage::OnTriggerEnter2D(platform::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(kViewportTag)) return;
    if (StickerBook* owner = book.get()) owner->SetPageInView(pageNum);
}

void StickerBookPage::OnTriggerExit2D(platform::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(kViewportTag)) return;
    if (StickerBook* owner = book.get()) owner->SetPageOutOfView(pageNum);
}
