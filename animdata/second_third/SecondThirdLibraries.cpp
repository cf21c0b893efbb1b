// The two libraries replay their tables: "None" and the clip names, then the builder calls.
#include "animdata/second_third/SecondThirdLibraries.h"

void kw2021QuennaMasterAnimLibrary::LoadAnimNames() {
    animtable::FillAnimNames(*this, animdata::quenna::Table());
}
void kw2021QuennaMasterAnimLibrary::LoadAnimData() { animtable::Expand(*this, animdata::quenna::Table()); }

void kw2021FERRICKMasterAnimLibraryNoTweens::LoadAnimNames() {
    animtable::FillAnimNames(*this, animdata::ferrick::Table());
}
void kw2021FERRICKMasterAnimLibraryNoTweens::LoadAnimData() {
    animtable::Expand(*this, animdata::ferrick::Table());
}
