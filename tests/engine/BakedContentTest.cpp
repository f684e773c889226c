// The baked content file: what is baked reads back exactly, value and type, and every kind of
// damage is refused whole, naming the file, whether or not the checksum still matches.
#include <cstring>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetDB.h"
#include "engine/assets/BakedContent.h"
#include "engine/assets/BakedFormat.h"
#include "engine/assets/ContentHash.h"
#include "tests/game/TempContent.h"

namespace {

using testing::HasSubstr;

// The name handed to FromBytes beside the bytes; the damage test expects it back from
// ContentError::File().
const std::string kLabel = "build/content.baked";

// {"a": [1, "text"], "b": true}: nodes at +0 (the object, its table at +5), +21 (the array,
// its table at +26), +34 (1), +43 ("text"), +48 (true).
std::string Small() {
    // The offsets above follow from the node sizes: a type byte, then a 4-byte count and 8 bytes
    // per member for an object (5 + 2 * 8 = 21), a count and 4 bytes per element for an array (5 +
    // 2 * 4 = 13, so 21 + 13 = 34), 8 bytes for the integer, 4 for the string's reference, nothing
    // more for true. The damage cases write at these offsets, so changing this JSON moves their
    // targets.
    return engine::WriteBakedContent({{"data/K/a.json", nlohmann::json::parse(R"({"a": [1, "text"], "b": true})")}}, 7);
}

// Finds the first node: the file count is read at byte 40, and the table behind the header takes 8
// bytes per file, so Small() has its nodes at kHeaderBytes + 8. The bytes must hold a whole
// header.
std::size_t Nodes(const std::string& b) {
    std::uint32_t files;
    std::memcpy(&files, b.data() + 40, 4);
    return engine::baked::kHeaderBytes + files * 8;
}

// Damage that a checksum would not show: the checksum is made right again.
std::string Reseal(std::string b) {
    const std::string_view all(b);
    // The bytes before the checksum field are hashed first, and that result goes into the hash of
    // everything behind the header, so the field itself stays out of the sum. This must match how
    // the reader sums, or each resealed case would stop at the checksum and never reach the rule
    // it is meant for.
    const std::uint64_t sum = engine::Hash64(all.substr(engine::baked::kHeaderBytes),
                                             engine::Hash64(all.substr(0, engine::baked::kChecksumField)));
    std::memcpy(b.data() + engine::baked::kChecksumField, &sum, 8);
    return b;
}

// Resealing lets the damage get past the checksum to the structural check under test. The copy
// goes through memcpy because offsets such as Nodes(b) + 1 need not be aligned.
std::string SetU32(std::string b, std::size_t at, std::uint32_t value) {
    std::memcpy(b.data() + at, &value, 4);
    return Reseal(b);
}

std::string SetByte(std::string b, std::size_t at, char value) {
    b[at] = value;
    return Reseal(b);
}

// Unlike SetU32 and SetByte this leaves the old checksum in place, so the checksum is what has to
// notice. XOR with a nonzero mask changes the byte whatever it held.
std::string Flip(std::string b, std::size_t at) {
    b[at] = static_cast<char>(b[at] ^ 0x20);
    return b;
}

TEST(BakedContent, KeepsEveryValueWithItsType) {
    // Values at the edges of their types: both ends of the signed 64-bit range, the largest
    // unsigned one, the largest float, 1.0 that must not turn into 1, and a string with a NUL
    // inside, which survives only if lengths are stored and not inferred.
    const auto tree = nlohmann::json::parse(R"({
        "ints": [0, -1, 9223372036854775807, -9223372036854775808], "big": 18446744073709551615,
        "floats": [0.1, -2.5e-300, 1.0, 3.4028234663852886e38], "text": ["", "é ✓ 𝄞", "a\u0000b"],
        "flags": [true, false, null], "empty": {"list": [], "object": {}},
        "deep": [[[[{"z": 1, "a": 2}]]]]})");
    const auto baked = engine::BakedContent::FromBytes(
        engine::WriteBakedContent({{"scenes/S.json", tree}, {"data/K/b.json", nlohmann::json::array()}}, 42), kLabel);
    EXPECT_EQ(baked.SourceHash(), 42u);
    // Handed over with scenes first, listed with data first: the order is by path, not by
    // insertion.
    EXPECT_EQ(baked.Files(), (std::vector<std::string>{"data/K/b.json", "scenes/S.json"}));
    // dump() tells 1 from 1.0 and an unsigned from a signed integer, as the loaders do.
    EXPECT_EQ(baked.Tree("scenes/S.json")->dump(), tree.dump());
    EXPECT_EQ(*baked.Tree("data/K/b.json"), nlohmann::json::array());
    EXPECT_FALSE(baked.Tree("scenes/Other.json"));
}

