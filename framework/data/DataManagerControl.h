#pragma once

namespace engine {
class Image;
class Tween;
} // namespace engine

namespace game {

// Set-up of the record codec, once per process. The vector layouts (Vector2, Vector3) are generated
// messages, so nothing needs registering at run time; what remains is checking that the protobuf
// library the game runs with matches the headers the records were generated against.
class DataManagerControl {
public:
    static void Serialize();
    static bool isInited;
};

// Lobby start-up of the data layer: empties the extension caches (GameExtension::Init), then runs the
// codec set-up. Safe to call on every visit to the lobby.
class MyExtension {
public:
    static void Init();
    // Fades the image's alpha to endValue over duration seconds; with disActive its object is
    // deactivated when the fade completes.
    static engine::Tween& DOFade(engine::Image& image, float endValue, float duration, bool disActive);
};

} // namespace game
