// Renders every garment's icon from its model with the game's own skin pass, offscreen, and
// records in models/clothes/icons.json the hash of the model each icon shows.
// Usage: SDL_VIDEODRIVER=offscreen make-icons <content folder>
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/model/ModelHash.h"
#include "game/stage/CharacterModels.h"
#include "tools/icons/IconRenderer.h"

namespace {

// The icons' picture for each garment: the catalogue's pieces by their own name, his outfits by
// the sprite the catalogue gives them.
std::map<std::string, std::string> Pictures(const std::filesystem::path& content) {
    std::ifstream in(content / "data/ResLib/ResLib.json");
    // Parsing without exceptions turns a missing or malformed file into a discarded value, so both
    // end in the one error below.
    const nlohmann::json lib = nlohmann::json::parse(in, nullptr, false);
    std::map<std::string, std::string> pictures;
    if (lib.is_discarded() || !lib.is_object()) throw std::runtime_error("data/ResLib/ResLib.json cannot be read");
    // A missing list counts as empty, and an entry without a string for both keys is skipped; its
    // garment is then drawn as a piece on its own. If a name occurs twice, the later sprite wins.
    for (const auto& outfit : lib.value("manClothsList", nlohmann::json::array()))
        if (outfit.is_object() && outfit.value("name", nlohmann::json()).is_string() &&
            outfit.value("Sprite", nlohmann::json()).is_string())
            pictures[outfit["name"].get<std::string>()] = outfit["Sprite"].get<std::string>();
    return pictures;
}

void WriteRecord(const std::filesystem::path& content, const nlohmann::json& icons) {
    const std::filesystem::path file = content / "models/clothes/icons.json";
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // The inner block closes the stream before the rename. A failed open is not tested here:
        // it leaves the stream in error, which the check after flush() catches.
        std::ofstream out(partial);
        out << nlohmann::json{{"icons", icons}}.dump(1) << "\n";
        if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: SDL_VIDEODRIVER=offscreen make-icons <content folder>\n");
        return 2;
    }
    const std::filesystem::path content = argv[1];
    try {
        const std::vector<GarmentModel> garments = GarmentModels(content);
        const std::map<std::string, std::string> outfitPictures = Pictures(content);
        IconRenderer renderer(content);
        // Starts as an object so that an empty garment list is recorded as {} and not null.
        nlohmann::json icons = nlohmann::json::object();
        for (const GarmentModel& garment : garments) {
            const auto outfit = outfitPictures.find(garment.piece);
            const bool worn = outfit != outfitPictures.end();
            const std::string picture = "sprites/" + (worn ? outfit->second : garment.piece) + ".png";
            // Counts only for pieces drawn alone; OnBody() leaves profile false.
            const bool profile = garment.piece.find("_shoes_") != std::string::npos ||
                                 garment.piece.find("_handheld_") != std::string::npos;
            renderer.Render(worn ? IconShot::OnBody(garment.file, garment.wearer) : IconShot::Alone(garment.file, profile),
                            content / picture);
            // Reached only once Render() has returned, so a hash is noted only for an icon that
            // was written. The record itself waits for the whole loop: if a later garment fails,
            // the old icons.json stays although some sprites are already new.
            icons[garment.piece] = {{"picture", picture}, {"model", engine::ModelFileHash(content / garment.file)}};
        }
        WriteRecord(content, icons);
        std::printf("make-icons: %zu icons in %s\n", garments.size(), (content / "sprites").string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
