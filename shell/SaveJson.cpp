// The save file's JSON cursor.

#include "shell/SaveJson.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "platform/text/Utf8.h"

// Walks a JSON text in one pass with the pointer p_, which the readers move along as they check
// the grammar. A caller keeps one Iter for each object or array, loops on NextMember or NextItem,
// and must read or Skip exactly one value per turn before asking for the next. The first failure
// is kept in why_ and the readers return false from then on, so after a loop ends failed() tells
// an error from a normal end. The cursor holds only pointers into the text, so that string must
// outlive it unchanged.
SaveJson::SaveJson(const std::string& text)
    : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

std::string SaveJson::error() const {
    return failed() ? "parse error at byte " + std::to_string(failAt_ - begin_) + ": " + why_ : std::string();
}

// The result is always false, so a reader can fail with one return statement. Only the first
// message and its place are kept. The message must not be empty, because failed() is judged by
// why_ alone.
bool SaveJson::Fail(const char* message) {
    if (why_.empty()) {
        why_ = message;
        failAt_ = p_;
    }
    return false;
}

void SaveJson::SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
}

char SaveJson::Peek() {
    SkipSpace();
    return p_ == end_ ? '\0' : *p_;
}

// A guess from one character, with nothing checked or read: text that starts no valid value, and
// the end of the text, come out as "number" too.
const char* SaveJson::NextTypeName() {
    switch (Peek()) {
        case '{':
            return "object";
        case '[':
            return "array";
        case '"':
            return "string";
        case 't':
        case 'f':
            return "boolean";
        case 'n':
            return "null";
        default:
            return "number";
    }
}

// Leftover text becomes a failure and not just a false answer: "[] x" is refused at byte 3.
bool SaveJson::AtEnd() {
    if (failed()) return false;
    SkipSpace();
    return p_ == end_ || Fail("unexpected text after the end");
}

bool SaveJson::Literal(const char* word) {
    // p_ moves with the comparison, so the error offset is that of the first wrong byte: "trux"
    // fails at its fourth letter. What follows the word is left for the next call to judge.
    for (const char* w = word; *w; ++w, ++p_)
        if (p_ == end_ || *p_ != *w) return Fail("invalid literal");
    return true;
}

// On true, p_ stands just after the colon, so the caller has to consume the value; otherwise the
// next call finds no ',' or '}' and fails.
bool SaveJson::NextMember(Iter& it, std::string& key) {
    if (failed()) return false;
    SkipSpace();
    if (it.first) {
        it.first = false;
        if (p_ == end_ || *p_ != '{') return Fail("expected an object");
        ++p_;
        SkipSpace();
        // An empty object is accepted only here, straight after the brace. After a comma a key is
        // required, so {"a":1,} is refused.
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return false;
        }
    } else {
        if (p_ == end_) return Fail("unexpected end of text");
        if (*p_ == '}') {
            ++p_;
            return false;
        }
        if (*p_ != ',') return Fail("expected ',' or '}'");
        ++p_;
        SkipSpace();
    }
    if (p_ == end_ || *p_ != '"') return Fail("expected a key");
    // ReadString appends, so without this the key would still carry the previous member's name.
    key.clear();
    if (!ReadString(key)) return false;
    SkipSpace();
    if (p_ == end_ || *p_ != ':') return Fail("expected ':'");
    ++p_;
    return true;
}

// True means only that a value should come next. For "[1,]" the second call returns true, and it
// is the value's reader that then fails on the ']'.
bool SaveJson::NextItem(Iter& it) {
    if (failed()) return false;
    SkipSpace();
    if (it.first) {
        it.first = false;
        if (p_ == end_ || *p_ != '[') return Fail("expected an array");
        ++p_;
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return false;
        }
        return true;
    }
    if (p_ == end_) return Fail("unexpected end of text");
    if (*p_ == ']') {
        ++p_;
        return false;
    }
    if (*p_ != ',') return Fail("expected ',' or ']'");
    ++p_;
    return true;
}

bool SaveJson::Skip() { return SkipValue(0); }

bool SaveJson::SkipValue(int depth) {
    if (failed()) return false;
    // Each level of nesting is a recursive call, so the limit protects the stack from hostile or
    // broken depth. The outermost value has depth 0, which lets 257 arrays nest; a value inside
    // the innermost one is refused.
    if (depth > kMaxDepth) return Fail("nested too deeply");
    switch (Peek()) {
        case '{': {
            Iter it;
            std::string key;
            while (NextMember(it, key))
                if (!SkipValue(depth + 1)) return false;
            // The loop stops both at the closing brace and on an error; failed() tells which it
            // was.
            return !failed();
        }
        case '[': {
            Iter it;
            while (NextItem(it))
                if (!SkipValue(depth + 1)) return false;
            return !failed();
        }
        case '"': {
            // The text is decoded and dropped, so that a skipped string passes the same escape and
            // control character checks as one that is wanted.
            std::string ignored;
            return ReadString(ignored);
        }
        case 't':
            return Literal("true");
        case 'f':
            return Literal("false");
        case 'n':
            return Literal("null");
        case '\0':
            return Fail("unexpected end of text");
        // Stray characters land here as well, and ReadNumber refuses whatever does not begin like
        // a number.
        default: {
            Number n;
            return ReadNumber(n);
        }
    }
}

