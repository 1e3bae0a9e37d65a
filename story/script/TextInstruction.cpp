/*
 * Turns a script line into text to show plus actions to run, and drives the chat around those
 * actions. Parse walks the line once, hands each closed instruction to Accept and returns the kept
 * ones by key. On the timed path ScheduleChannels runs, queues or sequences them by channel, then
 * the IE_ZeroChannelActions routine works through channel 0 and normally ends in EndOfLine, which
 * decides how the chat goes on. The untimed path runs the actions at once or just returns the
 * text. The static dialogIsTexture links the steps: parsing can change it and EndOfLine reads it.
 */
#include "story/script/TextInstruction.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/MonoCenter.h"
#include "frontend/settings/GameSettingManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChat.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

// Both tags are plain ASCII, so Parse can add their byte size to a count of characters.
constexpr std::string_view kRedOpen = "<color=#d01f1fff>";
constexpr std::string_view kRedClose = "</color>";
// Each mark must stay a single code point: Parse compares it with one character at a time.
constexpr std::string_view kRedOpenMark = "【";
constexpr std::string_view kRedCloseMark = "】";
// More fields than any command reads; the rest of a longer instruction stays in the last one.
constexpr size_t kMaxFields = 16;

// The callers test the raw script line, not the accepted instructions, so a word counts even where
// its instruction was dropped.
bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// The byte length of the UTF-8 sequence that starts at `text[i]`; a stray byte counts as one.
size_t CharLength(std::string_view text, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text, or with a wrong continuation byte, counts as one
    // byte. The caller thus moves on by at least one, and a percent sign after a broken lead byte
    // is still seen: 0xE3 followed by "%" gives 1, not 3.
    if (i + n > text.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Splits on commas into views of `text`. The last field keeps any commas beyond kMaxFields.
size_t SplitFields(std::string_view text, std::array<std::string_view, kMaxFields>& fields) {
    size_t count = 0;
    size_t start = 0;
    // Stops one slot early so that the tail fits: at most 15 splits plus the tail fill the 16
    // fields. The count is at least 1, since empty text gives one empty field. "1,D,Word,a" gives
    // 4.
    while (count + 1 < kMaxFields) {
        const size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) break;
        fields[count++] = text.substr(start, comma - start);
        start = comma + 1;
    }
    fields[count++] = text.substr(start);
    return count;
}

bool HidesOtherInterface(const ChatSaveData* save) {
    if (!save) return false;
    return save->chatType == ChatType::GuidanceChat || save->chatType == ChatType::BBS ||
           save->chatType == ChatType::Book;
}

UIChat* Chat() {
    return ChatManager::Instance().uichat.Get();
}

// The chat screen's other interface (buttons and badges around the chat box).
void ShowOtherInterface(bool show) {
    if (UIChat* chat = Chat()) chat->HideOteherInterface(show);
}

// A day load ends the zero-channel routine without resuming the chat: the day-change screen holds it.
// NOTE: "LoadCrushingDay" does not contain "LoadDay", yet the crushing screen holds the chat the same way.
bool IsDayLoad(std::string_view raw) {
    return Contains(raw, "LoadDay") || Contains(raw, "LoadCrushingDay");
}

} // namespace

// What one parse reads and collects.
struct TextInstruction::ParseState {
    // Flags in, results out: commands read and may change this context, and the parses that act
    // copy its dialogIsTexture back to the static afterwards.
    ScriptParseContext context;
    Inspection* inspection = nullptr; // set by Inspect: record everything, act on nothing
    // Dropped instructions do not count here, so they leave no gap in the keys.
    int accepted = 0;
    int failures = 0; // error lines this parse wrote; past kMaxErrorsPerLine they are counted only
};

// Scopes nest: the label in force is put aside before the new one replaces it, and the destructor
// brings it back. They must therefore end in the reverse order of their creation.
TextInstruction::SourceScope::SourceScope(std::string label) : m_previous(std::move(s_source)) {
    s_source = std::move(label);
}

