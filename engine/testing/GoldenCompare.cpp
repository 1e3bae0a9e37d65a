/*
 * Compares a rendered frame with a stored PNG, or rewrites that PNG when the environment asks for
 * it. The PNG is decoded to tightly packed RGBA bytes so that both pictures can be walked with one
 * index. Too many differing pixels save the frame and fail the assertion.
 */
#include "engine/testing/GoldenCompare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/render/Renderer.h"

namespace engine::testing {
namespace {

bool LoadRGBA(const std::string& path, std::vector<uint8_t>& out, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    w = rgba->w;
    h = rgba->h;
    // The output has no row padding, whereas an SDL surface's pitch may exceed w * 4, so rows are
    // copied one at a time.
    out.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

::testing::AssertionResult MatchesGoldenFile(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                                             int height, GoldenTolerance allowed) {
    const char* update = std::getenv("MISTLIGHT_UPDATE_GOLDENS");
    // Only the exact value "1" rewrites; in that mode nothing is compared.
    if (update && std::string(update) == "1") {
        if (!Renderer::SavePNG(path, rgba, width, height))
            return ::testing::AssertionFailure() << "cannot write golden " << path;
        return ::testing::AssertionSuccess();
    }
    std::vector<uint8_t> golden;
    int gw = 0, gh = 0;
    if (!LoadRGBA(path, golden, gw, gh))
        return ::testing::AssertionFailure()
               << "no golden " << path << " (run with MISTLIGHT_UPDATE_GOLDENS=1 to create it)";
    // Equal byte counts also keep the loop below, which is bounded by the golden, inside the
    // frame's buffer.
    if (gw != width || gh != height || rgba.size() != golden.size())
        return ::testing::AssertionFailure()
               << "size " << width << "x" << height << " differs from golden " << gw << "x" << gh;
    const size_t channels = allowed.alpha ? 4 : 3;
    int bad = 0, worst = 0;
    for (size_t i = 0; i < golden.size(); i += 4) {
        // A pixel is judged by its worst channel, not the sum: differences of 3, 9 and 0 give 9,
        // which at tolerance 8 makes one bad pixel.
        int diff = 0;
        for (size_t c = 0; c < channels; ++c)
            diff = std::max(diff, std::abs(int(rgba[i + c]) - int(golden[i + c])));
        worst = std::max(worst, diff);
        if (diff > allowed.tolerance) ++bad;
    }
    if (bad <= allowed.maxBadPixels) return ::testing::AssertionSuccess();
    const std::string actual = std::filesystem::path(path).stem().string() + ".actual.png";
    (void)Renderer::SavePNG(actual, rgba, width, height);
    return ::testing::AssertionFailure() << bad << " pixels differ from golden " << path << " (worst " << worst
                                         << "); frame written to " << actual;
}

} // namespace engine::testing
