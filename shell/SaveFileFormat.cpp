// Save file text: an exact writer of our own and a forgiving reader on nlohmann-json.

#include "shell/SaveFileFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "platform/log/Log.h"

namespace {

using nlohmann::json;

// ---- writing

void AppendEscaped(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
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
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3Fu);
        }
        if (ok) {
            if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
                ok = false;
        }
        if (ok) {
            out.append(text, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out.push_back('"');
}

void AppendKey(std::string& out, const char* key) {
    out.push_back('"');
    out += key;
    out += "\":";
}

void AppendInt(std::string& out, int64_t v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendFloat(std::string& out, float v, const char* what, const UserData& owner) {
    if (!std::isfinite(v)) {
        platform::Log::Warning(std::string("Save data: a non-finite ") + what + " of player '" + owner.uName +
                               "' is written as 0.0");
        v = 0.0f;
    }
    out += SaveFileFormat::FormatFloat(v);
}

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
        AppendEscaped(out, id);
        out.push_back(':');
        AppendInt(out, count);
    }
    out += "}}";
}

// ---- reading

// What went wrong in one record; the record is loaded anyway unless it is skipped.
struct RecordReader {
    std::string who;  // for the log lines
    std::vector<std::string>& warnings;
    int fixes = 0;

    void Fix(const std::string& what) {
        ++fixes;
        warnings.push_back("Save data: player '" + who + "': " + what);
    }

    static bool ParseIntKey(const std::string& text, int32_t& out) {
        const char* end = text.data() + text.size();
        auto r = std::from_chars(text.data(), end, out);
        return r.ec == std::errc() && r.ptr == end && !text.empty();
    }

    bool ReadInt(const json& v, const std::string& name, int32_t& out) {
        if (v.is_number_integer()) {
            // Big values are kept as near as an int allows rather than wrapped.
            if (v.is_number_unsigned()) {
                const auto u = v.get<uint64_t>();
                out = u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          ? std::numeric_limits<int32_t>::max()
                          : static_cast<int32_t>(u);
                if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                    Fix(name + " was too big");
            } else {
                const auto s = v.get<int64_t>();
                const int64_t lo = std::numeric_limits<int32_t>::min(),
                              hi = std::numeric_limits<int32_t>::max();
                out = static_cast<int32_t>(s < lo ? lo : (s > hi ? hi : s));
                if (s < lo || s > hi) Fix(name + " was out of range");
            }
            return true;
        }
        if (v.is_number_float()) {
            const double d = v.get<double>();
            const double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
            const double t = std::trunc(d);
            out = static_cast<int32_t>(t < lo ? lo : (t > hi ? hi : t));
            if (t != d || t < lo || t > hi) Fix(name + " was not a whole number");
            return true;
        }
        Fix(name + " is not a number; it keeps its default");
        return false;
    }

    bool ReadFloat(const json& v, const std::string& name, float& out) {
        if (!v.is_number()) {
            Fix(name + " is not a number; it keeps its default");
            return false;
        }
        const double d = v.get<double>();
        const double lim = std::numeric_limits<float>::max();
        out = static_cast<float>(d < -lim ? -lim : (d > lim ? lim : d));
        if (d < -lim || d > lim) Fix(name + " was out of range");
        return true;
    }

    void ReadString(const json& v, const std::string& name, std::string& out) {
        if (v.is_string())
            out = v.get<std::string>();
        else if (!v.is_null())
            Fix(name + " is not a text; it keeps its default");
    }

    void ReadSticker(const json& v, const std::string& name, StickerData& out) {
        if (v.is_null()) return;  // a missing reference: the fresh record stays
        if (!v.is_object()) {
            Fix(name + " is not a sticker record; it keeps its default");
            return;
        }
        for (const auto& [key, value] : v.items()) {
            if (key == "sPP") {
                if (value.is_object()) {
                    if (auto x = value.find("x"); x != value.end()) ReadFloat(*x, name + ".sPP.x", out.sPP.x);
                    if (auto y = value.find("y"); y != value.end()) ReadFloat(*y, name + ".sPP.y", out.sPP.y);
                } else if (!value.is_null()) {
                    Fix(name + ".sPP is not a position");
                }
            } else if (key == "sPg") {
                ReadInt(value, name + ".sPg", out.sPg);
            } else if (key == "sID") {
                ReadString(value, name + ".sID", out.sID);
            } else if (key == "sNum") {
                ReadInt(value, name + ".sNum", out.sNum);
            } else if (key == "ord") {
                ReadInt(value, name + ".ord", out.ord);
            }
        }
    }

    template <class Value, class ReadValue>
    void ReadIntKeyedMap(const json& v, const std::string& name, std::map<int32_t, Value>& out,
                         ReadValue readValue) {
        if (v.is_null()) return;
        if (!v.is_object()) {
            Fix(name + " is not a table; it stays empty");
            return;
        }
        for (const auto& [key, value] : v.items()) {
            int32_t k = 0;
            if (!ParseIntKey(key, k)) {
                Fix(name + " key '" + key + "' is not a number; the entry is left out");
                continue;
            }
            Value parsed{};
            if (readValue(value, name + "[" + key + "]", parsed)) out[k] = std::move(parsed);
        }
    }

