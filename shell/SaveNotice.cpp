/*
 * Shows a one-line notice that follows the save manager: the builder makes holder, box and line
 * with the box hidden, then every frame the current message is copied into the line and the box is
 * shown exactly while that message is not empty.
 */
#include "shell/SaveNotice.h"

#include <string>

#include "shell/SaveManager.h"
#include "shell/ShellUi.h"

SaveNotice* SaveNotice::AddTo(platform::ui::RectTransform* canvas) {
    // The holder stays active so the notice can come and go; its box is what shows.
    platform::ui::RectTransform* holder =
        ShellUi::Rect("SaveNotice", canvas, {0.5f, 0.0f}, {0.0f, 44.0f}, {1240.0f, 60.0f});
    auto* notice = holder->gameObject()->AddComponent<SaveNotice>();
    platform::ui::RectTransform* box = ShellUi::Fill("Box", holder);
    ShellUi::Picture(box->gameObject(), "ui_panel", ShellUi::kCream, true);
    notice->box = box->gameObject();
    notice->line = ShellUi::Label(ShellUi::Fill("Line", box, 6.0f)->gameObject(), "", 30.0f, ShellUi::kInk,
                                  platform::TextAlignmentOptions::Center, false);
    box->gameObject()->SetActive(false);
    return notice;
}

void SaveNotice::Update() {
    SaveManager* saver = SaveManager::existing();
    // Without a save manager the message is empty, which hides the box.
    const std::string said = saver ? saver->SavingNotice() : std::string();
    // Text and visibility are written only when they differ, so a steady message changes nothing.
    if (line && line->text != said) line->text = said;
    if (box && box->activeSelf() != !said.empty()) box->SetActive(!said.empty());
}
