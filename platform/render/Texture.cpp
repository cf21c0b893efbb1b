// RGBA8 texture storage, the shared white texture, freeing and bringing back CPU pixels, and the list of
// live textures the memory report reads.
#include "platform/render/Texture.h"

#include <malloc.h>

#include <mutex>
#include <unordered_set>

#include "platform/log/Log.h"

namespace platform {

namespace {

// Stores RGBA pixels for textures and lets them be dropped from memory and read again through a
// source callback. A texture has a nominal size, used for pixel coordinates, and a stored size,
// which may differ. ReleasePixels empties the buffer, and the accessors refill it through
// BringBackPixels before handing it out. Each texture also enters itself in a shared, locked set
// on construction and leaves it on destruction; that lock covers the set alone, not the pixels.
struct LiveTextures {
    std::mutex mutex;
    std::unordered_set<const Texture*> set;
};

LiveTextures& Live() {
    static LiveTextures* live = new LiveTextures();  // outlives every static texture
    return *live;
}

// Pixel buffers come and go with every scene. With a fixed threshold every large one is mapped on its own
// and goes back to the system when freed; glibc's sliding threshold would soon serve them from the heap,
// which keeps what it once held.
const bool kLargeBuffersReturned = [] { return mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1; }();

// The upper limit also bounds the buffer: 16384 x 16384 x 4 bytes is 1 GiB.
bool BadSize(int w, int h) { return w <= 0 || h <= 0 || w > 16384 || h > 16384; }

}  // namespace

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> pixels,
                                         std::string name) {
    return CreateScaled(width, height, width, height, std::move(pixels), std::move(name));
}

std::shared_ptr<Texture> Texture::CreateScaled(int width, int height, int pixelWidth, int pixelHeight,
                                               std::vector<std::uint8_t> pixels, std::string name) {
    if (BadSize(width, height) || BadSize(pixelWidth, pixelHeight)) {
        Log::Warning("Texture has a bad size " + std::to_string(width) + "x" + std::to_string(height) + " (" +
                     std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) +
                     " stored), using 1x1: " + name);
        // Clearing the pixels as well avoids a second warning below; the texture ends up as one
        // transparent pixel.
        width = height = pixelWidth = pixelHeight = 1;
        pixels.clear();
    }
    const size_t need = static_cast<size_t>(pixelWidth) * static_cast<size_t>(pixelHeight) * 4;
    if (pixels.size() != need) {
        // An empty buffer is a normal way to ask for a transparent texture, so only a wrong
        // non-zero length is reported.
        if (!pixels.empty()) Log::Warning("Texture pixel data does not match its size, cleared: " + name);
        pixels.assign(need, 0);
    }
    return std::make_shared<Texture>(width, height, pixelWidth, pixelHeight, std::move(pixels),
                                     std::move(name));
}

std::shared_ptr<Texture> Texture::CreateFromSource(int width, int height, PixelSource source,
                                                   std::string name) {
    // Without a usable size or source this falls back to a blank texture that holds its pixels
    // from the start.
    if (BadSize(width, height) || !source)
        return CreateScaled(width, height, width, height, {}, std::move(name));
    auto texture =
        std::make_shared<Texture>(width, height, width, height, std::vector<std::uint8_t>{}, std::move(name));
    texture->source_ = std::move(source);
    // Marks the still empty buffer as released, so the first access to the pixels calls the
    // source.
    texture->released_ = true;
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = Create(1, 1, {255, 255, 255, 255}, "white");
        t->KeepPixels();
        return t;
    }();
    return white;
}

Texture::Texture(int width, int height, int pixelWidth, int pixelHeight, std::vector<std::uint8_t> pixels,
                 std::string name)
    : width_(width),
      height_(height),
      pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      pixels_(std::move(pixels)),
      name_(std::move(name)) {
    std::lock_guard lock(Live().mutex);
    Live().set.insert(this);
}

