#pragma once
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace engine {
class Renderer;
struct Picture;
} // namespace engine

// Saves drawn frames as PNG files in one folder: those a script's `screenshot FILE` asks for and,
// when watching, every screen or popup newly shown (once its opening pop has settled) and the
// frames the bot asks for, numbered in order: 0001-MainView.png, 0002-GamingView.png, ...
// A frame is read back at once; the bot's pictures are written on a worker, so saving one does not
// hold up the next frame.
class Screenshots {
public:
    static constexpr double kSettleSeconds = 0.3; // real time; a panel's pop takes 0.2 s

    // dir "" is the current folder.
    Screenshots(std::filesystem::path dir, bool watchScreens);
    ~Screenshots();
    Screenshots(const Screenshots&) = delete;
    Screenshots& operator=(const Screenshots&) = delete;

    // The script's hook: the frame being made is saved as FILE inside the folder. An error text
    // when FILE would leave the folder or its folder cannot be made, else "".
    std::string Request(const std::string& file);
    // The bot's hook, when watching: the frame being made is saved numbered among the screens,
    // as 0007-VictoryPopup-ButtonClaim.png for the label "VictoryPopup-ButtonClaim".
    void RequestNumbered(const std::string& label);
    // Call after each frame is drawn and before it is shown.
    void AfterRender(engine::Renderer& renderer);
    // A newly shown screen is still settling before its picture.
    bool Waiting() const { return !watched_.empty(); }
    // Set once a file could not be written.
    const std::string& Failure() const { return failure_; }
    // Waits for the files still being written, so Failure has the last word.
    void Finish();

private:
    struct Watched {
        std::string name;
        double due; // unscaled seconds
    };
    void Watch();
    struct Written {
        std::vector<std::filesystem::path> saved;
        std::string failure;
    };
    static Written WriteAll(const std::vector<std::filesystem::path>& paths, const engine::Picture& frame);
    // Logs each saved file, or keeps the first failure.
    void Report(const Written& written);
    // Reports the bot's pictures written so far; with `wait`, all of them.
    void Collect(bool wait);

    std::filesystem::path dir_;
    bool watchScreens_;
    std::vector<std::filesystem::path> requested_;
    std::vector<std::string> numbered_; // labels asked for by the bot this frame
    std::vector<std::string> shownBefore_;
    std::vector<Watched> watched_;
    std::vector<std::future<Written>> writes_;
    int screensSaved_ = 0;
    std::string failure_;
};
