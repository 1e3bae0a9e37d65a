/*
 * Keeps the enabled cameras in one depth-sorted list and converts points between world, viewport
 * and screen pixels. WorldToScreenPoint goes through view and clip space; ScreenToWorldPoint
 * retraces that path with hand-written inverses, so a change to the projection or the z flip has
 * to be made in both directions. Matrices are built from the transform, settings and target on
 * every call. OnEnable, OnDisable and depth changes maintain the list that main() and allCameras()
 * read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
std::vector<Camera*> g_cameras; // live cameras, kept in drawing order

// Must stay a stable sort: cameras of equal depth keep the order they already have in the list.
void SortCameras() {
    std::stable_sort(g_cameras.begin(), g_cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
}
} // namespace

// From (0, 0, -10) along +z to the plane z = 0 with normal +z, denom is 1 and distance 10. Either
// face can be hit. A parallel ray leaves `distance` unwritten; a plane behind the origin writes a
// negative one and returns false.
bool IntersectRayPlane(const Ray& ray, Vec3 point, Vec3 normal, float& distance) {
    const float denom = Vec3::Dot(normal, ray.direction);
    if (std::fabs(denom) < 1e-8f) return false;
    distance = Vec3::Dot(point - ray.origin, normal) / denom;
    return distance >= 0;
}

void Camera::fieldOfView(float value) {
    // At 180 degrees the tangent of the half angle has no bound, and at 0 the view has no extent.
    Assign(m_fieldOfView, std::clamp(value, 1.0f, 179.0f));
}

void Camera::depth(float value) {
    if (value == m_depth) return;
    m_depth = value;
    SortCameras();
    Redraw::Mark();
}

bool Camera::SeesLayer(const std::string& layer) const {
    return m_cullingMask.empty() || std::find(m_cullingMask.begin(), m_cullingMask.end(), layer) != m_cullingMask.end();
}

Vec2 Camera::targetSize() const {
    if (m_target) return {static_cast<float>(m_target->width()), static_cast<float>(m_target->height())};
    return Application::screenSize();
}

Rect Camera::pixelRect() const {
    const Vec2 size = targetSize();
    // Clamping edges rather than sizes cuts off what lies outside the target: (0.5, 0, 1, 1) on
    // 1920 × 1080 has xMax 1.5, cut to 1, giving (960, 0, 960, 1080).
    const float x0 = Clamp01(m_rect.x), y0 = Clamp01(m_rect.y);
    const float x1 = Clamp01(m_rect.xMax()), y1 = Clamp01(m_rect.yMax());
    return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x, std::max(0.0f, y1 - y0) * size.y};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    // The world is authored looking down +z; GL's view space looks down -z, hence the flip.
    const Transform& t = transform();
    // Scale is fixed at one, so scaling the camera's object does not stretch its view.
    return Mat4::Scale({1, 1, -1}) * Mat4::TRS(t.position(), t.rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::projectionMatrix() const {
    if (m_orthographic) {
        const float h = m_orthographicSize, w = h * aspect();
        return Mat4::Ortho(-w, w, -h, h, m_near, m_far);
    }
    return Mat4::Perspective(m_fieldOfView, aspect(), m_near, m_far);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
    const Vec4 clip = projectionMatrix() * view;
    // In perspective, w is 0 for a point level with the camera; this avoids dividing by it.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Mat4 Camera::cameraToWorldMatrix() const {
    // worldToCameraMatrix undone without inverting a matrix: the pose, after the flip of z.
    const Transform& t = transform();
    return Mat4::TRS(t.position(), t.rotation(), Vec3::One()) * Mat4::Scale({1, 1, -1});
}

Vec3 Camera::ViewportToViewPoint(Vec3 viewport) const {
    const float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1, d = viewport.z;
    if (m_orthographic) return {nx * m_orthographicSize * aspect(), ny * m_orthographicSize, -d};
    // With a 60 degree view, viewport (0.5, 1, 10) has nx 0, ny 1 and t 0.577, so the result is
    // (0, 5.77, -10).
    const float t = std::tan(m_fieldOfView * kDegToRad * 0.5f);
    return {nx * t * aspect() * d, ny * t * d, -d};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToViewPoint(viewport));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Rect r = pixelRect();
    // A viewport without width or height falls back to its centre instead of dividing by zero.
    const float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
    const float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    // Every graphic under the pointer asks for a ray each frame: the pose is made once for both ends.
    const Mat4 toWorld = cameraToWorldMatrix();
    const Vec3 nearPoint = toWorld.MultiplyPoint3x4(ViewportToViewPoint({viewport.x, viewport.y, m_near}));
    if (m_orthographic) return {nearPoint, (transform().rotation() * Vec3{0, 0, 1}).Normalized()};
    // A second point one unit deeper gives the direction. The ray starts on the near plane, so
    // distances along it count from there.
    const Vec3 farPoint = toWorld.MultiplyPoint3x4(ViewportToViewPoint({viewport.x, viewport.y, m_near + 1.0f}));
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Rect r = pixelRect();
    const float vx = r.width > 0 ? (screen.x - r.x) / r.width : 0.5f;
    const float vy = r.height > 0 ? (screen.y - r.y) / r.height : 0.5f;
    return ViewportPointToRay({vx, vy});
}

Camera* Camera::main() {
    for (Camera* c : g_cameras)
        if (c->m_isMain) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return g_cameras;
}

void Camera::OnEnable() {
    g_cameras.push_back(this);
    SortCameras();
    Redraw::Mark();
}

void Camera::OnDisable() {
    // Erasing keeps the others in order, so no sort follows. The list holds plain pointers and
    // owns no camera.
    std::erase(g_cameras, this);
    Redraw::Mark();
}

namespace {
constexpr std::array<std::string_view, 3> kClearFlagsNames = {"SolidColor", "DepthOnly", "Nothing"};
} // namespace

void Camera::ReadFields(const TemplateFields& f) {
    Behaviour::ReadFields(f);
    // Going through the setters applies the clamp, the re-sort and the redraw mark to template
    // values too.
    orthographic(f.Bool("orthographic", m_orthographic));
    orthographicSize(f.Float("orthographicSize", m_orthographicSize));
    fieldOfView(f.Float("fieldOfView", m_fieldOfView));
    nearClipPlane(f.Float("nearClipPlane", m_near));
    farClipPlane(f.Float("farClipPlane", m_far));
    clearFlags(ReadEnum(f, "clearFlags", m_clearFlags, kClearFlagsNames));
    backgroundColor(f.Color("backgroundColor", m_backgroundColor));
    rect(ReadRect(f, "rect", m_rect));
    depth(f.Float("depth", m_depth));
    if (std::vector<std::string> layers = f.StringList("cullingMask"); !layers.empty()) cullingMask(std::move(layers));
    isMain(f.Bool("isMain", m_isMain));
}

} // namespace engine
