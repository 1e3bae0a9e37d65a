/*
 * Turns the running game into numbered slot records and brings one back. Save gathers a record
 * from the live managers with Collect, stores it under the slot's number and then updates the slot
 * list; Load reads the record that currentDataName names and hands it to Restore, which feeds the
 * managers in a fixed order. The list maps a slot number to a record name, with an empty name for
 * a free slot, and is read at first use through EnsureList. A cache beside it keeps the records
 * read so far together with their state, failures included, and Save and Delete keep that cache in
 * step with the store.
 */
#include "frontend/save/SaveManager.h"

#include <charconv>
#include <ctime>

#include "apps/bookshelf/BookShelfManager.h"
#include "apps/forum/BBSManager.h"
#include "apps/phone/PhoneManager.h"
#include "apps/phone/PhoneSaveRecord.h"
#include "apps/tv/TVManager.h"
#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Preferences.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/PreferenceFlush.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/PopupManager.h"
#include "frontend/save/SaveParts.h"
#include "frontend/settings/GameSettingManager.h"
#include "investigation/notebook/NoteBookManager.h"
#include "investigation/relationship/RelationshipManager.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChatLogView.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIDialog.h"
#include "stage/presenter/UIChatExpression.h"
#include "story/calendar/CalendarManager.h"
#include "story/characters/CharacterManager.h"
#include "story/choice/GuidanceManager.h"
#include "story/choice/ObserveManager.h"
#include "story/script/CallManager.h"
#include "story/script/FlagStateManager.h"

namespace game {

namespace {

// "HH:mm yyyy.MM.dd" in local time.
std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, whereas localtime would share one static buffer
    // with every other caller in the process.
    localtime_r(&now, &local);
    // The text takes 16 characters, as in "09:05 2031.04.07", plus the terminator, so 32 bytes
    // leave room.
    char text[32];
    std::strftime(text, sizeof text, "%H:%M %Y.%m.%d", &local);
    return text;
}

// A name a record brings that becomes a data lookup: a plain name or nothing.
bool SafeFromRecord(const std::string& name, const char* what) {
    // An empty name passes, since a record may simply lack that part. A caller for whom empty
    // means "nothing to do" has to test for it separately, as the camera move in Restore does.
    if (name.empty() || engine::Paths::SafeName(name)) return true;
    engine::Log::Error(std::string("SaveManager: the saved ") + what + " '" + name +
                       "' is not a plain name; that part is not restored");
    return false;
}

// The stage presenter's parts of a record: filters, backgrounds, background events, characters, hide states.
void SaveStage(const UIChatExpression& stage, save::GameSaveData& r) {
    for (const auto& [key, value] : stage.filtersState) {
        save::StringStringEntry& f = *r.add_filters();
        f.set_key(key);
        f.set_value(value);
    }
    for (const auto& [slot, text] : stage.GetBackgrounds()) {
        save::IntStringEntry& bg = *r.add_chatbg();
        bg.set_key(slot);
        bg.set_value(text);
    }
    // These replace the -1 that Collect put in both fields. RestoreStage reads -1 as "no event",
    // so a record made without a stage starts none.
    r.set_eventid(stage.eventid);
    r.set_eventid2(stage.eventid2);
    for (const CharacterExpressionData& c : stage.GetCharacterExpression()) {
        save::CharacterExpressionRecord& e = *r.add_characterexpression();
        e.set_expid(c.expID);
        e.mutable_anchoredposition()->set_x(c.anchoredPosition.x);
        e.mutable_anchoredposition()->set_y(c.anchoredPosition.y);
        e.set_anchoredpositionz(c.anchoredPositionZ);
        e.mutable_localscale()->set_x(c.localScale.x);
        e.mutable_localscale()->set_y(c.localScale.y);
        e.mutable_localscale()->set_z(c.localScale.z);
        e.mutable_localrotate()->set_x(c.localRotate.x);
        e.mutable_localrotate()->set_y(c.localRotate.y);
        e.mutable_localrotate()->set_z(c.localRotate.z);
        e.set_highlight(c.highlight);
        e.set_active(c.active);
    }
    r.set_bgstate(stage.BGState);
    r.set_expressionstate(stage.ExpressionState);
}

// Restores the stage in its order (filters, backgrounds, characters, hide states, then the background
// events, which a background load would otherwise forget); returns the warm-up time of the last event.
int RestoreStage(const save::GameSaveData& r, UIChatExpression& stage) {
    // The entries are gathered in a map first, so a key that occurs twice in the record ends up
    // with its later value and the stage gets the whole set in one call.
    engine::OrderedMap<std::string, std::string> filters;
    for (const save::StringStringEntry& f : r.filters())
        filters.SetValue(f.key(), f.value());
    stage.SetFilter(filters);
    engine::OrderedMap<int, std::string> backgrounds;
    for (const save::IntStringEntry& bg : r.chatbg())
        backgrounds.SetValue(bg.key(), bg.value());
    stage.SetBackGrounds(backgrounds);
    std::vector<CharacterExpressionData> characters;
    for (const save::CharacterExpressionRecord& e : r.characterexpression()) {
        CharacterExpressionData c;
        c.expID = e.expid();
        c.anchoredPosition = {e.anchoredposition().x(), e.anchoredposition().y()};
        c.anchoredPositionZ = e.anchoredpositionz();
        c.localScale = {e.localscale().x(), e.localscale().y(), e.localscale().z()};
        c.localRotate = {e.localrotate().x(), e.localrotate().y(), e.localrotate().z()};
        c.highlight = e.highlight();
        c.active = e.active();
        characters.push_back(std::move(c));
    }
    stage.SetCharacterExpression(characters);
    stage.ChatBGHide(r.bgstate());
    stage.HideAllFaceExpressions(r.expressionstate());
    // The second event's time replaces the first's: with times 3 and 1 the result is 1, neither
    // the sum nor the larger. It stays 0 when both ids are -1.
    int warmUp = 0;
    if (r.eventid() != -1) {
        stage.eventid = r.eventid();
        stage.ChatBGEventListener(r.eventid());
        warmUp = stage.ChatBGEventTime(r.eventid());
    }
    if (r.eventid2() != -1) {
        stage.eventid2 = r.eventid2();
        stage.ChatBGEventListener(r.eventid2());
        warmUp = stage.ChatBGEventTime(r.eventid2());
    }
    return warmUp;
}

} // namespace

