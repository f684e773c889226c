#pragma once
#include <string>
#include <vector>

#include "engine/model/TinyGltf.h"

namespace engine {

// An accessor's values as numbers, `components` per element (normalised integers as 0..1 or
// -1..1), after checking that every element lies inside its buffer view and buffer. Sparse and
// data-less accessors are refused. Throws ContentError naming `entry`.
std::vector<double> ReadAccessor(const tinygltf::Model& model, int index, int components, const std::string& name,
                                 const std::string& entry);

} // namespace engine
