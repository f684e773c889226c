#include "engine/core/Session.h"

#include <algorithm>

namespace engine {
namespace {

// Made by the first piece, so it outlives every piece.
std::vector<Session::Piece*>& Pieces() {
    static std::vector<Session::Piece*> pieces;
    return pieces;
}

} // namespace

Session::Piece::Piece(std::string name, std::function<void()> reset) : name_(std::move(name)), reset_(std::move(reset)) {
    Pieces().push_back(this);
}

Session::Piece::~Piece() { std::erase(Pieces(), this); }

void Session::Reset() {
    const auto pieces = Pieces(); // a reset may make a piece of its own
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) (*it)->reset_();
}

std::vector<std::string> Session::PieceNames() {
    std::vector<std::string> names;
    for (const Piece* piece : Pieces()) names.push_back(piece->name_);
    return names;
}

} // namespace engine