// Gives the slot for a name in plain decimal, or nothing. "0" gives 0 and "42" gives 42; "" and
// "1000" fail on length, and "07" on its leading zero, so it cannot be a second spelling of slot
// 7. Save, Delete, LoadData and Load ask here before they use a name as a store key.
std::optional<int> SaveManager::SlotNumber(std::string_view name) {
    int slot = -1;
    if (name.empty() || name.size() > 3 || (name.size() > 1 && name[0] == '0')) return std::nullopt;
    // from_chars stops at the first character that is no digit, so "12a" yields 12 with the end
    // before the "a"; comparing the end with the name's end refuses it. It also accepts a minus
    // sign, hence the separate test for a negative slot.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), slot);
    if (error != std::errc() || end != name.data() + name.size() || slot < 0 || slot > kMaxSlot) return std::nullopt;
    return slot;
}

// False as well when the install path cannot be formed, so a caller needs no separate test for
// that.
bool SaveManager::InstallHasChapter(int slot) {
    const std::optional<std::string> path = engine::Paths::InInstall("ChapterSaveData/" + std::to_string(slot));
    return path && engine::FileLayer::Posix().Exists(*path);
}

engine::SaveStore& SaveManager::store() {
    // The store is made at the first call and kept for the manager's life; the other methods reach
    // it through this accessor, never through the member.
    if (!m_store) m_store = std::make_unique<engine::SaveStore>(kFolder);
    return *m_store;
}

// ---- The slot list ----

