/*
 * Looks up script commands by letter and word, and turns the text fields of one instruction into
 * typed values. FindCommand yields a row whose parse function pulls its arguments from a
 * ScriptArgs, one field per call, so the order of the calls is the order of the arguments in the
 * script. The readers share one cursor, one optional trace and one error text that keeps the first
 * failure. Number fields pass through ParseInt or ParseFloat, which accept a field only when all
 * of it is a number.
 */
#include "story/script/ScriptCommands.h"

#include <array>
#include <charconv>
#include <cmath>

namespace game {

namespace {

// Returns a view into the caller's text, so nothing is copied. A '\r' is dropped only at the back,
// where a Windows line ending leaves it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The wait column of the parser: E and F keep 0, G keeps 500, J to S keep 0, the others keep the
// command's own wait.
constexpr std::array<ScriptLetter, 19> kLetters = {{
    {'A', "AInstruction_BGHandle", false, 0},         {'B', "BInstruction_FilterHandle", false, 0},
    {'C', "CInstruction_FaceExpHandle", false, 0},    {'D', "DInstruction_DialogItemHandle", false, 0},
    {'E', "EInstruction_PopupNotesHandle", true, 0},  {'F', "FInstruction_FlagStateHandle", true, 0},
    {'G', "GInstruction_PhoneMsgHandle", true, 500},  {'H', "Hinstruction_ModuletShowHandle", false, 0},
    {'J', "JInstruction_CalendarHandle", true, 0},    {'K', "KInstruction_CameraHandle", true, 0},
    {'L', "LInstruction_ObserveHandle", true, 0},     {'M', "MInstruction_RelationshipHandle", true, 0},
    {'N', "NInstruction_ChoiseJudge", false, 0},      {'O', "OInstruction_DateHandle", true, 0},
    {'P', "PInstruction_BookHandle", true, 0},        {'Q', "QInstruction_ButtonViewerHandle", true, 0},
    {'R', "RInstruction_GameControlHandle", true, 0}, {'S', "SInstruction_SoundHandle", true, 0},
    {'Z', "ZInstruction_TimerHandle", false, 0},
}};

// The table is joined on the first call and never changed afterwards. That keeps the pointers from
// FindCommand and the span from All valid, since a later push_back could move the rows.
const std::vector<ScriptCommandRow>& AllRows() {
    static const std::vector<ScriptCommandRow> rows = [] {
        std::vector<ScriptCommandRow> all;
        for (const ScriptCommandRow& r : ScriptCommands::RowsAToH())
            all.push_back(r);
        for (const ScriptCommandRow& r : ScriptCommands::RowsJToZ())
            all.push_back(r);
        return all;
    }();
    return rows;
}

// Rounds each channel to a byte and writes two hex digits: 0.5 gives 128, written "80". Channels
// are expected in 0 to 1; the masks keep only the low eight bits.
std::string ColourText(const engine::Color& c) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (float f : {c.r, c.g, c.b, c.a}) {
        const int byte = static_cast<int>(f * 255.0f + 0.5f);
        out.push_back(kHex[(byte >> 4) & 15]);
        out.push_back(kHex[byte & 15]);
    }
    return out;
}

} // namespace

bool ScriptCommands::ParseInt(std::string_view text, int32_t& out) {
    text = Trim(text);
    // std::from_chars takes a leading '-' but not a '+', so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Both tests matter: ec catches overflow, ptr catches leftovers. "12x" fails here although
    // `out` already holds 12, so callers must check the result before using the value.
    return ec == std::errc() && ptr == end;
}

bool ScriptCommands::ParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // Parsed into a local so that a refused field leaves `out` as it was.
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // "nan" and "inf" read as numbers, yet no duration, position or angle can use them.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

const ScriptLetter* ScriptCommands::FindLetter(std::string_view letter) {
    if (letter.size() != 1) return nullptr;
    for (const ScriptLetter& l : kLetters)
        if (l.letter == letter[0]) return &l;
    return nullptr;
}

