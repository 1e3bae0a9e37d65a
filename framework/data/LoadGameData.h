#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "framework/data/DataCopy.h"

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
} // namespace engine

namespace game {

// The splash scene's data copy: at every start, the data files the install ships (listed in its
// manifest, DataManifest.txt) are copied into <writable>/Data, from which every table is read.
// Promises:
// - CopyDatas returns false at once; `action` runs when the copy has ended, after the progress reached
//   exactly 1 and, when every file was copied, after "LoadGameDataOver" = DATAVERSION was written.
// - A file that cannot be copied keeps its previous copy, is logged, and makes the copy a failure: the
//   preference is then not written and `lastResult` lists the file. `action` still runs, so the game
//   can go on with the copy it had.
// - The loading group fades in over 0.5 s when the copy starts; a template's `bar` image shows the
//   progress as its fill unless sliderBar is set in code.
// - Files are copied in manifest order, a few per frame.
class LoadGameData : public engine::Behaviour {
public:
    static constexpr int DATAVERSION = 2;
    static constexpr const char* kDoneKey = "LoadGameDataOver";
    static constexpr const char* kManifestName = "DataManifest.txt";
    static constexpr int kFilesPerFrame = 8;
    static constexpr float kLoadingFade = 0.5f;

    engine::Ref<engine::SceneObject> loading; // the loading group; shown when the copy starts
    std::function<void(float)> sliderBar;     // the progress bar's fill, 0 … 1
    engine::Ref<engine::Image> bar;           // the template's progress picture, filled when sliderBar is unset
    // Where "LoadGameDataOver" goes; the shared preference store when unset.
    std::function<void(std::string_view key, int value)> setPreference;

    bool CopyDatas(std::function<void()> action);
    engine::Routine SafeCopyData(std::vector<std::string> datanames, std::function<void()> action);

    float progress() const { return m_progress; }
    bool finished() const { return m_finished; }
    const DataCopyResult& lastResult() const { return m_result; }

    void ReadFields(const engine::TemplateFields& f) override;

private:
    void SetProgress(float value);
    void ShowProgress(float value);
    void Finish(const DataCopyResult& result, const std::function<void()>& action);

    float m_progress = 0.0f;
    bool m_finished = false;
    DataCopyResult m_result;
};

} // namespace game
