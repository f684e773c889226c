/*
 * Proves that a sound plays by decoding it from memory to its end and discarding the output.
 * DecodeSoundFile loads the bytes, PageProblem checks the Ogg pages, and then vorbisfile pulls the
 * same bytes through the Read, Seek and Tell callbacks. The page check comes first because the
 * decoding loop alone would not notice every kind of damage. Each refusal leaves its reason in
 * `why`.
 */
#include "engine/assets/SoundDecode.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include <vorbis/vorbisfile.h>

#include "engine/assets/ContentFile.h"
#include "engine/assets/ContentLimits.h"
#include "engine/assets/SoundFile.h"

namespace engine {
namespace {

// The decoder's cursor over borrowed bytes, which must outlive it. Read and Seek both keep `at`
// within the size, so the remaining count in Read cannot wrap.
struct Reader {
    std::string_view bytes;
    std::size_t at = 0;
};

// Follows fread: the result counts whole items, not bytes, and 0 means the end.
std::size_t Read(void* out, std::size_t size, std::size_t count, void* source) {
    auto& reader = *static_cast<Reader*>(source);
    const std::size_t n = std::min(size * count, reader.bytes.size() - reader.at);
    if (n > 0) std::memcpy(out, reader.bytes.data() + reader.at, n);
    reader.at += n;
    return size == 0 ? 0 : n / size;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto& reader = *static_cast<Reader*>(source);
    const auto size = static_cast<ogg_int64_t>(reader.bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader.at) : size;
    // Tested before adding, so the sum cannot overflow. With 100 bytes and the cursor at 40,
    // SEEK_CUR accepts -40 to 60; landing exactly on the end is allowed.
    if (offset < -base || offset > size - base) return -1;
    reader.at = static_cast<std::size_t>(base + offset);
    return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<Reader*>(source)->at); }

// The decoder skips damaged pages and stops quietly at a cut: every page whole, its checksum
// right, and the last one ending the stream.
std::string PageProblem(std::string_view bytes) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The whole file goes in at once, so a later 0 from ogg_sync_pageseek means no complete page
    // is left, not that more input is coming.
    std::memcpy(ogg_sync_buffer(&sync, static_cast<long>(bytes.size())), bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    std::string problem;
    ogg_page page;
    bool ended = false;
    for (long got; problem.empty() && (got = ogg_sync_pageseek(&sync, &page)) != 0;) {
        // A negative result is the number of bytes skipped to find a page; a positive one is a
        // page whose checksum matched.
        if (got < 0) problem = "damaged data (bytes that are no whole Ogg page, or a bad checksum)";
        else if (ended) problem = "data after the end of the stream";
        else ended = ogg_page_eos(&page) != 0;
    }
    if (problem.empty() && sync.fill > sync.returned) problem = "cut short inside a page (truncated file)";
    if (problem.empty() && !ended) problem = "the stream has no end (truncated file)";
    ogg_sync_clear(&sync);
    return problem;
}

} // namespace

bool DecodesAsOggVorbis(std::string_view bytes, std::string& why) {
    if (bytes.empty()) {
        why = "an empty file";
        return false;
    }
    if (std::string problem = PageProblem(bytes); !problem.empty()) {
        why = problem;
        return false;
    }
    Reader reader{bytes};
    OggVorbis_File file;
    // No close callback: the reader lives on this stack frame and owns nothing.
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        why = "not an Ogg Vorbis stream";
        return false;
    }
    // Declared only after a successful open, so that every later return clears the decoder state.
    struct Closer {
        OggVorbis_File* file;
        ~Closer() { ov_clear(file); }
    } closer{&file};
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->rate <= 0 || info->channels <= 0) {
        why = "no playable stream in it";
        return false;
    }
    // Counted while decoding rather than read from the end: a damaged file may claim any length.
    const double maxSamples = limits::kSoundSeconds * static_cast<double>(info->rate);
    double samples = 0.0;
    char buffer[16384];
    for (;;) {
        int section = 0;
        // Asks for little-endian, 16-bit, signed samples; the 2 is the sample width that the
        // division below relies on.
        const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            why = got == OV_HOLE ? "damaged data (a page or packet is missing or corrupt)" : "cannot be decoded";
            return false;
        }
        const vorbis_info* now = ov_info(&file, section);
        // Converts bytes to samples per channel, the unit of the limit: 4096 bytes of stereo are
        // 1024 samples.
        samples += static_cast<double>(got) / (2.0 * (now && now->channels > 0 ? now->channels : 1));
        if (samples > maxSamples) {
            why = "plays longer than " + std::to_string(static_cast<int>(limits::kSoundSeconds)) + " s";
            return false;
        }
    }
    if (samples <= 0.0) {
        why = "holds no sound";
        return false;
    }
    return true;
}

bool DecodeSoundFile(const std::filesystem::path& path, std::string& why) {
    if (!CheckSoundFile(path, why)) return false;
    const std::optional<std::string> bytes = ReadContentFile(path, limits::kSoundFileBytes, why);
    // An unreadable file stops here with `why` already filled by the read.
    return bytes && DecodesAsOggVorbis(*bytes, why);
}

} // namespace engine
