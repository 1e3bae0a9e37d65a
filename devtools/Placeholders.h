#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "devtools/DataTool.h"

namespace game {

// Placeholder pictures and sounds for everything the content names but does not provide, so the game
// runs end to end before the art and the music exist. Nothing generated is committed; the build makes
// it in the install data folder.
// - Pictures: chat backgrounds (1920×1080, gradient and name), character expressions (560×880,
//   silhouette and title), free-dialog pictures, the check screens' faces by character id and their
//   stamps, and the pictures named by templates (the size the template gives, else 256×256). Labels are drawn with the
//   system's CJK font when one is found.
// - Sounds: every cue of the cue sheets without a file: music a few seconds long whose tones fit a
//   whole number of periods (so it loops without a click), effects a short decaying tone; tones differ
//   per cue.
// - Incremental: an output that already exists is kept.
namespace Placeholders {

struct Picture {
    enum class Kind { Background, Character, Piece };
    std::string path; // relative to the data folder, with extension
    int width = 256;
    int height = 256;
    std::string label;
    Kind kind = Kind::Piece;
};

struct Sound {
    std::string path; // relative to the data folder, with extension
    std::string cue;
    bool music = false;
};

std::vector<Picture> CollectPictures(const std::string& contentDir, const DataTool::Content& content);
std::vector<Sound> CollectSounds(const std::string& contentDir, std::vector<std::string>& errors);

// 16-bit mono PCM WAV bytes of the cue's tone.
std::string MakeWav(const Sound& sound);

// The gradient test picture for alpha blending: 100 × 100 RGBA (top row first), black, with alpha
// (99 − x) × 0.01 in column x (0 = left) of every row.
constexpr int kGradientSize = 100;
std::vector<uint8_t> GradientPixels();
// Writes the gradient as PNG to `path` (and only there). False when it cannot be written.
bool WriteGradient(const std::string& path);

// Writes every placeholder missing from both contentDir and outDir. Returns the number of errors.
int Generate(const std::string& contentDir, const std::string& outDir, int& written);

} // namespace Placeholders
} // namespace game