bool SaveJson::Hex4(uint32_t& out) {
    // Checking the length once lets the loop read four digits without testing for the end. p_ must
    // already be past the 'u'.
    if (end_ - p_ < 4) return Fail("short \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i, ++p_) {
        const char c = *p_;
        out <<= 4;
        if (c >= '0' && c <= '9')
            out |= static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            out |= static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            out |= static_cast<uint32_t>(c - 'A' + 10);
        else
            return Fail("bad \\u escape");
    }
    return true;
}

// Gives the byte count of the valid UTF-8 sequence at q, or 0 when there is none. It reads q[0]
// unchecked, so q must lie before end_.
size_t SaveJson::Utf8Length(const unsigned char* q) const {
    const auto* e = reinterpret_cast<const unsigned char*>(end_);
    const unsigned char c = q[0];
    size_t len = 0;
    uint32_t cp = 0;
    // C0 and C1 are left out because they could only spell ASCII in two bytes; F5 and above would
    // pass U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07u;
    } else {
        return 0;
    }
    if (static_cast<size_t>(e - q) < len) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((q[k] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (q[k] & 0x3Fu);
    }
    // Refuses overlong forms and surrogates: E0 80 80 gives 0, below 0x800, and ED A0 80 gives
    // 0xD800. Two-byte forms need no such test, as C2 already starts at 0x80.
    if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return len;
}

// Appends to out without clearing it, and on a failure leaves there what was decoded so far.
bool SaveJson::ReadString(std::string& out) {
    if (failed()) return false;
    if (Peek() != '"') return Fail("expected a text");
    ++p_;
    for (;;) {
        const char* run = p_;
        // Plain ASCII is copied a run at a time. The casts matter where char is signed: a byte
        // such as 0xC3 would be negative and pass for a control character.
        while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
               static_cast<unsigned char>(*p_) < 0x80)
            ++p_;
        out.append(run, p_);
        if (p_ == end_) return Fail("unterminated text");
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"') {
            ++p_;
            return true;
        }
        if (c < 0x20) return Fail("control character in text");
        if (c >= 0x80) {
            const size_t len = Utf8Length(reinterpret_cast<const unsigned char*>(p_));
            if (len) {
                out.append(p_, len);
                p_ += len;
            } else {
                out += "\xEF\xBF\xBD";
                // Only one byte is given up, so the next gets its own chance: with C3 right before
                // the closing quote, C3 is replaced and the quote still ends the text.
                ++p_;
            }
            continue;
        }
        ++p_;  // the backslash
        if (p_ == end_) return Fail("unterminated escape");
        switch (*p_++) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '/':
                out.push_back('/');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                uint32_t cp = 0;
                if (!Hex4(cp)) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF && end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
                    const char* save = p_;
                    p_ += 2;
                    uint32_t low = 0;
                    if (!Hex4(low)) return false;
                    if (low >= 0xDC00 && low <= 0xDFFF)
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    else
                        p_ = save;  // a lone high half; the next escape stands on its own
                }
                // A half without its partner has no valid UTF-8 form, so it becomes the
                // replacement character.
                if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
                platform::AppendUtf8(out, cp);
                break;
            }
            default:
                // Steps back so that the error offset points at the wrong letter.
                --p_;
                return Fail("bad escape");
        }
    }
}

bool SaveJson::ReadNumber(Number& out) {
    if (failed()) return false;
    SkipSpace();
    // The scan below enforces JSON's grammar before any conversion, because from_chars alone would
    // take forms such as "01" or "inf".
    const char* start = p_;
    bool isInt = true;
    if (p_ != end_ && *p_ == '-') ++p_;
    if (p_ == end_) return Fail("invalid number");
    if (*p_ == '0') {
        // Nothing may follow a leading zero but a fraction or an exponent: "01" reads as 0, and
        // the 1 is left for the next call to refuse.
        ++p_;
    } else if (*p_ >= '1' && *p_ <= '9') {
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    } else {
        return Fail("invalid value");
    }
    if (p_ != end_ && *p_ == '.') {
        isInt = false;
        ++p_;
        if (p_ == end_ || *p_ < '0' || *p_ > '9') return Fail("invalid number");
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    bool negativeExponent = false;
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
        isInt = false;
        ++p_;
        if (p_ != end_ && (*p_ == '+' || *p_ == '-')) negativeExponent = *p_++ == '-';
        if (p_ == end_ || *p_ < '0' || *p_ > '9') return Fail("invalid number");
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    out = Number();
    if (isInt) {
        // 9223372036854775808 is one too many for int64_t, so it falls through to the double below
        // and isInteger stays false.
        auto r = std::from_chars(start, p_, out.integer);
        if (r.ec == std::errc()) {
            out.isInteger = true;
            out.value = static_cast<double>(out.integer);
            return true;
        }
    }
    // Too big for an integer, or a fraction.
    auto r = std::from_chars(start, p_, out.value);
    // from_chars reports too large and too small alike and leaves the value unset, so the
    // exponent's sign decides: 1e-400 becomes 0 and -1e400 becomes minus infinity.
    if (r.ec == std::errc::result_out_of_range) {
        const double inf = std::numeric_limits<double>::infinity();
        out.value = negativeExponent ? 0.0 : (*start == '-' ? -inf : inf);
    } else if (r.ec != std::errc()) {
        return Fail("invalid number");
    }
    return true;
}