Texture::~Texture() {
    // Runs the release callback if a handle is still held, so whatever the callback uses must
    // outlive the texture.
    ReleaseGpu();
    std::lock_guard lock(Live().mutex);
    Live().set.erase(this);
}

// The lock is held during the visits. The callback must not create or destroy a texture, since
// both take the same non-recursive mutex.
void Texture::ForEachLive(const std::function<void(const Texture&)>& visit) {
    std::lock_guard lock(Live().mutex);
    for (const Texture* t : Live().set) visit(*t);
}

void Texture::ReleaseGpu() {
    if (gpu_.handle && gpu_.release) gpu_.release(gpu_.handle);
    // Clearing the handle makes repeated calls harmless, and version 0 goes with having nothing
    // uploaded.
    gpu_.handle = nullptr;
    gpu_.uploadedVersion = 0;
    gpu_.release = nullptr;
}

// Computed from the stored size at four bytes a pixel, not asked of the graphics driver.
std::size_t Texture::gpuBytes() const {
    return gpu_.handle ? static_cast<std::size_t>(pixelWidth_) * static_cast<std::size_t>(pixelHeight_) * 4
                       : 0;
}

void Texture::AllowPixelRelease(PixelSource source) { source_ = std::move(source); }

bool Texture::ReleasePixels() {
    if (!mayReleasePixels() || released_) return false;
    // Swapping with an empty vector gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<std::uint8_t>().swap(pixels_);
    released_ = true;
    return true;
}

void Texture::BringBackPixels() const {
    if (!released_) return;
    // Cleared before the source is tried, so a failing source is not called again on each access;
    // the transparent pixels stay until another release.
    released_ = false;
    std::vector<std::uint8_t> rgba;
    if (source_ && source_(rgba, pixelWidth_, pixelHeight_) &&
        rgba.size() == static_cast<size_t>(pixelWidth_) * static_cast<size_t>(pixelHeight_) * 4) {
        pixels_ = std::move(rgba);
        return;
    }
    // The source went away (a pack changed under the game): transparent rather than out of range.
    Log::Warning("Texture pixels could not be read again, drawn transparent: " + name_);
    pixels_.assign(static_cast<size_t>(pixelWidth_) * static_cast<size_t>(pixelHeight_) * 4, 0);
}

// Leaves keepPixels_ alone, unlike pixels() and MutablePixels().
const std::vector<std::uint8_t>& Texture::PixelsForDrawing() const {
    BringBackPixels();
    return pixels_;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    keepPixels_ = true;
    BringBackPixels();
    return pixels_;
}

// Edits exist only in pixels_; reading the source again would replace them.
std::vector<std::uint8_t>& Texture::MutablePixels() {
    keepPixels_ = true;
    BringBackPixels();
    return pixels_;
}

Color Texture::GetPixel(int x, int y) const {
    const auto& px = pixels();
    // Coordinates outside the texture read the nearest edge pixel.
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    // Pack pixels to stored pixels (the same unless decoded smaller).
    const int sx = static_cast<int>(static_cast<long long>(x) * pixelWidth_ / width_);
    const int sy = static_cast<int>(static_cast<long long>(y) * pixelHeight_ / height_);
    const std::uint8_t* p = &px[(static_cast<size_t>(sy) * pixelWidth_ + sx) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
    // Unlike GetPixel, points outside are ignored, and the test comes first so they do not load
    // any pixels.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    auto& px = MutablePixels();
    // When stored smaller, neighbours share a pixel: with width 100 stored as 50, x = 10 and x =
    // 11 both write column 5.
    const int sx = static_cast<int>(static_cast<long long>(x) * pixelWidth_ / width_);
    const int sy = static_cast<int>(static_cast<long long>(y) * pixelHeight_ / height_);
    std::uint8_t* p = &px[(static_cast<size_t>(sy) * pixelWidth_ + sx) * 4];
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128 and 1.0 stays 255.
    auto byte = [](float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
}

}  // namespace platform
