// Ogg Vorbis decoding through libvorbisfile, reading from memory. What a stream claims about its length
// only sizes the first reservation, within a cap; the decoded total is capped as well, so a damaged or
// hostile file cannot take the memory of a small tablet.

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioDecoders.h"

namespace platform::detail {

namespace {

// Longer than any clip or music loop the game plays, far below what a device can hold.
constexpr std::size_t kMaxDecodedSamples = 44100u * 2u * 60u * 10u;  // ten minutes of stereo
constexpr std::size_t kMaxReservedSamples = 44100u * 2u * 30u;       // thirty seconds

struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

std::size_t Read(void* ptr, std::size_t size, std::size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const std::size_t left = s->bytes.size() - s->at;
    const std::size_t items = std::min(count, left / size);
    std::memcpy(ptr, s->bytes.data() + s->at, items * size);
    s->at += items * size;
    return items;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(s->at);
    if (whence == SEEK_END) base = static_cast<ogg_int64_t>(s->bytes.size());
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(s->bytes.size())) return -1;
    s->at = static_cast<std::size_t>(target);
    return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }

}  // namespace

bool DecodeVorbis(std::span<const std::uint8_t> bytes, DecodedPcm& out, std::string& error) {
    MemoryStream stream{bytes, 0};
    OggVorbis_File file;
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    const int opened = ov_open_callbacks(&stream, &file, nullptr, 0, callbacks);
    if (opened != 0) {
        error = "not a readable Ogg Vorbis stream (vorbisfile error " + std::to_string(opened) + ")";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->rate <= 0 || info->channels <= 0) {
        ov_clear(&file);
        error = "Ogg stream without a sample rate or channels";
        return false;
    }
    const int channels = info->channels;
    out.channels = channels >= 2 ? 2 : 1;
    out.sampleRate = static_cast<int>(info->rate);
    out.samples.clear();
    const ogg_int64_t claimed = ov_pcm_total(&file, -1);
    if (claimed > 0) {
        const auto wanted = static_cast<std::size_t>(claimed) * static_cast<std::size_t>(out.channels);
        out.samples.reserve(std::min(wanted, kMaxReservedSamples));
    }
    int section = 0;
    bool tooLong = false;
    for (;;) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
        if (frames <= 0) break;
        // A chained stream may change its channel count; keep what this section has.
        const vorbis_info* now = ov_info(&file, section);
        const int have = now ? now->channels : channels;
        for (long f = 0; f < frames; ++f) {
            out.samples.push_back(pcm[0][f]);
            if (out.channels == 2) out.samples.push_back(have >= 2 ? pcm[1][f] : pcm[0][f]);
        }
        if (out.samples.size() > kMaxDecodedSamples) {
            tooLong = true;
            break;
        }
    }
    ov_clear(&file);
    if (tooLong) {
        out.samples.clear();
        error = "Ogg stream longer than ten minutes";
        return false;
    }
    return true;
}

}  // namespace platform::detail
