#pragma once
// One skill bar of the progress view: a level marker for the skill's knack score (low, middle,
// high), the bar's height for the time spent on the skill, and a time text above it.

#include <array>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ProgressBar : public platform::Component {
public:
    // Shared by every bar: the height range in bar units, the marker's travel per unit and its place
    // at zero height, in the bar's own units.
    static constexpr float maxY = 4.0f;
    static constexpr float minY = 0.5f;
    static constexpr float knackMoveMult = 35.0f;
    static constexpr float knackBasePos = 77.0f;
    static constexpr float kTimeLabelBase = 97.0f;
    static constexpr float kGrowSeconds = 0.7f;

    std::array<platform::Ref<platform::GameObject>, 3> knackLevels;
    // Filled rectangles whose height (knackMoveMult canvas units per bar unit) is the bar's length; the
    // first one carries the bar's colour.
    std::vector<platform::Ref<platform::ui::Image>> barGraphs;
    platform::Ref<platform::ui::Text> label;
    platform::Ref<platform::ui::Text> timeLabel;

    void Reset();
    void SetValues(const std::string& newlabel, int knackLevel, platform::Color color, float timeSpent,
                   float maxTimeSpent);

    // The length of bar rectangle i, in bar units.
    float BarHeight(size_t i = 0) const;
    // 0, 1 or 2 for the shown marker; -1 for none.
    int ShownMarker() const;

    // Time texts: whole minutes first, then hours, so 3599 s reads "1h 0m", never "1h 60m". The bar
    // form leaves out the hours below one hour; the pie form always has them.
    static std::string TimeText(float seconds, bool pieForm);
    // The marker for a score: 0 up to 10, 1 up to 20, 2 above.
    static int MarkerFor(int knackLevel);
    // The bar's height above minY for this time; 0 when nothing has been timed at all.
    static float HeightFor(float timeSpent, float maxTimeSpent);

private:
    void SetBarHeight(platform::ui::Image* bar, float height);
};
