#pragma once
// The progress view of the grown-ups area: the active player's twelve skill bars and the play-time
// pie, filled and animated anew each time the view is shown.

#include <array>
#include <string>

#include "core/Constants.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ProgressBar;
class ProgressPieChart;

class SettingsViewProgress : public platform::Component {
public:
    struct BarRow {
        Constants::KNACK_CATEGORIES knack;
        const char* label;
        platform::Color color;
    };
    static const std::array<BarRow, 12> kBars;

    platform::Ref<platform::ui::Text> playerName;
    platform::Ref<ProgressPieChart> timePie;
    platform::Ref<platform::ui::Image> userIconField;
    std::array<platform::Ref<ProgressBar>, 12> bars;
    float highestTimeSpent = 0.0f;

    void DoBar(int barIndex, Constants::KNACK_CATEGORIES knack, const std::string& label,
               platform::Color color);

protected:
    void OnEnable() override;

private:
    platform::Routine DoBarCo(int barIndex, Constants::KNACK_CATEGORIES knack, std::string label,
                              platform::Color color);
};