void SaveManager::LoadList() {
    // The cached records go with the old list, so after a reload each slot's state is read from
    // the store again.
    m_datas.Clear();
    saveDataList.Clear();
    // Set before the read because each outcome below, a missing or damaged list included, leaves a
    // usable list in memory; EnsureList then does not read it a second time.
    m_listRead = true;
    save::SaveDataList stored;
    switch (store().Read(kListKey, stored)) {
    case engine::SaveStore::Status::Ok:
        // Entries with a key outside 0 to kMaxSlot are dropped one by one; the rest of the list
        // still counts.
        for (const save::IntStringEntry& e : stored.entries())
            if (e.key() >= 0 && e.key() <= kMaxSlot) saveDataList.SetValue(e.key(), e.value());
        break;
    case engine::SaveStore::Status::Missing:
        // The write's result is ignored on purpose of the flow here: the list in memory is
        // complete either way, and the next SaveList writes all of it again.
        engine::Log::Warning("SaveManager: no slot list yet; a new one is made");
        for (int slot = 0; slot < kListSlots; ++slot)
            saveDataList.SetValue(slot, "");
        (void)SaveList();
        break;
    case engine::SaveStore::Status::Damaged:
        RebuildList();
        break;
    }
    // Runs after all three outcomes and after any write above, so chapter slots added here live in
    // memory until a later SaveList stores them with the rest.
    MarkChapters();
    // Reading the list forgets which save is current. Code that wants to load a save must
    // therefore set the name after LoadList, not before.
    currentDataName.clear();
}

void SaveManager::EnsureList() {
    if (m_listRead) return;
    const std::string keep = currentDataName; // a first use mid-game must not forget the save being played
    LoadList();
    currentDataName = keep;
}

// An unreadable list would hide every save: the record files present name their slots again.
void SaveManager::RebuildList() {
    engine::Log::Warning("SaveManager: the slot list does not read; it is rebuilt from the saves present");
    // The free slots are laid down first so that the list has its usual length; the saves found
    // then overwrite their own slots, and one beyond kListSlots is added.
    for (int slot = 0; slot < kListSlots; ++slot)
        saveDataList.SetValue(slot, "");
    // Keys that are not slot numbers are passed over. The records themselves are not opened, so a
    // damaged save gets its slot back too, and StateOf reports its damage later.
    for (const std::string& key : store().Keys())
        if (const std::optional<int> slot = SlotNumber(key)) saveDataList.SetValue(*slot, key);
    (void)SaveList();
}

void SaveManager::MarkChapters() {
    // The first chapter's name stands for the whole range: when some slot already holds it, the
    // chapters count as marked and the install is not searched.
    for (const auto& [slot, name] : saveDataList)
        if (name == std::to_string(kFirstChapterSlot)) return;
    for (int slot = kFirstChapterSlot; slot <= kLastChapterSlot; ++slot)
        if (InstallHasChapter(slot)) saveDataList.SetValue(slot, std::to_string(slot));
}

bool SaveManager::SaveList() {
    // The whole list is written each time, free slots with their empty names included, so a reload
    // gives back the same slots.
    save::SaveDataList list;
    for (const auto& [slot, name] : saveDataList) {
        save::IntStringEntry& e = *list.add_entries();
        e.set_key(slot);
        e.set_value(name);
    }
    return store().Put(kListKey, list);
}

std::string SaveManager::SlotName(int slot) {
    EnsureList();
    return saveDataList.GetValue(slot);
}

bool SaveManager::ListHolds(const std::string& name) {
    EnsureList();
    // The search goes through the names, which are the map's values, so its cost grows with the
    // length of the list.
    for (const auto& [slot, value] : saveDataList)
        if (value == name) return true;
    return false;
}

// Tells a slot with no name (Empty) from one whose name has no record behind it (Missing) and from
// one whose record does not read (Damaged). The call to LoadData is made for its effect on the
// cache, where the state is then looked up; its returned pointer is null for both failures and
// could not tell them apart.
SaveManager::SlotState SaveManager::StateOf(int slot) {
    EnsureList();
    const std::string name = saveDataList.GetValue(slot);
    if (name.empty()) return SlotState::Empty;
    LoadData(name);
    const Cached* cached = m_datas.Find(name);
    return cached ? cached->state : SlotState::Missing;
}

// ---- Saving ----

