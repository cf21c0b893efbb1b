#pragma once
// A small, fast JSON cursor for the save file: the reader walks the text once and takes the values
// it wants straight into the records, with no tree in between. It is strict about the grammar, so a
// torn or truncated file is refused, and forgiving about text: a byte that is not valid UTF-8
// becomes U+FFFD instead of failing the file.

#include <cstdint>
#include <string>

class SaveJson {
public:
    static constexpr int kMaxDepth = 256;

    struct Number {
        bool isInteger = false;  // written without fraction or exponent, and fits 64 bits
        int64_t integer = 0;
        double value = 0.0;  // also set for integers
    };

    // Where a walk through an object or an array stands.
    struct Iter {
        bool first = true;
    };

    explicit SaveJson(const std::string& text);

    // The next value's first character after white space, or 0 at the end.
    char Peek();
    // "object", "array", "string", "boolean", "null" or "number", by the next value's first character.
    const char* NextTypeName();
    bool ReadString(std::string& out);
    bool ReadNumber(Number& out);
    // Reads past the next value of any kind (checked, as every value is).
    bool Skip();
    // The next member of the object that starts (or stands) here; false at its end or on an error.
    bool NextMember(Iter& it, std::string& key);
    // Whether another item of the array that starts (or stands) here follows; false at its end or on an
    // error.
    bool NextItem(Iter& it);
    // After the last value: only white space may follow.
    bool AtEnd();

    bool failed() const { return !why_.empty(); }
    // The first error, with its byte offset.
    std::string error() const;

private:
    bool Fail(const char* message);
    void SkipSpace();
    bool Literal(const char* word);
    bool Hex4(uint32_t& out);
    size_t Utf8Length(const unsigned char* q) const;
    bool SkipValue(int depth);

    const char* begin_;
    const char* p_;
    const char* end_;
    const char* failAt_ = nullptr;
    std::string why_;
};