    void ReadUser(const json& v, UserData& u) {
        for (const auto& [key, value] : v.items()) {
            if (key == "uName") {
                // Checked by the caller.
            } else if (key == "uIcon") {
                ReadString(value, key, u.uIcon);
            } else if (key == "stickersPlaced") {
                ReadInt(value, key, u.stickersPlaced);
            } else if (key == "lastStickerAwarded") {
                ReadSticker(value, key, u.lastStickerAwarded);
            } else if (key == "lastStickerMoved") {
                ReadSticker(value, key, u.lastStickerMoved);
            } else if (key == "categoryPlays") {
                ReadIntKeyedMap(
                    value, key, u.categoryPlays,
                    [this](const json& x, const std::string& n, int32_t& o) { return ReadInt(x, n, o); });
            } else if (key == "knackScores") {
                ReadIntKeyedMap(value, key, u.knackScores,
                                [this](const json& x, const std::string& n, float& o) {
                                    if (!ReadFloat(x, n, o)) return false;
                                    // Scores live within these bounds; a file edited by hand must not push
                                    // them out.
                                    if (o < SaveFileFormat::kKnackMin || o > SaveFileFormat::kKnackMax) {
                                        o = o < SaveFileFormat::kKnackMin ? SaveFileFormat::kKnackMin
                                                                          : SaveFileFormat::kKnackMax;
                                        Fix(n + " was outside -10 to 30 and is clamped");
                                    }
                                    return true;
                                });
            } else if (key == "knackTimeSpent") {
                ReadIntKeyedMap(
                    value, key, u.knackTimeSpent,
                    [this](const json& x, const std::string& n, int32_t& o) { return ReadInt(x, n, o); });
            } else if (key == "tobbleTimeSpent") {
                ReadInt(value, key, u.tobbleTimeSpent);
            } else if (key == "quennaTimeSpent") {
                ReadInt(value, key, u.quennaTimeSpent);
            } else if (key == "ferrickTimeSpent") {
                ReadInt(value, key, u.ferrickTimeSpent);
            } else if (key == "musicMuted") {
                ReadInt(value, key, u.musicMuted);
            } else if (key == "stickers") {
                ReadIntKeyedMap(value, key, u.stickers,
                                [this](const json& x, const std::string& n, std::vector<StickerData>& page) {
                                    if (x.is_null()) return true;
                                    if (!x.is_array()) {
                                        Fix(n + " is not a list of stickers; the page stays empty");
                                        return true;
                                    }
                                    for (size_t i = 0; i < x.size(); ++i) {
                                        const json& item = x[i];
                                        if (!item.is_object()) {
                                            Fix(n + " holds something that is not a sticker; it is left out");
                                            continue;
                                        }
                                        StickerData s;
                                        ReadSticker(item, n + "[" + std::to_string(i) + "]", s);
                                        page.push_back(std::move(s));
                                    }
                                    return true;
                                });
            } else if (key == "stickerStash") {
                if (value.is_object()) {
                    for (const auto& [id, count] : value.items()) {
                        int32_t c = 0;
                        if (ReadInt(count, "stickerStash[" + id + "]", c)) u.stickerStash[id] = c;
                    }
                } else if (!value.is_null()) {
                    Fix("stickerStash is not a table; it stays empty");
                }
            }
        }
    }
};

std::string UniqueName(const std::string& name, const std::set<std::string>& taken) {
    if (!taken.contains(name)) return name;
    for (int n = 1;; ++n) {
        std::string candidate = name + std::to_string(n);
        if (!taken.contains(candidate)) return candidate;
    }
}

}  // namespace

std::string SaveFileFormat::FormatFloat(float value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, r.ptr);
    // The exponent form is avoided so every float has the one shape "digits.digits".
    if (text.find_first_of("eE") != std::string::npos) {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        text.assign(buf, r.ptr);
    }
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::string SaveFileFormat::WriteSticker(const StickerData& sticker) {
    std::string out;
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
    out.reserve(1024 * (users.size() + 1));
    out.push_back('[');
    bool first = true;
    for (const auto& user : users) {
        if (!user) {
            platform::Log::Warning("Save data: an empty player slot is left out of the file");
            continue;
        }
        if (!first) out.push_back(',');
        first = false;
        AppendUser(out, *user);
    }
    out.push_back(']');
    return out;
}

SaveFileFormat::ReadResult SaveFileFormat::Read(const std::string& text) {
    ReadResult result;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        result.parseError = e.what();
        return result;
    }
    if (!root.is_array()) {
        result.parseError =
            std::string("the save data is a JSON ") + root.type_name() + ", not a list of players";
        return result;
    }
    result.parsed = true;
    std::set<std::string> taken;
    for (size_t i = 0; i < root.size(); ++i) {
        const json& item = root[i];
        const std::string where = "Save data: record " + std::to_string(i);
        if (!item.is_object()) {
            ++result.skippedRecords;
            result.errors.push_back(where + " is not a player record (" + item.type_name() +
                                    "); it is skipped");
            continue;
        }
        auto name = item.find("uName");
        if (name == item.end() || !name->is_string()) {
            ++result.skippedRecords;
            result.errors.push_back(where + " has no player name; it is skipped");
            continue;
        }
        auto user = std::make_shared<UserData>(name->get<std::string>(), "");
        RecordReader reader{user->uName, result.warnings};
        reader.ReadUser(item, *user);
        // Players are found by name, so a second one of the same name would be out of reach.
        const std::string unique = UniqueName(user->uName, taken);
        if (unique != user->uName) {
            reader.Fix("the name is taken by an earlier player; this one is renamed '" + unique + "'");
            user->uName = unique;
        }
        taken.insert(user->uName);
        if (reader.fixes > 0) ++result.repairedRecords;
        result.users.push_back(std::move(user));
    }
    return result;
}
