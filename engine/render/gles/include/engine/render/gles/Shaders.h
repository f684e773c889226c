#pragma once

namespace engine::gles {

// GLSL ES 3.00 sources (they run unchanged as WebGL2).
extern const char* const kMeshVertexShader;
// Follows "#version 300 es", PatternDefines(), "#define SURFACE_PATTERN <pattern>",
// kColorPipeline and kSurfaceHelpers.
extern const char* const kMeshFragmentBody;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kParticleVertexShader;
extern const char* const kParticleFragmentShader;
extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;
// Linear(), SkyAmbient() and Display(): the one colour pipeline every lit pass shares.
extern const char* const kColorPipeline;
// Hash(), Across(), Stripe() and Disc(): the helpers the garments' patterns share. Follows
// kColorPipeline, which sets the precision.
extern const char* const kSurfaceHelpers;
extern const char* const kSkinVertexShader;
// Follows "#version 300 es", PatternDefines(), "#define SKIN_PATTERN <pattern>" (-1: each
// vertex's own), "#define CHARACTER_LIGHTS <n>", kColorPipeline and kSurfaceHelpers.
extern const char* const kSkinFragmentBody;
// Follows "#version 300 es" and kColorPipeline.
extern const char* const kSkinOutlineFragmentBody;

// Attribute locations the passes bind their buffers to.
enum MeshAttribute : unsigned {
    kAttrPosition = 0,
    kAttrNormal = 1,
    kAttrUv = 2,
    kAttrAnchor = 3,
    kAttrModel = 4, // four columns: 4..7
    kAttrColor = 8,
    kAttrEmission = 9,
};

// The skinned pass's vertex attributes.
enum SkinAttribute : unsigned {
    kSkinPosition = 0,
    kSkinNormal = 1,
    kSkinColor = 2,
    kSkinJoints = 3,
    kSkinWeights = 4,
    kSkinMorph = 5,   // one per morph target: 5..8
    kSkinSurface = 9, // a garment's pattern and glow
};
constexpr int kSkinMorphs = 4;
constexpr int kSkinMaxJoints = 64;

} // namespace engine::gles
