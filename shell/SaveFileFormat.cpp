// Save file text: an exact writer and a forgiving reader, both our own.

#include "shell/SaveFileFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "platform/log/Log.h"
#include "shell/PlayerNameRule.h"
#include "shell/SaveJson.h"

namespace {

// ---- writing

void AppendEscaped(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    // Bytes are read as unsigned because plain char may be signed; a byte such as 0xC3 would then
    // be negative and pass the ASCII test below.
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out.push_back(kHex[c >> 4]);
                        out.push_back(kHex[c & 15]);
                    } else {
                        out.push_back(static_cast<char>(c));
                    }
            }
            ++i;
            continue;
        }
        // A multi-byte sequence is copied only when it is well formed; otherwise one replacement
        // character stands for the bad byte, because one bad byte would make the whole file unreadable.
        size_t len = 0;
        // The lead byte gives the length and the top bits of the code point, and each following
        // byte adds six more: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9. Bytes 0x80 to 0xC1 and
        // above 0xF4 cannot start a sequence, so len stays 0 and they are replaced.
        uint32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07u;
        }
        // The length test comes first so that a sequence cut off by the end of the text is refused
        // before its missing bytes are looked at.
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3Fu);
        }
        if (ok) {
            // Refuses code points written in more bytes than they need, UTF-16 surrogates, and
            // values past 0x10FFFF; a strict UTF-8 decoder rejects them too, though their byte
            // pattern looks right.
            if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
                ok = false;
        }
        if (ok) {
            out.append(text, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is passed, so the bytes after a bad one are judged again by
            // themselves: E2 82 41 gives two replacement characters and then keeps the "A".
            ++i;
        }
    }
    out.push_back('"');
}

// The key is copied without escaping, so it must be a plain literal with no quote, backslash or
// control character. The comma before it is the caller's task.
void AppendKey(std::string& out, const char* key) {
    out.push_back('"');
    out += key;
    out += "\":";
}

void AppendInt(std::string& out, int64_t v) {
    // The longest int64_t, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room. to_chars writes no terminating zero, hence the append up to r.ptr.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendFloat(std::string& out, float v, const char* what, const UserData& owner) {
    // JSON has no notation for NaN or infinity, so such a value would make the whole array
    // unreadable. The label and the owner serve only the warning.
    if (!std::isfinite(v)) {
        platform::Log::Warning(std::string("Save data: a non-finite ") + what + " of player '" + owner.uName +
                               "' is written as 0.0");
        v = 0.0f;
    }
    out += SaveFileFormat::FormatFloat(v);
}

// The member names must stay the same as those ReadSticker compares with: it skips unknown names
// without a warning, so a name changed on one side only would silently lose the value.
void AppendSticker(std::string& out, const StickerData& s, const UserData& owner) {
    out += "{\"sPP\":{\"x\":";
    AppendFloat(out, s.sPP.x, "sticker position", owner);
    out += ",\"y\":";
    AppendFloat(out, s.sPP.y, "sticker position", owner);
    out += "},";
    AppendKey(out, "sPg");
    AppendInt(out, s.sPg);
    out.push_back(',');
    AppendKey(out, "sID");
    AppendEscaped(out, s.sID);
    out.push_back(',');
    AppendKey(out, "sNum");
    AppendInt(out, s.sNum);
    out.push_back(',');
    AppendKey(out, "ord");
    AppendInt(out, s.ord);
    out.push_back('}');
}

template <class Map, class WriteValue>
void AppendIntKeyedMap(std::string& out, const Map& map, WriteValue writeValue) {
    // JSON member names must be strings, so the integer keys are quoted: {3: 7, 5: 2} becomes
    // {"3":7,"5":2}. ParseIntKey turns them back when reading. The callback writes the value
    // alone, without separators.
    out.push_back('{');
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) out.push_back(',');
        first = false;
        out.push_back('"');
        AppendInt(out, key);
        out += "\":";
        writeValue(value);
    }
    out.push_back('}');
}

