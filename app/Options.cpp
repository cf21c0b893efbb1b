/*
 * Walks the arguments once from left to right and fills a GameOptions whose defaults stand for
 * whatever is not named. An option with a value pulls it from the next argument, and numbers pass
 * through one strict parser before their range is checked. The first problem ends the parse with a
 * message and no options; a repeated option overwrites its earlier value.
 */
#include "app/Options.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace {
// Accepts a base-10 number only when it runs to the end of the string: "12x" stops at the x and is
// refused. out is written only on success.
bool ParseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol never resets errno, so an ERANGE left by an earlier call would refuse a good number.
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // A number too big for a long comes back clamped with ERANGE: refuse it rather than run forever.
    if (*end != '\0' || errno == ERANGE) return false;
    out = v;
    return true;
}
}  // namespace

const char* GameUsage() {
    return "usage: game [options]\n"
           "  --headless            run without a window (the clock steps 1/60 s per frame)\n"
           "  --frames N            headless: stop after N frames\n"
           "  --seed N              seed the random sources\n"
           "  --data-dir DIR        folder for the save file and settings\n"
           "  --assets DIR          asset pack folder (default: the pack built next to the game)\n"
           "  --window WxH          window size (default 1280x720)\n"
           "  --screenshot FILE     write the last frame to a PNG\n"
           "  --record FILE         record every touch to a text file\n"
           "  --replay FILE         play back a recorded touch file\n"
           "  --renderer R          window renderer: auto (GL on a GPU, else software), gl, software\n"
           "  --stats               print frame-time statistics, the renderer and peak memory at the end\n"
           "  --scene NAME          start from this scene instead of the first one\n"
           "  --help                this text\n";
}

std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string& error) {
    GameOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value so that the loop does not read it as an option next; a stays
        // bound to the option's own element. When the option is the last argument, error is set
        // and i stays put.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            long n;
            // The order matters: n is read only after ParseLong has set it. Zero is allowed, but a
            // typed -1 is refused, so running without a limit comes only from the default.
            if (!value(v) || !ParseLong(v, n) || n < 0) {
                // A missing value has already set its own message, which is kept; this relies on
                // error being empty on entry.
                if (error.empty()) error = "--frames needs a whole number >= 0";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            long n;
            if (!value(v) || !ParseLong(v, n) || n < 0 ||
                n > static_cast<long>(std::numeric_limits<unsigned>::max())) {
                if (error.empty())
                    error = "--seed needs a whole number from 0 to " +
                            std::to_string(std::numeric_limits<unsigned>::max());
                return std::nullopt;
            }
            o.seed = static_cast<unsigned>(n);
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            long w, h;
            // "1280x720" splits at index 4 into 1280 and 720, while "1280x720x2" fails because
            // "720x2" is not a plain number. The missing x is tested first, since npos + 1 wraps
            // to 0. Both sides may be 64 to 16384 inclusive.
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--window needs WIDTHxHEIGHT, e.g. 1280x720";
                return std::nullopt;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
        } else if (a == "--renderer") {
            if (!value(v)) return std::nullopt;
            if (v != "auto" && v != "gl" && v != "software") {
                error = "--renderer needs auto, gl or software";
                return std::nullopt;
            }
            o.renderer = v;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--scene") {
            if (!value(o.startScene)) return std::nullopt;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad option after this one still gives an error instead of the
            // help text.
            o.help = true;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}
