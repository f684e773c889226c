/*
 * Decodes one glTF accessor into a flat list of doubles, element after element and component after
 * component. ReadAccessor follows the chain from accessor to buffer view to buffer and checks each
 * link and byte range before using it, because the final loop reads through raw pointers with no
 * checks of its own. A broken rule ends in a ContentError carrying the caller's name and entry, so
 * the caller gets a complete list or an exception, never part of one.
 */
#include "engine/model/Accessors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/assets/ContentError.h"

namespace engine {
namespace {

// Zero marks a type this reader doesn't know; ReadAccessor refuses it. A type added here also
// needs a case in Component, or it is read as a float.
int ComponentBytes(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
    }
}

template <class T>
T Load(const unsigned char* at) {
    // A stride or offset may leave the value unaligned for T, so it is copied out rather than read
    // through a cast pointer.
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Normalized integers are scaled by their largest value: an unsigned byte 255 becomes 1.0. A
// signed byte -128 would give about -1.008, hence the clamp to -1. Unsigned ints and floats ignore
// the flag.
double Component(const unsigned char* at, int type, bool normalized) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        const double v = Load<std::int8_t>(at);
        return normalized ? std::max(v / 127.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? Load<std::uint8_t>(at) / 255.0 : Load<std::uint8_t>(at);
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        const double v = Load<std::int16_t>(at);
        return normalized ? std::max(v / 32767.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return normalized ? Load<std::uint16_t>(at) / 65535.0 : Load<std::uint16_t>(at);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Load<std::uint32_t>(at);
    default: return Load<float>(at);
    }
}

} // namespace

std::vector<double> ReadAccessor(const tinygltf::Model& model, int index, int components, const std::string& name,
                                 const std::string& entry) {
    // Always throws, so the lines after each call can count on the rule having held.
    const auto refuse = [&](const std::string& rule) { throw ContentError(name, entry, rule); };
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) refuse("names an accessor that does not exist");
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
    if (accessor.sparse.isSparse) refuse("is a sparse accessor, which the game does not read");
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != components)
        refuse("has " + std::to_string(tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type))) +
               " components per element, not " + std::to_string(components));
    const int size = ComponentBytes(accessor.componentType);
    if (size == 0) refuse("has an unknown component type");
    if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size())
        refuse("has no buffer view holding its data");
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) refuse("has a buffer view without a buffer");
    const auto& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const std::size_t element = static_cast<std::size_t>(size * components);
    // In glTF a stride of zero means tightly packed: three floats then step by 12 bytes.
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    if (stride < element) refuse("has a stride shorter than its elements");
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
        refuse("has a buffer view reaching past its buffer");
    const std::size_t count = accessor.count;
    // The last element needs only its own bytes, not a whole stride. With a 100-byte view, offset
    // 4, element 12 and stride 16, (100 - 4 - 12) / 16 is 5, so six elements fit.
    if (count > 0) {
        // Checked one step at a time, so a huge count cannot wrap the sum.
        if (accessor.byteOffset > view.byteLength || element > view.byteLength - accessor.byteOffset ||
            (count - 1) > (view.byteLength - accessor.byteOffset - element) / stride)
            refuse(std::to_string(count) + " elements reach past their buffer view");
    }
    std::vector<double> values;
    values.reserve(count * static_cast<std::size_t>(components));
    const unsigned char* base = data.data() + view.byteOffset + accessor.byteOffset;
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < components; ++c) {
            const double v = Component(base + i * stride + static_cast<std::size_t>(c * size), accessor.componentType,
                                       accessor.normalized);
            // Only float data can trip this; no integer type yields NaN or infinity.
            if (!std::isfinite(v)) refuse("holds a value that is not a finite number");
            values.push_back(v);
        }
    return values;
}

} // namespace engine