// Writes the members in a fixed order, each followed by its comma except the last. A new field
// needs a branch in ReadUser as well, or it is written but dropped without notice on the next
// load.
void AppendUser(std::string& out, const UserData& u) {
    out.push_back('{');
    AppendKey(out, "uName");
    AppendEscaped(out, u.uName);
    out.push_back(',');
    AppendKey(out, "uIcon");
    AppendEscaped(out, u.uIcon);
    out.push_back(',');
    AppendKey(out, "stickersPlaced");
    AppendInt(out, u.stickersPlaced);
    out.push_back(',');
    AppendKey(out, "lastStickerAwarded");
    AppendSticker(out, u.lastStickerAwarded, u);
    out.push_back(',');
    AppendKey(out, "lastStickerMoved");
    AppendSticker(out, u.lastStickerMoved, u);
    out.push_back(',');
    AppendKey(out, "categoryPlays");
    AppendIntKeyedMap(out, u.categoryPlays, [&](int32_t v) { AppendInt(out, v); });
    out.push_back(',');
    AppendKey(out, "knackScores");
    AppendIntKeyedMap(out, u.knackScores, [&](float v) { AppendFloat(out, v, "knack score", u); });
    out.push_back(',');
    AppendKey(out, "knackTimeSpent");
    AppendIntKeyedMap(out, u.knackTimeSpent, [&](int32_t v) { AppendInt(out, v); });
    out.push_back(',');
    AppendKey(out, "tobbleTimeSpent");
    AppendInt(out, u.tobbleTimeSpent);
    out.push_back(',');
    AppendKey(out, "quennaTimeSpent");
    AppendInt(out, u.quennaTimeSpent);
    out.push_back(',');
    AppendKey(out, "ferrickTimeSpent");
    AppendInt(out, u.ferrickTimeSpent);
    out.push_back(',');
    AppendKey(out, "musicMuted");
    AppendInt(out, u.musicMuted);
    out.push_back(',');
    AppendKey(out, "stickers");
    AppendIntKeyedMap(out, u.stickers, [&](const std::vector<StickerData>& page) {
        out.push_back('[');
        for (size_t i = 0; i < page.size(); ++i) {
            if (i) out.push_back(',');
            AppendSticker(out, page[i], u);
        }
        out.push_back(']');
    });
    out.push_back(',');
    AppendKey(out, "stickerStash");
    out.push_back('{');
    bool first = true;
    for (const auto& [id, count] : u.stickerStash) {
        if (!first) out.push_back(',');
        first = false;
        // Stash ids are free text, unlike the integer keys of the other tables, so they go through
        // the escaper.
        AppendEscaped(out, id);
        out.push_back(':');
        AppendInt(out, count);
    }
    // Closes the stash and then the record itself.
    out += "}}";
}

// ---- reading

// Reads one player record from the cursor, fixing what it can; the fixes are named once the
// record's name is known.
struct RecordReader {
    SaveJson& in;
    std::vector<std::string> fixes;
    std::string key;  // reused for every member name

    // A place in the record: the field's path, joined only when something there is fixed.
    struct At {
        // Both parts are views, so the strings behind them must outlive the At. Fix builds its own
        // text at once, and nothing keeps an At longer than the call it is passed to.
        std::string_view context;
        std::string_view field;
        std::string Text() const {
            std::string t(context);
            // The dot appears only between two non-empty parts: "lastStickerMoved" and "sPP.x"
            // give "lastStickerMoved.sPP.x", while an empty context and "uIcon" give just "uIcon".
            if (!t.empty() && !field.empty()) t += '.';
            t += field;
            return t;
        }
    };

    void Fix(const At& at, const char* what) { fixes.push_back(at.Text() + what); }