TextInstruction::SourceScope::~SourceScope() {
    s_source = std::move(m_previous);
}

std::string TextInstruction::CurrentLineLabel() {
    // HasInstance comes first so that writing a log line does not depend on a chat manager. A
    // current chat line wins over the source label.
    if (ChatManager::HasInstance())
        if (const auto& line = ChatManager::Instance().currentchat) return std::to_string(line->id());
    if (!s_source.empty()) return s_source;
    return "-1";
}

std::string TextInstruction::Quote(std::string_view text) {
    if (text.size() <= kMaxQuotedBytes) return std::string(text);
    size_t cut = kMaxQuotedBytes;
    // The byte at `cut` is the first one left out; if it is a continuation byte, the cut would
    // split a character. With a three-byte character at bytes 199 to 201, the cut moves from 200
    // to 199 and the character is left out whole. The ellipsis comes on top of the limit.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // a whole character
    return std::string(text.substr(0, cut)) + "…";
}

void TextInstruction::Fail(ParseState& state, const std::string& message) {
    // Failures 1 to 7 are written as they are, the eighth carries the closing note, and from the
    // ninth on they are only counted. The count belongs to one ParseState, so the next parse
    // reports afresh.
    ++state.failures;
    if (state.failures > kMaxErrorsPerLine) return;
    const std::string line =
        state.failures < kMaxErrorsPerLine ? message : message + " (further errors on this line are not reported)";
    engine::Log::Error(line);
    if (onParseError) onParseError(line);
}

float TextInstruction::TypingTime(int length, float speed) {
    // The finite test must stay: NaN fails every comparison, so the sign test alone would let it
    // through.
    if (!std::isfinite(speed) || speed < 0.0f) {
        engine::Log::Warning("TextInstruction: line " + CurrentLineLabel() + " has typing speed " +
                             std::to_string(speed) + "; 1 used");
        speed = 1.0f;
    }
    // 20 visible characters at speed 1 take 1 s; 200 at speed 100 would take 1000 s and are cut to
    // 600. The negated comparison below also catches a product that overflowed to infinity.
    const float time = static_cast<float>(length) * 0.05f * speed;
    if (!(time <= kMaxTypingSeconds)) {
        engine::Log::Warning("TextInstruction: line " + CurrentLineLabel() + " would type for " + std::to_string(time) +
                             " s at speed " + std::to_string(speed) + "; " +
                             std::to_string(static_cast<int>(kMaxTypingSeconds)) + " s used");
        return kMaxTypingSeconds;
    }
    return time;
}

// Scales the typing time by the distance in keys since the channel's previous instruction, but
// never returns less than that channel's last wait. With 20 characters in 1 s, key 10 and lastNum
// 0 the share is 0.5, so 500 ms; a lastDuation of 800 raises it to 800. Keys also count markup and
// earlier instructions while `length` does not, so the share can exceed 1.
int32_t TextInstruction::ChannelOffset(float typingTime, int length, int key, const TextChannelSequence& channel) {
    int32_t offset = 0;
    // A line with no visible text, or typing speed 0, skips the division by `length`; the offset
    // then rests on lastDuation alone.
    if (static_cast<float>(length) * typingTime * 1000.0f != 0.0f) {
        const float share = static_cast<float>(key - channel.lastNum) / static_cast<float>(length);
        // A long line at a huge speed overflows the milliseconds; an out-of-range cast is undefined.
        const double ms = static_cast<double>(typingTime * share * 1000.0f);
        if (std::isfinite(ms)) offset = static_cast<int32_t>(std::clamp(ms, double(INT32_MIN), double(INT32_MAX)));
    }
    return std::max(offset, channel.lastDuation);
}

