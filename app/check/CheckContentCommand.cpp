#include "app/CheckContentCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>

#include "app/ContentLoad.h"
#include "engine/assets/BakedContent.h"
#include "engine/assets/Material.h"
#include "engine/assets/PictureFile.h"
#include "engine/assets/SoundDecode.h"
#include "engine/assets/SoundFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Prefabs.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/SoundList.h"
#include "game/flow/GameData.h"
#include "game/stage/CharacterModels.h"

namespace {

// Pictures load only when first drawn, and a broken one is drawn as its colour: a designer
// hears of it here. Each is decoded whole, as the renderer will.
int CheckPictures(const std::filesystem::path& dir, engine::ContentReport& report) {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "sprites", ec)) {
        if (entry.path().extension() != ".png") continue;
        ++count;
        std::string why;
        if (!engine::DecodePictureFile(entry.path(), why))
            report.Fail("sprites/" + entry.path().filename().string(), "(file)", "cannot be drawn: " + why);
    }
    return count;
}

// Every sound file, and every file a sound list names, decoded to its end.
int CheckSounds(engine::AssetDB& assets, engine::ContentReport& report) {
    std::set<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(assets.Root() / "sounds", ec))
        if (entry.path().extension() == ".ogg") files.insert("sounds/" + entry.path().filename().string());
    for (const std::string& name : assets.Names(engine::SoundList::kAssetKind))
        report.Try([&] {
            for (const auto& [category, sounds] : assets.Load<engine::SoundList>(name)->categories)
                for (const auto& [sound, entry] : sounds) files.insert(entry.file);
        });
    for (const std::string& file : files) {
        std::string why;
        if (engine::CheckSoundFile(assets.Root() / file, why) && !engine::DecodeSoundFile(assets.Root() / file, why))
            report.Fail(file, "(file)", "cannot be played: " + why);
    }
    return static_cast<int>(files.size());
}

// Every prefab file builds, those only code or other prefabs name too.
int CheckPrefabs(engine::AssetDB& assets, engine::ContentReport& report) {
    int count = 0;
    std::error_code ec;
    const std::filesystem::path folder = assets.Root() / "prefabs";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        ++count;
        const std::string name = std::filesystem::relative(entry.path(), folder).replace_extension().generic_string();
        report.Try([&] { engine::Prefabs::Get(name); });
    }
    return count;
}

// Through a file beside it, so a run that stops half-way never leaves half a baked file.
bool WriteBaked(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    return !ec;
}

} // namespace

int CheckContentCommand(int argc, char** argv, const char* defaultContent) {
    std::optional<std::filesystem::path> given, bakeTo;
    bool help = false, bad = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") help = true;
        else if (arg == "--bake" && i + 1 < argc && !bakeTo) bakeTo = argv[++i];
        else if (!arg.starts_with("-") && !given) given = arg;
        else bad = true;
    }
    if (help || bad) {
        (help ? std::cout : std::cerr) << "usage: runway-duel check-content [DIR] [--bake FILE]\n";
        return help ? 0 : 2;
    }
    const std::filesystem::path dir = given.value_or(defaultContent);
    if (!std::filesystem::is_directory(dir)) {
        std::cerr << "runway-duel: check-content: " << dir.string() << " is not a folder\n";
        return 2;
    }
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    // Nothing is saved: the scene's managers read progress from a store that lives in memory.
    auto store = engine::KeyValueStore::InMemory();
    GameData::UseStore(&store);
    engine::ContentReport report(engine::ContentReport::Mode::ListAll);
    int files = 0;
    std::string baked;
    try {
        engine::AssetDB assets(dir);
        engine::World world;
        files += LoadEach<engine::Material>(assets, report);
        files += LoadEach<engine::SkyMaterial>(assets, report);
        files += LoadEach<engine::SoundList>(assets, report);
        files += CheckPictures(dir, report);
        files += CheckSounds(assets, report);
        LoadCheckedContent(assets, report);
        files += CheckPrefabs(assets, report);
        // The stage does not load the character models yet (nor does the page carry them), so
        // only the designer's check reads them for now.
        CheckCharacterModels(dir, report, true);
        if (bakeTo && report.Problems().empty()) baked = engine::BakeContentFolder(assets);
    } catch (const std::exception& e) {
        // Content that is not even reported as broken content: say so rather than crash.
        std::cout << "check-content stopped: " << e.what() << '\n';
        GameData::UseStore(nullptr);
        return 2;
    }
    GameData::UseStore(nullptr);
    for (const auto& problem : report.Problems()) std::cout << problem.what() << '\n';
    if (!report.Problems().empty()) {
        std::cout << report.Problems().size() << " broken rule" << (report.Problems().size() == 1 ? "" : "s") << " in " << dir.string()
                  << '\n';
        return 2;
    }
    if (bakeTo && !WriteBaked(*bakeTo, baked)) {
        std::cout << "check-content: cannot write the baked content to " << bakeTo->string() << '\n';
        return 2;
    }
    std::cout << "content OK: " << dir.string() << " (" << files
              << " data files and pictures beside the catalogue, the levels, the stage and its popups)\n";
    return 0;
}
