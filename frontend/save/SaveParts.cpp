/*
 * Converts the game's state between its own types and the protobuf records of a save, one Encode
 * and Decode pair per part. Encode clears its target first, so encoding into a used record
 * replaces the old content, and it writes entries in the order the source is walked. Decode builds
 * new objects and checks saved enum numbers before casting them; an unknown one drops its entry or
 * falls back to a default, and the rest of the part is still read. No state is kept between calls.
 * The chat log and the day title are plain text with their own small formats.
 */
#include "frontend/save/SaveParts.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game::saveparts {

namespace {

// Compares the saved number before it is cast, so that an enum variable never holds a value the
// game has no name for. Both ends count as known, which means `first` and `last` have to be the
// lowest and highest enumerators, with no gaps between them. A number outside is logged with
// `what` as its label, and the caller decides what to skip.
template <typename E> bool InRange(int32_t value, E first, E last, const char* what) {
    if (value >= static_cast<int32_t>(first) && value <= static_cast<int32_t>(last)) return true;
    engine::Log::Warning(std::string("SaveManager: saved ") + what + " " + std::to_string(value) +
                         " is not known; its entry is left out");
    return false;
}

} // namespace

void Encode(const ModuleTable& modules, google::protobuf::RepeatedPtrField<save::ModuleEntry>& out) {
    out.Clear();
    for (const auto& [type, data] : modules) {
        save::ModuleEntry& entry = *out.Add();
        entry.set_type(static_cast<int32_t>(type));
        // A module without data still gets an entry with its type, but no record inside it.
        if (!data) continue;
        save::ModuleRecord& record = *entry.mutable_data();
        record.set_modulestate(static_cast<int32_t>(data->moduleState));
        for (const auto& [name, viewer] : data->uiviewerDatas) {
            // A viewer shared by several modules is written out in full under each of them; the
            // record has no notion of sharing. The name is what lets Decode join the copies again,
            // so two different viewers must not use the same name.
            save::ModuleRecord::Viewer& v = *record.add_uiviewerdatas();
            v.set_name(name);
            if (!viewer) continue;
            save::UIViewerRecord& r = *v.mutable_data();
            for (const auto& [screen, open] : viewer->uibases) {
                save::UIViewerRecord::Screen& s = *r.add_uibases();
                s.set_name(screen);
                s.set_open(open);
            }
            r.set_orilayer(viewer->oriLayer);
            r.set_currentlayer(viewer->currentLayer);
        }
    }
}

// Rebuilds the modules and the sharing between them. The viewer table spans the whole loop: the
// first entry that brings a name creates the viewer, and later ones with that name get the same
// object, their own saved contents unread. If Chat and Dialog both list a viewer "Chat", both end
// up pointing at the one built for the first.
ModuleTable Decode(const google::protobuf::RepeatedPtrField<save::ModuleEntry>& in) {
    ModuleTable modules;
    engine::OrderedMap<std::string, std::shared_ptr<UIViewerData>> viewers; // one record per viewer name
    for (const save::ModuleEntry& entry : in) {
        // Both checks come before any viewer is built, so a skipped entry adds nothing to the
        // shared table.
        if (!InRange(entry.type(), ModuleType::NULL_, ModuleType::Relationship, "module type")) continue;
        if (!InRange(entry.data().modulestate(), ModuleState::NULL_, ModuleState::Shutdown, "module state")) continue;
        auto data = std::make_shared<ModuleData>();
        data->moduleState = static_cast<ModuleState>(entry.data().modulestate());
        for (const save::ModuleRecord::Viewer& v : entry.data().uiviewerdatas()) {
            std::shared_ptr<UIViewerData> viewer = viewers.GetValue(v.name());
            if (!viewer) {
                viewer = std::make_shared<UIViewerData>();
                for (const save::UIViewerRecord::Screen& s : v.data().uibases())
                    viewer->uibases.SetValue(s.name(), s.open());
                viewer->oriLayer = v.data().orilayer();
                viewer->currentLayer = v.data().currentlayer();
                viewers.SetValue(v.name(), viewer);
            }
            // Stores the pointer and not a copy, so a change made through one module is seen
            // through the others that share the viewer.
            data->uiviewerDatas.SetValue(v.name(), viewer);
        }
        modules.SetValue(static_cast<ModuleType>(entry.type()), data);
    }
    return modules;
}