// Decides whether one instruction is kept, and fills `out` only when it is. The checks run in a
// fixed order: letter, word, channel, arguments. A false return means the caller must neither
// store the instruction nor count it as accepted.
bool TextInstruction::Accept(std::string_view accumulator, std::string_view rawText, ParseState& state,
                             Instruction& out) {
    std::array<std::string_view, kMaxFields> fields;
    const size_t count = SplitFields(accumulator, fields);
    auto where = [] { return "ID : " + CurrentLineLabel(); };

    std::string_view letterField;
    if (count < 2) {
        Fail(state, where() + "__指令格式有问题___no letter in %" + Quote(accumulator) + "%");
    } else {
        letterField = fields[1];
    }
    const ScriptLetter* letter = ScriptCommands::FindLetter(letterField);
    if (!letter) {
        Fail(state, CurrentLineLabel() + "__" + Quote(letterField) + "__" + Quote(rawText));
        return false;
    }
    const std::string_view word = count > 2 ? fields[2] : std::string_view{};
    // An unknown word is no error: it goes to the inspection's `dropped` list, if there is one,
    // and not through Fail.
    const ScriptCommandRow* row = ScriptCommands::FindCommand(letter->letter, word);
    if (!row) {
        if (state.inspection) state.inspection->dropped.push_back("unknown command %" + Quote(accumulator) + "%");
        return false;
    }

    // The channel is read after the letter ("%%" logs the missing letter) and before the arguments, whose
    // parse may act at once: a dropped instruction must have no effect.
    int32_t channel = 0;
    if (!ScriptCommands::ParseInt(fields[0], channel)) {
        Fail(state, where() + "__指令格式有问题___channel is not an integer: '" + Quote(fields[0]) + "' in %" +
                        Quote(accumulator) + "%");
        return false;
    }
    // The entry is added before the arguments are read so that they can be recorded in it. `trace`
    // points into the vector's last element, so nothing may be appended to `instructions` until
    // the row's parse has returned.
    std::vector<ScriptArg>* trace = nullptr;
    if (state.inspection) trace = &state.inspection->instructions.emplace_back().args;
    // Arguments start at the fourth field: "3,D,Word,a,b" has 5 fields and passes 2, "a" and "b".
    // The offset 3 is valid even for a short instruction because the array has 16 slots; the
    // length is then 0.
    ScriptArgs args(std::span<const std::string_view>(fields).subspan(3, count > 3 ? count - 3 : 0), trace);
    ScriptBound bound;
    const ScriptParse result = row->parse(args, state.context, bound);
    if (result != ScriptParse::Ok) {
        if (state.inspection) {
            // Takes back the entry added above, so `instructions` holds accepted ones only.
            state.inspection->instructions.pop_back();
            if (result == ScriptParse::NoAction)
                state.inspection->dropped.push_back("no action %" + Quote(accumulator) + "%");
        }
        if (result == ScriptParse::Malformed)
            Fail(state, where() + "__指令格式有问题___" + std::string(row->word) + ": " + Quote(args.error()) +
                            " in %" + Quote(accumulator) + "%");
        return false;
    }
    out.action = std::move(bound.action);
    out.channel = channel;
    // A letter with a fixed wait overrides whatever wait the command worked out.
    out.time = letter->fixedWait ? letter->wait : bound.wait;
    // `accumulator` is a view into the caller's text, so a kept instruction needs its own copy.
    if (state.context.bindActions) out.content.assign(accumulator.data(), accumulator.size());
    if (state.inspection) {
        InspectedInstruction& i = state.inspection->instructions.back();
        i.channel = channel;
        i.letter = letter->letter;
        i.word = std::string(row->word);
        i.wait = out.time;
        i.content.assign(accumulator.data(), accumulator.size());
    }
    return true;
}

