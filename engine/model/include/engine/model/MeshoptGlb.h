#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/GlbFile.h"

namespace engine {

// A glTF binary whose buffer views are compressed (EXT_meshopt_compression), made again with
// those views decoded into its binary chunk and the extension gone, so the glTF library reads it
// as any other; the fallback buffers, which hold no bytes, are dropped. Empty when no view is
// compressed. Every offset, length, count, stride, mode and filter is checked against the file
// before decoding, the decoded bytes are held to `maxDecodedBytes`, and a view that does not
// decode is refused. Throws ContentError naming `name` and the view.
std::vector<std::uint8_t> DecodeMeshoptViews(const GlbFile& glb, const std::string& name, std::size_t maxDecodedBytes);

} // namespace engine
