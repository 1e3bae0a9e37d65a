/*
 * Copies the phone's state field by field between PhoneSaveData and its protobuf record. The two
 * functions mirror each other, so a field added to one must be added to the other or it is lost
 * between saving and loading. Maps travel as repeated entries that carry their own key, and
 * DecodePhone rebuilds them entry by entry.
 */
#include "apps/phone/PhoneSaveRecord.h"

namespace game {

void EncodePhone(const PhoneSaveData& phone, save::PhoneSaveRecord& out) {
    // The add_ calls below append, so a record that is used again would keep its old contacts and
    // counts next to the new ones without this.
    out.Clear();
    for (const auto& [id, thread] : phone.characterInforms) {
        save::PhoneSaveRecord::Contact& contact = *out.add_characterinforms();
        // The map key is stored apart from the thread's own characterID, and decoding reads each
        // from its own field.
        contact.set_key(id);
        save::CharacterChatRecord& r = *contact.mutable_data();
        r.set_characterid(thread.characterID);
        r.set_linkstate(thread.linkState);
        for (int m : thread.newMsgs)
            r.add_newmsgs(m);
        r.set_linesrun(thread.linesRun);
        for (int m : thread.msgIDRecord)
            r.add_msgidrecord(m);
        r.set_chatdataname(thread.chatDataname);
        r.set_currentchatid(thread.currentChatID);
        for (const auto& [line, taken] : thread.loopSelectDic) {
            save::ChatSaveRecord::Choices& choice = *r.add_loopselectdic();
            choice.set_line(line);
            for (int t : taken)
                choice.add_options(t);
        }
        r.set_isreplying(thread.isReplying);
    }
    for (const auto& [id, count] : phone.characterMsgs) {
        save::IntIntEntry& e = *out.add_charactermsgs();
        e.set_key(id);
        e.set_value(count);
    }
    out.set_msgstate(phone.msgState);
    out.set_isphonepopup(phone.isPhonePopup);
    out.set_currentcharacterid(phone.currentCharacterID);
}

PhoneSaveData DecodePhone(const save::PhoneSaveRecord& in) {
    PhoneSaveData phone;
    for (const save::PhoneSaveRecord::Contact& contact : in.characterinforms()) {
        const save::CharacterChatRecord& r = contact.data();
        // A new thread for each contact, so no choices from the contact before it carry over.
        CharacterChatInfo thread;
        thread.characterID = r.characterid();
        thread.linkState = r.linkstate();
        thread.newMsgs.assign(r.newmsgs().begin(), r.newmsgs().end());
        thread.linesRun = r.linesrun();
        thread.msgIDRecord.assign(r.msgidrecord().begin(), r.msgidrecord().end());
        thread.chatDataname = r.chatdataname();
        thread.currentChatID = r.currentchatid();
        for (const save::ChatSaveRecord::Choices& choice : r.loopselectdic())
            thread.loopSelectDic.SetValue(choice.line(),
                                          std::vector<int>(choice.options().begin(), choice.options().end()));
        thread.isReplying = r.isreplying();
        phone.characterInforms.SetValue(contact.key(), thread);
    }
    for (const save::IntIntEntry& e : in.charactermsgs())
        phone.characterMsgs.SetValue(e.key(), e.value());
    // A field that the record lacks reads as its protobuf default, and that default replaces
    // whatever PhoneSaveData started with.
    phone.msgState = in.msgstate();
    phone.isPhonePopup = in.isphonepopup();
    phone.currentCharacterID = in.currentcharacterid();
    return phone;
}

} // namespace game
