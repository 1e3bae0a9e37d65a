/*
 * Times TextLayout::Build on a wrapped-size paragraph of Chinese rich text, with the atlas and the
 * layout reused between iterations so that repeated layout is what gets measured.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// A 200-character paragraph of chat text with red emphasis, a bold run and punctuation.
std::string Paragraph() {
    const std::string sentence = "雾气从河面升起，<color=#d01f1fff>路灯</color>一盏接一盏地熄灭。她站在<b>桥头</b>，"
                                 "手里握着那封没有署名的信，“你终于来了。”";
    std::string text;
    int count = 0;
    // Counts characters without tags. One sentence has 46, so four copies give 184 and the loop
    // stops at five, with 230.
    while (count < 200) {
        text += sentence;
        count = RichText::CountCharacters(text, true);
    }
    return text;
}

void BM_LayoutCjkParagraph(benchmark::State& state) {
    if (!Fonts::Primary()) {
        state.SkipWithError("no Chinese font");
        return;
    }
    const std::string text = Paragraph();
    TextSettings settings;
    settings.fontSize = 36;
    settings.rect = {-800, -200, 1600, 400};
    // Size 36 at this scale is rasterised at 18 pixels.
    settings.pixelsPerUnit = 0.5f;
    GlyphAtlas atlas;
    TextLayout layout;
    TextLayout::Build(text, settings, atlas, layout); // glyphs cached
    for (auto _ : state) {
        TextLayout::Build(text, settings, atlas, layout);
        // Keeps the compiler from dropping a layout whose result is otherwise unread.
        benchmark::DoNotOptimize(layout.quads.data());
    }
    state.counters["characters"] = layout.characterCount();
    state.counters["lines"] = static_cast<double>(layout.lines.size());
}
BENCHMARK(BM_LayoutCjkParagraph)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace engine
