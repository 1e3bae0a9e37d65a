/*
 * Looks up pictures that replace texts. Init loads three libraries under fixed names, and
 * GetSprite turns the type into one of those names and searches its entries in order.
 */
#include "framework/ui/TextImageManager.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/render/Sprite.h"

namespace game {

void TextImageManager::Init() {
    // Clearing first means that a repeated Init loads everything afresh.
    librarys.Clear();
    librarys.SetValue("ChatName", LoadSetting("TextImage_ChatName"));
    librarys.SetValue("SkillName", LoadSetting("TextImage_SkillName"));
    librarys.SetValue("SkillJudgeName", LoadSetting("TextImage_SkillJudgeName"));
}

std::shared_ptr<TextImageLibrary> TextImageManager::LoadSetting(const std::string& name) {
    auto library = std::make_shared<TextImageLibrary>();
    const std::string path = "TextImageSetting/" + name;
    std::string error;
    std::shared_ptr<const nlohmann::json> json = engine::Resources::LoadJson(path, &error);
    if (!json || !json->is_object()) return library; // no pictures for these texts: they show as text
    const engine::TemplateFields fields(*json, "TextImageManager '" + path + "'");
    for (const engine::TemplateFields& entry : fields.FieldsList("library")) {
        TextImageStruct& item = library->library.emplace_back();
        item.objName = entry.String("objName");
        item.obj = entry.Sprite("obj");
    }
    fields.ReportUnreadKeys();
    return library;
}

std::shared_ptr<engine::Sprite> TextImageManager::GetSprite(TextImageType type, const std::string& content) const {
    // The order must follow the values of TextImageType, and the names must equal the keys set in
    // Init.
    static constexpr const char* kNames[] = {"ChatName", "SkillName", "SkillJudgeName"};
    const int index = static_cast<int>(type);
    // Guards the array against a number cast to the enum from outside 0 to 2.
    if (index < 0 || index > 2) return nullptr;
    const std::shared_ptr<TextImageLibrary>* library = librarys.Find(kNames[index]);
    if (!library || !*library) return nullptr;
    // The text must match exactly. The first match ends the search even if its picture is null,
    // which callers cannot tell from no match.
    for (const TextImageStruct& entry : (*library)->library)
        if (entry.objName == content) return entry.obj;
    return nullptr;
}

} // namespace game