std::shared_ptr<save::GameSaveData> SaveManager::Collect(const std::string& name, bool saveCapture) const {
    // Builds a new record from whichever managers exist; a part whose manager is absent keeps the
    // message's defaults. One order is binding: the modules must be encoded before the stage,
    // because the test for a chat that is shut down reads the state back from this record, not
    // from the manager.
    auto record = std::make_shared<save::GameSaveData>();
    save::GameSaveData& r = *record;
    r.set_format(kSaveFormat);
    // Set ahead of everything else because the stage may be left out, and an unset number would
    // then read as an event id in RestoreStage instead of "none".
    r.set_eventid(-1);
    r.set_eventid2(-1);
    r.set_title(name);
    r.set_time(LocalTimeText());
    if (GameManager::HasInstance()) r.set_gametime(GameManager::Instance().gameTime);
    // The thumbnail: the settings' 192×108 capture of the screen, or a 1×1 picture for a save without
    // one (and when the capture fails).
    std::optional<std::string> thumbnail;
    if (saveCapture && GameSettingManager::HasInstance())
        if (const std::shared_ptr<engine::RenderTexture> shot = GameSettingManager::Instance().CaptureScreen({0, 0}))
            thumbnail = engine::Renderer::EncodePNG(shot->ReadPixels(), shot->width(), shot->height());
    // Encoded once and shared by later saves. If even this picture cannot be encoded, the record
    // carries no texture at all.
    static const std::optional<std::string> kNoThumbnail = engine::Renderer::EncodePNG({0, 0, 0, 0}, 1, 1);
    if (!thumbnail) thumbnail = kNoThumbnail;
    if (thumbnail) r.set_texture(*thumbnail);
    if (CalendarManager::HasInstance() && CalendarManager::Instance().calendarData) {
        const CalendarSaveData& calendar = *CalendarManager::Instance().calendarData;
        // A short label for the slot, made from the day and stage; the calendar's full data goes
        // into the record separately in step 7.
        r.set_daystage(saveparts::DayStage(calendar.currentDay, calendar.currentStageNum));
    }
    if (CameraManager::HasInstance()) {
        const CameraManager& camera = CameraManager::Instance();
        if (const engine::Transform* root = camera.cameraRoot()) {
            const engine::Vec3 angles = root->localEulerAngles();
            r.mutable_camrotation()->set_x(angles.x);
            r.mutable_camrotation()->set_y(angles.y);
            r.mutable_camrotation()->set_z(angles.z);
        }
        // The move is stored as a function name with its parameter, not as a path in progress;
        // Restore calls it again by that name.
        r.set_cammovefunc(camera.saveFunc);
        r.set_cammoveparam(camera.saveParam);
    }
    if (GameSettingManager::HasInstance()) r.set_issecondparton(GameSettingManager::Instance().secoundContent());

    // 1. The forum: its history, the thread on show and the list it replaces next.
    if (BBSManager::HasInstance()) {
        const BBSManager& forum = BBSManager::Instance();
        saveparts::Encode(forum.bbshistoryDic, *r.mutable_bbshistorydic());
        r.set_isshowingdetial(forum.isShowingDetial());
        r.set_showitemid(forum.currentDetialID);
        r.set_bbslistname(forum.listName());
    }
    // 2. Guidance.
    if (GuidanceManager::HasInstance())
        for (const auto& [type, state] : GuidanceManager::Instance().guidanceState) {
            save::GuidanceEntry& g = *r.add_guidancestate();
            g.set_type(static_cast<int32_t>(type));
            g.set_state(state);
        }
    // 3. The scene: modules, flags, sounds, television, badges.
    if (GameManager::HasInstance()) saveparts::Encode(GameManager::Instance().moduleDatas, *r.mutable_moduledatas());
    if (FlagStateManager::HasInstance() && FlagStateManager::Instance().flagstates)
        for (const auto& [id, flag] : *FlagStateManager::Instance().flagstates) {
            // A null flag is skipped because its value is copied through the pointer just below.
            if (!flag) continue;
            save::FlagEntry& f = *r.add_flagstates();
            f.set_key(id);
            *f.mutable_data() = *flag;
        }
    if (SoundManager::HasInstance())
        saveparts::Encode(SoundManager::Instance().SoundSaveData(), *r.mutable_soundsavedata());
    if (TVManager::HasInstance()) r.set_tvstate(TVManager::Instance().showed);
    if (PopupManager::HasInstance())
        if (const std::shared_ptr<PopupManager::Counts> counts = PopupManager::Instance().savePopupsdata())
            for (const auto& [type, count] : *counts) {
                save::PopupCount& p = *r.add_popupcountssavedata();
                p.set_type(static_cast<int32_t>(type));
                p.set_count(count);
            }
    // 4. The chat log; 5. the chat and observation.
    if (ChatManager::HasInstance()) {
        ChatManager& chat = ChatManager::Instance();
        if (const UIChatLogView* log = chat.uichatlog.Get()) {
            // The log's entries are reduced to title and content for EncodeLog; Restore splits
            // each stored string again with DecodeLogEntry. Nothing else of an entry is kept.
            std::vector<std::pair<std::string, std::string>> entries;
            entries.reserve(log->logChats.size());
            for (const UIChatLogView::Entry& e : log->logChats)
                entries.emplace_back(e.Title, e.Content);
            saveparts::EncodeLog(entries, *r.mutable_chatlog());
        }
        for (int n : chat.thinkselfTimes)
            r.add_thinkselftimes(n);
        if (chat.chatSaveData) saveparts::Encode(*chat.chatSaveData, *r.mutable_chatdata());
    }
    if (ObserveManager::HasInstance() && ObserveManager::Instance().observeData)
        saveparts::Encode(*ObserveManager::Instance().observeData, *r.mutable_observedata());
    // 6. The stage, unless the chat is shut down.
    if (saveparts::SavedState(r, ModuleType::Chat) != ModuleState::Shutdown && ChatManager::HasInstance())
        if (const UIChatExpression* stage = ChatManager::Instance().uichatExpression.Get()) SaveStage(*stage, r);
    // 7. The calendar.
    if (CalendarManager::HasInstance()) {
        const CalendarManager& calendar = CalendarManager::Instance();
        if (calendar.chatpopupsData) saveparts::Encode(*calendar.chatpopupsData, *r.mutable_chatpopups());
        if (calendar.calendarData) saveparts::Encode(*calendar.calendarData, *r.mutable_calendarsavedata());
    }
    // 8. The phone.
    r.mutable_phonesavedata()->set_currentcharacterid(-1);
    // Without a phone manager the -1 written just above stays, so the record names no current
    // character rather than character 0.
    if (PhoneManager::HasInstance()) EncodePhone(PhoneManager::Instance().SaveData(), *r.mutable_phonesavedata());
    // 9. The relationship map; 10. the bookshelf; 11. the notebook.
    if (RelationshipManager::HasInstance() && RelationshipManager::Instance().unlockRelationshipItems)
        saveparts::Encode(*RelationshipManager::Instance().unlockRelationshipItems,
                          *r.mutable_unlockrelationshipitems());
    if (BookShelfManager::HasInstance())
        for (int book : BookShelfManager::Instance().unlockedBooks())
            r.add_unlockedbooks(book);
    if (NoteBookManager::HasInstance())
        saveparts::Encode(NoteBookManager::Instance().SaveNoteBook(), *r.mutable_notebooksavedata());
    // 12. The free dialog items.
    save::FreeDialogs& dialogs = *r.mutable_freedialogs();
    // The message was already created above, so has_freedialogs is true even with no items;
    // Restore then simply loops over nothing.
    if (DialogManager::HasInstance())
        if (const UIDialog* dialog = DialogManager::Instance().uidialog.Get())
            for (const auto& [key, ref] : dialog->uidialogFreeItems) {
                const UIDialogFreeItem* item = ref.Get();
                // Items that are gone or switched off are not saved, so a load brings back just
                // those on show at the time of saving.
                if (!item || !item->owner().activeSelf()) continue;
                save::FreeDialogs::Item& d = *dialogs.add_items();
                d.set_key(key);
                d.set_x(item->position.x);
                d.set_y(item->position.y);
                // The kind decides which of the three CallFreeDialogIn calls Restore uses, so
                // these strings must stay the same on both sides.
                d.set_kind(item->itemType);
            }
    // 13. The characters' levels.
    if (CharacterManager::HasInstance() && CharacterManager::Instance().characterLevels)
        saveparts::Encode(*CharacterManager::Instance().characterLevels,
                          *r.mutable_characterlevelsdata()->mutable_entries());
    return record;
}

