/*
 * Fills the empty chapter slots of the save store from the install. Every slot is handled on its
 * own, so a missing or unreadable file costs just that slot, and a repeated call takes up only
 * what is still absent.
 */
#include "frontend/save/CopySaveDATA.h"

#include <string>

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/storage/FileLayer.h"
#include "engine/storage/SaveStore.h"
#include "frontend/save/SaveManager.h"
#include "proto/SaveRecords.pb.h"

namespace game {

int CopySaveDATA() {
    return CopySaveDATA(engine::FileLayer::Posix());
}

int CopySaveDATA(engine::FileLayer& files) {
    engine::SaveStore store(SaveManager::kFolder, files);
    int copied = 0;
    for (int slot = SaveManager::kFirstChapterSlot; slot <= SaveManager::kLastChapterSlot; ++slot) {
        const std::string name = std::to_string(slot);
        if (store.Exists(name)) continue;
        const std::optional<std::string> source = engine::Paths::InInstall("ChapterSaveData/" + name);
        if (!source || !files.Exists(*source)) continue;
        const std::optional<std::string> bytes = files.Read(*source);
        save::GameSaveData record;
        if (!bytes || !record.ParseFromString(*bytes)) {
            engine::Log::Error("CopySaveDATA: the shipped chapter save " + name + " does not read; it is not copied");
            continue;
        }
        // Stores the parsed record rather than the raw bytes. A failed write is left out of the
        // count, so the result can be lower than the number of empty slots.
        if (store.Put(name, record)) ++copied;
    }
    return copied;
}

} // namespace game
