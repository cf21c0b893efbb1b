/*
 * Adds each live texture, with its CPU and GPU bytes, to its family's tally and to the total.
 */
#include "platform/render/TextureMemory.h"

#include "platform/render/Texture.h"

namespace platform {

TextureMemory MeasureTextures() {
    TextureMemory m;
    Texture::ForEachLive([&m](const Texture& t) {
        TextureTally one{1, t.decodedBytes(), t.gpuBytes()};
        m.families[t.family].Add(one);
        m.total.Add(one);
    });
    return m;
}

}  // namespace platform
