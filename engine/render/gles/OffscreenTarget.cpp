/*
 * Renders into a multisampled off-screen framebuffer and resolves it into a single-sampled one
 * that can be read back. Bind comes before drawing and rebuilds the storage only when the size
 * changes; Resolve comes after drawing and uses the size Bind stored.
 */
#include "engine/render/gles/OffscreenTarget.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine::gles {
namespace {

// A sample count of 0 gives ordinary single-sampled storage, which the resolve target uses.
GlRenderbuffer Storage(int samples, GLenum format, int width, int height) {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return GlRenderbuffer(name);
}

// The name becomes a real framebuffer object only when it is first bound.
GlFramebuffer Framebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return GlFramebuffer(name);
}

} // namespace

void OffscreenTarget::Bind(int width, int height) {
    if (width != width_ || height != height_) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Four samples at most, or fewer where the driver's limit is lower.
        samples_ = std::min(4, static_cast<int>(maxSamples));
        color_ = Storage(samples_, GL_RGBA8, width, height);
        depth_ = Storage(samples_, GL_DEPTH_COMPONENT24, width, height);
        drawFramebuffer_ = Framebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.Get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.Get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.Get());
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("capture target of " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete");
        resolved_ = Storage(0, GL_RGBA8, width, height);
        readFramebuffer_ = Framebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, readFramebuffer_.Get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved_.Get());
        // The size is stored only after the build succeeds, so if it throws, another Bind with the
        // same new size builds again.
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.Get());
    // The viewport is context state, not part of the framebuffer, so it is set on each Bind.
    glViewport(0, 0, width, height);
}

// Averages the samples into the readable colour buffer. A multisample blit needs equal rectangles
// and matching colour formats, which is why both buffers are RGBA8 of one size. The resolved
// framebuffer stays bound for reading, so Bind must be called before drawing again.
void OffscreenTarget::Resolve() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFramebuffer_.Get());
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, readFramebuffer_.Get());
}

} // namespace engine::gles
