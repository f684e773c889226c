/*
 * Checks the places a log line can reach: LogCapture objects that record while they are in scope,
 * sinks connected through Log::Lines(), and stderr beside a file. The log is reached through
 * static calls, so the tests share its state, and each ends with its sinks disconnected and its
 * file closed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(CoreLog, CaptureRecordsLinesWithLevelsWhileItLives) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Debug("fine detail");
        Log::Warning("low fuel");
        Log::Error("engine fire");
        EXPECT_EQ(inner.Lines().size(), 3u);
        EXPECT_EQ(inner.Lines()[1].level, LogLevel::Warning);
        EXPECT_EQ(inner.Lines()[1].text, "low fuel");
        EXPECT_TRUE(inner.Contains(LogLevel::Error, "fire"));
        EXPECT_FALSE(inner.Contains(LogLevel::Warning, "fire")); // level and text must both match
    }
    Log::Info("after");
    EXPECT_EQ(outer.Count(LogLevel::Info, "after"), 1);
    // Nested captures do not take lines from each other: the outer one holds the three written in
    // the inner scope plus "after".
    EXPECT_EQ(outer.Lines().size(), 4u);
}

TEST(CoreLog, SinksMayRemoveThemselvesOrEachOtherWhileCalled) {
    int first = 0, second = 0;
    // Declared before the first sink because that lambda refers to it. It is connected second, so
    // the first sink removes it during "one", before its own turn comes, and its count stays 0.
    Connection secondSink;
    Connection firstSink = Log::Lines().Connect([&](LogLevel, std::string_view) {
        ++first;
        secondSink.Disconnect();
    });
    secondSink = Log::Lines().Connect([&](LogLevel, std::string_view) { ++second; });
    Log::Info("one");
    Log::Info("two");
    firstSink.Disconnect();
    Log::Info("three");
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);

    int self = 0;
    Connection selfSink;
    selfSink = Log::Lines().Connect([&](LogLevel, std::string_view) {
        ++self;
        selfSink.Disconnect();
    });
    Log::Info("once");
    Log::Info("twice");
    EXPECT_EQ(self, 1);
}

TEST(CoreLog, StderrShowsLinesAtOrAboveItsLevelAndAFileGetsThemAll) {
    const std::string path = (std::filesystem::temp_directory_path() / "runway-core-log-test.txt").string();
    ASSERT_TRUE(Log::OpenFile(path));
    Log::SetStderrLevel(LogLevel::Warning);
    testing::internal::CaptureStderr();
    Log::Info("quiet");
    Log::Warning("loud");
    const std::string err = testing::internal::GetCapturedStderr();
    Log::SetStderrLevel(LogLevel::Info);
    // Closed before the read below, so no line is still waiting in a buffer.
    Log::CloseFile();

    EXPECT_EQ(err, "[warning] loud\n");
    std::ifstream in(path);
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str(), "[info] quiet\n[warning] loud\n");
    std::filesystem::remove(path);
    EXPECT_FALSE(Log::OpenFile("/nonexistent-dir/log.txt"));
}

} // namespace
