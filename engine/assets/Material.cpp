/*
 * Builds materials from JSON by starting with a default object and replacing what the file sets.
 * Passing each member's present value as the fallback keeps the defaults in the class alone. The
 * name comes from the source, not the JSON, and a bad value throws before any object is returned.
 */
#include "engine/assets/Material.h"

#include "engine/assets/JsonRead.h"

namespace engine {

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& json, const AssetSource& source) {
    auto m = std::make_shared<Material>();
    m->name = source.name;
    m->color = json_read::Color(json, source, "color", m->color);
    m->emission = json_read::Vec3(json, source, "emission", m->emission);
    // Optional: absent or null leaves the name empty.
    m->texture = json_read::String(json, source, "texture", false);
    return m;
}

std::shared_ptr<SkyMaterial> SkyMaterial::FromJson(const nlohmann::json& json, const AssetSource& source) {
    auto s = std::make_shared<SkyMaterial>();
    s->name = source.name;
    s->top = json_read::Vec3(json, source, "top", s->top);
    s->horizon = json_read::Vec3(json, source, "horizon", s->horizon);
    s->bottom = json_read::Vec3(json, source, "bottom", s->bottom);
    s->sunDirection = json_read::Vec3(json, source, "sunDirection", s->sunDirection);
    s->sunColor = json_read::Vec3(json, source, "sunColor", s->sunColor);
    return s;
}

} // namespace engine
