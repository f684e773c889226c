/*
 * Encodes a mono sound as Ogg Vorbis by passing data down a chain: samples go into the analysis
 * buffer, come out as blocks, become packets, are gathered into pages and are written to the file.
 * The three header packets must go through before the audio. Encoder owns the library's state and
 * releases it on early returns too. A failed open, encoder setup or write is reported as false.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <vorbis/vorbisenc.h>

#include "tools/sounds/Wav.h"

namespace sounds {
namespace {

struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool started = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // The stream, block and dsp state are cleared only once they have been set up, since encoder
    // setup can fail before that. The dsp state refers to info, so info goes last.
    ~Encoder() {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

// With flush set, a part-filled page is forced out too; without it, packets wait until a page is
// worth writing.
bool WritePages(ogg_stream_state& stream, std::FILE* out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, page.header_len, out) != static_cast<size_t>(page.header_len)) return false;
        if (std::fwrite(page.body, 1, page.body_len, out) != static_cast<size_t>(page.body_len)) return false;
    }
    return true;
}

} // namespace

bool WriteOgg(const Sound& sound, const std::filesystem::path& file, float quality) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), std::fclose);
    if (!out) return false;
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, sound.rate, quality) != 0) return false;
    vorbis_comment_add_tag(&e.comment, "ENCODER", "make-sounds");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 1); // a fixed serial number: the same sound makes the same file
    e.started = true;

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // Vorbis in Ogg needs the audio to begin on a fresh page, so the headers are flushed here.
    if (!WritePages(e.stream, out.get(), true)) return false;

    constexpr size_t kChunk = 4096;
    // Past the last sample one more round writes 0, which ends the stream on its last page.
    for (size_t at = 0;; at += kChunk) {
        // For 10000 samples the rounds write 4096, 4096, 1808 and then 0.
        const size_t count = at < sound.samples.size() ? std::min(kChunk, sound.samples.size() - at) : 0;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) buffer[0][i] = sound.samples[at + i];
        }
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count)); // 0 ends the stream
        // One chunk may complete no block or several, so this drains whatever is ready.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
                ogg_stream_packetin(&e.stream, &packet);
                if (!WritePages(e.stream, out.get(), false)) return false;
            }
        }
        if (count == 0) break;
    }
    // The deleter drops the result of fclose, so flushing here is what reveals a late write error.
    return WritePages(e.stream, out.get(), true) && std::fflush(out.get()) == 0;
}

} // namespace sounds
