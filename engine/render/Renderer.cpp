#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

namespace engine {
namespace {
int g_width = 0, g_height = 0;
}
bool Renderer::Init(int width, int height) {
    g_width = width;
    g_height = height;
    return true;
}
void Renderer::DrawFrame() {
    glViewport(0, 0, g_width, g_height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}
void Renderer::Resize(int width, int height) {
    g_width = width;
    g_height = height;
}
void Renderer::Shutdown() {}
} // namespace engine