// What the scene builder asks of a value read in place: members by key, integers only where an
// int holds them, and no entries in a scalar.
TEST(BakedContent, AnswersLookupsInPlace) {
    const auto tree = nlohmann::json::parse(R"({"b": 2147483647, "d": 2147483648, "f": -2147483649, "h": -3, "j": 1.5,
                                                "l": "inf", "n": [7], "p": {}})");
    const auto baked = engine::BakedContent::FromBytes(engine::WriteBakedContent({{"f.json", tree}}, 0), kLabel);
    const engine::ContentNode root = *baked.Root("f.json");
    // The absent keys fall before the first member, between neighbours, behind the last one, and
    // on an extension of a present key ("bb" after "b"), so a search that stops one place off or
    // compares only a prefix is caught.
    for (const char* absent : {"", "a", "c", "o", "q", "bb"}) EXPECT_FALSE(root.Find(absent)) << absent;
    EXPECT_EQ(root.Find("b")->Int(), 2147483647);
    EXPECT_EQ(root.Find("h")->Int(), -3);
    // One above the largest int, one below the smallest, a fraction and a string: each gives no
    // value, where a cast would give a wrong one.
    for (const char* key : {"d", "f", "j", "l"}) EXPECT_FALSE(root.Find(key)->Int()) << key;
    EXPECT_DOUBLE_EQ(root.Find("j")->Number(), 1.5);
    EXPECT_TRUE(*root.Find("l") == "inf");
    EXPECT_EQ(root.Find("l")->Size(), 0u);
    EXPECT_FALSE(root.Find("n")->Find("n")) << "an array has no members";
    EXPECT_EQ((*root.Find("n"))[0].Int(), 7);
    EXPECT_EQ(root.Find("p")->Size(), 0u);
    EXPECT_EQ(root.Key(7), "p");
}

TEST(BakedContent, BakesTheFoldersJsonAndServesItInPlaceOfTheFiles) {
    TempContent content;
    content.Write("data/Level/a.json", R"({"n": 1})");
    content.Write("prefabs/ui/deep/p.json", R"({"name": "p"})");
    content.Write("scenes/Main.json", R"({"objects": []})");
    // Lies outside the data, prefabs and scenes folders and so must not show up in Files() below.
    content.Write("stage/input.json", R"({"not": "loaded by the game"})");
    engine::AssetDB assets(content.Root());
    auto baked = std::make_shared<const engine::BakedContent>(
        engine::BakedContent::FromBytes(engine::BakeContentFolder(assets), kLabel));
    EXPECT_EQ(baked->Files(), (std::vector<std::string>{"data/Level/a.json", "prefabs/ui/deep/p.json", "scenes/Main.json"}));
    const std::uint64_t before = engine::BakedSourceHash(content.Root());
    EXPECT_EQ(baked->SourceHash(), before);

    assets.UseBaked(baked);
    content.Write("data/Level/a.json", R"({"n": 2})");
    // The file on disk now says 2, yet the baked 1 is returned: after UseBaked the folder is no
    // longer consulted for this path.
    EXPECT_EQ(assets.ReadJson(content.Root() / "data/Level/a.json")["n"], 1);
    EXPECT_NE(engine::BakedSourceHash(content.Root()), before);
    content.Write("data/Level/a.json", R"({"n": 1})");
    // Writing the old text back restores the old hash, so it depends on the content and not on
    // when a file was written.
    EXPECT_EQ(engine::BakedSourceHash(content.Root()), before);
    content.Write("data/Level/b.json", R"({"n": 1})"); // a new file is a change too
    EXPECT_NE(engine::BakedSourceHash(content.Root()), before);
}

struct DamageCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything; each gets its own
    // copy of the good bytes.
    std::string (*damage)(std::string bytes);
    const char* rule;
};

// googletest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class BakedDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(BakedDamage, IsRefusedWholeNamingTheFile) {
    try {
        // The damage runs inside the try as well, but an error raised by the writer would carry
        // another file name and fail the check on File().
        engine::BakedContent::FromBytes(GetParam().damage(Small()), kLabel);
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), kLabel);
        EXPECT_THAT(e.Rule(), HasSubstr(GetParam().rule));
    }
}

