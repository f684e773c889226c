#pragma once
#include <filesystem>
#include <string>
#include <vector>

// A small chart written as SVG: lines over a numeric x axis, or bars over named categories.
class SvgPlot {
public:
    SvgPlot(std::string title, std::string xLabel, std::string yLabel)
        : title_(std::move(title)), xLabel_(std::move(xLabel)), yLabel_(std::move(yLabel)) {}

    void AddLine(std::string name, std::vector<double> x, std::vector<double> y);
    // One bar per category; a chart holds lines or bars, not both.
    void SetBars(std::vector<std::string> categories, std::vector<double> values);
    bool Write(const std::filesystem::path& path) const;

private:
    struct Line {
        std::string name;
        std::vector<double> x, y;
    };
    std::string title_, xLabel_, yLabel_;
    std::vector<Line> lines_;
    std::vector<std::string> categories_;
    std::vector<double> bars_;
};
