// Paints the pictures the game shows that no model makes into <content>/sprites/<name>.png: the
// hair icons from the catalogue, the level theme emblems and the interface art (make-icons
// renders the garments' icons and his outfits from their models).
// Usage: make-art <content folder> [--sheet <png>]   (the sheet shows every picture by kind)
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/art/ArtContent.h"
#include "tools/art/AvatarArt.h"
#include "tools/art/ClothArt.h"
#include "tools/art/ThemeArt.h"
#include "tools/art/UiArt.h"

namespace {

using art::Canvas;

// PaintAll fills these and main writes them out: the name becomes the file name, while the kind
// serves only to group the contact sheet into rows. Each picture holds its own canvas.
struct Picture {
    std::string name;
    std::string kind;
    Canvas canvas;
};

// Paints everything in memory before main writes the first file, so a style or theme that cannot
// be drawn stops the run with the sprites folder untouched. The order here is also the order in
// which ContactSheet meets the kinds.
std::vector<Picture> PaintAll(const art::ArtContent& content) {
    std::vector<Picture> pictures;
    for (const art::Look& look : content.hair) {
        Picture picture{look.name, look.kind, Canvas(256, 256)};
        if (!art::PaintHair(picture.canvas, look))
            throw art::ContentProblem("wardrobe/looks.json", look.name + ".style",
                                      "\"" + look.style + "\" is not a style of " + look.kind + " the art knows");
        pictures.push_back(std::move(picture));
    }
    for (const std::string& theme : content.themes) {
        Picture picture{theme, "theme", Canvas(256, 256)};
        if (!art::PaintTheme(picture.canvas, theme))
            throw art::ContentProblem("data/Level", theme, "no emblem is drawn for this theme picture");
        pictures.push_back(std::move(picture));
    }
    for (const auto* set : {&art::UiPictures(), &art::AvatarPictures()})
        for (const art::UiPicture& ui : *set) {
            // Both lists hold the same type, so the address of the list tells the kind; this needs
            // UiPictures() to return the same vector on every call.
            Picture picture{ui.name, set == &art::UiPictures() ? "ui" : "avatar", Canvas(ui.width, ui.height)};
            ui.paint(picture.canvas);
            pictures.push_back(std::move(picture));
        }
    return pictures;
}

// Every wardrobe, outfit and theme picture at half size, one row per kind, on a checkerboard that
// shows the alpha.
Canvas ContactSheet(const std::vector<Picture>& pictures) {
    std::vector<std::string> kinds;
    std::map<std::string, int> counts;
    auto shown = [](const Picture& p) { return p.kind != "ui"; };
    // The post-increment reads 0 only at a kind's first picture, so kinds keep the order they were
    // met in while the counts run on.
    for (const Picture& p : pictures)
        if (shown(p) && counts[p.kind]++ == 0) kinds.push_back(p.kind);
    constexpr int kCell = 132, kPerRow = 10;
    int rows = 0;
    // Rounds up to whole rows: 23 pictures of a kind give (23 + 9) / 10 = 3.
    for (const auto& kind : kinds) rows += (counts[kind] + kPerRow - 1) / kPerRow;
    Canvas sheet(kCell * kPerRow, kCell * rows);
    art::Mask light(sheet.Width(), sheet.Height()), dark(sheet.Width(), sheet.Height());
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x) ((x / 12 + y / 12) % 2 ? light : dark).At(x, y) = 1.0f;
    sheet.Fill(light, art::Rgb(0.93f, 0.93f, 0.95f));
    sheet.Fill(dark, art::Rgb(0.84f, 0.84f, 0.88f));
    int row = 0;
    for (const auto& kind : kinds) {
        int column = 0;
        for (const Picture& p : pictures) {
            if (p.kind != kind) continue;
            // A 256-pixel picture is 128 at half size, so an offset of 2 centres it in the
            // 132-pixel cell.
            sheet.Place(p.canvas, column * kCell + 2, row * kCell + 2, 2);
            if (++column == kPerRow) column = 0, ++row;
        }
        // Only a part-filled row still needs closing. After exactly 10 pictures the loop has
        // already moved on, and a second step would leave a gap and push later kinds below the
        // rows counted for the sheet.
        if (column != 0) ++row;
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--sheet")) {
        std::fprintf(stderr, "usage: make-art <content folder> [--sheet <png>]\n");
        return 2;
    }
    const std::filesystem::path contentDir = argv[1];
    try {
        const std::vector<Picture> pictures = PaintAll(art::ArtContent::Read(contentDir));
        const std::filesystem::path out = contentDir / "sprites";
        std::filesystem::create_directories(out);
        std::uintmax_t bytes = 0;
        for (const Picture& p : pictures) {
            const std::filesystem::path file = out / (p.name + ".png");
            // The first failure ends the run; pictures written before it stay on disk.
            if (!p.canvas.WritePng(file)) {
                std::fprintf(stderr, "make-art: cannot write %s\n", file.string().c_str());
                return 1;
            }
            bytes += std::filesystem::file_size(file);
        }
        std::printf("make-art: %zu pictures, %ju bytes in %s\n", pictures.size(), bytes, out.string().c_str());
        // The sheet comes last, so failing to write it still leaves every sprite in place, though
        // the exit code is 1.
        if (argc == 4 && !ContactSheet(pictures).WritePng(argv[3])) {
            std::fprintf(stderr, "make-art: cannot write %s\n", argv[3]);
            return 1;
        }
    } catch (const art::ContentProblem& e) {
        std::fprintf(stderr, "make-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
