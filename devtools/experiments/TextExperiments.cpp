/*
 * Works on UTF-8 text and dates: collects labels, finds a day of the year, separates a script line
 * into instructions and plain text, and shifts letter quads. Lengths are counted in characters and
 * not bytes, so that Chinese text gives right counts and offsets. Parsing and splitting run on
 * enable but can also be called directly, while the spacing works on the mesh it is handed.
 */
#include "devtools/experiments/TextExperiments.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// The number of characters (code points) of UTF-8 text.
int CountCharacters(std::string_view text) {
    int count = 0;
    // Bytes of the form 10xxxxxx continue a character and are skipped, so a Chinese character of
    // three bytes counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

bool LeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
} // namespace

void Test_Content::OnEnable() {
    // A list from the template or an earlier enable is kept, so labels added later are not picked
    // up. If none were found, the next enable searches again.
    if (!contents.empty()) return;
    std::vector<engine::Text*> found;
    owner().GetComponentsInChildren(found, true);
    for (engine::Text* text : found)
        contents.emplace_back(text);
}

void Test_Content::ReadFields(const engine::TemplateFields& f) {
    f.BindList("contents", contents);
}

int Test_GetTime::DayOfYear(const std::string& date) {
    int y = 0, m = 0, d = 0;
    char s1 = 0, s2 = 0, rest = 0;
    // Exactly five fields must be read. The sixth, rest, catches anything after the day:
    // "2000/11/20x" reads six and is refused.
    const bool read = std::sscanf(date.c_str(), "%d%c%d%c%d%c", &y, &s1, &m, &s2, &d, &rest) == 5;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool separated = (s1 == '/' || s1 == '-') && s2 == s1;
    // The month is checked before kDays is indexed with it; the order of these tests matters.
    if (!read || !separated || y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 ||
        d > kDays[m - 1] + (m == 2 && LeapYear(y) ? 1 : 0))
        return 1; // the smallest date there is: 0001/01/01
    int day = d;
    for (int i = 0; i < m - 1; ++i)
        day += kDays[i] + (i == 1 && LeapYear(y) ? 1 : 0);
    return day;
}

void Test_GetTime::OnEnable() {
    outtime = std::to_string(DayOfYear(time));
}

void Test_GetTime::ReadFields(const engine::TemplateFields& f) {
    time = f.String("time", time);
}

void Test_StringSplit::OnEnable() {
    Split();
}

void Test_StringSplit::Split() {
    strs.clear();
    plain.clear();
    std::string instruction;
    bool inInstruction = false;
    int entered = 0, previous = 0;
    // Walking bytes works because a percent sign never occurs inside a multi-byte UTF-8 character.
    // Every sign toggles between text and instruction, so an instruction that is never closed ends
    // up in neither strs nor plain.
    for (char c : sample) {
        if (c != '%') {
            (inInstruction ? instruction : plain) += c;
            continue;
        }
        inInstruction = !inInstruction;
        if (inInstruction) {
            // Taken when the instruction opens, as the total of plain characters so far; the
            // difference from the previous total is the count stored with it.
            entered = CountCharacters(plain);
            instruction.clear();
            continue;
        }
        const int count = entered - previous;
        previous = entered;
        strs.emplace_back(static_cast<float>(count), instruction);
        engine::Log::Info("Count " + std::to_string(count) + " --- String " + instruction);
    }
    engine::Log::Info(plain);
}

void Test_StringSplit::ReadFields(const engine::TemplateFields& f) {
    sample = f.String("sample", sample);
}

void Test_TextSpacing::ModifyMesh(engine::MeshBuilder& mesh) {
    if (!isActiveAndEnabled() || mesh.vertices.empty()) return;
    const engine::Text* text = owner().GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Error("Missing Text component");
        return;
    }
    // Each letter is one quad of four vertices, in the order of the text.
    const size_t quads = mesh.vertices.size() / 4;
    size_t quad = 0;
    std::string_view rest = text->text();
    while (quad < quads) {
        const size_t br = rest.find('\n');
        // Without a further break, br is npos and substr takes the whole rest. The break itself is
        // not counted, so it uses up no quad.
        const int length = CountCharacters(rest.substr(0, br));
        // n restarts on each line while quad runs on through the mesh. With textSpacing 5, the
        // third letter of a line moves by 10, all four of its vertices alike, so its shape is
        // kept.
        for (int n = 0; n < length && quad < quads; ++n, ++quad)
            for (size_t v = quad * 4; v < quad * 4 + 4; ++v)
                mesh.vertices[v].position.x += static_cast<float>(n) * textSpacing;
        if (br == std::string_view::npos) break;
        rest.remove_prefix(br + 1);
    }
}

void Test_TextSpacing::ReadFields(const engine::TemplateFields& f) {
    textSpacing = f.Float("textSpacing", textSpacing);
}

} // namespace game
