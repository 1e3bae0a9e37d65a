#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Where a block of text sits in its rect. Integer values are the ones templates use.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// Bit 0 bold, bit 1 italic; the values templates use.
enum class FontStyle : uint8_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

constexpr FontStyle operator|(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasStyle(FontStyle value, FontStyle flag) {
    return (static_cast<uint8_t>(value) & static_cast<uint8_t>(flag)) != 0;
}

// Wrap: lines break to fit the rect's width. Overflow: only line feeds break lines.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Truncate: lines below the rect's bottom are dropped (the first line always stays). Overflow: all lines show.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// Everything a layout depends on besides the string.
struct TextSettings {
    int fontSize = 14; // pixels per em in canvas units; rich-text <size> overrides it per run
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::White(); // of text outside <color> tags; its alpha also scales tagged colours
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f; // multiplier of each line's height; negative counts as 0
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Rect rect{0, 0, 100, 100}; // the rect to fill, in local space
    // Screen pixels per canvas unit: glyphs are rasterised at fontSize × this (the canvas scale) so they
    // stay sharp, while line breaking and positions stay in canvas units and do not depend on it.
    float pixelsPerUnit = 1.0f;
};

} // namespace engine
