#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The one context of the process-wide state: every piece (clocks, the screen, caches, the
// current this-and-that of the engine and the game) is registered here, next to where it lives,
// with how it starts over. One Reset brings them all back, so a second session in one process
// (a test, the simulator, a page reload) starts exactly like the first.
//
// Listeners and sinks are not pieces: whoever added one removes it. Pointers to an object that
// sets and clears them itself (the world, the asset database, the renderer) are not either.
class Session {
public:
    // A piece of state and how it starts over. Define it in the file that defines the state, so
    // that whenever the state is linked in, so is its reset.
    class Piece {
    public:
        Piece(std::string name, std::function<void()> reset);
        ~Piece();
        Piece(const Piece&) = delete;
        Piece& operator=(const Piece&) = delete;

    private:
        friend class Session;
        std::string name_;
        std::function<void()> reset_;
    };

    // Every piece back to how a fresh process has it, the last registered first.
    static void Reset();
    // The pieces' names, in the order they registered.
    static std::vector<std::string> PieceNames();
};

} // namespace engine
