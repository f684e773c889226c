#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentError.h"

namespace engine {

// Where content checks send the broken rules they find. At start the first one stops the game
// (it is thrown); a designer's check of a whole folder lists them all.
class ContentReport {
public:
    enum class Mode { StopAtFirst, ListAll };
    explicit ContentReport(Mode mode = Mode::StopAtFirst) : mode_(mode) {}

    void Fail(std::string file, std::string entry, std::string rule) {
        Add(ContentError(std::move(file), std::move(entry), std::move(rule)));
    }
    void Add(const ContentError& error) {
        if (mode_ == Mode::StopAtFirst) throw error;
        Keep(error);
    }
    // Runs a check that throws its first problem (a loader); listing, the problem is kept and
    // the check's other work is skipped; true when it ran through.
    template <class Check>
    bool Try(Check&& check) {
        if (mode_ == Mode::StopAtFirst) {
            check();
            return true;
        }
        try {
            check();
            return true;
        } catch (const ContentError& error) {
            Keep(error);
            return false;
        }
    }

    const std::vector<ContentError>& Problems() const { return problems_; }

private:
    // A file read by several checks is reported once.
    void Keep(const ContentError& error) {
        for (const auto& kept : problems_)
            if (std::string_view(kept.what()) == error.what()) return;
        problems_.push_back(error);
    }

    Mode mode_;
    std::vector<ContentError> problems_;
};

} // namespace engine
