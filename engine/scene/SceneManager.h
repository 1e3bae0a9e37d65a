#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;

// Scenes by build index (the game uses 0 splash, 1 lobby, 2 game), each made by a registered builder.
// - LoadScene(i) takes effect at the end of the current frame: every root of the active scene is
//   destroyed (objects marked DontDestroyOnLoad survive), then the builder of i fills a new scene.
// - LoadSceneAsync(i) prepares the same load in the background: progress() reaches 0.9 and waits
//   while activation is held; once allowed, the swap happens at the end of that frame and isDone()
//   turns true.
// - Without any load, objects go into a default scene, so tests can build trees directly.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    class AsyncLoad {
    public:
        float progress() const { return m_progress; }
        bool isDone() const { return m_done; }
        bool allowSceneActivation() const { return m_allow; }
        void allowSceneActivation(bool allow) { m_allow = allow; }
        int buildIndex() const { return m_buildIndex; }

    private:
        friend class SceneManager;
        int m_buildIndex = -1;
        float m_progress = 0.0f;
        bool m_allow = true;
        bool m_done = false;
    };

    static void Register(int buildIndex, std::string name, Builder builder);
    static bool IsRegistered(int buildIndex);
    static bool LoadScene(int buildIndex); // false (logged) if unknown
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex, bool allowActivation = true);
    static Scene& ActiveScene();
    static Scene& PersistentScene();
    static int ActiveBuildIndex();
    static bool HasPendingLoad();

    // Engine frame hook: runs pending loads (after the deferred-destroy flush).
    static void ProcessLoads();
    // Destroys every scene, the persistent one included, and forgets the builders (engine shut-down).
    static void Shutdown();

    // Called once a new scene has been built, before its first frame.
    static void OnSceneLoaded(std::function<void(Scene&)> callback);
};

} // namespace engine
