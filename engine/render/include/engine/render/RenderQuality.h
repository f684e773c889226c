#pragma once
#include <string_view>

namespace engine {

// What a frame spends on looks. The tier starts from the device (a software renderer shades
// every fragment on the CPU) and steps down when the first frames, at the lowest render scale,
// still run long; it never steps back up, so the look does not swing.
enum class QualityTier { Low, Medium, High };

struct RenderQuality {
    float maxScale;     // pixels per layout unit at most (the render scale's ceiling)
    bool shadows;       // the soft discs under the characters
    bool particles;     // sparks, flashes and the like
    bool surfaceDetail; // the fine grain of wood, sand, grass, snow, carpet and marble
    bool outlines;      // the dark line around the characters, a second pass over all their triangles

    static RenderQuality Of(QualityTier tier);
};

// Whether the GL renderer's name is one that runs on the CPU.
bool IsSoftwareRenderer(std::string_view glRenderer);
QualityTier StartTier(bool softwareRenderer);
const char* TierName(QualityTier tier);

} // namespace engine
