#pragma once
// The age gate as three lists (month, day, year of birth) and a confirm button; passes a grown-up of
// full age on today's date.

#include <array>
#include <string>

#include "platform/scene/Ref.h"
#include "platform/ui/Dropdown.h"
#include "shell/AgeChecker.h"

class AgeCheckerAndroid : public AgeChecker {
public:
    static constexpr const char* kTemplate = "AgeCheckerAndroid";
    static const std::array<std::string, 13> monthNames;

    platform::Ref<platform::ui::Dropdown> monthDropdown;
    platform::Ref<platform::ui::Dropdown> dayDropdown;
    platform::Ref<platform::ui::Dropdown> yearDropdown;

    void ProcessInput(int val) override;
    void CheckAge() override;
    void ClearInput() override;
    void OpenAgeChecker(std::function<void()> validAgeCallback, const std::string& labelStr) override;
    void CloseAgeChecker() override;

    void PopulateDropdowns();
    // Full years between the birth date and today, a birthday still to come this year counting not yet.
    static int AgeOn(const LocalDate& birth, const LocalDate& today);

protected:
    void Start() override;
};
