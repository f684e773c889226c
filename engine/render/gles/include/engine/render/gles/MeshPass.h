#pragma once
#include <map>
#include <vector>

#include "engine/render/gles/Gl.h"
#include "engine/render/gles/PassView.h"
#include "engine/render/gles/SceneList.h"
#include "engine/render/gles/TextureCache.h"

namespace engine::gles {

// Draws the frame's meshes for one camera: culled against its view, then one instanced draw per
// run of the same mesh, pattern, picture and facing. Opaque meshes first; see-through ones after
// (DrawTransparent), far to near.
class MeshPass {
public:
    MeshPass();

    void DrawOpaque(const SceneList& scene, const PassView& view, TextureCache& textures, DrawStats& stats);
    void DrawTransparent(const SceneList& scene, const PassView& view, TextureCache& textures, DrawStats& stats);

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

    GlProgram program_;
    GLint viewProj_, roundFraction_, roundAxes_, pattern_, sprite_, sunDirection_, sunColor_, skyTop_, skyHorizon_,
        skyBottom_, cameraPosition_, fog_, fogColor_, time_;
    std::map<const Mesh*, GpuMesh> meshes_;
    GlBuffer instances_;
    std::vector<Instance> staging_;
};

} // namespace engine::gles
