// The two layers of a connector line.

#include "gamekit/DoubledLine.h"

void DoubledLine::SetPosition(int index, platform::Vector3 pos) {
    if (topLine) topLine->SetPosition(index, pos);
    if (botLine) botLine->SetPosition(index, pos);
}

void DoubledLine::SetSortingOrder(int order) {
    if (topLine) topLine->sortingOrder = order;
    if (botLine) botLine->sortingOrder = order;
}

void DoubledLine::SetColor(platform::Color newColorTop, platform::Color newColorBot) {
    if (topLine) topLine->SetColors(newColorTop, newColorTop);
    if (botLine) botLine->SetColors(newColorBot, newColorBot);
}
