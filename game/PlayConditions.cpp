/*
 * Turns condition names such as "day", "flag.12" or "slot.3.day" into live values of the running
 * game and compares them with expected text. One process-wide registry holds exact names with
 * their readers, and families, which match by prefix and suffix and hand the part between to their
 * reader as a key. Knows tests a name's form without reading anything; Read tries the exact names,
 * then the families, and calls the reader found; Compare applies an operator to the result. A
 * value that can't be had comes back as Unavailable with a reason and fails every comparison. The
 * registrations must run before Knows or Read can find a name.
 */
#include "game/PlayConditions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "apps/forum/ReadingPlayConditions.h"
#include "apps/hub/HubPlayConditions.h"
#include "apps/phone/PhonePlayConditions.h"
#include "apps/secondpart/SecondPartPlayConditions.h"
#include "devtools/DebugLogOutPut.h"
#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessMemory.h"
#include "engine/render/DebugLines.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/text/RichText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/ModuleTypes.h"
#include "framework/ui/UIBase.h"
#include "frontend/endings/EndingPlayConditions.h"
#include "frontend/lobby/LobbyPlayConditions.h"
#include "frontend/save/SaveManager.h"
#include "frontend/save/UISaveLoad.h"
#include "frontend/settings/GameSettingManager.h"
#include "investigation/notebook/NoteBookPlayConditions.h"
#include "investigation/relationship/RelationshipManager.h"
#include "investigation/relationship/UIRelationship.h"
#include "investigation/relationship/UIRelationshipCharItem.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "stage/presenter/StagePlayConditions.h"
#include "stage/presenter/UIChatExpression.h"
#include "story/calendar/CalendarManager.h"
#include "story/choice/ChoicePlayConditions.h"
#include "story/script/FlagStateManager.h"

