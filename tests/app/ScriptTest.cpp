// The script parser's rules, checked in process; HeadlessRunTest starts the binary once to see a
// refusal reach the exit code.
#include <gtest/gtest.h>

#include <string>

#include "app/Script.h"

namespace {

TEST(ScriptParse, MalformedLinesAreRefusedNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c : {Case{"wait soon\n", "script line 1 \"wait soon\""},
                          Case{"tap-choice 24444444444444444444444444\n", "expected: tap-choice INDEX"},
                          Case{"wait inf\n", "script line 1 \"wait inf\""}, Case{"wait 1e309\n", "script line 1 \"wait 1e309\""},
                          Case{"until event Level Start inf\n", "the limit must be a finite number"},
                          Case{"until view MainView -1\n", "the limit must be a finite number"}}) {
        std::string error;
        EXPECT_FALSE(ParseScript(c.script, error)) << c.script;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.script << ": " << error;
    }
}

} // namespace
