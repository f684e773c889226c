/*
 * Loads the sound mixer's shared library by name and fills a table of function pointers from it,
 * all or nothing. MixerLibrary::Open runs OpenOnce a single time and keeps its result, so every
 * later call gets the same table, or the same null and reason: a failed load is not tried again.
 */
#include "engine/platform/MixerLibrary.h"

#include <optional>

#include <SDL2/SDL_loadso.h>

namespace engine {
namespace {

#if defined(_WIN32)
constexpr const char* kLibraryFile = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0"; // the soname every 2.x release keeps
#endif

struct Opened {
    std::optional<MixerLibrary> library;
    std::string why;
};

// Function is deduced from the table's field, so the looked-up address is cast to exactly that
// field's pointer type.
template <class Function>
bool Find(void* handle, const char* name, Function& function, std::string& why) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
    if (!function) why = std::string(kLibraryFile) + " has no " + name;
    return function != nullptr;
}

Opened OpenOnce() {
    Opened opened;
    void* handle = SDL_LoadObject(kLibraryFile);
    if (!handle) {
        opened.why = std::string("cannot open ") + kLibraryFile + ": " + SDL_GetError();
        return opened;
    }
    MixerLibrary m{};
    std::string& why = opened.why;
    // Each field is named for its function without the prefix.
#define RUNWAY_MIX_FIND(name) Find(handle, "Mix_" #name, m.name, why)
    // The chain stops at the first missing function, so `why` names that one.
    // RUNWAY_MIX_FIND(Volume), for example, looks up "Mix_Volume" and stores it in m.Volume.
    const bool found = RUNWAY_MIX_FIND(OpenAudio) && RUNWAY_MIX_FIND(CloseAudio) && RUNWAY_MIX_FIND(AllocateChannels) &&
                       RUNWAY_MIX_FIND(LoadWAV_RW) && RUNWAY_MIX_FIND(LoadMUS) && RUNWAY_MIX_FIND(FreeChunk) &&
                       RUNWAY_MIX_FIND(FreeMusic) && RUNWAY_MIX_FIND(GroupAvailable) && RUNWAY_MIX_FIND(GroupOldest) &&
                       RUNWAY_MIX_FIND(Volume) && RUNWAY_MIX_FIND(PlayChannelTimed) && RUNWAY_MIX_FIND(HaltChannel) &&
                       RUNWAY_MIX_FIND(VolumeMusic) && RUNWAY_MIX_FIND(PlayMusic) && RUNWAY_MIX_FIND(HaltMusic) &&
                       RUNWAY_MIX_FIND(Pause) && RUNWAY_MIX_FIND(PauseMusic) && RUNWAY_MIX_FIND(Resume) &&
                       RUNWAY_MIX_FIND(ResumeMusic);
#undef RUNWAY_MIX_FIND
    if (!found) {
        // The half-filled table is dropped here, so no pointer into the unloaded library gets out.
        SDL_UnloadObject(handle);
        return opened;
    }
    opened.library = m; // the handle stays open: chunks and music live until the process ends
    return opened;
}

} // namespace

const MixerLibrary* MixerLibrary::Open(std::string& why) {
    // The returned pointer aims into this static; callers share the table and must not free it.
    static const Opened opened = OpenOnce();
    why = opened.why;
    return opened.library ? &*opened.library : nullptr;
}

} // namespace engine
