#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Pool;
}

namespace game {

// The background pools of the chapters: entry i is the pool of chapter i + 1. The pools are made with
// the scene (their count, sets and pre-filled copies come from the template) as children of this
// object, each under an inactive object of its own until its chapter begins.
// - ActivePool(id) activates and returns the pool of chapter id; an id outside the list is logged and
//   gives nullptr.
// - DeactivePool(id) destroys the pools of chapters 1 … id that still exist, with every copy they made;
//   a frame later the pictures no one holds any more give back their pixels (Resources).
//   A destroyed pool is not made again: ActivePool still returns it, and spawning from it logs and
//   gives nothing.
// Template fields: "pools": [{"sets": [{"template": "Prefabs/ChatBackGround/Room", "preload": 1}]}, {}]
// Without them it makes kDefaultChapters empty pools, one per chapter of the story. A pool may also name
// a range of background ids, "autoFill": {"minID": 600, "maxID": 629}: an AutoFillPool on the pool's
// object then fills it from those backgrounds' records when its chapter begins (ActivePool), so their
// templates are not first built in the middle of a scene.
class PoolManager : public engine::Behaviour {
public:
    static constexpr int kDefaultChapters = 6;

    std::vector<std::shared_ptr<engine::Pool>> pools;

    std::shared_ptr<engine::Pool> ActivePool(int id);
    void DeactivePool(int id);

    // Makes one more (empty) chapter pool at the end of the list and returns it.
    std::shared_ptr<engine::Pool> AddPool();

    void Awake() override;
    void ReadFields(const engine::TemplateFields& fields) override;

private:
    engine::Routine IE_ReleasePictures();

    struct SetSetting {
        std::string templatePath;
        int preload = 0;
    };
    struct PoolSetting {
        std::vector<SetSetting> sets;
        bool autoFill = false;
        int minID = 0;
        int maxID = -1;
    };
    std::vector<PoolSetting> m_settings; // per chapter pool
};

} // namespace game
