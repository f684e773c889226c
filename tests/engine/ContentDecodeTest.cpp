// Pictures and sounds decoded whole, as check-content decodes them: the real files pass, and
// each kind of damage is refused with a reason rather than read past, trusted or half-decoded.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/PictureFile.h"
#include "engine/assets/SoundDecode.h"
#include "engine/assets/SoundFile.h"
#include "tests/game/TempContent.h"

namespace {

using testing::HasSubstr;

// Binary mode keeps line-end bytes unchanged on Windows. A file that cannot be opened gives an
// empty string and no error, which the tests on the real files then report as a failed decode.
std::string Bytes(const std::string& relative) {
    std::ifstream in(std::string(RUNWAY_CONTENT_DIR) + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct DamageCase {
    const char* name;
    std::string (*damage)(std::string bytes);
    // A fragment of the reason the decoder writes into its second argument; matching the text
    // keeps a case from passing because of some other refusal.
    const char* why;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

std::string Half(std::string b) { return b.substr(0, b.size() / 2); }
std::string FlipMiddleByte(std::string b) {
    // One bit changes and the length stays the same, so the file looks whole and a checksum has to
    // find the fault.
    b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x40);
    return b;
}

// A 4096 x 4096 header, right checksums, and an image chunk with nothing in it.
std::string EmptyImageChunk(std::string) {
    // Each piece is given its length because the bytes contain NULs, at which a plain literal
    // would end. A PNG chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum: 4
    // + 4 + 13 + 4 = 25 for IHDR, and 12 for a chunk without data. A side of 4096 is still within
    // the limit, so only the empty IDAT is left to refuse.
    return std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR\0\0\x10\0\0\0\x10\0\x08\x06\0\0\0\xf2\xa3\x24\x17", 25) +
           std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12) + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
}

class PictureDamage : public testing::TestWithParam<DamageCase> {};

TEST(PictureDecode, TheRealPictureDecodesToItsSize) {
    std::string why;
    const auto picture = engine::DecodePng(Bytes("sprites/avatar_01.png"), why);
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->width, 128); // as its header says
    // Four bytes per pixel and no padding between rows.
    EXPECT_EQ(picture->rgba.size(), static_cast<size_t>(picture->width * picture->height * 4));
}

TEST_P(PictureDamage, IsRefusedWithItsReason) {
    std::string why;
    EXPECT_FALSE(engine::DecodePng(GetParam().damage(Bytes("sprites/avatar_01.png")), why));
    EXPECT_THAT(why, HasSubstr(GetParam().why));
}

// The last 12 bytes of a PNG are its IEND chunk. Width and height sit at byte 16, behind the
// 8-byte signature and the length and type of IHDR, as big-endian numbers: 0x1f40 is 8000. The
// header's checksum is not made right after that edit, so the expected text also shows that the
// size is reported ahead of the checksum.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureDamage,
    testing::Values(DamageCase{"truncated", Half, "truncated"}, DamageCase{"bad_checksum", FlipMiddleByte, "bad checksum"},
                    DamageCase{"empty_image_chunk", EmptyImageChunk, "IDAT chunk is empty"},
                    DamageCase{"no_end_chunk", [](std::string b) { return b.substr(0, b.size() - 12); }, "no IEND"},
                    DamageCase{"bytes_after_the_end", [](std::string b) { return b + "x"; }, "bytes follow"},
                    DamageCase{"larger_than_the_limit",
                               [](std::string b) { return b.replace(16, 8, std::string("\0\0\x1f\x40\0\0\x1f\x40", 8)); },
                               "8000 x 8000 pixels, larger than 4096"},
                    DamageCase{"not_a_png", [](std::string) { return std::string("GIF89a"); }, "not a PNG"}),
    [](const auto& param) { return std::string(param.param.name); });

class SoundDamage : public testing::TestWithParam<DamageCase> {};

TEST(SoundDecode, TheRealSoundsDecode) {
    for (const char* file : {"sounds/capture.ogg", "sounds/bg.ogg"}) {
        std::string why;
        EXPECT_TRUE(engine::DecodesAsOggVorbis(Bytes(file), why)) << file << ": " << why;
    }
}

TEST_P(SoundDamage, IsRefusedWithItsReason) {
    std::string why;
    EXPECT_FALSE(engine::DecodesAsOggVorbis(GetParam().damage(Bytes("sounds/capture.ogg")), why));
    EXPECT_THAT(why, HasSubstr(GetParam().why));
}

// "OggS" opens every Ogg page, so cutting at its last occurrence drops exactly the final page. The
// pages before it are undamaged, and what is wrong is that the stream has no end.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundDamage,
    testing::Values(DamageCase{"truncated", Half, "truncated"}, DamageCase{"bad_checksum", FlipMiddleByte, "damaged"},
                    DamageCase{"last_page_missing", [](std::string b) { return b.substr(0, b.rfind("OggS")); }, "no end"},
                    DamageCase{"not_ogg", [](std::string) { return std::string(64, 'x'); }, "damaged"},
                    DamageCase{"empty", [](std::string) { return std::string(); }, "empty"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ContentDecode, AFolderInAFilesPlaceIsNamedAsOne) {
    TempContent content;
    // The folder carries a picture's extension, so the name alone says nothing. Both decoders must
    // give the same whole message, hence EXPECT_EQ and not a fragment.
    std::filesystem::create_directories(content.Root() / "x.png");
    std::string why;
    EXPECT_FALSE(engine::DecodePictureFile(content.Root() / "x.png", why));
    EXPECT_EQ(why, "is a folder, not a file");
    EXPECT_FALSE(engine::DecodeSoundFile(content.Root() / "x.png", why));
    EXPECT_EQ(why, "is a folder, not a file");
}

} // namespace
