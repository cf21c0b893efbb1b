#pragma once
// The age gate before the grown-ups area: a keypad for a four-digit birth year. It calls its
// callback when the answer shows an adult; otherwise it closes and says why. The ages it accepts are
// settings, and the date it compares with comes from the device (tests give their own).

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class AgeChecker : public platform::Component {
public:
    struct LocalDate {
        int year = 2000;
        int month = 1;  // 1 to 12
        int day = 1;    // 1 to 31
    };
    using DateSource = std::function<LocalDate()>;

    static constexpr const char* kTemplate = "AgeChecker";
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr const char* kEmptyDigit = "\xC2\xB7";  // a middle dot
    // Settings that hold the accepted ages, and their values when unset.
    static constexpr const char* kMinAgeSetting = "AgeGateKeypadMinAge";
    static constexpr const char* kMaxAgeSetting = "AgeGateKeypadMaxAge";
    static constexpr const char* kBirthdayMinAgeSetting = "AgeGateBirthdayMinAge";
    static constexpr const char* kBirthYearsSetting = "AgeGateBirthYears";
    static constexpr int kDefaultMinAge = 17;
    static constexpr int kDefaultMaxAge = 119;
    static constexpr int kDefaultBirthdayMinAge = 18;
    static constexpr int kDefaultBirthYears = 100;

    // The device's local date, or what a test set in its place (null puts the device back).
    static LocalDate Today();
    static void SetDateSource(DateSource source);
    static int DaysInMonth(int year, int month);
    static int Setting(const char* key, int fallback);

    std::function<void()> currentCallback;
    std::vector<int> inputNums;                                 // the digits typed, at most 4
    std::vector<platform::Ref<platform::ui::Text>> outputDate;  // the four digit boxes
    platform::Ref<platform::ui::RectTransform> container;
    std::string instructLabel;                       // the instruction given to the last open
    platform::Ref<platform::ui::Text> instructText;  // where it is shown

    // A keypad key: a digit 0 to 9, or -1 to delete the last one.
    virtual void ProcessInput(int val);
    virtual void CheckAge();
    virtual void ClearInput();
    // Keeps the callback, shows the gate with the instruction and fades it in.
    virtual void OpenAgeChecker(std::function<void()> validAgeCallback, const std::string& labelStr);
    // Drops the callback, fades the gate out, then clears it and hides it.
    virtual void CloseAgeChecker();

    // The dim, the fading group and the card with the instruction and a close button, on `root`.
    static platform::ui::RectTransform* BuildFrame(platform::ui::RectTransform* root, AgeChecker* gate,
                                                   platform::Vector2 cardSize);

    // The panel's group opacity, kept here too when the panel has no canvas group.
    float GroupAlpha() const;
    void SetGroupAlpha(float alpha);

protected:
    void Start() override;
    void FadeIn();
    // The app's dialog with one "Okay" button, when there is a dialog.
    static void Tell(const std::string& title, const std::string& message, std::function<void()> onOkay);

private:
    platform::Tween FadeTo(float alpha);

    float groupAlpha = 0.0f;
    platform::Tween fade;
};