int32_t TextInstruction::AnalysisInstruction(std::span<const std::string_view> strParams, ModuleType moduletype,
                                             std::function<void()>& action) {
    action = nullptr;
    // Accept expects a channel in front, so a channel 0 is supplied: "D" and "Word" become
    // "0,D,Word". The caller gets back no channel. An empty parameter list leaves just "0", which
    // has no letter and fails.
    std::string joined = "0";
    for (std::string_view f : strParams) {
        joined += ',';
        joined.append(f.data(), f.size());
    }
    ParseState state;
    state.context.moduletype = moduletype;
    state.context.secoundContent = GameSettingManager::Instance().secoundContent();
    state.context.dialogIsTexture = dialogIsTexture;
    Instruction out;
    // On a drop the static texture flag keeps its old value and `action` stays empty.
    if (!Accept(joined, joined, state, out)) return 0;
    dialogIsTexture = state.context.dialogIsTexture;
    action = std::move(out.action);
    return out.time;
}

// A two-state scan: a percent sign opens an instruction, the next one closes it and sends the text
// between to Accept. Outside, characters are copied and counted twice over, in `builtChars` with
// markup and in `length` without. Thus "a<b>c" adds 5 to the first and 2 to the second.
TextInstruction::InstructionMap TextInstruction::Parse(std::string_view text, ParseState& state, std::string& content,
                                                       int& length) {
    InstructionMap instructions;
    content.clear();
    content.reserve(text.size() + 32);
    length = 0;
    int builtChars = 0;
    bool inside = false;
    bool inTag = false;
    int key = 0;
    size_t openAt = 0;

    for (size_t i = 0; i < text.size();) {
        const size_t n = CharLength(text, i);
        const std::string_view ch = text.substr(i, n);
        if (ch == "%") {
            if (!inside) {
                // For "ab%first%c%second%" the keys are 2 + 0 = 2 and 3 + 1 = 4 if both are
                // accepted. Two accepted instructions side by side also get different keys, as the
                // second counts the first, so neither overwrites the other in the map.
                key = builtChars + state.accepted;
                openAt = i + 1;
                inside = true;
            } else {
                Instruction instruction;
                if (Accept(text.substr(openAt, i - openAt), text, state, instruction)) {
                    if (state.inspection) state.inspection->instructions.back().key = key;
                    // A parse for the text alone keeps no instructions.
                    if (state.context.bindActions) instructions.SetValue(key, std::move(instruction));
                    // Raised only after the key was taken, and also when no actions are bound, so
                    // an inspection sees the same numbering.
                    ++state.accepted;
                }
                inside = false;
            }
        } else if (!inside) {
            if (ch == kRedOpenMark) {
                // The tag joins the text without passing the "<" and ">" tests below, so `inTag`
                // and `length` stay as they are.
                content += kRedOpen;
                builtChars += static_cast<int>(kRedOpen.size());
            } else if (ch == kRedCloseMark) {
                content += kRedClose;
                builtChars += static_cast<int>(kRedClose.size());
            } else {
                content += ch;
                ++builtChars;
                if (ch == "<")
                    inTag = true;
                else if (ch == ">")
                    inTag = false;
                else if (!inTag)
                    ++length;
            }
        }
        i += n;
    }

    // "Next" stands in for the missing text, and EndOfLine treats it as no text. The order of the
    // two tests matters: where the second also applies, it empties the content again, "Next"
    // included.
    if (content.empty() && Contains(text, "Z,Next")) content = "Next";
    if (!content.empty() && (Contains(text, "D,CompatibleDialog") || Contains(text, "N,SkillJudge")) &&
        state.context.secoundContent)
        content.clear();
    return instructions;
}

TextInstruction::InstructionMap TextInstruction::TextAnalysis(std::string_view text, ModuleType moduletype,
                                                              std::string& content, int& length) {
    ParseState state;
    state.context.moduletype = moduletype;
    state.context.secoundContent = GameSettingManager::Instance().secoundContent();
    state.context.dialogIsTexture = dialogIsTexture;
    InstructionMap instructions = Parse(text, state, content, length);
    dialogIsTexture = state.context.dialogIsTexture;
    return instructions;
}

