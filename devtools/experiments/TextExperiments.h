#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Text;
} // namespace engine

namespace game {

// Experiments with text: gathering labels, a date's day of the year, splitting a script line at its
// instructions, letter spacing.

// On its first enable, with no labels given, gathers every text of its object and its children.
class Test_Content : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Text>> contents;

    void OnEnable() override;
    void ReadFields(const engine::TemplateFields& f) override;
};

// Reads `time` as a date (year/month/day, with '/' or '-') and writes its day of the year to
// `outtime`; a text that is no date counts as the first day of year 1.
class Test_GetTime : public engine::Behaviour {
public:
    std::string time;
    std::string outtime;

    void OnEnable() override;
    static int DayOfYear(const std::string& date);
    void ReadFields(const engine::TemplateFields& f) override;
};

// Walks a script line whose instructions stand between percent signs: each instruction is kept with the
// number of plain characters since the previous one, and the plain text is logged at the end.
class Test_StringSplit : public engine::Behaviour {
public:
    // Day 4's line 12 at the pier: three instructions, then what 陆遥 says.
    static constexpr const char* kSample =
        "%-1,E,PopNoteClueGet,103,1%%-1,D,FreeDialogIn,1,0.5,0.62%%-1,J,CalendarEventRegister,3,1%"
        "我的学生许念失踪了。这是她三天前发给我的最后一条短信。";

    std::string sample = kSample;
    // (characters since the previous instruction, instruction), in order. Two instructions with no text
    // between them both count 0, so these are kept as a list rather than keyed by the count.
    std::vector<std::pair<float, std::string>> strs;
    std::string plain;
    float alltime = 0;

    void OnEnable() override;
    void Split();
    void ReadFields(const engine::TemplateFields& f) override;
};

// Spreads the letters of the text on its object: within each line the n-th character (from 0) moves
// right by n × textSpacing. Lines are the text's line breaks; a mesh with fewer letters than the text
// (tags, spaces, cut lines) is bounded by its own quads.
class Test_TextSpacing : public engine::BaseMeshEffect {
public:
    float textSpacing = 1;

    void ModifyMesh(engine::MeshBuilder& mesh) override;
    void ReadFields(const engine::TemplateFields& f) override;
};

} // namespace game
