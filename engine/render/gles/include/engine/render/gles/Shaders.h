#pragma once

namespace engine::gles {

// GLSL ES 3.00 sources (they run unchanged as WebGL2).
extern const char* const kMeshVertexShader;
// Follows "#version 300 es" and PatternDefines().
extern const char* const kMeshFragmentBody;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kParticleVertexShader;
extern const char* const kParticleFragmentShader;
extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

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

} // namespace engine::gles