// Writes in the order record, list, memory. A failure at either write returns false before
// saveData, the cache and the last-save key are touched, so these change only when both writes
// succeeded.
bool SaveManager::Save(const std::string& name, bool saveCapture) {
    const std::optional<int> slot = SlotNumber(name);
    if (!slot) {
        engine::Log::Error("SaveManager: '" + name + "' is not a slot number 0 … 999; nothing is saved");
        return false;
    }
    EnsureList();
    std::shared_ptr<save::GameSaveData> record = Collect(name, saveCapture);
    if (GameSettingManager::HasInstance()) GameSettingManager::Instance().SaveConfig();
    if (!store().Put(name, *record)) {
        engine::Log::Error("SaveManager: slot " + name + " could not be written; the earlier save stays");
        return false;
    }
    // The old name and whether the slot was listed are both kept, since an empty name alone cannot
    // tell a free slot from an unlisted one. If the list fails to write, a slot listed as "" goes
    // back to "", while one that was not in the list is erased from it again.
    const std::string before = saveDataList.GetValue(*slot);
    const bool listed = saveDataList.Contains(*slot);
    saveDataList.SetValue(*slot, name);
    if (!SaveList()) {
        engine::Log::Error("SaveManager: the slot list could not be written after saving slot " + name);
        if (listed)
            saveDataList.SetValue(*slot, before);
        else
            saveDataList.Erase(*slot);
        return false;
    }
    saveData = record;
    // The cache takes the very record that saveData points to, so the panel can show the slot as
    // Filled without reading it back.
    m_datas.SetValue(name, Cached{record, SlotState::Filled});
    // Only a save made with a capture becomes the last save in the preferences; one made without
    // leaves the earlier entry standing.
    if (saveCapture) {
        engine::Preferences::Shared().SetString(kLastSaveKey, name);
        FlushPreferences();
    }
    return true;
}

