#pragma once

namespace engine {
class FileLayer;
}

namespace game {

// Puts the chapter-start saves the install carries ("ChapterSaveData/91" … "96") into the save folder,
// each unless a record of that name is already there (one already there is never replaced). A shipped
// record is decoded before it is written, and written atomically; one that is missing is passed over,
// one that does not decode is logged and skipped. Runs at start-up, before any scene can start a
// chapter. Returns how many records were copied.
int CopySaveDATA();
int CopySaveDATA(engine::FileLayer& files); // tests: the save store's files

} // namespace game
