/*
 * Turns collected data series into one fixed-size SVG chart and saves it. AddLine and SetBars only
 * store their input; Write does the work in one pass: it finds the data's range, rounds the y axis
 * up to a whole number of ticks, then maps values to pixels with two small lambdas. The markup is
 * built in memory in drawing order, so the grid lies beneath the bars and lines, and the file is
 * opened only once the text is complete.
 */
#include "app/simulate/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

constexpr double kWidth = 720, kHeight = 420;
constexpr double kLeft = 70, kRight = 170, kTop = 40, kBottom = 60;
const char* const kColours[] = {"#d6336c", "#1c7ed6", "#2f9e44", "#f08c00", "#7048e8"};

std::string Escape(const std::string& text) {
    std::string out;
    // Working a character at a time keeps the '&' of an entity just written from being escaped
    // again: "a<b" gives "a&lt;b".
    for (char c : text) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return out;
}

// A round step for about five ticks over [0, top].
double TickStep(double top) {
    // top must be above zero for the logarithm; Write passes 1 when no value is. For 37, raw is
    // 7.4 and power 1, so the step is 10.
    const double raw = top / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

std::string Number(double v) {
    std::ostringstream out;
    out << (std::abs(v - std::round(v)) < 1e-9 ? std::round(v) : v);
    return out.str();
}

} // namespace

// Write reads y at each index of x, so y must be at least as long as x. Call order sets the colour
// and the legend row.
void SvgPlot::AddLine(std::string name, std::vector<double> x, std::vector<double> y) {
    lines_.push_back({std::move(name), std::move(x), std::move(y)});
}

// A second call replaces the earlier bars; each value needs a category at the same index.
void SvgPlot::SetBars(std::vector<std::string> categories, std::vector<double> values) {
    categories_ = std::move(categories);
    bars_ = std::move(values);
}

bool SvgPlot::Write(const std::filesystem::path& path) const {
    double xMin = 0, xMax = 1, yMax = 0;
    bool first = true;
    for (const Line& line : lines_)
        for (size_t i = 0; i < line.x.size(); ++i) {
            // The x axis starts at the smallest x in the data, while the y axis keeps zero as its
            // base.
            xMin = first ? line.x[i] : std::min(xMin, line.x[i]);
            xMax = first ? line.x[i] : std::max(xMax, line.x[i]);
            yMax = std::max(yMax, line.y[i]);
            first = false;
        }
    for (double v : bars_) yMax = std::max(yMax, v);
    // A single x value would make px divide by zero, so the range is widened by 1.
    if (xMax <= xMin) xMax = xMin + 1;
    const double step = TickStep(yMax > 0 ? yMax : 1);
    // With a highest value of 37 and a step of 10, the axis ends at 40.
    yMax = std::ceil((yMax > 0 ? yMax : 1) / step) * step;
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    auto px = [&](double x) { return kLeft + (x - xMin) / (xMax - xMin) * plotW; };
    // SVG's y grows downwards: zero lands at 360 and yMax at 40.
    auto py = [&](double y) { return kTop + plotH - y / yMax * plotH; };

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg << "<text x=\"" << kWidth / 2 << "\" y=\"24\" text-anchor=\"middle\" font-size=\"16\">" << Escape(title_) << "</text>\n";
    // The small tolerance keeps the top grid line when repeated addition drifts just past yMax.
    for (double y = 0; y <= yMax + 1e-9; y += step) {
        svg << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotW << "\" y1=\"" << py(y) << "\" y2=\"" << py(y)
            << "\" stroke=\"#e9ecef\"/><text x=\"" << kLeft - 6 << "\" y=\"" << py(y) + 4 << "\" text-anchor=\"end\">" << Number(y)
            << "</text>\n";
    }
    svg << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft << "\" y1=\"" << kTop << "\" y2=\"" << kTop + plotH
        << "\" stroke=\"black\"/><line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotW << "\" y1=\"" << kTop + plotH << "\" y2=\""
        << kTop + plotH << "\" stroke=\"black\"/>\n";
    svg << "<text x=\"" << kLeft + plotW / 2 << "\" y=\"" << kHeight - 14 << "\" text-anchor=\"middle\">" << Escape(xLabel_)
        << "</text><text transform=\"translate(18 " << kTop + plotH / 2 << ") rotate(-90)\" text-anchor=\"middle\">" << Escape(yLabel_)
        << "</text>\n";
    if (!bars_.empty()) {
        // Four bars get slots of 120, each bar 84 wide with 18 free on either side.
        const double slot = plotW / static_cast<double>(bars_.size());
        for (size_t i = 0; i < bars_.size(); ++i) {
            const double x = kLeft + slot * static_cast<double>(i);
            svg << "<rect x=\"" << x + slot * 0.15 << "\" y=\"" << py(bars_[i]) << "\" width=\"" << slot * 0.7 << "\" height=\""
                << kTop + plotH - py(bars_[i]) << "\" fill=\"" << kColours[0] << "\"/>"
                << "<text x=\"" << x + slot / 2 << "\" y=\"" << kTop + plotH + 16 << "\" text-anchor=\"middle\">"
                << Escape(categories_[i]) << "</text>\n";
        }
    } else {
        // Labels sit at least 1 apart: x from 1 to 30 gives a tick of 3.
        const double tick = std::max(1.0, std::round((xMax - xMin) / 10));
        for (double x = xMin; x <= xMax + 1e-9; x += tick)
            svg << "<text x=\"" << px(x) << "\" y=\"" << kTop + plotH + 16 << "\" text-anchor=\"middle\">" << Number(x) << "</text>\n";
    }
    for (size_t l = 0; l < lines_.size(); ++l) {
        // Colours repeat from the sixth line on.
        const char* colour = kColours[l % std::size(kColours)];
        svg << "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" << colour << "\" points=\"";
        for (size_t i = 0; i < lines_[l].x.size(); ++i) svg << px(lines_[l].x[i]) << "," << py(lines_[l].y[i]) << " ";
        svg << "\"/>\n<rect x=\"" << kWidth - kRight + 16 << "\" y=\"" << kTop + 20 * l << "\" width=\"12\" height=\"12\" fill=\""
            << colour << "\"/><text x=\"" << kWidth - kRight + 34 << "\" y=\"" << kTop + 20 * l + 11 << "\">" << Escape(lines_[l].name)
            << "</text>\n";
    }
    svg << "</svg>\n";
    std::ofstream out(path, std::ios::trunc);
    out << svg.str();
    return static_cast<bool>(out);
}
