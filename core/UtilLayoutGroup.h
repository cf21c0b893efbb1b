#pragma once
// Lays the child objects out on a grid of equal cells centred on this object, rows running
// downward, measuring each child by what it draws.

#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class EditorHomePositionUtil;

class UtilLayoutGroup : public platform::Component {
public:
    enum class LayoutAlignments { LEFT, CENTER, RIGHT };

    // Not consulted by the layout.
    LayoutAlignments horizontalAlign = LayoutAlignments::CENTER;
    LayoutAlignments verticalAlign = LayoutAlignments::CENTER;
    // The objects to lay out, in order; filled by LoadChildren when empty.
    std::vector<platform::Ref<platform::GameObject>> objs;
    std::vector<platform::Ref<platform::GameObject>> allobjs;
    int wrap = 0;  // cells per row; 0 or less: one row
    // Half of x widens every cell, half of y heightens every row.
    platform::Vector2 padding;
    bool useBoxWidth = false;
    bool useBoxHeight = false;
    platform::Bounds boxSize;
    bool forceSquareUsingWidth = false;
    // Measures by box colliders only, and clears the padding.
    bool forceUseBoxColliderSize = false;
    // Shrinks every box collider of a child to 85 % once it is measured (again at every layout).
    bool padBoxColliders = false;

    void LoadChildren();
    // Reorders objs so that it starts with a different object, when 100 shuffles can find one.
    void ShuffleChildren();
    std::vector<EditorHomePositionUtil*> GetChildren() const;
    void LayoutObjects();
    void ReparentChildrenToParent();
};
