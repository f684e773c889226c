/*
 * Builds the rules that model files must meet and checks the character models, garments and
 * garment icons against them. The garment list is read from the catalogue, each entry pairing a
 * piece with its file and the character model that wears it. Reading the catalogue throws on bad
 * content, so the checks run it through the report's Try, as they do for each model.
 * CheckCharacterModels ties the steps together.
 */
#include "game/stage/CharacterModels.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/anim/RigPose.h"
#include "engine/assets/ContentError.h"
#include "engine/model/GltfReader.h"
#include "engine/model/ModelHash.h"

namespace {

constexpr const char* kCatalogue = "data/ResLib/ResLib.json";
constexpr const char* kIcons = "models/clothes/icons.json";

std::vector<std::string> RigBones() {
    std::vector<std::string> bones;
    for (int b = 0; b < engine::kBoneCount; ++b) bones.emplace_back(engine::BoneName(static_cast<engine::Bone>(b)));
    return bones;
}

std::string GarmentFile(const std::string& piece) { return "models/clothes/" + piece + ".glb"; }

} // namespace

engine::ModelRules CharacterModelRules() {
    engine::ModelRules rules;
    rules.bones = RigBones();
    for (std::string_view e : kExpressions) rules.expressions.emplace_back(e);
    return rules;
}

// Splits at spaces and drops empty parts, so doubled, leading or trailing spaces add no bone. For
// "a  b" it takes "a" from 0 to 1, finds an empty part at 2 and takes "b" at 3.
std::vector<std::string> SpringChainBones(std::string_view chain) {
    std::vector<std::string> bones;
    for (size_t start = 0; start < chain.size();) {
        // When no space is left, find returns npos, the largest size_t, and min turns that into
        // the end of the text.
        const size_t end = std::min(chain.find(' ', start), chain.size());
        if (end > start) bones.emplace_back(chain.substr(start, end - start));
        start = end + 1;
    }
    return bones;
}

engine::ModelRules CharacterModelRules(const CharacterModel& character) {
    engine::ModelRules rules = CharacterModelRules();
    // Empty entries are skipped, so none becomes a chain without bones.
    for (std::string_view chain : character.springChains)
        if (!chain.empty()) rules.springChains.push_back(SpringChainBones(chain));
    return rules;
}

std::vector<GarmentModel> GarmentModels(const std::filesystem::path& content) {
    std::ifstream in(content / kCatalogue);
    const nlohmann::json lib = nlohmann::json::parse(in, nullptr, false);
    // With exceptions off the parser returns a discarded value for bad text, so missing, empty and
    // broken files all end in this one error. The object test is needed because value() below
    // throws on other types.
    if (!in || lib.is_discarded() || !lib.is_object()) throw engine::ContentError(kCatalogue, "(file)", "cannot be read as JSON");
    std::vector<GarmentModel> garments;
    // Reads one list of the catalogue. With a null key the items are the names themselves,
    // otherwise each item is an object that holds its name under the key. An absent list counts as
    // empty, and an item without a string name stops the reading with its place, such as
    // clothSpriteList[2].
    const auto names = [&](const char* list, const char* key) {
        std::vector<std::string> out;
        const auto& items = lib.value(list, nlohmann::json::array());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& item = key ? items[i].value(key, nlohmann::json()) : items[i];
            if (!item.is_string())
                throw engine::ContentError(kCatalogue, std::string(list) + "[" + std::to_string(i) + "]", "names no piece");
            out.push_back(item.get<std::string>());
        }
        return out;
    };
    // Pieces with "_hair_" in their name get no entry, so neither a model file nor an icon is
    // asked for them.
    for (const std::string& piece : names("clothSpriteList", nullptr))
        if (piece.find("_hair_") == std::string::npos) garments.push_back({piece, GarmentFile(piece), "models/Player.glb"});
    for (const std::string& outfit : names("manClothsList", "name"))
        garments.push_back({outfit, GarmentFile(outfit), "models/Boyfriend.glb"});
    return garments;
}

