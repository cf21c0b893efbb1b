#pragma once
// Reading and writing the save file.

#include <string>

#include "core/Singleton.h"

class SaveManager : public Singleton<SaveManager> {
public:
    std::string savePath;
    bool loadComplete = false;

    // Writes nothing until the save file has been loaded, so an unread file is never overwritten.
    void DoSave();
};
