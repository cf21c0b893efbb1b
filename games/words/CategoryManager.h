#pragma once
// The picture categories of the categories game; hands out one at a time, never the one of the last game
// when another is there to take.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Category;

class CategoryManager : public platform::Component {
public:
    static constexpr const char* kLastCategoryKey = "LastCategory";

    std::vector<platform::Ref<Category>> catagories;

    // Null (with an error) when there are no categories.
    Category* GetCategory();
};
