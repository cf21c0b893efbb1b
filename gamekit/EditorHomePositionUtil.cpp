// Home-position markers hide themselves when the game runs.

#include "gamekit/EditorHomePositionUtil.h"

#include "platform/scene/GameObject.h"

void EditorHomePositionUtil::Awake() { gameObject()->SetActive(false); }