// Removes the record first and frees the slot after, so a record that cannot be deleted stays
// listed and reachable. A false result can also mean that the record is gone but the list was not
// written.
bool SaveManager::Delete(const std::string& name) {
    const std::optional<int> slot = SlotNumber(name);
    if (!slot) {
        engine::Log::Error("SaveManager: '" + name + "' is not a slot number 0 … 999; nothing is deleted");
        return false;
    }
    EnsureList();
    if (!store().Delete(name)) {
        engine::Log::Error("SaveManager: slot " + name + " could not be deleted");
        return false;
    }
    saveDataList.SetValue(*slot, "");
    // The entry is overwritten instead of dropped, so LoadData answers null for this name without
    // going to the store.
    m_datas.SetValue(name, Cached{nullptr, SlotState::Missing});
    return SaveList();
}

// ---- Reading ----

std::shared_ptr<const save::GameSaveData> SaveManager::LoadData(const std::string& name) {
    // Failures are remembered like successes: a name once found missing or damaged keeps that
    // answer until Save or Delete replaces the entry or LoadList clears the cache. A null result
    // therefore covers both cases.
    if (const Cached* cached = m_datas.Find(name)) return cached->record;
    auto record = std::make_shared<save::GameSaveData>();
    Cached cached;
    // A name that is no slot number never reaches the store and counts as Missing.
    switch (SlotNumber(name) ? store().Read(name, *record) : engine::SaveStore::Status::Missing) {
    case engine::SaveStore::Status::Ok:
        cached = {record, SlotState::Filled};
        break;
    case engine::SaveStore::Status::Missing:
        cached = {nullptr, SlotState::Missing};
        break;
    case engine::SaveStore::Status::Damaged:
        cached = {nullptr, SlotState::Damaged};
        break;
    }
    m_datas.SetValue(name, cached);
    return cached.record;
}

// Needs currentDataName set by the caller. It reads the store directly, past the cache, and hands
// over to Restore only after the whole record was read, so a failed read leaves the running game
// as it is.
bool SaveManager::Load() {
    waittime = 0;
    auto record = std::make_shared<save::GameSaveData>();
    const engine::SaveStore::Status status =
        SlotNumber(currentDataName) ? store().Read(currentDataName, *record) : engine::SaveStore::Status::Missing;
    if (status != engine::SaveStore::Status::Ok) {
        engine::Log::Error("SaveManager: save '" + currentDataName + "' " +
                           (status == engine::SaveStore::Status::Missing ? "is missing" : "does not read") +
                           "; it is not loaded");
        // With the name cleared, a save that failed to load no longer passes for the one being
        // played.
        currentDataName.clear();
        return false;
    }
    saveData = record;
    Restore(*record);
    return true;
}

