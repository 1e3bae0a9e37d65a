#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Redraw.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RenderTexture;
class SceneObject;

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Where `ray` meets the plane through `point` with normal `normal`: the distance along the ray, or
// false when the ray is parallel to the plane or the plane lies behind the ray's origin.
[[nodiscard]] bool IntersectRayPlane(const Ray& ray, Vec3 point, Vec3 normal, float& distance);

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

// A view of the world. The camera looks along its transform's +z with +y up (a left-handed world, as
// the game's positions are authored), through an orthographic box or a perspective frustum.
// - Cameras draw in ascending depth; equal depths keep the order in which they were enabled.
// - A camera draws the world-space canvases on the layers it sees, and the screen-space-camera canvases
//   whose worldCamera it is. Overlay canvases are drawn once after every camera, on the screen.
// - Screen coordinates are pixels of the target (the window or targetTexture) with (0, 0) at the
//   bottom-left. Viewport coordinates are 0..1 over the camera's own viewport rect.
// - WorldToScreenPoint and ScreenToWorldPoint carry depth in z: the distance along the camera's forward axis.
class Camera final : public Behaviour {
public:
    bool orthographic() const { return m_orthographic; }
    void orthographic(bool value) { Assign(m_orthographic, value); }
    // Half the view's height in world units, for an orthographic camera.
    float orthographicSize() const { return m_orthographicSize; }
    void orthographicSize(float value) { Assign(m_orthographicSize, value); }
    // The vertical field of view in degrees, for a perspective camera; clamped to 1..179.
    float fieldOfView() const { return m_fieldOfView; }
    void fieldOfView(float value);
    float nearClipPlane() const { return m_near; }
    void nearClipPlane(float value) { Assign(m_near, value); }
    float farClipPlane() const { return m_far; }
    void farClipPlane(float value) { Assign(m_far, value); }
    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void clearFlags(CameraClearFlags value) { Assign(m_clearFlags, value); }
    Color backgroundColor() const { return m_backgroundColor; }
    void backgroundColor(Color value) { Assign(m_backgroundColor, value); }
    // The viewport as fractions of the target, (0, 0, 1, 1) by default.
    Rect rect() const { return m_rect; }
    void rect(Rect value) { Assign(m_rect, value); }
    float depth() const { return m_depth; }
    void depth(float value);
    const std::shared_ptr<RenderTexture>& targetTexture() const { return m_target; }
    void targetTexture(std::shared_ptr<RenderTexture> value) { Assign(m_target, std::move(value)); }
    // Layer names this camera draws; empty means every layer.
    const std::vector<std::string>& cullingMask() const { return m_cullingMask; }
    void cullingMask(std::vector<std::string> layers) { Assign(m_cullingMask, std::move(layers)); }
    bool SeesLayer(const std::string& layer) const;
    // The camera Camera::main() returns.
    bool isMain() const { return m_isMain; }
    void isMain(bool value) { m_isMain = value; }

    // Target size in pixels, and the viewport rect in those pixels.
    Vec2 targetSize() const;
    Rect pixelRect() const;
    float aspect() const;

    Mat4 worldToCameraMatrix() const; // into GL view space (looking down -z)
    Mat4 cameraToWorldMatrix() const; // its inverse
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;

    // The first live camera marked isMain, or nullptr.
    static Camera* main();
    // Live (enabled, active) cameras in drawing order.
    static const std::vector<Camera*>& allCameras();

    void ReadFields(const TemplateFields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A viewport point (x, y in 0..1, z the distance ahead) in GL view space.
    Vec3 ViewportToViewPoint(Vec3 viewport) const;
    // A changed setting changes what the camera draws (nothing changed: no new frame).
    template <typename T> static void Assign(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        Redraw::Mark();
    }
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 0};
    Rect m_rect{0, 0, 1, 1};
    float m_depth = 0;
    bool m_isMain = false;
    std::shared_ptr<RenderTexture> m_target;
    std::vector<std::string> m_cullingMask;
};

} // namespace engine
