#include "framework/ui/TextImageManager.h"

namespace game {

void TextImageManager::Init() {
    librarys.Clear();
    librarys.SetValue("ChatName", LoadSetting("TextImage_ChatName"));
    librarys.SetValue("SkillName", LoadSetting("TextImage_SkillName"));
    librarys.SetValue("SkillJudgeName", LoadSetting("TextImage_SkillJudgeName"));
}

std::shared_ptr<TextImageLibrary> TextImageManager::LoadSetting(const std::string&) {
    return std::make_shared<TextImageLibrary>();
}

std::shared_ptr<engine::Sprite> TextImageManager::GetSprite(TextImageType type, const std::string& content) const {
    static constexpr const char* kNames[] = {"ChatName", "SkillName", "SkillJudgeName"};
    const int index = static_cast<int>(type);
    if (index < 0 || index > 2) return nullptr;
    const std::shared_ptr<TextImageLibrary>* library = librarys.Find(kNames[index]);
    if (!library || !*library) return nullptr;
    for (const TextImageStruct& entry : (*library)->library)
        if (entry.objName == content) return entry.obj;
    return nullptr;
}

} // namespace game
