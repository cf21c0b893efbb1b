// Both libraries replay their tables through the shared expander; the tweened one keeps whatever names
// were saved with it.
#include "animdata/first/TobbleLibraries.h"

#include "animdata/first/TobbleTables.h"

void kw2021TobbleMasterAnimLibrary::LoadAnimNames() {
    const auto names = animdata::first::MasterAnimNames();
    animNames.assign(names.begin(), names.end());
}

void kw2021TobbleMasterAnimLibrary::LoadAnimData() {
    animtable::Expand(*this, animdata::first::MasterTable());
}

void kw2021tobblemasterAnimLibrary::LoadAnimData() {
    animtable::Expand(*this, animdata::first::TweenedTable());
}

AnimLibrary& kw2021tobblemasterAnimLibrary::Built() {
    if (built_) return *this;
    built_ = true;
    fps = 30;
    animEditChoice = "None";
    LoadAnimNames();
    LoadAnimData();
    return *this;
}
