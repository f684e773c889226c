#pragma once
// The glTF library, always seen with the same switches: it decodes no picture and touches no
// file (the reader hands it the bytes; its callbacks refuse every file and only measure pictures).
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