// Runs the ordinary Parse with effects and binding switched off and collects its decisions. The
// static texture flag is neither read nor written back. Failures still go to the log as well as
// into `errors`.
TextInstruction::Inspection TextInstruction::Inspect(std::string_view text, ModuleType moduletype) {
    Inspection inspection;
    ParseState state;
    state.context.moduletype = moduletype;
    state.context.effects = false;
    state.context.bindActions = false;
    state.context.secoundContent =
        GameSettingManager::HasInstance() ? GameSettingManager::Instance().secoundContent() : true;
    state.inspection = &inspection;
    // Fail reports through this static hook, so it is borrowed for the parse. It must be put back
    // before returning, because the lambda refers to the local `inspection`.
    auto previous =
        std::exchange(onParseError, [&inspection](const std::string& m) { inspection.errors.push_back(m); });
    (void)Parse(text, state, inspection.content, inspection.length);
    onParseError = std::move(previous);
    return inspection;
}

// Deals the instructions out in line order: channel -1 runs here, channel 0 goes into `zeroIns`,
// and the others are appended to their own sequence. `channels` keeps each channel's last key and
// wait, from which the next offset is worked out.
void TextInstruction::ScheduleChannels(InstructionMap& instructions, int length, float typingTime,
                                       std::vector<Instruction>& zeroIns,
                                       engine::OrderedMap<int, TextChannelSequence>& channels) {
    for (auto& [key, instruction] : instructions) {
        TextChannelSequence* channel = channels.Find(instruction.channel);
        if (!channel) {
            TextChannelSequence fresh;
            // Channels 0 and −1 never play a sequence: theirs would stay empty.
            if (instruction.channel != 0 && instruction.channel != -1) {
                engine::Sequence& sequence = engine::Tweens::NewSequence();
                // Only positive channels wait for the end of channel 0; a sequence below -1 is
                // left unpaused.
                if (instruction.channel > 0) sequence.Pause();
                fresh.sequence = engine::Ref<engine::Sequence>(sequence);
            }
            channel = &channels.SetValue(instruction.channel, std::move(fresh));
        }
        const int32_t offset = ChannelOffset(typingTime, length, key, *channel);
        if (instruction.channel == -1) {
            if (instruction.action) instruction.action();
        } else if (instruction.channel == 0) {
            // Kept even without an action, since the routine still has to honour its wait.
            zeroIns.push_back({instruction.action, instruction.channel, instruction.time, {}});
        } else if (engine::Sequence* sequence = channel->sequence.Get()) {
            // NOTE: ÷ 3000, not 1000, and the text-speed setting is not applied.
            sequence->AppendInterval(static_cast<float>(offset) / 3000.0f);
            sequence->AppendCallback(instruction.action);
        }
        channel->lastNum = key;
        // A zero wait does not clear the earlier one, which goes on as the lower limit for later
        // offsets on this channel.
        if (instruction.time != 0) channel->lastDuation = instruction.time;
    }
}

std::string TextInstruction::ContentAnalysis(const data::ChatBase& chat, ModuleType moduletype, float& time,
                                             SequenceMap& se_instruction) {
    // Must come before the parse, which starts from this flag and may set it for EndOfLine to
    // read.
    dialogIsTexture = false;
    num_si = 0;
    std::string content;
    int length = 0;
    InstructionMap instructions = TextAnalysis(chat.content(), moduletype, content, length);
    time = TypingTime(length, chat.speed());

    std::vector<Instruction> zeroIns;
    engine::OrderedMap<int, TextChannelSequence> channels;
    ScheduleChannels(instructions, length, time, zeroIns, channels);

    // The caller's map and the routine refer to the same sequences. Channels 0 and below are left
    // out because the caller has nothing to resume for them.
    se_instruction.Clear();
    for (auto& [number, channel] : channels)
        if (number > 0) se_instruction.SetValue(number, channel.sequence);

    MonoCenter* hub = MonoCenter::Instance.Get();
    if (!hub) {
        engine::Log::Error("TextInstruction: no per-frame hub; the line's channel 0 is not run");
        return content;
    }
    // The routine outlives this call, so it takes its lists and strings by value.
    engine::Routines::Start(hub->owner(),
                            IE_ZeroChannelActions(std::move(zeroIns), std::move(channels), content, chat.content()));
    return content;
}

