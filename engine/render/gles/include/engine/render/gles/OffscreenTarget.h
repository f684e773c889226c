#pragma once
#include "engine/render/gles/Gl.h"

namespace engine::gles {

// A colour and depth target of a given size for captures. It draws multisampled when the
// driver can, and Resolve leaves the plain pixels bound for reading.
class OffscreenTarget {
public:
    // Makes (or remakes, on a new size) the buffers and binds the target for drawing.
    void Bind(int width, int height);
    // Binds the single-sampled pixels for glReadPixels.
    void Resolve();

private:
    int width_ = 0, height_ = 0, samples_ = 0;
    GlFramebuffer drawFramebuffer_, readFramebuffer_;
    GlRenderbuffer color_, depth_, resolved_;
};

} // namespace engine::gles
