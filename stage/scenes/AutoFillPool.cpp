#include "stage/scenes/AutoFillPool.h"

#include <string>

#include "engine/assets/Paths.h"
#include "engine/assets/Pool.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "framework/data/DataManager.h"
#include "proto/DataRecords.pb.h"

namespace game {

void AutoFillPool::ReadFields(const engine::TemplateFields& f) {
    engine::Behaviour::ReadFields(f);
    minID = f.Int("minID", minID);
    maxID = f.Int("maxID", maxID);
}

int AutoFillPool::Creat() {
    engine::Pool* pool = targetPool.get();
    if (!pool) return 0;
    int added = 0;
    for (int id = minID; id <= maxID; ++id) {
        const std::shared_ptr<data::TEXBackGround> record = DataManager<data::TEXBackGround>::GetData(id);
        if (!record) continue;
        const std::string& name = record->texname();
        std::string error = "not a plain name";
        std::shared_ptr<const engine::Template> tmpl;
        if (engine::Paths::SafeName(name))
            tmpl = engine::Resources::LoadTemplate("Prefabs/ChatBackGround/" + name, &error);
        if (!tmpl) {
            engine::Log::Warning("Miss: " + name + "_____" + error);
            continue;
        }
        engine::Log::Info(name);
        if (!pool->HasSet(tmpl->path()) && pool->AddSet(tmpl, 1)) ++added;
    }
    return added;
}

} // namespace game