std::string TextInstruction::ContentAnalysis(const data::ChatBase& chat, bool callInstruction, ModuleType moduletype) {
    // CallAllInstruction starts at this index, so it must be 0 for the whole list to run.
    num_si = 0;
    ParseState state;
    state.context.moduletype = moduletype;
    state.context.secoundContent = GameSettingManager::Instance().secoundContent();
    state.context.dialogIsTexture = dialogIsTexture;
    // A parse that only wants the text acts on nothing: a redraw must not post questions again.
    state.context.effects = callInstruction;
    state.context.bindActions = callInstruction;
    std::string content;
    int length = 0;
    InstructionMap instructions = Parse(chat.content(), state, content, length);
    // Returns before the texture flag is written back, so a text-only parse leaves no trace in it.
    if (!callInstruction) return content;
    dialogIsTexture = state.context.dialogIsTexture;
    std::vector<Instruction> list;
    list.reserve(instructions.size());
    for (auto& [key, instruction] : instructions)
        list.push_back(std::move(instruction));
    CallAllInstruction(list);
    return content;
}

void TextInstruction::CallAllInstruction(const std::vector<Instruction>& instructions) {
    // The clamp keeps a negative num_si from turning into a huge unsigned index. The value is read
    // once, so an action that changes it does not move this loop.
    for (size_t i = static_cast<size_t>(std::max(num_si, 0)); i < instructions.size(); ++i)
        if (instructions[i].action) instructions[i].action();
}

// Works through channel 0 one instruction at a time, waiting after each, then ends the line and
// starts the positive channels. An early co_return skips both of these last steps, so whoever
// takes over the chat must also deal with its lock.
engine::Routine TextInstruction::IE_ZeroChannelActions(std::vector<Instruction> zeroIns,
                                                       engine::OrderedMap<int, TextChannelSequence> channels_sequence,
                                                       std::string allcontent, std::string oricontent) {
    ChatManager& chat = ChatManager::Instance(); // valid up to the first wait only
    const std::weak_ptr<ChatManager> watched = ChatManager::Watch();
    const float savedScale = engine::Tweens::globalTimeScale();
    const bool secound = GameSettingManager::Instance().secoundContent();

    // Leaves before anything is paused or locked: no channel 0 action runs and no waiting sequence
    // is played here.
    if (Contains(oricontent, ",D,CompatibleDialog") && !secound) {
        chat.HideChat(false);
        co_return;
    }

    // With nothing on channel 0 the chat is neither paused nor locked; the box is hidden only if
    // there is no text.
    if (zeroIns.empty()) {
        if (!oricontent.empty() && !Contains(oricontent, "ModuleNoteQuestion") &&
            !HidesOtherInterface(chat.chatSaveData.get()))
            ShowOtherInterface(true);
        chat.HideChat(allcontent.empty());
    } else {
        const bool keepScale = IsDayLoad(oricontent) || Contains(oricontent, "PlayTimeZoom");
        if (!keepScale) engine::Tweens::globalTimeScale(1.0f);
        // The lock comes after the pause: while locked, the pause itself would be ignored.
        chat.PauseChat(true, false);
        chat.lockChat = true;
        if (!(Contains(oricontent, ",N,SkillJudge") && !secound) && !Contains(oricontent, "CheckFlag")) {
            ShowOtherInterface(false);
            chat.HideChat(true);
        }

        for (Instruction& instruction : zeroIns) {
            if (instruction.action) instruction.action();
            // Even a zero wait gives up one frame, so two instructions never run in the same
            // frame. A positive 1500 waits 1.5 s.
            if (instruction.time == 0) {
                co_await engine::WaitFrames(1);
            } else {
                // A negative wait is looked up only now, when its turn comes: -12 asks for the
                // time of background event 12, in milliseconds.
                if (instruction.time < 0)
                    instruction.time = CallManager::Instance().BGChangeEventTime(-instruction.time);
                co_await engine::WaitSeconds(static_cast<double>(instruction.time) / 1000.0);
            }
            // Must follow each wait and precede any further use of the chat, which is why the code
            // below fetches the manager again instead of using `chat`.
            if (watched.expired()) co_return; // game over cleared the chat while the line waited
        }

        // The saved scale returns only if skipping is still on. If the line began at scale 4 and
        // the player stopped skipping meanwhile, it becomes 1. A line that kept its scale is left
        // alone here too.
        if (!keepScale) engine::Tweens::globalTimeScale(ChatManager::Instance().skipState ? savedScale : 1.0f);
        // A day load and a game over take the chat on themselves: resuming the line would end the chat
        // under them (and with it the game over's fade).
        if (Contains(oricontent, "CheckFlag") || IsDayLoad(oricontent) || Contains(oricontent, ",GameOver,")) co_return;
        EndOfLine(allcontent, oricontent);
    }

    // Comes after EndOfLine, so these channels start once channel 0 has finished. The null test
    // covers a sequence that is gone by now.
    for (auto& [number, channel] : channels_sequence)
        if (number > 0)
            if (engine::Sequence* sequence = channel.sequence.Get()) sequence->Play();
    co_await engine::WaitFrames(1);
}