    static bool ParseIntKey(const std::string& text, int32_t& out) {
        const char* end = text.data() + text.size();
        auto r = std::from_chars(text.data(), end, out);
        // The whole text must be one int32_t: "12a" stops before the end, "+5" and " 5" are not
        // accepted by from_chars, and a number too large for the type returns an error instead of
        // wrapping. "007" is accepted as 7.
        return r.ec == std::errc() && r.ptr == end && !text.empty();
    }

    // The next value is a number: true with it read; otherwise it is skipped and false.
    bool TakeNumber(const At& at, SaveJson::Number& n) {
        // A JSON number can start only with a minus or a digit, so one character settles the kind.
        // A value of another kind, null included, is noted and skipped, which leaves the cursor
        // ready for the next member.
        const char c = in.Peek();
        if (c == '-' || (c >= '0' && c <= '9')) return in.ReadNumber(n);
        Fix(at, " is not a number; it keeps its default");
        in.Skip();
        return false;
    }

    // Leaves out untouched when it returns false, so a field keeps its default. Otherwise the
    // value is clamped: 3000000000 becomes 2147483647 and is noted as a fix.
    bool ReadInt(const At& at, int32_t& out) {
        SaveJson::Number n;
        if (!TakeNumber(at, n)) return false;
        constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
        if (n.isInteger) {
            // Big values are kept as near as an int allows rather than wrapped.
            out = static_cast<int32_t>(n.integer < lo ? lo : (n.integer > hi ? hi : n.integer));
            if (n.integer < lo || n.integer > hi) Fix(at, " was out of range");
        } else {
            // A fraction is cut toward zero, so 2.7 becomes 2 and -2.7 becomes -2. The clamp has
            // to come before the cast, because converting a double outside the int range is
            // undefined behaviour.
            const double t = std::trunc(n.value);
            out = static_cast<int32_t>(t < static_cast<double>(lo) ? lo
                                                                   : (t > static_cast<double>(hi) ? hi : t));
            Fix(at, " was not a whole number");
        }
        return true;
    }

    // A counter (plays, seconds, stickers): never below 0.
    bool ReadCount(const At& at, int32_t& out) {
        if (!ReadInt(at, out)) return false;
        // Works on the value ReadInt has already clamped, so -3000000000 ends as 0 with two fixes
        // noted, one for the range and one for the sign.
        if (out < 0) {
            out = 0;
            Fix(at, " was below 0; it is set to 0");
        }
        return true;
    }

    bool ReadFloat(const At& at, float& out) {
        SaveJson::Number n;
        if (!TakeNumber(at, n)) return false;
        const double lim = std::numeric_limits<float>::max();
        // Clamped while still a double, since casting a value beyond the float range is undefined.
        // Ordinary rounding to the nearest float is not reported as a fix.
        out = static_cast<float>(n.value < -lim ? -lim : (n.value > lim ? lim : n.value));
        if (n.value < -lim || n.value > lim) Fix(at, " was out of range");
        return true;
    }

    void ReadString(const At& at, std::string& out) {
        const char c = in.Peek();
        if (c == '"') {
            out.clear();
            in.ReadString(out);
            return;
        }
        // A null, the only JSON value starting with "n", keeps the default without being noted as
        // a fix.
        if (c != 'n') Fix(at, " is not a text; it keeps its default");
        in.Skip();
    }

    // Null, or something that is not an object, leaves the record as it is.
    bool Object(const At& at, const char* notObject) {
        const char c = in.Peek();
        // The brace is only peeked at, so after true the caller must walk the members with
        // NextMember. After false the value has been skipped and the caller simply goes on.
        if (c == '{') return true;
        if (c != 'n') Fix(at, notObject);
        in.Skip();
        return false;
    }

