/*
 * Turns data records into template sets of a pool: records with ids in an inclusive range are
 * gathered, sorted by id, then loaded and added one at a time. The range comes from the template's
 * fields, while the pool pointer is not read there and must be set before the object first becomes
 * active.
 */
#include "stage/scenes/AutoFillPool.h"

#include <algorithm>
#include <string>
#include <vector>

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
    const std::shared_ptr<DataTable<data::TEXBackGround>> table = DataManager<data::TEXBackGround>::GetDictionary();
    if (!pool || pool->destroyed() || !table) return 0;
    // The records in the range, by id: walking the table rather than the range keeps a wide range
    // (up to the largest int) cheap and free of overflow.
    std::vector<std::shared_ptr<data::TEXBackGround>> records;
    // Both ends count. The default range, 0 to -1, matches no id, so an unconfigured fill adds
    // nothing.
    for (const auto& [id, record] : *table)
        if (record && id >= minID && id <= maxID) records.push_back(record);
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a->id() < b->id(); });
    int added = 0;
    for (const std::shared_ptr<data::TEXBackGround>& record : records) {
        const std::string& name = record->texname();
        // This text is logged as it stands when the name is refused, because the loader, which is
        // handed the string for its own reason, is then not called.
        std::string error = "not a plain name";
        std::shared_ptr<const engine::Template> tmpl;
        if (engine::Paths::SafeName(name))
            tmpl = engine::Resources::LoadTemplate("Prefabs/ChatBackGround/" + name, &error);
        if (!tmpl) {
            engine::Log::Warning("Miss: " + name + "_____" + error);
            continue;
        }
        engine::Log::Info(name);
        // Sets are looked up by template name, so a second record naming the same template adds
        // nothing and is not counted.
        if (!pool->HasSet(tmpl->name()) && pool->AddSet(tmpl, 1)) ++added;
    }
    return added;
}

} // namespace game
