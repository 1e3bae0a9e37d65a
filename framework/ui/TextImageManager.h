#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/modules/Singleton.h"

namespace engine {
class Sprite;
}

namespace game {

enum class TextImageType { ChatName = 0, SkillName = 1, SkillJudgeName = 2 };

// One picture that stands for a text (a talker's name drawn as a picture).
struct TextImageStruct {
    std::string objName;
    std::shared_ptr<engine::Sprite> obj;
};

struct TextImageLibrary {
    std::vector<TextImageStruct> library;
};

// Pictures that stand for texts, in three libraries: chat names, skill names, skill-check names.
// A library that cannot be read is an empty one.
class TextImageManager : public Singleton<TextImageManager> {
public:
    engine::OrderedMap<std::string, std::shared_ptr<TextImageLibrary>> librarys;

    void Init();
    // The library asset "TextImageSetting/" + name, a JSON file
    //   {"library": [{"objName": "林晓", "obj": "UITexture/TextImage/LinXiao"}, ...]};
    // empty when there is none. A picture that cannot be read leaves its entry without one.
    std::shared_ptr<TextImageLibrary> LoadSetting(const std::string& name);
    // The picture of the first entry whose text is `content`; nullptr when none matches.
    std::shared_ptr<engine::Sprite> GetSprite(TextImageType type, const std::string& content) const;
};

} // namespace game