    void ReadSticker(std::string_view context, StickerData& out) {
        SaveJson::Iter it;
        while (in.NextMember(it, key)) {
            if (key == "sPP") {
                if (!Object(At{context, "sPP"}, " is not a position")) continue;
                SaveJson::Iter pos;
                // The inner loop reuses key and overwrites "sPP". That works because the outer
                // name has already been matched and is not looked at again before the next
                // NextMember.
                while (in.NextMember(pos, key)) {
                    if (key == "x")
                        ReadFloat(At{context, "sPP.x"}, out.sPP.x);
                    else if (key == "y")
                        ReadFloat(At{context, "sPP.y"}, out.sPP.y);
                    else
                        in.Skip();
                }
            } else if (key == "sPg") {
                ReadInt(At{context, "sPg"}, out.sPg);
            } else if (key == "sID") {
                ReadString(At{context, "sID"}, out.sID);
            } else if (key == "sNum") {
                ReadInt(At{context, "sNum"}, out.sNum);
            } else if (key == "ord") {
                ReadInt(At{context, "ord"}, out.ord);
            } else {
                in.Skip();
            }
        }
    }

    // An object of integer keys; each value read by readValue(at, value) -> kept.
    template <class Value, class ReadValue>
    void ReadIntKeyedMap(std::string_view name, std::map<int32_t, Value>& out, ReadValue readValue) {
        if (!Object(At{name, ""}, " is not a table; it stays empty")) return;
        SaveJson::Iter it;
        // The entry name needs its own string: the At passed to readValue views it, and reading a
        // page of stickers overwrites the shared key.
        std::string entry;
        while (in.NextMember(it, entry)) {
            int32_t k = 0;
            if (!ParseIntKey(entry, k)) {
                fixes.push_back(std::string(name) + " key '" + entry +
                                "' is not a number; the entry is left out");
                in.Skip();
                continue;
            }
            Value parsed{};
            // An entry whose value cannot be used is not added, so it does not turn up as a zero.
            // If a key comes twice, the later usable value replaces the earlier one.
            if (readValue(At{name, entry}, parsed)) out[k] = std::move(parsed);
        }
    }

    bool ReadPage(const At& at, std::vector<StickerData>& page) {
        const char c = in.Peek();
        if (c != '[') {
            if (c != 'n') Fix(at, " is not a list of stickers; the page stays empty");
            in.Skip();
            // True even though no list was read: the page number stays in the map with an empty
            // page, whereas a count or score that is not a number loses its entry.
            return true;
        }
        SaveJson::Iter it;
        while (in.NextItem(it)) {
            if (in.Peek() != '{') {
                Fix(at, " holds something that is not a sticker; it is left out");
                in.Skip();
                continue;
            }
            // The sticker is added first and filled in place, so one with missing or unusable
            // members stays on the page with defaults for those.
            page.emplace_back();
            ReadSticker(at.context, page.back());
        }
        return true;
    }