// The match is exact and case-sensitive, and the first matching row wins.
const ScriptCommandRow* ScriptCommands::FindCommand(char letter, std::string_view word) {
    for (const ScriptCommandRow& row : AllRows())
        if (row.letter == letter && row.word == word) return &row;
    return nullptr;
}

std::span<const ScriptCommandRow> ScriptCommands::All() {
    return AllRows();
}

// The cursor moves only when a field exists. The pointer refers to the caller's fields, which must
// outlive this reader.
const std::string_view* ScriptArgs::Next(const char* name) {
    if (m_next >= m_fields.size()) {
        Reject(name, "is missing", {});
        return nullptr;
    }
    return &m_fields[m_next++];
}

// Builds texts such as "time is not an integer: 'abc'"; an empty field leaves out the quoted part.
// Returns false so that a reader can return the call directly.
bool ScriptArgs::Reject(const char* name, std::string_view what, std::string_view field) {
    if (m_error.empty()) {
        m_error = std::string(name) + " " + std::string(what);
        if (!field.empty()) m_error += ": '" + std::string(field) + "'";
    }
    return false;
}

void ScriptArgs::Trace(const char* name, std::variant<int32_t, float, bool, std::string> value) {
    if (m_trace) m_trace->push_back({name, std::move(value)});
}

// The trace entry is added after the conversion, so on failure the trace holds just the arguments
// before the bad one.
bool ScriptArgs::Int(const char* name, int32_t& out) {
    const std::string_view* f = Next(name);
    if (!f) return false;
    if (!ScriptCommands::ParseInt(*f, out)) return Reject(name, "is not an integer", *f);
    Trace(name, out);
    return true;
}

bool ScriptArgs::Float(const char* name, float& out) {
    const std::string_view* f = Next(name);
    if (!f) return false;
    if (!ScriptCommands::ParseFloat(*f, out)) return Reject(name, "is not a number", *f);
    Trace(name, out);
    return true;
}

bool ScriptArgs::IntAsFloat(const char* name, float& out) {
    const std::string_view* f = Next(name);
    if (!f) return false;
    int32_t value = 0;
    if (!ScriptCommands::ParseInt(*f, value)) return Reject(name, "is not an integer", *f);
    // "90" becomes 90.0, while "90.5" was already refused. Whole numbers beyond 2^24 may be
    // rounded by the float.
    out = static_cast<float>(value);
    Trace(name, out);
    return true;
}

bool ScriptArgs::Colour(const char* name, engine::Color& out) {
    const std::string_view* f = Next(name);
    if (!f) return false;
    const std::string_view hex = Trim(*f);
    // The length is tested before FromHex runs, so shorter and longer forms such as "ff0000" are
    // refused.
    if (hex.size() != 8 || !engine::Color::FromHex(hex.data(), hex.size(), out))
        return Reject(name, "is not an RRGGBBAA colour", *f);
    if (m_trace) Trace(name, ColourText(out));
    return true;
}

bool ScriptArgs::Text(const char* name, std::string& out) {
    const std::string_view* f = Next(name);
    if (!f) return false;
    // Text is not trimmed: spaces around the field stay in the value.
    out.assign(f->data(), f->size());
    if (m_trace) Trace(name, out);
    return true;
}

// Cannot fail, so a command that uses it must read its required arguments first.
void ScriptArgs::OptionalText(const char* name, std::string& out) {
    if (m_next < m_fields.size()) {
        const std::string_view f = m_fields[m_next++];
        out.assign(f.data(), f.size());
    } else {
        out.clear();
    }
    if (m_trace) Trace(name, out);
}

bool ScriptArgs::Flag(const char* name, std::string_view text, bool invert, bool& out) {
    const std::string_view* f = Next(name);
    if (!f) return false;
    // Compares the raw field, spaces included. With text "1", the field "1" gives true, or false
    // when `invert` is set.
    out = (*f == text) != invert;
    Trace(name, out);
    return true;
}

} // namespace game
