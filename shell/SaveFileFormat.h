#pragma once
// The text of the save file: one JSON array of player records, keys in field order, no white space,
// integer map keys as decimal text, floats in their shortest single-precision form with a decimal
// part. The writer is our own so the output is exact; the reader is forgiving: unknown keys are
// ignored, missing ones keep the record's defaults, bad records are skipped and reported.

#include <memory>
#include <string>
#include <vector>

#include "shell/UserData.h"

class SaveFileFormat {
public:
    static constexpr float kKnackMin = -10.0f;
    static constexpr float kKnackMax = 30.0f;

    struct ReadResult {
        bool parsed = false;     // false: the text is not a JSON array (nothing was read)
        std::string parseError;  // why, when not parsed
        std::vector<std::shared_ptr<UserData>> users;
        int skippedRecords = 0;             // records left out whole
        int repairedRecords = 0;            // records loaded with a value reset, clamped or renamed
        std::vector<std::string> errors;    // one line per skipped record
        std::vector<std::string> warnings;  // one line per repaired value
    };

    // The whole file text for these players, in this order. Non-finite floats are written as 0.0 with
    // a warning; text that is not valid UTF-8 has its bad bytes replaced, so the file always reads back.
    static std::string Write(const std::vector<std::shared_ptr<UserData>>& users);
    static std::string WriteUser(const UserData& user);
    static std::string WriteSticker(const StickerData& sticker);

    static ReadResult Read(const std::string& text);

    // Shortest decimal text that reads back to the same float, always with a decimal part.
    static std::string FormatFloat(float value);
};
