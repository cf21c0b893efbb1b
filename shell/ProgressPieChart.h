#pragma once
// The pie of play time per character in the progress view: three slices drawn in turn from the top,
// counter-clockwise (Quenna, Tobble, Ferrick), each with a border line, a label line and a time
// text; too little play shows a "no data" note instead. Also the two canvas shapes it draws with.

#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/UserData.h"

// A disc slice between two angles (radians, counter-clockwise from +x) around the rect's pivot.
class ProgressPieSlice : public platform::ui::Graphic {
public:
    float radius = 80.0f;
    float startAngle = 0.0f;
    float endAngle = 0.0f;

    void PopulateMesh(platform::ui::UIMesh& mesh) override;
};

// A straight line from the rect's pivot to `end` (local units).
class ProgressLine : public platform::ui::Graphic {
public:
    platform::Vector2 end{0.0f, 0.0f};
    float thickness = 2.0f;

    void PopulateMesh(platform::ui::UIMesh& mesh) override;
};

class ProgressPieChart : public platform::Component {
public:
    static constexpr float kSliceStep = 0.3f;  // radians per drawing step
    static constexpr float kStepSeconds = 0.05f;
    static constexpr float kBorderRadius = 80.0f;
    static constexpr float kLabelRadius = 55.0f;
    static constexpr int kMinimumSeconds = 9;  // any character above this draws the pie

    platform::Ref<platform::GameObject> NoDataView;
    platform::Ref<ProgressPieSlice> pieQuenna, pieTobble, pieFerrick;
    platform::Ref<ProgressLine> quennaBorderLine, tobbleBorderLine, ferrickBorderLine;
    platform::Ref<platform::GameObject> quennaLabelLine, tobbleLabelLine, ferrickLabelLine;
    platform::Ref<platform::ui::Text> quennaLabel, tobbleLabel, ferrickLabel;
    platform::Ref<platform::GameObject> label;
    std::shared_ptr<UserData> user;

    void Show();
    void ShowData();
    void SetNoData();
    void ZeroPie();

protected:
    // A view that fills itself as it is shown may ask before the pie itself is on.
    void OnEnable() override;

private:
    platform::Routine ShowDataCo();
    void PlaceLabel(platform::ui::RectTransform* rt, float middle,
                    const std::vector<platform::ui::RectTransform*>& placed);
    platform::RoutineHandle drawing;
    bool drawWhenShown = false;
};
