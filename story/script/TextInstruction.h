#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "framework/modules/ModuleTypes.h"
#include "proto/DataRecords.pb.h"
#include "story/script/ScriptCommands.h"

namespace game {

// TextInstruction: reads a script line, strips its instructions, and schedules them.
//
// The line language: "%channel,letter,word,args...%" is an instruction (no escape: a literal percent
// sign cannot be shown); outside instructions "【" and "】" become "<color=#d01f1fff>" and "</color>",
// and everything else is copied. Lengths count Unicode code points.
// - The visible length counts every copied character except "<", ">" and what lies between them; the
//   inserted colour tags never count.
// - The key of an instruction is, at its opening percent sign, the length of the text built so far
//   (markup included) plus the number of instructions accepted so far: strictly increasing in a line.
// - A bad channel or letter, and a missing or malformed argument, are logged with the chat runner's
//   current line (or the parse source, or "-1") and the instruction is dropped; a word its letter does
//   not know is dropped silently; an unclosed instruction at the end is dropped silently.
//
// The timed parse (ContentAnalysis with `time`): typing time T = visible length × 0.05 × speed. Channel
// −1 runs during the parse; channel 0 runs in IE_ZeroChannelActions on the per-frame hub with the chat
// paused and locked; channels above 0 become paused sequences the caller keeps and plays when the chat
// resumes (the routine plays them when it ends); channels below −1 play at once.
// The untimed parse runs every instruction at once when asked, and nothing otherwise.
//
// Parse-time effects (the question post, the game-over flag, the free dialogs' texture flag) happen on
// the timed parse and on an untimed parse that runs its instructions; never on a parse that only wants
// the text (choice options, phone threads redrawn from their record).
class TextInstruction {
public:
    // One parsed instruction.
    struct Instruction {
        std::function<void()> action;
        int32_t channel = 0;
        int32_t time = 0; // wait in ms; negative: a background event id, negated
        std::string content;
    };
    // The schedule of one channel during a timed parse.
    struct TextChannelSequence {
        engine::Ref<engine::Sequence> sequence;
        int32_t lastDuation = 0;
        int32_t lastNum = 0;
    };
    using InstructionMap = engine::OrderedMap<int, Instruction>;
    using SequenceMap = engine::OrderedMap<int, engine::Ref<engine::Sequence>>;

    static inline int num_si = 0;
    static inline bool dialogIsTexture = false;

    // Parses one line: the instructions by key, the text to show and its visible length.
    static InstructionMap TextAnalysis(std::string_view text, ModuleType moduletype, std::string& content, int& length);
    // One instruction's fields without the channel: letter, word, arguments. Returns the wait; `action`
    // is left empty when the instruction is dropped.
    static int32_t AnalysisInstruction(std::span<const std::string_view> strParams, ModuleType moduletype,
                                       std::function<void()>& action);

    // The timed parse. `time` receives the typing time in seconds; `se_instruction` the paused sequences
    // of the channels above 0.
    static std::string ContentAnalysis(const data::ChatBase& chat, ModuleType moduletype, float& time,
                                       SequenceMap& se_instruction);
    // The untimed parse; with `callInstruction` every instruction runs at once, in line order.
    static std::string ContentAnalysis(const data::ChatBase& chat, bool callInstruction, ModuleType moduletype);

    static void CallAllInstruction(const std::vector<Instruction>& instructions);

    static engine::Routine IE_ZeroChannelActions(std::vector<Instruction> zeroIns,
                                                 engine::OrderedMap<int, TextChannelSequence> channels_sequence,
                                                 std::string allcontent, std::string oricontent);

    // The offset in ms of an instruction at `key` on a channel whose schedule is `channel`, for a line of
    // visible length `length` typed in `typingTime` seconds. Computed in single precision.
    static int32_t ChannelOffset(float typingTime, int length, int key, const TextChannelSequence& channel);
    // Typing time in seconds of `length` visible characters at `speed`, at most kMaxTypingSeconds (a
    // longer time is logged): a huge finite speed would otherwise type forever and no click could end it.
    static constexpr float kMaxTypingSeconds = 600.0f;
    static float TypingTime(int length, float speed);

    // Names the parse in failure log lines while no chat line is current ("Day1Stage1:12").
    class SourceScope {
    public:
        explicit SourceScope(std::string label);
        ~SourceScope();
        SourceScope(const SourceScope&) = delete;
        SourceScope& operator=(const SourceScope&) = delete;

    private:
        std::string m_previous;
    };

    // A parse with no effect on the game, for tools and tests: everything the parser decided.
    struct InspectedInstruction {
        int key = 0;
        int32_t channel = 0;
        char letter = 0;
        std::string word;
        std::vector<ScriptArg> args;
        int32_t wait = 0;
        std::string content;
    };
    struct Inspection {
        std::string content;
        int length = 0;
        std::vector<InspectedInstruction> instructions;
        std::vector<std::string> errors;  // the failure log lines the parse wrote
        std::vector<std::string> dropped; // instructions dropped silently (unknown word, command off)
    };
    static Inspection Inspect(std::string_view text, ModuleType moduletype);

    // A failure line quotes at most kMaxQuotedBytes of the script (cut at a character, with an
    // ellipsis), and one line reports at most kMaxErrorsPerLine failures: a hostile line of thousands
    // of bad instructions costs a few log lines, not one per instruction.
    static constexpr size_t kMaxQuotedBytes = 200;
    static constexpr int kMaxErrorsPerLine = 8;

    // Observes the failure log lines (tests and tools); empty: none.
    static inline std::function<void(const std::string&)> onParseError;

private:
    struct ParseState;
    static InstructionMap Parse(std::string_view text, ParseState& state, std::string& content, int& length);
    static bool Accept(std::string_view accumulator, std::string_view rawText, ParseState& state, Instruction& out);
    static std::string Quote(std::string_view text);
    static void Fail(ParseState& state, const std::string& message);
    static std::string CurrentLineLabel();
    static void ScheduleChannels(InstructionMap& instructions, int length, float typingTime,
                                 std::vector<Instruction>& zeroIns,
                                 engine::OrderedMap<int, TextChannelSequence>& channels);
    static void EndOfLine(const std::string& allcontent, const std::string& oricontent);

    static inline std::string s_source;
};

} // namespace game