// Garments use the same bone names as the characters but have size limits of their own: 512u << 10
// is 524288 bytes, and 256 * 256 is 65536 pixels. The patterns are "cloth" plus the file name,
// without extension, of each JSON file in the material folder, so silk.json adds "silk".
engine::ModelRules GarmentModelRules(const std::filesystem::path& content) {
    engine::ModelRules rules;
    rules.bones = RigBones();
    rules.maxBytes = 512u << 10;
    rules.maxTriangles = 12000;
    rules.maxTexturePixels = 256u * 256u;
    rules.patterns = {"cloth"};
    // With an error code given, a folder that cannot be opened yields an empty range instead of an
    // exception, and "cloth" stays the one pattern.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(content / "data/Material", error))
        if (entry.path().extension() == ".json") rules.patterns.push_back(entry.path().stem().string());
    return rules;
}

// Compares the model hash recorded with each icon to the hash of the model file as it is now, so a
// changed model shows up as an outdated icon. An unreadable icon file or catalogue ends the check,
// while a fault in one garment is reported and the loop goes on.
void CheckGarmentIcons(const std::filesystem::path& content, engine::ContentReport& report) {
    std::ifstream in(content / kIcons);
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (!in || file.is_discarded() || !file.is_object() || !file.value("icons", nlohmann::json()).is_object()) {
        report.Fail(kIcons, "(file)", "cannot be read as JSON with an \"icons\" object");
        return;
    }
    const nlohmann::json& icons = file["icons"];
    std::vector<GarmentModel> garments;
    if (!report.Try([&] { garments = GarmentModels(content); })) return;
    for (const GarmentModel& garment : garments) {
        const std::string entry = "icons." + garment.piece;
        const auto found = icons.find(garment.piece);
        // The type of "model" is settled here because get<std::string>() below throws on anything
        // but a string.
        if (found == icons.end() || !found->is_object() || !found->value("model", nlohmann::json()).is_string()) {
            report.Fail(kIcons, entry, "is missing: each garment's icon records the model it was made from");
            continue;
        }
        // The picture is read from this file's word, so it may only name a sprite.
        const nlohmann::json picture = found->value("picture", nlohmann::json());
        const std::filesystem::path sprite(picture.is_string() ? picture.get<std::string>() : std::string());
        // The parent must be exactly "sprites": sprites/a.png can pass, while sprites/x/a.png and
        // ../sprites/a.png cannot. A picture entry that is absent or no string gives an empty path
        // and fails here too.
        if (sprite.parent_path() != "sprites" || sprite.extension() != ".png" || !std::filesystem::is_regular_file(content / sprite))
            report.Fail(kIcons, entry + ".picture", "must name a picture that exists in sprites/ (\"" + sprite.string() + "\")");
        const std::string recorded = (*found)["model"].get<std::string>(), now = engine::ModelFileHash(content / garment.file);
        if (recorded != now)
            report.Fail(kIcons, entry + ".model",
                        "was made from an older " + garment.file + " (" + recorded + ", the model is now " +
                            (now.empty() ? std::string("unreadable") : now) + "): make the icon again");
    }
}

void CheckCharacterModels(const std::filesystem::path& content, engine::ContentReport& report, bool full) {
    // Each file gets its own Try, so one bad model does not keep the next from being checked. The
    // rules are the same for both depths.
    const auto check = [&](const std::string& file, const engine::ModelRules& rules) {
        report.Try([&] {
            if (full) engine::LoadModel(content / file, file, rules);
            else engine::CheckModelHeader(content / file, file, rules);
        });
    };
    for (const CharacterModel& model : kCharacterModels) check(std::string(model.file), CharacterModelRules(model));
    std::vector<GarmentModel> garments;
    // If the catalogue cannot be read, garments stays empty and the loop below has nothing to
    // check.
    report.Try([&] { garments = GarmentModels(content); });
    const engine::ModelRules garmentRules = GarmentModelRules(content);
    for (const GarmentModel& garment : garments) check(garment.file, garmentRules);
    if (full) CheckGarmentIcons(content, report);
}