// Reads one module's state straight from the record, without decoding the whole table. An entry of
// the right type with an unknown state is logged and passed over. NULL_ therefore has three
// sources: no entry, no known state, or a state saved as NULL_.
ModuleState SavedState(const save::GameSaveData& record, ModuleType type) {
    for (const save::ModuleEntry& entry : record.moduledatas())
        if (entry.type() == static_cast<int32_t>(type) &&
            InRange(entry.data().modulestate(), ModuleState::NULL_, ModuleState::Shutdown, "module state"))
            return static_cast<ModuleState>(entry.data().modulestate());
    return ModuleState::NULL_;
}

void Encode(const IntMap& map, google::protobuf::RepeatedPtrField<save::IntIntEntry>& out) {
    out.Clear();
    for (const auto& [key, value] : map) {
        save::IntIntEntry& e = *out.Add();
        e.set_key(key);
        e.set_value(value);
    }
}

// Should a key occur twice in the record, it is set twice, in record order.
std::shared_ptr<IntMap> Decode(const google::protobuf::RepeatedPtrField<save::IntIntEntry>& in) {
    auto map = std::make_shared<IntMap>();
    for (const save::IntIntEntry& e : in)
        map->SetValue(e.key(), e.value());
    return map;
}

void Encode(const ChatSaveData& chat, save::ChatSaveRecord& out) {
    out.Clear();
    out.set_currentchatdataname(chat.currentChatdataName);
    for (int n : chat.currentChatNums)
        out.add_currentchatnums(n);
    out.set_currentchatnum(chat.currentChatNum);
    out.set_chattype(static_cast<int32_t>(chat.chatType));
    for (const auto& [line, options] : chat.selectedChoises) {
        save::ChatSaveRecord::Choices& c = *out.add_selectedchoises();
        c.set_line(line);
        for (int o : options)
            c.add_options(o);
    }
}

std::shared_ptr<ChatSaveData> Decode(const save::ChatSaveRecord& in) {
    auto chat = std::make_shared<ChatSaveData>();
    chat->currentChatdataName = in.currentchatdataname();
    chat->currentChatNums.assign(in.currentchatnums().begin(), in.currentchatnums().end());
    chat->currentChatNum = in.currentchatnum();
    // An unknown kind leaves chatType at the value a new ChatSaveData starts with; the name, line
    // numbers and choices are restored all the same.
    if (InRange(in.chattype(), ChatType::TV, ChatType::GuidanceChat, "chat type"))
        chat->chatType = static_cast<ChatType>(in.chattype());
    for (const save::ChatSaveRecord::Choices& c : in.selectedchoises())
        chat->selectedChoises.SetValue(c.line(), std::vector<int>(c.options().begin(), c.options().end()));
    return chat;
}

void Encode(const ObserveData& observe, save::ObserveRecord& out) {
    out.Clear();
    out.set_id(observe.id);
    out.set_selectedid(observe.selectedID);
    out.set_state(observe.state);
    out.set_choisestate(observe.choiseState);
    out.set_orichatname(observe.oriChatName);
    out.set_orichatnum(observe.oriChatNum);
    // Resolves to the IntMap overload above, which clears and fills the nested field.
    Encode(observe.observeChoises, *out.mutable_observechoises());
    out.set_observedataname(observe.observeDataName);
    out.set_characterid(observe.characterID);
    out.set_orichattype(static_cast<int32_t>(observe.oriChatType));
    // A protobuf number that was never set reads as its default, which looks like any saved
    // number. This flag tells Decode that the kind was really written, so it has to be set
    // together with the kind.
    out.set_hasorichattype(true);
}

