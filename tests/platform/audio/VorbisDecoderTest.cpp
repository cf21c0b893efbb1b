// Ogg Vorbis input: a clean stream decodes whole; damaged ones (cut short, bytes flipped, a length that
// claims hours) decode what they can or fail with a reason, never crash and never reserve more than a
// short clip's worth for what the stream merely claims.

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioDecoders.h"

namespace {

using platform::detail::DecodedPcm;
using platform::detail::DecodeVorbis;

// One second of a 440 Hz tone, mono 22.05 kHz. `lastGranule` >= 0 replaces the end position the last
// page claims (what a damaged or hostile file could say about its length).
std::vector<std::uint8_t> EncodeTone(long frames, ogg_int64_t lastGranule = -1) {
    std::vector<std::uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, 22050, 0.3f) != 0) return out;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 7);
    ogg_packet header, comments, codes;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codes);
    ogg_page page;
    auto append = [&](const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };
    while (ogg_stream_flush(&os, &page)) append(page);
    float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(frames));
    for (long i = 0; i < frames; ++i)
        buffer[0][i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * i / 22050.0f);
    vorbis_analysis_wrote(&vd, static_cast<int>(frames));
    vorbis_analysis_wrote(&vd, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &packet)) {
            if (packet.e_o_s && lastGranule >= 0) packet.granulepos = lastGranule;
            ogg_stream_packetin(&os, &packet);
            while (ogg_stream_pageout(&os, &page)) append(page);
        }
    }
    while (ogg_stream_flush(&os, &page)) append(page);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

TEST(VorbisDecoderTest, ACleanStreamDecodesWhole) {
    const std::vector<std::uint8_t> ogg = EncodeTone(22050);
    ASSERT_FALSE(ogg.empty());
    DecodedPcm pcm;
    std::string error;
    ASSERT_TRUE(DecodeVorbis(ogg, pcm, error)) << error;
    EXPECT_EQ(pcm.sampleRate, 22050);
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.samples.size(), 22050u);
}

TEST(VorbisDecoderTest, DamagedStreamsNeverCrashOrOverReserve) {
    const std::vector<std::uint8_t> clean = EncodeTone(22050);
    ASSERT_FALSE(clean.empty());
    std::vector<std::vector<std::uint8_t>> damaged;
    for (std::size_t cut : {std::size_t{4}, std::size_t{30}, clean.size() / 3, clean.size() - 7})
        damaged.emplace_back(clean.begin(), clean.begin() + static_cast<long>(cut));
    for (std::size_t at = 0; at < clean.size(); at += clean.size() / 23 + 1) {
        std::vector<std::uint8_t> flipped = clean;
        flipped[at] ^= 0x5A;
        damaged.push_back(std::move(flipped));
    }
    // A last page that claims three hours of sound for one second of data.
    damaged.push_back(EncodeTone(22050, ogg_int64_t{22050} * 60 * 60 * 3));
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        DecodedPcm pcm;
        std::string error;
        if (DecodeVorbis(damaged[i], pcm, error)) {
            EXPECT_LE(pcm.samples.size(), 22050u * 2);
            EXPECT_LE(pcm.samples.capacity(), 44100u * 2 * 30);
            EXPECT_GT(pcm.sampleRate, 0);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