    // False when the record has no name (it is then skipped); the cursor is past it either way.
    bool ReadUser(UserData& u) {
        // Becomes true only through a uName that is a string. An empty string still counts as a
        // name here; Read then passes it through the name rule rather than skipping the player.
        bool named = false;
        auto readCount = [this](const At& at, int32_t& o) { return ReadCount(at, o); };
        SaveJson::Iter it;
        while (in.NextMember(it, key)) {
            if (key == "uName") {
                if (in.Peek() == '"') {
                    u.uName.clear();
                    named = in.ReadString(u.uName);
                } else {
                    in.Skip();
                }
            } else if (key == "uIcon") {
                ReadString(At{"", "uIcon"}, u.uIcon);
            } else if (key == "stickersPlaced") {
                ReadCount(At{"", "stickersPlaced"}, u.stickersPlaced);
            } else if (key == "lastStickerAwarded") {
                if (Object(At{"", "lastStickerAwarded"}, " is not a sticker record; it keeps its default"))
                    ReadSticker("lastStickerAwarded", u.lastStickerAwarded);
            } else if (key == "lastStickerMoved") {
                if (Object(At{"", "lastStickerMoved"}, " is not a sticker record; it keeps its default"))
                    ReadSticker("lastStickerMoved", u.lastStickerMoved);
            } else if (key == "categoryPlays") {
                ReadIntKeyedMap("categoryPlays", u.categoryPlays, readCount);
            } else if (key == "knackScores") {
                ReadIntKeyedMap("knackScores", u.knackScores, [this](const At& at, float& o) {
                    if (!ReadFloat(at, o)) return false;
                    // Scores live within these bounds; a file edited by hand must not push them out.
                    if (o < SaveFileFormat::kKnackMin || o > SaveFileFormat::kKnackMax) {
                        o = o < SaveFileFormat::kKnackMin ? SaveFileFormat::kKnackMin
                                                          : SaveFileFormat::kKnackMax;
                        Fix(at, " has a score outside -10 to 30; it is clamped");
                    }
                    return true;
                });
            } else if (key == "knackTimeSpent") {
                ReadIntKeyedMap("knackTimeSpent", u.knackTimeSpent, readCount);
            } else if (key == "tobbleTimeSpent") {
                ReadCount(At{"", "tobbleTimeSpent"}, u.tobbleTimeSpent);
            } else if (key == "quennaTimeSpent") {
                ReadCount(At{"", "quennaTimeSpent"}, u.quennaTimeSpent);
            } else if (key == "ferrickTimeSpent") {
                ReadCount(At{"", "ferrickTimeSpent"}, u.ferrickTimeSpent);
            } else if (key == "musicMuted") {
                // Read as a plain integer, not a counter, so a negative value is kept as it is.
                ReadInt(At{"", "musicMuted"}, u.musicMuted);
            } else if (key == "stickers") {
                ReadIntKeyedMap("stickers", u.stickers, [this](const At& at, std::vector<StickerData>& page) {
                    return ReadPage(at, page);
                });
            } else if (key == "stickerStash") {
                if (!Object(At{"", "stickerStash"}, " is not a table; it stays empty")) continue;
                SaveJson::Iter stash;
                std::string id;
                while (in.NextMember(stash, id)) {
                    int32_t c = 0;
                    // An id whose count is not a number gets no stash entry, while a negative
                    // count is kept as 0.
                    if (ReadCount(At{"stickerStash", id}, c)) u.stickerStash[id] = c;
                }
            } else {
                in.Skip();
            }
        }
        return named;
    }
};

// The names read so far, and for each name that came twice the next number to try, so a file of
// thousands of players of one name is read in linear time.
struct TakenNames {
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, int> nextNumber;

    std::string Unique(const std::string& name) {
        // The first bearer keeps the plain name. Three players called Sam become Sam, Sam1 and
        // Sam2.
        if (names.insert(name).second) return name;
        int& n = nextNumber[name];
        for (;;) {
            std::string candidate = name + std::to_string(++n);
            // A numbered name may itself be taken already: after Sam and Sam1, another Sam tries
            // Sam1, fails and gets Sam2. The insert both tests and reserves the name, so later
            // records cannot receive it again.
            if (names.insert(candidate).second) return candidate;
        }
    }
};

}  // namespace

std::string SaveFileFormat::FormatFloat(float value) {
    char buf[64];
    // Without a format argument to_chars picks the shorter of plain and exponent form, with the
    // fewest digits that read back to the same float. 100000 thus comes out first as "1e+05", and
    // the fixed form below turns it into "100000".
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, r.ptr);
    // The exponent form is avoided so every float has the one shape "digits.digits".
    if (text.find_first_of("eE") != std::string::npos) {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        text.assign(buf, r.ptr);
    }
    // Whole numbers have no point yet, so 5 becomes "5.0". Values are expected to be finite;
    // AppendFloat replaces the others before calling.
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::string SaveFileFormat::WriteSticker(const StickerData& sticker) {
    std::string out;
    // The default record only stands in as the owner that a warning about a non-finite position
    // would name.
    AppendSticker(out, sticker, UserData());
    return out;
}

