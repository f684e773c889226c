#pragma once
#include <glm/glm.hpp>

#include "engine/render/gles/Gl.h"

namespace engine::gles {

// A picture of the screen list, one texel per frame pixel so it stays as sharp as drawing it
// afresh: while the list stays the same, the frame takes this one quad instead of every item.
class UiCache {
public:
    // Binds the cache as the target, cleared, with the frame's size; false when the driver
    // cannot make one (the list is then drawn straight into the frame).
    bool BeginFill(glm::ivec2 size);
    // Back to the frame's target and viewport as they were before BeginFill.
    void EndFill();
    GLuint Texture() const { return texture_.Get(); }
    glm::ivec2 Size() const { return size_; }

private:
    GlTexture texture_;
    GlFramebuffer framebuffer_;
    glm::ivec2 size_{0};
    GLint frameTarget_ = 0;
    GLint frameViewport_[4] = {};
};

} // namespace engine::gles
