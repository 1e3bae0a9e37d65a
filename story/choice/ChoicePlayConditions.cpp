/*
 * Registers named values about choices, skill and sanity checks, observations, guidance and
 * characters with PlayConditions. Each reading lambda looks its manager up at the time it is
 * asked, so registration does not need the modules to exist; a missing module or screen gives
 * Unavailable with a reason. Families take the rest of the name as a key and come with two
 * functions, one that reads the value and one that only checks the key's spelling, and both use
 * the same parsing helper.
 */
#include "story/choice/ChoicePlayConditions.h"

#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "game/PlayConditions.h"
#include "story/characters/CharacterManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/choice/GuidanceManager.h"
#include "story/choice/ObserveManager.h"

namespace game {
namespace {

const char* KindName(ChoiseType type) {
    switch (type) {
    case ChoiseType::ChatNormal:
        return "ChatNormal";
    case ChoiseType::ChatKey:
        return "ChatKey";
    case ChoiseType::BBS:
        return "BBS";
    case ChoiseType::Phone:
        return "Phone";
    case ChoiseType::Observe:
        return "Observe";
    case ChoiseType::ChatNormal2:
        return "ChatNormal2";
    }
    // Reached only by a value outside the named kinds; it reads the same as no open choice.
    return "none";
}

// An empty state is an answer in itself, "none", not an unavailable value.
const char* StampName(std::optional<UIChoiseJudge::CheckState> state) {
    if (!state) return "none";
    switch (*state) {
    case UIChoiseJudge::CheckState::Bigsuccess:
        return "Bigsuccess";
    case UIChoiseJudge::CheckState::Success:
        return "Success";
    case UIChoiseJudge::CheckState::Failed:
        return "Failed";
    }
    return "none";
}

// Accepts a key part only when the whole of it is a decimal int: "30" passes, while "", "+7", "3a"
// and a number too large for int fail. CharacterBase::ParseValue differs by allowing a leading
// plus.
bool ReadInt(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// "<id>.level" or "<id>.attr.<attr>".
struct CharacterKey {
    int id = 0;
    bool level = false;
    int attr = 0;
};

// Splits at the first dot. "7.attr.30" gives id 7 and rest "attr.30"; past the five characters of
// "attr." the 30 becomes attr. "7.level" sets level and leaves attr at 0. On failure out may be
// partly filled, so callers use it only on true.
bool ParseCharacterKey(std::string_view key, CharacterKey& out, std::string& why) {
    const size_t dot = key.find('.');
    if (dot == std::string_view::npos || !ReadInt(key.substr(0, dot), out.id)) {
        why = "character.<id>.level or character.<id>.attr.<attr> with whole-number ids";
        return false;
    }
    const std::string_view rest = key.substr(dot + 1);
    if (rest == "level") {
        out.level = true;
        return true;
    }
    if (rest.starts_with("attr.") && ReadInt(rest.substr(5), out.attr)) return true;
    why = "character.<id>.level or character.<id>.attr.<attr> with whole-number ids";
    return false;
}

constexpr std::pair<std::string_view, GuidanceType> kGuidanceNames[] = {
    {"Null", GuidanceType::Null},
    {"BookShelf", GuidanceType::BookShelf},
    {"BookShelfChat", GuidanceType::BookShelfChat},
    {"BBS", GuidanceType::BBS},
    {"TV", GuidanceType::TV},
    {"Relationship", GuidanceType::Relationship},
    {"PhoneBook", GuidanceType::PhoneBook},
    {"PhoneMsg", GuidanceType::PhoneMsg},
    {"NoteBookPop", GuidanceType::NoteBookPop},
    {"NoteBook", GuidanceType::NoteBook},
};

// Matching is exact, including case. The returned pointer stays valid because the loop binds by
// reference into the static table; a copied pair would leave it dangling.
const GuidanceType* GuidanceNamed(std::string_view name) {
    for (const auto& [text, type] : kGuidanceNames)
        if (text == name) return &type;
    return nullptr;
}

const ChoiseManager* Choices() {
    return ChoiseManager::HasInstance() ? &ChoiseManager::Instance() : nullptr;
}

} // namespace

void RegisterChoicePlayConditions() {
    PlayConditions::Register("choice.kind", [] {
        const ChoiseManager* choices = Choices();
        if (!choices) return PlayValue::Unavailable("no choice module");
        const std::optional<ChoiseType> kind = choices->OpenKind();
        // A module with nothing open still answers, with "none"; only a missing module is
        // Unavailable.
        return PlayValue::Of(kind ? KindName(*kind) : "none");
    });
    PlayConditions::Register("choice.ready", [] {
        const ChoiseManager* choices = Choices();
        if (!choices) return PlayValue::Unavailable("no choice module");
        return PlayValue::Of(choices->RowsReady());
    });
    PlayConditions::Register("check.value", [] {
        const ChoiseManager* choices = Choices();
        // The screen reference can be empty though the module exists; both cases give the same
        // reason.
        const UIChoiseJudge* judge = choices ? choices->uichoiseJudge.Get() : nullptr;
        if (!judge) return PlayValue::Unavailable("no skill-check screen");
        return PlayValue::Of(judge->res);
    });
    PlayConditions::Register("check.stamp", [] {
        const ChoiseManager* choices = Choices();
        const UIChoiseJudge* judge = choices ? choices->uichoiseJudge.Get() : nullptr;
        if (!judge) return PlayValue::Unavailable("no skill-check screen");
        return PlayValue::Of(StampName(judge->shownState));
    });
    PlayConditions::Register("san.shown", [] {
        const ChoiseManager* choices = Choices();
        const UIChoiseSanCheck* san = choices ? choices->uiSancheck.Get() : nullptr;
        if (!san) return PlayValue::Unavailable("no sanity-check screen");
        return PlayValue::Of(san->isactive);
    });
    PlayConditions::Register("observe.state", [] {
        // observeData is tested before it is read, since the manager can exist without it.
        if (!ObserveManager::HasInstance() || !ObserveManager::Instance().observeData)
            return PlayValue::Unavailable("no observation module");
        return PlayValue::Of(ObserveManager::Instance().observeData->state);
    });
    PlayConditions::Register("observe.id", [] {
        if (!ObserveManager::HasInstance() || !ObserveManager::Instance().observeData)
            return PlayValue::Unavailable("no observation module");
        return PlayValue::Of(ObserveManager::Instance().observeData->id);
    });
    PlayConditions::RegisterFamily(
        "observe.taken.", "",
        [](std::string_view key) {
            // The key is what follows the prefix: "observe.taken.12" arrives as "12".
            int id = 0;
            if (!ReadInt(key, id)) return PlayValue::Unavailable("observe.taken.<id> with a whole-number id");
            if (!ObserveManager::HasInstance()) return PlayValue::Unavailable("no observation module");
            const int taken = ObserveManager::Instance().TakenOption(id);
            // A negative result means nothing was recorded; 0 counts as a taken option and is
            // returned.
            if (taken < 0) return PlayValue::Unavailable("no option recorded for observation " + std::to_string(id));
            return PlayValue::Of(taken);
        },
        [](std::string_view key, std::string& why) {
            // Checks spelling alone and touches no manager, so a key can be judged before the
            // observation module exists; whether an option was recorded shows only on reading.
            int id = 0;
            if (ReadInt(key, id)) return true;
            why = "observe.taken.<id> with a whole-number id";
            return false;
        });
    // "hint" is no lesson type in kGuidanceNames, so the "guidance." family below could not answer
    // this name itself.
    PlayConditions::Register("guidance.hint", [] {
        if (!GuidanceManager::HasInstance()) return PlayValue::Unavailable("no guidance");
        return PlayValue::Of(GuidanceManager::Instance().relationshipHint());
    });
    PlayConditions::RegisterFamily(
        "guidance.", "",
        [](std::string_view key) {
            // The name is checked before the manager, so a misspelt type is reported as such even
            // when there is no guidance.
            const GuidanceType* type = GuidanceNamed(key);
            if (!type) return PlayValue::Unavailable("guidance.<Type> with a lesson type name");
            if (!GuidanceManager::HasInstance()) return PlayValue::Unavailable("no guidance");
            return PlayValue::Of(GuidanceManager::Instance().Recorded(*type));
        },
        [](std::string_view key, std::string& why) {
            if (GuidanceNamed(key)) return true;
            why = "guidance.<Type> with a lesson type name (BookShelf, BookShelfChat, BBS, TV, Relationship, "
                  "PhoneBook, PhoneMsg, NoteBookPop, NoteBook)";
            return false;
        });
    PlayConditions::RegisterFamily(
        "character.", "",
        [](std::string_view key) {
            CharacterKey parsed;
            std::string why;
            if (!ParseCharacterKey(key, parsed, why)) return PlayValue::Unavailable(why);
            if (!CharacterManager::HasInstance()) return PlayValue::Unavailable("no characters");
            const CharacterManager& characters = CharacterManager::Instance();
            if (parsed.level) {
                // LoadVersion records a level only for characters with an attribute table, so one
                // without a table ends up as "has no level".
                const int* level = characters.characterLevels ? characters.characterLevels->Find(parsed.id) : nullptr;
                if (!level) return PlayValue::Unavailable("character " + std::to_string(parsed.id) + " has no level");
                return PlayValue::Of(*level);
            }
            const std::shared_ptr<CharacterBase> character = characters.characterBases.GetValue(parsed.id);
            const std::string* value = character ? character->attribute.Find(parsed.attr) : nullptr;
            if (!value) return PlayValue::Unavailable("no such attribute");
            int number = 0;
            // The type of the answer follows the text: "60" comes back as the number 60, "50%" as
            // text.
            if (CharacterBase::ParseValue(*value, number)) return PlayValue::Of(number);
            return PlayValue::Of(*value);
        },
        [](std::string_view key, std::string& why) {
            CharacterKey parsed;
            // The parsed ids are dropped: an unknown character passes here and becomes Unavailable
            // when the value is read.
            return ParseCharacterKey(key, parsed, why);
        });
}

} // namespace game