// Picks the first case that fits: free dialog, check, other line without text, line with text. The
// order matters, because the general case without text would also match the first two and move
// straight on.
void TextInstruction::EndOfLine(const std::string& allcontent, const std::string& oricontent) {
    ChatManager& chat = ChatManager::Instance();
    CallManager& call = CallManager::Instance();
    const bool secound = GameSettingManager::Instance().secoundContent();
    const bool noText = allcontent.empty() || allcontent == "Next";

    // The lock must go first: a locked chat ignores PauseChat and would stay paused.
    auto resume = [&chat] {
        chat.lockChat = false;
        chat.PauseChat(false, true);
    };

    // ",D,FreeDialog" is a prefix, so it also matches FreeDialogIn and FreeDialogOut.
    if (noText && (Contains(oricontent, ",D,FreeDialog") || Contains(oricontent, ",D,CompatibleDialog"))) {
        InputCenter::Instance().DeleteAllClickEvent();
        resume();
        ShowOtherInterface(false);
        // Here the content must be truly empty; "Next" counts as no text above but does not
        // qualify as `outOnly`.
        const bool outOnly = !dialogIsTexture && !Contains(oricontent, "FreeDialogIn") &&
                             Contains(oricontent, "FreeDialogOut") && allcontent.empty();
        const bool pictureIn =
            dialogIsTexture && Contains(oricontent, "FreeDialogIn") && !Contains(oricontent, "FreeDialogOut");
        if (outOnly || pictureIn)
            call.Next();
        else
            call.CallChatFuncSkipAuto(ChatState::Null, false);
        return;
    }
    if (noText && (Contains(oricontent, ",N,SanCheck") || Contains(oricontent, ",N,SkillJudge"))) {
        // The check screen holds the chat; only a silent skill check moves on by itself.
        if (Contains(oricontent, ",N,SkillJudge") && !secound) {
            resume();
            call.Next();
        }
        return;
    }
    // Nothing to read means no click to wait for, so the line moves on by itself.
    if (noText) {
        resume();
        call.Next();
        return;
    }
    // The routine may have hidden the box while channel 0 ran, so it is brought back before the
    // chat resumes.
    chat.HideChat(false);
    resume();
    if (!HidesOtherInterface(chat.chatSaveData.get())) ShowOtherInterface(true);
}

} // namespace game