namespace game {
namespace {

// A pattern of names that share one reader. With prefix "slot." and suffix ".day", the name
// "slot.3.day" gives the key "3". Either end may be empty, in which case it matches any name on
// that side.
struct Family {
    std::string prefix;
    std::string suffix;
    PlayConditions::KeyReader reader;
    // May be empty, and then Knows accepts any non-empty key. On refusal it fills in the reason,
    // which Knows puts after the full name.
    PlayConditions::KeyCheck check;
};

// Exact names win over families, so "relationship.level" can live beside the open family
// "relationship.". The families are tried in the order they were registered, so a narrow one has
// to come before a wider one that would also match.
struct Registry {
    engine::OrderedMap<std::string, PlayConditions::Reader> names;
    std::vector<Family> families;
};

// The registry is built on the first call, so a registration can't come before its construction.
Registry& R() {
    static Registry registry;
    return registry;
}

// Accepts the text only when all of it is one finite number: "5x" leaves characters over, "1e999"
// is out of range, and "inf" and "nan", which from_chars can parse, fail the last test. Since out
// may already be written when false is returned, callers must go by the result.
bool ParseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    if (*begin == '+') ++begin; // from_chars refuses a leading plus; scripts may write one
    auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

// The family whose prefix and suffix enclose `name` with a non-empty key between them.
const Family* FamilyOf(std::string_view name, std::string_view& key) {
    // The first match in registration order wins. The key is a view into the caller's name and
    // lives no longer than that text; the returned pointer goes stale when the family list grows
    // or is cleared.
    for (const Family& f : R().families) {
        // "slot.day" starts with "slot." and ends with ".day" because both share the one dot. At 8
        // characters against 5 + 4 it is skipped here; without this test the key length 8 - 5 - 4
        // would wrap round to a huge number. The equal case is an empty key.
        if (name.size() <= f.prefix.size() + f.suffix.size()) continue;
        if (!name.starts_with(f.prefix) || !name.ends_with(f.suffix)) continue;
        key = name.substr(f.prefix.size(), name.size() - f.prefix.size() - f.suffix.size());
        return &f;
    }
    return nullptr;
}

// Three-way comparison that needs nothing but operator<, so numbers and string views go through
// the same path into Holds.
template <typename T> int Order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Reads the -1, 0 or 1 from Order against the operator. Contains has no meaning for an order, so
// Compare must deal with it before it gets here.
bool Holds(int order, CompareOp op) {
    switch (op) {
    case CompareOp::Equal:
        return order == 0;
    case CompareOp::NotEqual:
        return order != 0;
    case CompareOp::Less:
        return order < 0;
    case CompareOp::LessEqual:
        return order <= 0;
    case CompareOp::Greater:
        return order > 0;
    case CompareOp::GreaterEqual:
        return order >= 0;
    case CompareOp::Contains:
        return false;
    }
    return false;
}

// These spellings are what a script compares against in module.<Type>.state, so changing one
// changes which scripts pass. NULL_ reads as "NULL", without the underscore.
const char* StateName(ModuleState state) {
    switch (state) {
    case ModuleState::NULL_:
        return "NULL";
    case ModuleState::Start:
        return "Start";
    case ModuleState::Pause:
        return "Pause";
    case ModuleState::Shutdown:
        return "Shutdown";
    }
    return "Unknown";
}

// Finds the type by comparing the name with ToString of each value from 0 up to Relationship. This
// needs the enumeration to run without gaps and to end with Relationship: a type added after it
// would not be found until the bound moves. On failure out keeps its value.
bool ModuleTypeByName(std::string_view name, ModuleType& out) {
    for (int i = 0; i <= static_cast<int>(ModuleType::Relationship); ++i) {
        const auto type = static_cast<ModuleType>(i);
        if (name == ToString(type)) {
            out = type;
            return true;
        }
    }
    return false;
}

// The whole text must be one integer that fits an int. A minus sign is accepted; a plus sign, an
// empty text or anything after the digits is refused. "12a" still writes 12 to out before
// returning false, so out counts only on success.
bool ParseId(std::string_view text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// module.<Type>.state: the live record in the game manager's module table.
PlayValue ModuleStateOf(std::string_view key) {
    ModuleType type = ModuleType::NULL_;
    if (!ModuleTypeByName(key, type)) return PlayValue::Unavailable("no module type " + std::string(key));
    if (!GameManager::HasInstance()) return PlayValue::Unavailable("no game manager");
    // The table can lack the type or hold an empty pointer for it; both read as not initialised.
    const std::shared_ptr<ModuleData>* record = GameManager::Instance().moduleDatas.Find(type);
    if (!record || !*record) return PlayValue::Unavailable("module not initialised");
    return PlayValue::Of(StateName((*record)->moduleState));
}

// screen.<path>.open: the object is active in the world, and a screen on it counts itself open.
PlayValue ScreenOpen(std::string_view path) {
    const engine::SceneObject* obj = FindScenePath(path);
    // An absent object is simply not open, rather than Unavailable, so a script can test that a
    // screen is closed before it has been created. TextOf answers the same case with Unavailable,
    // which no comparison satisfies.
    if (!obj || obj->IsDestroying() || !obj->activeInHierarchy()) return PlayValue::Of(false);
    // On an object with a UIBase the screen's own flag decides, so a screen that is still active
    // in the scene but counts itself closed reads as closed.
    if (const UIBase* screen = obj->GetComponent<UIBase>()) return PlayValue::Of(screen->isactive);
    return PlayValue::Of(true);
}

// Gives the label's raw text, with its tags and whether or not it is visible. ShownText is the
// counterpart for what the player sees.
PlayValue TextOf(std::string_view path) {
    const engine::SceneObject* obj = FindScenePath(path);
    if (!obj || obj->IsDestroying()) return PlayValue::Unavailable("no object " + std::string(path));
    const engine::Text* text = obj->GetComponent<engine::Text>();
    if (!text) return PlayValue::Unavailable("no text on " + std::string(path));
    return PlayValue::Of(text->text());
}

// Without the manager, the table or the id the flag is Unavailable, not 0, so a test such as "!=
// 1" does not pass by accident while the flags are still loading.
PlayValue FlagOf(std::string_view key) {
    int id = 0;
    if (!ParseId(key, id)) return PlayValue::Unavailable("not a flag id");
    if (!FlagStateManager::HasInstance()) return PlayValue::Unavailable("no flag manager");
    const auto& table = FlagStateManager::Instance().flagstates;
    if (!table) return PlayValue::Unavailable("flags not loaded");
    // Read the table itself: CheckFlagState logs unknown ids, which would count as errors every frame.
    const std::shared_ptr<data::FlagState>* flag = table->Find(id);
    if (!flag || !*flag) return PlayValue::Unavailable("no flag " + std::string(key));
    return PlayValue::Of((*flag)->state());
}

// Returns null without a manager instead of calling Instance. The chat readers fetch it anew on
// each read, since they are registered before the game runs.
const ChatManager* Chat() {
    return ChatManager::HasInstance() ? &ChatManager::Instance() : nullptr;
}

// Encodes one code point as one to four UTF-8 bytes: the first byte carries the length and the top
// bits, each following byte six more. U+00E9 becomes C3 A9, and U+20AC becomes E2 82 AC.
void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// What a label shows a player: the characters typed so far, without rich-text tags; empty while the
// label is not on the screen.
PlayValue ShownText(const engine::Text& label) {
    if (!label.owner().activeInHierarchy()) return PlayValue::Of("");
    std::vector<engine::StyledChar> chars;
    engine::RichText::Parse(label.text(), label.supportRichText(), label.fontSize(), engine::FontStyle::Normal, chars);
    const int visible = label.visibleCharacters();
    // The count is in parsed characters, not bytes or tags, and a negative one means no limit. For
    // a label of 6 parsed characters, 3 shows the first three, while -1 and 10 both show all six.
    const size_t shown = visible < 0 ? chars.size() : std::min(chars.size(), static_cast<size_t>(visible));
    std::string text;
    for (size_t i = 0; i < shown; ++i)
        AppendUtf8(chars[i].codePoint, text);
    return PlayValue::Of(std::move(text));
}

// Each step of the way from manager to screen to label may be missing, and the null is carried
// through to a single Unavailable. A label that exists but is off the screen gives an empty text
// instead.
PlayValue ChatText() {
    const ChatManager* chat = Chat();
    const UIChat* screen = chat ? chat->uichat.Get() : nullptr;
    const engine::Text* label = screen ? screen->contentText.Get() : nullptr;
    if (!label) return PlayValue::Unavailable("no chat screen");
    return ShownText(*label);
}

const CalendarManager* Calendar() {
    return CalendarManager::HasInstance() ? &CalendarManager::Instance() : nullptr;
}

// The relationship map's board, when the module has one.
UIRelationship* RelationshipBoard() {
    return RelationshipManager::HasInstance() ? RelationshipManager::Instance().uiRelationship.Get() : nullptr;
}

// "character.1", "event.3", "linkp2p.2", "linke2p.1": the recorded text of a revealed node.
bool RelationshipKey(std::string_view key, RelationshipItemType& kind, int& id) {
    static constexpr std::pair<std::string_view, RelationshipItemType> kKinds[] = {
        {"character.", RelationshipItemType::Character},
        {"event.", RelationshipItemType::Event},
        {"linkp2p.", RelationshipItemType::LinkP2P},
        {"linke2p.", RelationshipItemType::LinkE2P}};
    // Each prefix ends in its dot, so at most one can match. Once it does, the number decides
    // alone: "event.x" fails without trying the others, though kind has already been set.
    // "linkp2p.2" gives LinkP2P and 2.
    for (const auto& [prefix, k] : kKinds) {
        if (!key.starts_with(prefix)) continue;
        kind = k;
        return ParseId(key.substr(prefix.size()), id);
    }
    return false;
}

PlayValue RelationshipNode(std::string_view key) {
    RelationshipItemType kind{};
    int id = 0;
    if (!RelationshipKey(key, kind, id)) return PlayValue::Unavailable("not a map node");
    if (!RelationshipManager::HasInstance()) return PlayValue::Unavailable("no relationship map");
    // The manager returns null for a node that has not been revealed, so even "!=" fails on a
    // hidden node rather than comparing with an empty text.
    const std::string* text = RelationshipManager::Instance().UnlockedText(kind, id);
    if (!text) return PlayValue::Unavailable("node " + std::string(key) + " is hidden");
    return PlayValue::Of(*text);
}

void RegisterRelationshipState() {
    // The empty suffix makes this family match "relationship.level" and the other fixed names
    // below as well. They still reach their own readers because the registry looks at exact names
    // first.
    PlayConditions::RegisterFamily("relationship.", "", RelationshipNode, [](std::string_view key, std::string& why) {
        RelationshipItemType kind{};
        int id = 0;
        if (RelationshipKey(key, kind, id)) return true;
        why = "a map node is character.ID, event.ID, linkp2p.ID or linke2p.ID";
        return false;
    });
    PlayConditions::Register("relationship.level", [] {
        const UIRelationship* board = RelationshipBoard();
        if (!board) return PlayValue::Unavailable("no relationship board");
        return PlayValue::Of(board->camLevel);
    });
    // The camera is idle and takes input.
    PlayConditions::Register("relationship.idle", [] {
        const UIRelationship* board = RelationshipBoard();
        if (!board) return PlayValue::Unavailable("no relationship board");
        return PlayValue::Of(board->camAnimState);
    });
    // The node the pad points at ("character.2", "event.1"), or "" for none.
    PlayConditions::Register("relationship.target", [] {
        const UIRelationship* board = RelationshipBoard();
        if (!board) return PlayValue::Unavailable("no relationship board");
        const UIButtonChoose* node = board->targetItem.Get();
        if (!node) return PlayValue::Of("");
        // The target's kind comes from its class: a character item is named so, and any other node
        // is reported as an event. The number after the dot is the scene object's own name, so
        // renaming those objects changes what scripts read.
        const bool character = dynamic_cast<const UIRelationshipCharItem*>(node) != nullptr;
        return PlayValue::Of(std::string(character ? "character." : "event.") + node->owner().name());
    });
    // The pad's virtual pointer shows (the cursor is hidden).
    PlayConditions::Register("relationship.pointer", [] {
        const UIRelationship* board = RelationshipBoard();
        const engine::RectTransform* pointer = board ? board->virMouse.Get() : nullptr;
        if (!pointer) return PlayValue::Unavailable("no virtual pointer");
        // Reads the pointer's own switch, not its state in the hierarchy, so a hidden parent makes
        // no difference here.
        return PlayValue::Of(pointer->owner().activeSelf());
    });
    // The character whose form is open, or -1.
    PlayConditions::Register("relationship.form", [] {
        const UIRelationship* board = RelationshipBoard();
        if (!board) return PlayValue::Unavailable("no relationship board");
        const UIRelationshipCharItem* item = board->characterItem.Get();
        return PlayValue::Of(item ? item->charID : -1);
    });
}

// slot.<n>, slot.<n>.day, slot.<n>.stage and save.current: what the save slots hold.
void RegisterSaveState() {
    // Shared by the three slot families so that they refuse the same keys with the same words.
    const auto slotKey = [](std::string_view key, std::string& why) {
        if (SaveManager::SlotNumber(key)) return true;
        why = "a slot is named by its number 0 ... 999";
        return false;
    };
    // The record a filled slot names, or why there is none.
    const auto record = [](std::string_view key, std::string& why) -> std::shared_ptr<const save::GameSaveData> {
        // The key is parsed again although slotKey has tested it, because Read calls the reader
        // without running the check.
        const std::optional<int> slot = SaveManager::SlotNumber(key);
        if (!slot || !SaveManager::HasInstance()) {
            why = "no save manager";
            return nullptr;
        }
        SaveManager& saves = SaveManager::Instance();
        // Only a slot in state Filled is loaded. Empty, damaged and missing ones are turned away
        // first with one common reason; the plain slot.<n> condition tells them apart.
        if (saves.StateOf(*slot) != SaveManager::SlotState::Filled) {
            why = "slot " + std::string(key) + " holds no readable save";
            return nullptr;
        }
        return saves.LoadData(saves.saveDataList.GetValue(*slot));
    };
    // The .day and .stage families must be registered before the plain "slot." one further down.
    // That one has no suffix, so if it came first it would take "slot.3.day" with the key "3.day".
    // The readers capture the record helper by value because they outlive this function.
    PlayConditions::RegisterFamily(
        "slot.", ".day",
        [record](std::string_view key) {
            std::string why;
            const auto r = record(key, why);
            return r ? PlayValue::Of(r->calendarsavedata().currentday()) : PlayValue::Unavailable(why);
        },
        slotKey);
    PlayConditions::RegisterFamily(
        "slot.", ".stage",
        [record](std::string_view key) {
            std::string why;
            const auto r = record(key, why);
            return r ? PlayValue::Of(r->calendarsavedata().currentstagenum()) : PlayValue::Unavailable(why);
        },
        slotKey);
    // The list's entry: "" for an empty slot, the name, or "damaged" / "missing" when the named record
    // does not read or is not there.
    PlayConditions::RegisterFamily(
        "slot.", "",
        [](std::string_view key) {
            const std::optional<int> slot = SaveManager::SlotNumber(key);
            if (!slot || !SaveManager::HasInstance()) return PlayValue::Unavailable("no save manager");
            SaveManager& saves = SaveManager::Instance();
            switch (saves.StateOf(*slot)) {
            case SaveManager::SlotState::Empty:
                return PlayValue::Of("");
            case SaveManager::SlotState::Damaged:
                return PlayValue::Of("damaged");
            case SaveManager::SlotState::Missing:
                return PlayValue::Of("missing");
            case SaveManager::SlotState::Filled:
                break;
            }
            // Reached by a filled slot alone, since the other three states have returned their own
            // words.
            return PlayValue::Of(saves.saveDataList.GetValue(*slot));
        },
        slotKey);
    PlayConditions::Register("save.current", [] {
        if (!SaveManager::HasInstance()) return PlayValue::Unavailable("no save manager");
        return PlayValue::Of(SaveManager::Instance().currentDataName);
    });
    // The save/load panel of the running scene: its mode (closed while it is hidden) and page.
    PlayConditions::Register("saveload.mode", [] {
        const UISaveLoad* panel = UISaveLoad::Instance.Get();
        if (!panel) return PlayValue::Unavailable("no save/load panel");
        if (!panel->isOpen()) return PlayValue::Of("closed");
        // The panel's mode is used as the index, so the names must stand in the order of its
        // values, from 0 for "save" to 4 for "Null". A new mode needs its name here too, or the
        // index would run past the array.
        constexpr const char* kModes[] = {"save", "load", "chapter", "delete", "Null"};
        return PlayValue::Of(kModes[static_cast<int>(panel->isSave)]);
    });
    PlayConditions::Register("saveload.page", [] {
        const UISaveLoad* panel = UISaveLoad::Instance.Get();
        if (!panel) return PlayValue::Unavailable("no save/load panel");
        return PlayValue::Of(panel->currentPage);
    });
}

void RegisterGameState() {
    // The manager can exist before it has its calendar data, so both are tested; "stage" does the
    // same.
    PlayConditions::Register("day", [] {
        const CalendarManager* calendar = Calendar();
        if (!calendar || !calendar->calendarData) return PlayValue::Unavailable("no calendar");
        return PlayValue::Of(calendar->calendarData->currentDay);
    });
    PlayConditions::Register("stage", [] {
        const CalendarManager* calendar = Calendar();
        if (!calendar || !calendar->calendarData) return PlayValue::Unavailable("no calendar");
        return PlayValue::Of(calendar->calendarData->currentStageNum);
    });
    // The check looks only at the form of the id. "flag.99999" passes it, and whether such a flag
    // exists shows when FlagOf reads the table.
    PlayConditions::RegisterFamily("flag.", "", FlagOf, [](std::string_view key, std::string& why) {
        int id = 0;
        if (ParseId(key, id)) return true;
        why = "a flag is named by its whole-number id";
        return false;
    });
    PlayConditions::Register("chat.table", [] {
        const ChatManager* chat = Chat();
        if (!chat || !chat->chatSaveData) return PlayValue::Unavailable("no chat manager");
        return PlayValue::Of(chat->chatSaveData->currentChatdataName);
    });
    PlayConditions::Register("chat.line", [] {
        const ChatManager* chat = Chat();
        if (!chat || !chat->chatSaveData) return PlayValue::Unavailable("no chat manager");
        return PlayValue::Of(chat->chatSaveData->currentChatNum);
    });
    // The advance mode as the chat runner names it: Null, Skip or Auto.
    PlayConditions::Register("chat.state", [] {
        const ChatManager* chat = Chat();
        if (!chat) return PlayValue::Unavailable("no chat manager");
        // Skip is tested first, so it is the answer when both flags are set.
        return PlayValue::Of(chat->skipState ? "Skip" : (chat->autoState ? "Auto" : "Null"));
    });
    PlayConditions::Register("chat.text", ChatText);
    // Whether the chat stage screen (backgrounds and characters) is open.
    PlayConditions::Register("chat.stage.open", [] {
        const ChatManager* chat = Chat();
        const UIChatExpression* stage = chat ? chat->uichatExpression.Get() : nullptr;
        if (!stage) return PlayValue::Unavailable("no chat stage screen");
        return PlayValue::Of(stage->isactive);
    });
    // Whether the current line has finished typing (or had no text), so that a click advances it.
    PlayConditions::Register("chat.finished", [] {
        const ChatManager* chat = Chat();
        const UIChat* screen = chat ? chat->uichat.Get() : nullptr;
        if (!screen) return PlayValue::Unavailable("no chat screen");
        return PlayValue::Of(screen->isFinishedCurrentChat);
    });
}

// A float as the decimal it was written as (0.8f reads 0.8, not 0.800000011920929).
PlayValue FloatValue(float value) {
    // Six decimals are kept. 0.8f widens to 0.800000011920929; times 1e6 it rounds to 800000, and
    // the division gives the same double that parsing "0.8" gives, so "== 0.8" holds.
    return PlayValue::Of(std::round(static_cast<double>(value) * 1e6) / 1e6);
}

// The player's settings by property name, and the preference store by key.
PlayValue SettingOf(std::string_view name) {
    if (!GameSettingManager::HasInstance()) return PlayValue::Unavailable("no settings manager");
    const GameSettingManager& s = GameSettingManager::Instance();
    if (name == "resolution") return FloatValue(s.resolution());
    if (name == "fullScreen") return PlayValue::Of(s.fullScreen());
    if (name == "textSpeed") return FloatValue(s.textSpeed());
    if (name == "secoundContent") return PlayValue::Of(s.secoundContent());
    if (name == "sfxVolume") return FloatValue(s.sfxVolume());
    if (name == "bgmVolume") return FloatValue(s.bgmVolume());
    // Answers for textSFX and for any name not matched above; the family's check is what refuses
    // unknown names. A new setting therefore needs a line here, an entry in kSettingNames and a
    // place in the check's message.
    return PlayValue::Of(s.textSFX());
}
constexpr std::string_view kSettingNames[] = {"resolution", "fullScreen", "textSpeed", "secoundContent",
                                              "sfxVolume",  "bgmVolume",  "textSFX"};

// The store is asked without knowing the type of the entry, so the type is found by trial: text
// first, then float, then integer. Each try passes a default that a real value is not expected to
// equal, and getting it back means "not this type". This relies on a getter returning its default
// for an entry of another type.
PlayValue PrefOf(std::string_view key) {
    const engine::Preferences& prefs = engine::Preferences::Shared();
    if (!prefs.HasKey(key)) return PlayValue::Unavailable("no preference " + std::string(key));
    constexpr const char* kNone = "\x01";
    if (std::string text = prefs.GetString(key, kNone); text != kNone) return PlayValue::Of(std::move(text));
    // NaN serves as the marker because, unlike 0 or -1, it is not a value a setting would hold. It
    // has to be tested with isnan, as NaN is unequal even to itself.
    const float f = prefs.GetFloat(key, std::nanf(""));
    if (!std::isnan(f)) return FloatValue(f);
    return PlayValue::Of(prefs.GetInt(key));
}

void RegisterSettingsState() {
    PlayConditions::RegisterFamily("setting.", "", SettingOf, [](std::string_view name, std::string& why) {
        if (std::find(std::begin(kSettingNames), std::end(kSettingNames), name) != std::end(kSettingNames)) return true;
        why = "settings are resolution, fullScreen, textSpeed, secoundContent, sfxVolume, bgmVolume, textSFX";
        return false;
    });
    // Registered without a check, so a script may name a preference that does not exist yet; it
    // reads as Unavailable until it is stored.
    PlayConditions::RegisterFamily("pref.", "", PrefOf);
    // The numbers are those given out in RegisterGameScenes: 0 the splash, 1 the lobby, 2 the
    // game, and kExperimentsScene.
    PlayConditions::Register("scene", [] { return PlayValue::Of(engine::SceneManager::ActiveBuildIndex()); });
    PlayConditions::Register("screen.width", [] { return PlayValue::Of(double(engine::Application::screenSize().x)); });
    PlayConditions::Register("screen.height",
                             [] { return PlayValue::Of(double(engine::Application::screenSize().y)); });
    PlayConditions::Register("app.targetFps", [] { return PlayValue::Of(engine::Application::targetFrameRate()); });
    // What the confirm dialog asks: empty while it is closed.
    PlayConditions::Register("dialog.text", [] {
        if (!GameSettingManager::HasInstance()) return PlayValue::Unavailable("no settings manager");
        const UIGameSettingDialog* dialog = GameSettingManager::Instance().uiSettingDialog.Get();
        const engine::Text* label = dialog ? dialog->content.Get() : nullptr;
        if (!label) return PlayValue::Unavailable("no dialog");
        return dialog->isactive ? ShownText(*label) : PlayValue::Of("");
    });
}

// Two whole numbers joined by a dot ("5.2"), for the calendar's families.
bool ParsePair(std::string_view key, int& first, int& second) {
    const size_t dot = key.find('.');
    return dot != std::string_view::npos && ParseId(key.substr(0, dot), first) && ParseId(key.substr(dot + 1), second);
}
// Only the slot's range is tested here. The day or column may be any integer, even a negative one,
// and is judged when the reader looks it up.
bool CheckPair(std::string_view key, std::string& why) {
    int a = 0, b = 0;
    if (ParsePair(key, a, b) && b >= 0 && b <= 3) return true;
    why = "expected two whole numbers, the second a slot 0 to 3 (event.5.2)";
    return false;
}
const DialogManager* Dialogs() {
    return DialogManager::HasInstance() ? &DialogManager::Instance() : nullptr;
}

void RegisterCalendarState() {
    PlayConditions::Register("chapter", [] {
        const CalendarManager* calendar = Calendar();
        return calendar ? PlayValue::Of(calendar->currentChapter) : PlayValue::Unavailable("no calendar");
    });
    PlayConditions::Register("nextstage", [] {
        const CalendarManager* calendar = Calendar();
        return calendar ? PlayValue::Of(calendar->NextStageNum) : PlayValue::Unavailable("no calendar");
    });
    // The saved state of a day's slot: 0 nothing, 1 complete, 2 registered.
    PlayConditions::RegisterFamily(
        "event.", "",
        [](std::string_view key) {
            int day = 0, slot = 0;
            const CalendarManager* calendar = Calendar();
            if (!ParsePair(key, day, slot) || !calendar || !calendar->calendarData)
                return PlayValue::Unavailable("no calendar");
            const CalendarEventSaveData* data = calendar->calendarData->calendarEventSaveDatas.Find(day);
            // Read does not run CheckPair, so the range is tested again before slot becomes an
            // array index; a negative one would turn into a huge size_t.
            if (!data || slot < 0 || slot > 3) return PlayValue::Unavailable("no such day");
            return PlayValue::Of(data->eventState[static_cast<size_t>(slot)]);
        },
        CheckPair);
    // The text a board slot shows: column 0 … 6 (3 is today), slot 0 … 3.
    PlayConditions::RegisterFamily(
        "calendar.slot.", "",
        [](std::string_view key) {
            int column = 0, slot = 0;
            const CalendarManager* calendar = Calendar();
            const UICalendarBoard* board = calendar ? calendar->uicalendarBoard.Get() : nullptr;
            // The key is parsed only once there is a board, and item stays null unless that
            // worked, so slot is used on the next line only after it has been filled in.
            const UICalendarBoardItem* item = board && ParsePair(key, column, slot) ? board->Column(column) : nullptr;
            const UICalendarEvent* card = item ? item->Event(slot) : nullptr;
            return card ? PlayValue::Of(card->Content()) : PlayValue::Unavailable("no such board slot");
        },
        CheckPair);
    // The date the day-change screen showed last, as month/day/weekday number.
    PlayConditions::Register("daychange.date", [] {
        const DialogManager* dialogs = Dialogs();
        const UIDialogDayChange* screen = dialogs ? dialogs->uiDayChange.Get() : nullptr;
        if (!screen) return PlayValue::Unavailable("no day-change screen");
        // The numbers are not padded: month 12, day 5, weekday 3 reads "12/5/3". It is a text, so
        // "<" and ">" would order it character by character, not by date.
        return PlayValue::Of(std::to_string(screen->lastMonth) + "/" + std::to_string(screen->lastDay) + "/" +
                             std::to_string(screen->lastWeek));
    });
    // The dial pointer's angle in whole degrees.
    PlayConditions::Register("dial.pointer", [] {
        const DialogManager* dialogs = Dialogs();
        const UIDialogTimeZoom* dial = dialogs ? dialogs->uiTimeZoom.Get() : nullptr;
        const engine::RectTransform* pointer = dial ? dial->pointer.Get() : nullptr;
        if (!pointer) return PlayValue::Unavailable("no dial pointer");
        // Rounding lets a script test the angle with "==": 89.6 reads as 90.
        return PlayValue::Of(std::round(pointer->localEulerAngles().z));
    });
    // The same engine value that RegisterGameConditions offers as "time.scale".
    PlayConditions::Register("timescale", [] { return PlayValue::Of(static_cast<double>(engine::Time::timeScale())); });
    PlayConditions::Register("tweenscale",
                             [] { return PlayValue::Of(static_cast<double>(engine::Tweens::globalTimeScale())); });
}

// A negative size means the system gave none. Passed on as a number it would satisfy a limit such
// as "memory.peak < 500"; as Unavailable it fails it.
PlayValue MemoryValue(double mib) {
    if (mib < 0) return PlayValue::Unavailable("this system does not tell the process's memory");
    return PlayValue::Of(mib);
}
} // namespace

// For a number this is the form that messages, Contains and text comparisons see. Whole values
// below 1e15 print without a decimal point or exponent, so 3 gives "3"; the rest keep six
// significant digits, so 1234567.5 gives "1.23457e+06".
std::string PlayValue::ToString() const {
    switch (kind) {
    case Kind::Unavailable:
        return "unavailable (" + text + ")";
    case Kind::Text:
        return text;
    case Kind::Number:
        break;
    }
    char buffer[64];
    if (std::nearbyint(number) == number && std::fabs(number) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", number);
    else
        std::snprintf(buffer, sizeof buffer, "%.6g", number);
    return buffer;
}

// The whole word must match, so "<" and "<=" can't be confused whatever their order in the table.
// On failure out is untouched. The spellings must stay in step with ToString below.
bool ParseCompareOp(std::string_view text, CompareOp& out) {
    static constexpr std::pair<std::string_view, CompareOp> kOps[] = {
        {"==", CompareOp::Equal},         {"!=", CompareOp::NotEqual}, {"<", CompareOp::Less},
        {"<=", CompareOp::LessEqual},     {">", CompareOp::Greater},   {">=", CompareOp::GreaterEqual},
        {"contains", CompareOp::Contains}};
    for (const auto& [name, op] : kOps) {
        if (text != name) continue;
        out = op;
        return true;
    }
    return false;
}

const char* ToString(CompareOp op) {
    switch (op) {
    case CompareOp::Equal:
        return "==";
    case CompareOp::NotEqual:
        return "!=";
    case CompareOp::Less:
        return "<";
    case CompareOp::LessEqual:
        return "<=";
    case CompareOp::Greater:
        return ">";
    case CompareOp::GreaterEqual:
        return ">=";
    case CompareOp::Contains:
        return "contains";
    }
    return "?";
}

// Unavailable fails every operator, NotEqual included, so a condition can't pass merely because
// its source is not there yet. Numbers are compared as numbers when the expected text parses as
// one: 10 > 9 holds. Otherwise both sides are compared as text, where "10" sorts before "9".
bool Compare(const PlayValue& actual, CompareOp op, std::string_view expected) {
    if (!actual.available()) return false;
    // Works on the printed form, so a number can be searched too: 120 contains "2". An empty
    // expected text is found in any available value.
    if (op == CompareOp::Contains) return actual.ToString().find(expected) != std::string::npos;
    double number = 0;
    if (actual.kind == PlayValue::Kind::Number && ParseNumber(expected, number))
        return Holds(Order(actual.number, number), op);
    const std::string text = actual.ToString();
    return Holds(Order(std::string_view(text), expected), op);
}

void PlayConditions::Register(std::string name, Reader reader) {
    R().names.SetValue(name, std::move(reader));
}

// Registering the same prefix and suffix again replaces the reader and check in place. The family
// keeps its rank in the search order and no duplicate builds up; a new pair goes to the end and is
// tried last.
void PlayConditions::RegisterFamily(std::string prefix, std::string suffix, KeyReader reader, KeyCheck check) {
    for (Family& f : R().families) {
        if (f.prefix != prefix || f.suffix != suffix) continue;
        f.reader = std::move(reader);
        f.check = std::move(check);
        return;
    }
    R().families.push_back({std::move(prefix), std::move(suffix), std::move(reader), std::move(check)});
}

// Tells whether a name could be read, without reading it, so it needs no running game. The reason
// is written only on failure: "flag.x" gives "'flag.x': a flag is named by its whole-number id".
bool PlayConditions::Knows(std::string_view name, std::string& why) {
    if (R().names.Contains(std::string(name))) return true;
    std::string_view key;
    const Family* family = FamilyOf(name, key);
    if (!family) {
        why = "no condition named '" + std::string(name) + "'";
        return false;
    }
    if (!family->check || family->check(key, why)) return true;
    why = "'" + std::string(name) + "': " + why;
    return false;
}

// Does not run the family's check, so readers must cope with a malformed key themselves. An
// unknown name is an Unavailable value, not an error, and so fails any comparison quietly; Knows
// is the way to catch it beforehand.
PlayValue PlayConditions::Read(std::string_view name) {
    if (const Reader* reader = R().names.Find(std::string(name)); reader && *reader) return (*reader)();
    std::string_view key;
    if (const Family* family = FamilyOf(name, key); family && family->reader) return family->reader(key);
    return PlayValue::Unavailable("no condition named '" + std::string(name) + "'");
}

// Afterwards no name is known until the conditions are registered again.
void PlayConditions::Clear() {
    R().names = {};
    R().families.clear();
}

// RunGame calls this before the engine is started, so registering may only store readers. The
// values and managers are looked up inside the lambdas, when a condition is read; a new
// registration has to keep to that.
void PlayConditions::RegisterGameConditions() {
    Register("frame", [] { return PlayValue::Of(engine::Time::frameCount()); });
    Register("time", [] { return PlayValue::Of(engine::Time::unscaledTimeAsDouble()); });
    Register("app.framesDrawn", [] { return PlayValue::Of(engine::Application::framesPresented()); });
    Register("memory.resident", [] { return MemoryValue(engine::ProcessMemory::ResidentMiB()); });
    Register("memory.peak", [] { return MemoryValue(engine::ProcessMemory::PeakResidentMiB()); });
    Register("log.errors", [] { return PlayValue::Of(engine::Log::ErrorCount()); });
    Register("log.warnings", [] { return PlayValue::Of(engine::Log::WarningCount()); });
    Register("time.scale", [] { return PlayValue::Of(static_cast<double>(engine::Time::timeScale())); });
    Register("errorlog.file", [] { return PlayValue::Of(DebugLogOutPut::filePath()); });
    Register("errorlog.entries", [] { return PlayValue::Of(DebugLogOutPut::entries()); });
    Register("debuglines.count", [] { return PlayValue::Of(static_cast<int64_t>(engine::DebugLines::count())); });
    RegisterFamily("module.", ".state", ModuleStateOf, [](std::string_view key, std::string& why) {
        ModuleType type = ModuleType::NULL_;
        if (ModuleTypeByName(key, type)) return true;
        why = "no module type '" + std::string(key) + "' (Dialog, Chat, Calendar, ...)";
        return false;
    });
    // Only the two ends are matched, so the path between may hold slashes and dots:
    // "screen.A/B.open" gives "A/B". "screen.width" lacks the suffix and stays a condition of its
    // own. There is no check, as the object may appear later in the run.
    RegisterFamily("screen.", ".open", ScreenOpen);
    RegisterFamily("text.", "", TextOf);
    RegisterGameState();
    RegisterCalendarState();
    RegisterNoteBookPlayConditions();
    RegisterRelationshipState();
    RegisterStagePlayConditions();
    RegisterChoicePlayConditions();
    RegisterSaveState();
    RegisterSettingsState();
    RegisterHubPlayConditions();
    RegisterPhonePlayConditions();
    RegisterReadingPlayConditions();
    RegisterLobbyPlayConditions();
    RegisterEndingPlayConditions();
    RegisterSecondPartPlayConditions();
}

// Resolves a path from the scene roots down: "/A/B/C" looks for a root named "A" and then for
// "B/C" beneath it. The active scene is searched before the persistent one. Null means not found
// or an empty path. The object may already be on its way out, which is why the readers above test
// IsDestroying.
engine::SceneObject* FindScenePath(std::string_view path) {
    while (path.starts_with('/'))
        path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const size_t slash = path.find('/');
    // Without a slash the position is npos and substr takes the whole path, so a lone name is the
    // root itself.
    const std::string rootName(path.substr(0, slash));
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Several roots may share a name (two viewers of one layer name); the first that holds the rest wins.
    for (engine::Scene* scene : {&engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()}) {
        for (size_t i = 0; i < scene->rootCount(); ++i) {
            engine::SceneObject* root = scene->GetRoot(i);
            if (!root || root->name() != rootName) continue;
            // Also covers a trailing slash: "A/" leaves nothing to search for and returns the root
            // "A".
            if (rest.empty()) return root;
            if (engine::SceneObject* found = root->Find(rest)) return found;
        }
    }
    return nullptr;
}

} // namespace game
