// The glTF library's implementation.
#define TINYGLTF_IMPLEMENTATION
#include "engine/model/TinyGltf.h"