std::string SaveFileFormat::WriteUser(const UserData& user) {
    std::string out;
    AppendUser(out, user);
    return out;
}

std::string SaveFileFormat::Write(const std::vector<std::shared_ptr<UserData>>& users) {
    std::string out;
    // Reserving only saves reallocations; the string still grows if the records need more.
    out.reserve(1024 * (users.size() + 1));
    out.push_back('[');
    bool first = true;
    for (const auto& user : users) {
        if (!user) {
            platform::Log::Warning("Save data: an empty player slot is left out of the file");
            continue;
        }
        // A flag is used rather than the index because empty slots are left out: with the first
        // slot empty, an index test would put a comma straight after the bracket.
        if (!first) out.push_back(',');
        first = false;
        AppendUser(out, *user);
    }
    out.push_back(']');
    return out;
}

SaveFileFormat::ReadResult SaveFileFormat::Read(const std::string& text) {
    ReadResult result;
    SaveJson in(text);
    if (in.Peek() != '[') {
        // Still checked whole, so the reason names a broken file rather than only its kind.
        const std::string kind = in.Peek() == '\0' ? "nothing" : std::string("a JSON ") + in.NextTypeName();
        if (in.Skip() && in.AtEnd())
            result.parseError = "the save data is " + kind + ", not a list of players";
        else
            result.parseError = in.error();
        return result;
    }
    TakenNames taken;
    SaveJson::Iter records;
    // The index counts every item of the array from 0, skipped ones included, so a message points
    // to the record's place in the file.
    for (size_t i = 0; in.NextItem(records); ++i) {
        const std::string where = "Save data: record " + std::to_string(i);
        if (in.Peek() != '{') {
            ++result.skippedRecords;
            result.errors.push_back(where + " is not a player record (" + in.NextTypeName() +
                                    "); it is skipped");
            in.Skip();
            continue;
        }
        auto user = std::make_shared<UserData>();
        // A new reader for each record keeps one player's fixes apart from the next one's, while
        // all of them move the same cursor.
        RecordReader reader{in, {}, {}};
        if (!reader.ReadUser(*user)) {
            ++result.skippedRecords;
            result.errors.push_back(where + " has no player name; it is skipped");
            continue;
        }
        // A name is drawn on the home screen: one that breaks the name rule (empty, too long, control
        // characters) is repaired, and the player kept.
        const std::string ruled = ApplyStoredPlayerNameRule(user->uName);
        if (ruled != user->uName) {
            reader.fixes.push_back("the name breaks the name rule; it is now '" + ruled + "'");
            user->uName = ruled;
        }
        // Players are found by name, so a second one of the same name would be out of reach.
        const std::string unique = taken.Unique(user->uName);
        if (unique != user->uName) {
            reader.fixes.push_back("the name is taken by an earlier player; this one is renamed '" + unique +
                                   "'");
        }
        // The warnings carry the repaired name from before any numbering, and the new name is set
        // only afterwards; the rename line itself tells which name the player ends up with.
        for (const std::string& fix : reader.fixes)
            result.warnings.push_back("Save data: player '" + user->uName + "': " + fix);
        user->uName = unique;
        // Counts records, not fixes: a player with three fixes adds three warnings but only one
        // here.
        if (!reader.fixes.empty()) ++result.repairedRecords;
        result.users.push_back(std::move(user));
    }
    // If the text breaks off or goes on after the array, all players read so far are dropped along
    // with the counts and messages, so a caller cannot take part of a list for the whole.
    if (!in.AtEnd()) {
        result = ReadResult();
        result.parseError = in.error();
        return result;
    }
    // Set only here, after the full text was accepted. An empty array also gets this far, giving
    // parsed true with no players.
    result.parsed = true;
    return result;
}