std::shared_ptr<ObserveData> Decode(const save::ObserveRecord& in) {
    auto observe = std::make_shared<ObserveData>();
    observe->id = in.id();
    observe->selectedID = in.selectedid();
    observe->state = in.state();
    observe->choiseState = in.choisestate();
    observe->oriChatName = in.orichatname();
    observe->oriChatNum = in.orichatnum();
    // The IntMap overload returns a new map behind a pointer; its contents are copied into the
    // member and the temporary map is then released.
    observe->observeChoises = *Decode(in.observechoises());
    observe->observeDataName = in.observedataname();
    observe->characterID = in.characterid();
    // A chat kind outside the known ones (or none saved) returns as a conversation.
    const int32_t kind = in.orichattype();
    // The flag is tested before the range, and InRange is not used, so a save without the kind
    // loads with no warning. Kind 42 with the flag set also gives Conversation.
    observe->oriChatType = in.hasorichattype() && kind >= static_cast<int32_t>(ChatType::TV) &&
                                   kind <= static_cast<int32_t>(ChatType::GuidanceChat)
                               ? static_cast<ChatType>(kind)
                               : ChatType::Conversation;
    return observe;
}

void Encode(const CalendarSaveData& calendar, save::CalendarSaveRecord& out) {
    out.Clear();
    for (const auto& [key, day] : calendar.calendarEventSaveDatas) {
        save::CalendarSaveRecord::Day& d = *out.add_calendareventsavedatas();
        d.set_key(key);
        d.mutable_data()->set_day(day.day);
        // One index walks both lists, so isRegister must have at least as many elements as
        // eventState.
        for (size_t i = 0; i < day.eventState.size(); ++i) {
            d.mutable_data()->add_eventstate(day.eventState[i]);
            d.mutable_data()->add_isregister(day.isRegister[i]);
        }
    }
    out.set_currentday(calendar.currentDay);
    out.set_mounth(calendar.mounth);
    out.set_day(calendar.day);
    out.set_currentstagenum(calendar.currentStageNum);
}

// Rebuilds the days under their saved keys. The key and the day number inside the entry are
// separate fields, and neither is checked against the other.
std::shared_ptr<CalendarSaveData> Decode(const save::CalendarSaveRecord& in) {
    auto calendar = std::make_shared<CalendarSaveData>();
    for (const save::CalendarSaveRecord::Day& d : in.calendareventsavedatas()) {
        CalendarEventSaveData day;
        day.day = d.data().day();
        // Slots past the four are ignored; missing ones stay empty.
        for (int i = 0; i < std::min<int>(d.data().eventstate_size(), 4); ++i)
            day.eventState[static_cast<size_t>(i)] = d.data().eventstate(i);
        // Has its own bound because the two lists in a record may differ in length: with six
        // states and two flags, four states and two flags are taken. An index past the four would
        // write outside the day's slots.
        for (int i = 0; i < std::min<int>(d.data().isregister_size(), 4); ++i)
            day.isRegister[static_cast<size_t>(i)] = d.data().isregister(i);
        calendar->calendarEventSaveDatas.SetValue(d.key(), day);
    }
    calendar->currentDay = in.currentday();
    calendar->mounth = in.mounth();
    calendar->day = in.day();
    calendar->currentStageNum = in.currentstagenum();
    return calendar;
}

void Encode(const RelationshipManager::UnlockTable& table,
            google::protobuf::RepeatedPtrField<save::RelationshipKind>& out) {
    out.Clear();
    // The order of the kinds, and of the items within a kind, is carried by the position in the
    // repeated fields.
    for (const auto& [kind, items] : table) {
        save::RelationshipKind& k = *out.Add();
        k.set_type(static_cast<int32_t>(kind));
        for (const auto& [id, text] : items) {
            save::IntStringEntry& e = *k.add_items();
            e.set_key(id);
            e.set_value(text);
        }
    }
}