// Where two rules are broken, the expected text shows which one is reported: the cut file also has
// a stale checksum but is "cut short", and a count of 20000 also overruns the file but meets the
// limit first, which is why the overrun case uses 1000. The 15 replaced bytes of
// "another_kind_of_file" are matched by 15 new ones, so its size still fits. Bytes C0 81 would
// spell U+0001 in two bytes where one is enough, which UTF-8 forbids.
INSTANTIATE_TEST_SUITE_P(
    Cases, BakedDamage,
    testing::Values(
        DamageCase{"empty", [](std::string) { return std::string(); }, "shorter than a baked content header"},
        DamageCase{"header_only", [](std::string b) { return b.substr(0, 30); }, "shorter than"},
        DamageCase{"truncated", [](std::string b) { return b.substr(0, b.size() - 1); }, "cut short"},
        DamageCase{"one_byte_more", [](std::string b) { return b + "x"; }, "cut short or too long"},
        DamageCase{"another_kind_of_file", [](std::string b) { return "{\"objects\": []}" + b.substr(15); },
                   "not a baked content file"},
        DamageCase{"another_version", [](std::string b) { return SetU32(b, 8, 2); }, "version 2"},
        DamageCase{"a_flipped_byte", [](std::string b) { return Flip(b, b.size() - 3); }, "checksum"},
        DamageCase{"a_changed_source_hash", [](std::string b) { return Flip(b, 16); }, "checksum"},
        DamageCase{"areas_that_do_not_add_up", [](std::string b) { return SetU32(b, 44, 48); }, "do not add up"},
        DamageCase{"a_count_past_the_file", [](std::string b) { return SetU32(b, Nodes(b) + 1, 1000); }, "runs past the end"},
        DamageCase{"a_count_past_the_limit", [](std::string b) { return SetU32(b, Nodes(b) + 1, 20000); }, "more than the 10000"},
        DamageCase{"a_node_elsewhere", [](std::string b) { return SetU32(b, Nodes(b) + 17, 0xFFFFFF); }, "not laid out"},
        DamageCase{"an_unknown_node_type", [](std::string b) { return SetByte(b, Nodes(b) + 48, 99); }, "unknown node type 99"},
        DamageCase{"keys_out_of_order",
                   [](std::string b) {
                       // Swaps only the two 4-byte key references, at +5 and +13, and leaves the
                       // node offsets beside them alone. The table then reads "b", "a" while the
                       // nodes stay in their places, so key order is the one thing wrong.
                       std::string key(b, Nodes(b) + 5, 4);
                       b.replace(Nodes(b) + 5, 4, b, Nodes(b) + 13, 4);
                       b.replace(Nodes(b) + 13, 4, key);
                       return Reseal(b);
                   },
                   "out of order"},
        DamageCase{"a_string_past_the_end", [](std::string b) { return SetU32(b, b.rfind("text") - 4, 1000); }, "runs past the end"},
        DamageCase{"a_string_named_by_its_middle",
                   [](std::string b) {
                       std::uint32_t text;
                       // The string node starts at +43 with its type byte, so its reference is at
                       // +44; one more than that points into the middle of a stored string.
                       std::memcpy(&text, b.data() + Nodes(b) + 44, 4);
                       return SetU32(b, Nodes(b) + 44, text + 1);
                   },
                   "names no string"},
        DamageCase{"a_string_that_is_not_UTF_8", [](std::string b) { return SetByte(b, b.rfind("text"), '\xff'); }, "not UTF-8"},
        DamageCase{"a_string_in_a_shorter_form_than_UTF_8_allows",
                   [](std::string b) { return SetByte(SetByte(b, b.rfind("text"), '\xc0'), b.rfind("text") + 1, '\x81'); },
                   "not UTF-8"},
        DamageCase{"nesting_past_the_limit",
                   [](std::string) {
                       nlohmann::json deep = 1;
                       // Wraps the 1 in 101 arrays, one more than allowed. array() is spelled out
                       // because bracing a single json value may copy it instead of wrapping it,
                       // depending on the compiler.
                       for (int i = 0; i < 101; ++i) deep = nlohmann::json::array({deep});
                       return engine::WriteBakedContent({{"data/K/a.json", deep}}, 7);
                   },
                   "nests deeper than 100"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
