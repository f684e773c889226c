/*
 * Keeps a picture of the UI in a texture the size of the frame. The caller draws between BeginFill
 * and EndFill; BeginFill remembers the frame's framebuffer and viewport, and EndFill puts them
 * back. EndFill belongs only after a BeginFill that returned true.
 */
#include "engine/render/gles/UiCache.h"

namespace engine::gles {

bool UiCache::BeginFill(glm::ivec2 size) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameTarget_);
    glGetIntegerv(GL_VIEWPORT, frameViewport_);
    // A new size needs new storage. A failed attempt leaves framebuffer_ empty, so another call
    // would try again.
    if (size != size_ || !framebuffer_.Get()) {
        texture_ = MakeTexture();
        glBindTexture(GL_TEXTURE_2D, texture_.Get());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Texel for pixel: any filtering would only blur it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GLuint name = 0;
        glGenFramebuffers(1, &name);
        framebuffer_ = GlFramebuffer(name);
        glBindFramebuffer(GL_FRAMEBUFFER, name);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.Get(), 0);
        size_ = size;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            framebuffer_ = {};
            texture_ = {};
            size_ = glm::ivec2(0);
            // The viewport hasn't been touched yet, so the framebuffer is all there is to restore.
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frameTarget_));
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
    glViewport(0, 0, size.x, size.y);
    // Cleared to transparent black, so premultiplied items blend into it and uncovered pixels add
    // nothing when the cache is shown.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

void UiCache::EndFill() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frameTarget_));
    glViewport(frameViewport_[0], frameViewport_[1], frameViewport_[2], frameViewport_[3]);
}

} // namespace engine::gles