RelationshipManager::UnlockTable Decode(const google::protobuf::RepeatedPtrField<save::RelationshipKind>& in) {
    RelationshipManager::UnlockTable table;
    for (const save::RelationshipKind& k : in) {
        if (!InRange(k.type(), RelationshipItemType::Character, RelationshipItemType::LinkE2P, "relationship kind"))
            continue;
        // Reached only for a known kind, because this lookup creates the table entry. A kind saved
        // without items therefore comes back as an empty one, and a kind listed twice collects its
        // items in one place.
        RelationshipManager::Items& items = table[static_cast<RelationshipItemType>(k.type())];
        for (const save::IntStringEntry& e : k.items())
            items.SetValue(e.key(), e.value());
    }
    return table;
}

void Encode(const NoteBookSaveData& notebook, save::NoteBookSaveRecord& out) {
    out.Clear();
    for (const NoteClueData& clue : notebook.unlockCluesList) {
        save::NoteClueRecord& c = *out.add_unlockclueslist();
        c.set_clueid(clue.clueID);
        c.set_isnew(clue.isNew);
        c.set_used(clue.used);
    }
    for (const std::shared_ptr<NoteQuestionData>& question : notebook.unlockedQuestionList) {
        // An empty pointer is left out, so the list read back can be shorter than the one saved
        // and positions may shift.
        if (!question) continue;
        save::NoteQuestionRecord& q = *out.add_unlockedquestionlist();
        q.set_questionid(question->questionID);
        for (int clue : question->currentClues)
            q.add_currentclues(clue);
        q.set_iscompleted(question->isCompleted);
        q.set_solved(question->solved);
    }
    out.set_lastonequestion(notebook.lastOneQuestion);
    out.set_lastpageclue(notebook.lastPageClue);
    out.set_lastpagenotebook(notebook.lastPageNotebook);
    out.set_ispostquestion(notebook.isPostQuestion);
    out.set_chance(notebook.chance);
}

NoteBookSaveData Decode(const save::NoteBookSaveRecord& in) {
    NoteBookSaveData notebook;
    // The braces below fill the clue by position: id, new, used. The last two are both bool, so
    // swapping them would still compile and exchange their meanings.
    for (const save::NoteClueRecord& c : in.unlockclueslist())
        notebook.unlockCluesList.push_back({c.clueid(), c.isnew(), c.used()});
    for (const save::NoteQuestionRecord& q : in.unlockedquestionlist()) {
        // A new object per question, so the decoded notebook shares no question with the one that
        // was saved.
        auto question = std::make_shared<NoteQuestionData>();
        question->questionID = q.questionid();
        question->currentClues.assign(q.currentclues().begin(), q.currentclues().end());
        question->isCompleted = q.iscompleted();
        question->solved = q.solved();
        notebook.unlockedQuestionList.push_back(std::move(question));
    }
    notebook.lastOneQuestion = in.lastonequestion();
    notebook.lastPageClue = in.lastpageclue();
    notebook.lastPageNotebook = in.lastpagenotebook();
    notebook.isPostQuestion = in.ispostquestion();
    notebook.chance = in.chance();
    return notebook;
}

void Encode(const BBSHistoryTable& history, google::protobuf::RepeatedPtrField<save::BBSHistoryEntry>& out) {
    out.Clear();
    for (const auto& [id, thread] : history) {
        // A thread without a history object is left out altogether, so this function writes no
        // entry that Decode would refuse for lacking data.
        if (!thread) continue;
        save::BBSHistoryEntry& e = *out.Add();
        e.set_key(id);
        // Asking for the mutable record marks it as present even when its values are all defaults,
        // and that presence is what Decode checks.
        save::BBSHistoryRecord& r = *e.mutable_data();
        r.set_id(thread->id);
        for (int choice : thread->choises)
            r.add_choises(choice);
        r.set_lastchatcount(thread->lastChatCount);
        r.set_showedcounts(thread->showedCounts);
        r.set_isreaded(thread->isReaded);
    }
}

