#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/SkinnedModel.h"

namespace engine {

// The body regions the bones make (see SkinnedModel.h), in bone order.
std::vector<std::string> RegionNames(const std::vector<ModelBone>& bones);
// Each vertex's region, into model.regions (which RegionNames filled).
std::vector<std::uint16_t> VertexRegions(const SkinnedModel& model, const ModelPrimitive& primitive);

} // namespace engine
