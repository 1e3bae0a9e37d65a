#pragma once
#include "apps/phone/PhoneManager.h"
#include "proto/SaveRecords.pb.h"

namespace game {

// The phone's part of a save record, both ways. Decoding keeps what a record holds as it is; the phone
// checks the values when it restores them (LoadData).
void EncodePhone(const PhoneSaveData& phone, save::PhoneSaveRecord& out);
PhoneSaveData DecodePhone(const save::PhoneSaveRecord& in);

} // namespace game