BBSHistoryTable Decode(const google::protobuf::RepeatedPtrField<save::BBSHistoryEntry>& in) {
    BBSHistoryTable history;
    for (const save::BBSHistoryEntry& e : in) {
        // Without this check, data() would return a default record and the thread would enter the
        // table as one with a history. Leaving it out keeps it absent.
        if (!e.has_data()) {
            engine::Log::Warning("SaveManager: saved forum thread " + std::to_string(e.key()) +
                                 " has no history; it reads as never opened");
            continue;
        }
        auto thread = std::make_shared<BBSHistory>();
        thread->id = e.key(); // the key is what every lookup uses
        thread->choises.assign(e.data().choises().begin(), e.data().choises().end());
        thread->lastChatCount = e.data().lastchatcount();
        thread->showedCounts = e.data().showedcounts();
        thread->isReaded = e.data().isreaded();
        history.SetValue(e.key(), thread);
    }
    return history;
}

void Encode(const std::vector<SoundSaveData>& sounds, google::protobuf::RepeatedPtrField<save::SoundSaveRecord>& out) {
    out.Clear();
    for (const SoundSaveData& sound : sounds) {
        save::SoundSaveRecord& s = *out.Add();
        s.set_type(static_cast<int32_t>(sound.type));
        s.set_cuename(sound.cueName);
        s.set_isloop(sound.isLoop);
    }
}

std::vector<SoundSaveData> Decode(const google::protobuf::RepeatedPtrField<save::SoundSaveRecord>& in) {
    std::vector<SoundSaveData> sounds;
    for (const save::SoundSaveRecord& s : in) {
        // The check includes SoundType::All as the upper end. The cue name is handed on as saved,
        // whatever it holds.
        if (!InRange(s.type(), SoundType::BGM, SoundType::All, "sound type")) continue;
        sounds.push_back({static_cast<SoundType>(s.type()), s.cuename(), s.isloop()});
    }
    return sounds;
}

// Turns the newest entries into "title|text" lines, oldest first. A bar inside a title or text is
// not escaped, so an entry holding one does not split back the way it was joined.
void EncodeLog(const std::vector<std::pair<std::string, std::string>>& entries,
               google::protobuf::RepeatedPtrField<std::string>& out) {
    out.Clear();
    constexpr size_t kKept = 100;
    // With 150 entries this starts at 150 - 100 = 50, with exactly 100 at 0. The comparison is
    // needed because the sizes are unsigned: 99 - 100 would wrap to a huge number and the loop
    // would keep nothing.
    const size_t first = entries.size() >= kKept ? entries.size() - kKept : 0;
    for (size_t i = first; i < entries.size(); ++i)
        *out.Add() = entries[i].first + "|" + entries[i].second;
}

// Splits at the first bar and ends the text at the second, if there is one: "a|b|c" gives "a" and
// "b". Without a bar the whole entry is the title and the text is empty.
std::pair<std::string, std::string> DecodeLogEntry(const std::string& entry) {
    const size_t bar = entry.find('|');
    if (bar == std::string::npos) return {entry, ""};
    // Searching from bar + 1 is valid even when the bar is the last character; find then reports
    // nothing and the text comes out empty.
    const size_t next = entry.find('|', bar + 1);
    return {entry.substr(0, bar),
            entry.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1)};
}

// Shifts the internal counts to the shown ones: day 4 and stage 0 give "Day 1 - Stage 1". Days
// below 4 are not clamped, so day 3 reads "Day 0".
std::string DayStage(int currentDay, int currentStageNum) {
    return "Day " + std::to_string(currentDay - 3) + " - Stage " + std::to_string(currentStageNum + 1);
}

} // namespace game::saveparts
