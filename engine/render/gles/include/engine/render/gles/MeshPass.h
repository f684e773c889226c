#pragma once
#include <array>
#include <map>
#include <vector>

#include "engine/render/Patterns.h"
#include "engine/render/gles/Gl.h"
#include "engine/render/gles/PassView.h"
#include "engine/render/gles/SceneList.h"
#include "engine/render/gles/TextureCache.h"

namespace engine::gles {

// Draws the frame's meshes for one camera: culled against its view, then one instanced draw per
// run of the same mesh, pattern, picture and facing. Opaque meshes first; see-through ones after
// (DrawTransparent), far to near. Each pattern has its own program, built on first use: the
// renderer's warm-up draws the patterns the world holds behind the loading screen, and only those,
// since every program the driver keeps costs memory.
class MeshPass {
public:
    MeshPass();

    void DrawOpaque(const SceneList& scene, const PassView& view, TextureCache& textures, DrawStats& stats);
    void DrawTransparent(const SceneList& scene, const PassView& view, TextureCache& textures, DrawStats& stats);
    // Without it, the grained surfaces (wood, sand, grass, snow, carpet, marble) show plain.
    void SetSurfaceDetail(bool on) { surfaceDetail_ = on; }

private:
    struct GpuMesh {
        GlVertexArray vao;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
        float roundFraction = 0.0f;
        glm::vec3 roundAxes{0.0f};
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 emission;
    };
    struct Key {
        const Mesh* mesh;
        int pattern;
        GLuint sprite;
        bool mirrored;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        Key key;
        const MeshItem* item;
        float depth;
    };

    std::vector<Entry> Visible(const SceneList& scene, const PassView& view, bool transparent, TextureCache& textures) const;
    void Draw(std::vector<Entry>& entries, const PassView& view, DrawStats& stats);
    GpuMesh& Upload(const Mesh& mesh);
    struct Program {
        GlProgram program;
        GLint viewProj, roundFraction, roundAxes, sprite, sunDirection, sunColor, skyTop, skyHorizon, skyBottom, cameraPosition, fog,
            fogColor, time;
    };
    static constexpr int kPatterns = static_cast<int>(Pattern::Sprite) + 1;
    Program& ProgramFor(int pattern);
    // Makes the program current with the view's uniforms.
    static void Use(Program& program, const PassView& view);

    std::array<Program, kPatterns> programs_;
    std::map<const Mesh*, GpuMesh> meshes_;
    GlBuffer instances_;
    std::vector<Instance> staging_;
    bool surfaceDetail_ = true;
};

} // namespace engine::gles
