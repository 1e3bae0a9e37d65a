/*
 * Copies the shipped data files over several frames while a loading group is shown. CopyDatas
 * resets the state, reads the manifest and starts SafeCopyData as a routine on the owner; the
 * routine steps a DataCopy and hands its result to Finish. In between, m_result carries a failed
 * manifest read from CopyDatas to the routine.
 */
#include "framework/data/LoadGameData.h"

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

bool LoadGameData::CopyDatas(std::function<void()> action) {
    if (engine::SceneObject* group = loading.Get()) {
        group->SetActive(true);
        if (engine::CanvasGroup* canvasGroup = group->GetComponent<engine::CanvasGroup>()) {
            // A fade left from an earlier call would go on changing the alpha that is reset here.
            engine::Tweens::Kill(*canvasGroup);
            canvasGroup->alpha(0.0f);
            engine::Tweens::Fade(*canvasGroup, 1.0f, kLoadingFade);
        }
    }
    m_finished = false;
    m_result = {};
    m_progress = 0.0f;
    // Called directly because SetProgress would drop the 0 as unchanged after the reset above.
    ShowProgress(0.0f);
    std::vector<std::string> names;
    if (std::optional<std::vector<std::string>> manifest =
            DataCopy::ReadManifest(engine::Paths::installDir() + "/" + kManifestName))
        names = std::move(*manifest);
    else
        m_result.failed.push_back(kManifestName);
    // The routine also starts with an empty list, so action still runs when the manifest could not
    // be read.
    engine::Routines::Start(owner(), SafeCopyData(std::move(names), std::move(action)));
    return false;
}

engine::Routine LoadGameData::SafeCopyData(std::vector<std::string> datanames, std::function<void()> action) {
    const bool manifestMissing = !m_result.ok();
    DataCopy copy(engine::Paths::installDir() + "/Data", engine::Paths::writableDir() + "/Data", std::move(datanames));
    copy.Begin();
    int inFrame = 0;
    while (!copy.Done()) {
        copy.Step();
        SetProgress(copy.progress());
        // No wait follows the last file: 16 files take one wait, 20 take two.
        if (++inFrame == kFilesPerFrame && !copy.Done()) {
            inFrame = 0;
            co_await engine::WaitFrames(1);
        }
    }
    DataCopyResult result = copy.result();
    // The DataCopy knows nothing of the manifest, so its failure is added here; otherwise an empty
    // list would pass as a full success.
    if (manifestMissing) result.failed.insert(result.failed.begin(), kManifestName);
    Finish(result, action);
}

void LoadGameData::SetProgress(float value) {
    // The last step has usually reported 1 already, so the call in Finish reaches the bar only
    // when the list was empty.
    if (value == m_progress) return;
    m_progress = value;
    ShowProgress(value);
}

void LoadGameData::ShowProgress(float value) {
    if (sliderBar)
        sliderBar(value);
    else if (engine::Image* fill = bar.Get())
        fill->fillAmount(value);
}

void LoadGameData::ReadFields(const engine::TemplateFields& f) {
    f.Bind("loading", loading);
    f.Bind("bar", bar);
}

void LoadGameData::Finish(const DataCopyResult& result, const std::function<void()>& action) {
    // Result and flag are stored before any callback runs, so action can already read them.
    m_result = result;
    m_finished = true;
    SetProgress(1.0f);
    if (result.ok()) {
        if (setPreference)
            setPreference(kDoneKey, DATAVERSION);
        else
            engine::Preferences::Shared().SetInt(kDoneKey, DATAVERSION);
    } else {
        // Each failed file was logged as an error where it failed; this only sums them up.
        engine::Log::Warning("LoadGameData: " + std::to_string(result.failed.size()) +
                             " data file(s) could not be copied; the game runs on the previous copy");
    }
    if (action) action();
}

} // namespace game
