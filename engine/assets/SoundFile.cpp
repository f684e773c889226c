/*
 * Applies the sound size limit through the shared content file check, without decoding any audio.
 */
#include "engine/assets/SoundFile.h"

#include "engine/assets/ContentFile.h"
#include "engine/assets/ContentLimits.h"

namespace engine {

bool CheckSoundFile(const std::filesystem::path& path, std::string& why) {
    return IsReadableContentFile(path, limits::kSoundFileBytes, why);
}

} // namespace engine