// Applies the record step by step, and the order carries meaning: modules come before the calendar
// and chat, and the forum thread waits for the list that the calendar step builds. Managers that
// do not exist are skipped along with their part. A name that fails SafeFromRecord costs only its
// own part, and the rest is still restored.
void SaveManager::Restore(const save::GameSaveData& r) {
    // 1–5: camera, play time, second content off.
    if (CameraManager::HasInstance()) {
        CameraManager& camera = CameraManager::Instance();
        if (engine::Transform* root = camera.cameraRoot())
            root->localEulerAngles({r.camrotation().x(), r.camrotation().y(), r.camrotation().z()});
        // The test for an empty name is needed beside SafeFromRecord, which accepts one; without
        // it a save with no camera move would still call CameraMove.
        if (r.has_cammovefunc() && !r.cammovefunc().empty() && SafeFromRecord(r.cammovefunc(), "camera move"))
            CallManager::Instance().CameraMove(r.cammovefunc(), r.cammoveparam());
    }
    if (GameManager::HasInstance()) GameManager::Instance().gameTime = r.gametime();
    // The record's issecondparton is not consulted: a save made with it on also loads with it off,
    // and step 8 drops SecoundPart from the modules likewise.
    GameSettingManager::Instance().secoundContent(false);
    // 6. The bookshelf.
    if (BookShelfManager::HasInstance())
        for (int book : r.unlockedbooks())
            BookShelfManager::Instance().AddBook(book, true);
    // 7. Sounds.
    if (SoundManager::HasInstance()) {
        std::vector<SoundSaveData> sounds = saveparts::Decode(r.soundsavedata());
        // Only the sounds with an unfit cue name are removed; of three sounds with one bad name,
        // two still go to the sound manager.
        std::erase_if(sounds, [](const SoundSaveData& s) { return !SafeFromRecord(s.cueName, "sound cue"); });
        SoundManager::Instance().LoadSoundSaveData(sounds);
    }
    // 8. Modules; the second part is never restored.
    if (GameManager::HasInstance()) {
        // Decode gives a table of its own, so erasing an entry here leaves the record, which
        // saveData also holds, unchanged.
        saveparts::ModuleTable modules = saveparts::Decode(r.moduledatas());
        modules.Erase(ModuleType::SecoundPart);
        GameManager::Instance().RefeshModule(modules);
    }
    // 9. The forum's history (a save from before the list name was kept restores no name); 10. guidance.
    if (BBSManager::HasInstance())
        BBSManager::Instance().LoadHistory(saveparts::Decode(r.bbshistorydic()),
                                           SafeFromRecord(r.bbslistname(), "forum list") ? r.bbslistname() : "");
    if (GuidanceManager::HasInstance()) {
        GuidanceManager& guidance = GuidanceManager::Instance();
        // Cleared first so that guidance reached in the game being left does not survive into the
        // loaded one. Numbers outside the enum's range are dropped before the cast.
        guidance.guidanceState.Clear();
        for (const save::GuidanceEntry& g : r.guidancestate())
            if (g.type() >= static_cast<int32_t>(GuidanceType::Null) &&
                g.type() <= static_cast<int32_t>(GuidanceType::NoteBook))
                guidance.guidanceState.SetValue(static_cast<GuidanceType>(g.type()), g.state());
    }
    // 11. The calendar.
    if (CalendarManager::HasInstance()) {
        CalendarManager& calendar = CalendarManager::Instance();
        calendar.chatpopupsData = saveparts::Decode(r.chatpopups());
        calendar.LoadCalendarData(saveparts::Decode(r.calendarsavedata()));
    }
    // 12. The relationship map.
    if (RelationshipManager::HasInstance())
        RelationshipManager::Instance().LoadData(saveparts::Decode(r.unlockrelationshipitems()));
    // 13. Free dialog items.
    if (r.has_freedialogs())
        for (const save::FreeDialogs::Item& d : r.freedialogs().items()) {
            // A kind other than the two named below, an empty one included, falls to the plain
            // CallFreeDialogIn, so an unknown item still appears at its saved place.
            CallManager& call = CallManager::Instance();
            if (d.kind() == "DialogFreeItem2")
                call.CallFreeDialogIn2(d.key(), d.x(), d.y());
            else if (d.kind() == "DialogFreeItem3")
                call.CallFreeDialogIn3(d.key(), d.x(), d.y());
            else
                call.CallFreeDialogIn(d.key(), d.x(), d.y());
        }
    // 14. The stage, 15. the chat and observation, unless the chat was shut down.
    const ModuleState chatState = saveparts::SavedState(r, ModuleType::Chat);
    // NULL_ counts as not running here, whereas Collect leaves the stage out only for Shutdown.
    // The chat log and the thinkselfTimes further down are restored in either case.
    const bool chatRuns = chatState != ModuleState::Shutdown && chatState != ModuleState::NULL_;
    // Only RestoreStage gives this a value, so the reset keeps a time from an earlier load from
    // lasting when the chat does not run or has no stage.
    waittime = 0;
    if (ChatManager::HasInstance()) {
        ChatManager& chat = ChatManager::Instance();
        if (chatRuns)
            if (UIChatExpression* stage = chat.uichatExpression.Get()) waittime = RestoreStage(r, *stage);
        chat.thinkselfTimes.assign(r.thinkselftimes().begin(), r.thinkselftimes().end());
        // One unfit table name holds back both the chat and the observation data, so observations
        // are never set without the chat they were saved with.
        if (chatRuns && SafeFromRecord(r.chatdata().currentchatdataname(), "chat table")) {
            chat.LoadChat(saveparts::Decode(r.chatdata()));
            if (ObserveManager::HasInstance()) ObserveManager::Instance().SetData(saveparts::Decode(r.observedata()));
        }
        // 16. The chat log.
        if (UIChatLogView* log = chat.uichatlog.Get())
            for (const std::string& entry : r.chatlog()) {
                const auto [title, text] = saveparts::DecodeLogEntry(entry);
                log->AddLog(title, text);
            }
    }
    // 17. Flags, television, badges.
    if (FlagStateManager::HasInstance()) {
        // The table is built in full and then swapped in, so flags that the save does not name are
        // gone afterwards. Each flag is copied out of the record, which keeps later changes in
        // play from altering saveData.
        auto flags = std::make_shared<FlagStateManager::FlagTable>();
        for (const save::FlagEntry& f : r.flagstates())
            flags->SetValue(f.key(), std::make_shared<data::FlagState>(f.data()));
        FlagStateManager::Instance().flagstates = flags;
    }
    if (TVManager::HasInstance()) TVManager::Instance().showed = r.tvstate();
    if (PopupManager::HasInstance()) {
        // Badge counts are replaced as a whole too, and types outside phone to relationship are
        // dropped before the cast.
        auto counts = std::make_shared<PopupManager::Counts>();
        for (const save::PopupCount& p : r.popupcountssavedata())
            if (p.type() >= static_cast<int32_t>(PopupType::phone) &&
                p.type() <= static_cast<int32_t>(PopupType::relationship))
                counts->SetValue(static_cast<PopupType>(p.type()), p.count());
        PopupManager::Instance().savePopupsdata(counts);
    }
    // 18. The notebook.
    if (NoteBookManager::HasInstance())
        NoteBookManager::Instance().LoadNoteBook(saveparts::Decode(r.notebooksavedata()));
    // The lessons' closing actions are not saved: a lesson still short of its clues hangs them again.
    if (GuidanceManager::HasInstance()) GuidanceManager::Instance().RestoreLessons();
    // 19. The forum's thread, from the list the calendar's floor has built by now. 20. The phone.
    if (r.isshowingdetial() && BBSManager::HasInstance()) BBSManager::Instance().ShowDetial(r.showitemid());
    if (PhoneManager::HasInstance()) PhoneManager::Instance().LoadData(DecodePhone(r.phonesavedata()));
    // 21. Character levels.
    if (r.has_characterlevelsdata() && CharacterManager::HasInstance())
        CharacterManager::Instance().LoadData(*saveparts::Decode(r.characterlevelsdata().entries()));
    // 22. The hover window on, the auto-saving notice off.
    if (DialogManager::HasInstance()) {
        DialogManager& dialogs = DialogManager::Instance();
        // Both windows are looked up through references that may be empty, so each is tested
        // before it is used.
        if (UIBase* hover = dialogs.uihover.Get()) hover->OpenUIBase();
        if (UIBase* saving = dialogs.uiAutoSaving.Get()) saving->CloseUIBase();
    }
}

} // namespace game
