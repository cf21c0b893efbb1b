#pragma once
// The shared confirmation dialog of the grown-ups area and the age gate.

#include "platform/scene/Component.h"

class GenConfirmationWindow : public platform::Component {};
