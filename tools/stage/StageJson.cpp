/*
 * Number handling and JSON writing for the stage generator, arranged so that the same data gives
 * the same text. A Num carries a value and a mark for whole numbers, and that mark, not the value,
 * decides whether it is written as 2 or 2.0. Reading, rounding and conversion keep the mark, and
 * Dump walks the finished tree with Write, which lays out fractions and strings itself.
 */
#include "tools/stage/StageJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace stagegen {

// The result takes the sign of b, where fmod takes the sign of a. Mod(-7, 3) gets -1 from fmod and
// adds 3 to give 2; Mod(7, -3) gets 1 and gives -2. A zero remainder is left alone, or it would
// come out as b.
Num Mod(Num a, Num b) {
    double r = std::fmod(a.v, b.v);
    if (r != 0.0 && ((r < 0) != (b.v < 0))) r += b.v;
    return a.whole && b.whole ? Num::Whole(r) : Num(r);
}

// Rounds by printing and reading back, so the decision rests on the exact stored value: 2.675 is
// held slightly below that and gives 2.67 at two digits. Whole numbers return untouched and stay
// whole.
Num Round(Num n, int digits) {
    if (n.whole) return n;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, n.v);
    return Num(std::strtod(text, nullptr));
}

// Goes through the shortest digits that still name the float, so 0.1f becomes 0.1 and not the
// 0.10000000149 a plain widening would give.
Num Decimal(float f) {
    char text[32];
    // to_chars adds no terminator, and strtod needs one; a float's shortest form leaves ample room
    // for it in the 32 characters.
    const auto end = std::to_chars(text, text + sizeof text, f).ptr;
    *end = '\0';
    return Num(std::strtod(text, nullptr));
}

// t runs from 0 for a to 1 for b and is not clamped, so values outside that range go past the
// ends.
Vec3 Mix(const Vec3& a, const Vec3& b, Num t) {
    Vec3 out;
    for (int i = 0; i < 3; ++i) out[i] = a[i] + (b[i] - a[i]) * t;
    return out;
}

Json ToJson(Num n) {
    if (n.whole) return Json(static_cast<long long>(n.v));
    return Json(n.v);
}

Json ToJson(const Vec3& v) { return Json::array({ToJson(v[0]), ToJson(v[1]), ToJson(v[2])}); }

Json Rounded(const Vec3& v, int digits) {
    return Json::array({ToJson(Round(v[0], digits)), ToJson(Round(v[1], digits)), ToJson(Round(v[2], digits))});
}

Json WithAlpha(const Vec3& rgb, Num alpha) {
    Json j = ToJson(rgb);
    j.push_back(ToJson(alpha));
    return j;
}

// Keeps the difference between 3 and 3.0 in the source, so each is written back as it was read.
Num NumFrom(const Json& j) {
    if (j.is_number_integer()) return Num::Whole(j.get<double>());
    if (j.is_number_float()) return Num(j.get<double>());
    throw std::runtime_error("expected a number, got " + j.dump());
}

Vec3 Vec3From(const Json& j) {
    if (!j.is_array() || j.size() != 3) throw std::runtime_error("expected three numbers, got " + j.dump());
    return {NumFrom(j[0]), NumFrom(j[1]), NumFrom(j[2])};
}

namespace {

// Takes finite values only, since it splits the text at its exponent. 1234.5 arrives as
// 1.2345e+03, giving digits 12345 and point 4, and is written 1234.5.
void WriteFraction(std::string& out, double v) {
    // Shortest digits first, then placed as fixed or exponent the way the files always had them.
    char sci[64];
    const auto end = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific).ptr;
    std::string s(sci, end);
    std::string sign;
    if (s[0] == '-') {
        sign = "-";
        s.erase(0, 1);
    }
    const auto e = s.find('e');
    std::string digits = s.substr(0, e);
    const int exponent = std::atoi(s.c_str() + e + 1);
    if (digits.size() > 1) digits.erase(1, 1); // the point after the first digit
    const int point = exponent + 1;            // digits before the decimal point
    out += sign;
    // Fixed form covers 0.0001, where point is -3, up to sixteen digits before the point; 0.00001
    // becomes 1e-05 and ten to the sixteenth 1e+16.
    if (point > -4 && point <= 16) {
        if (point <= 0) {
            out += "0." + std::string(-point, '0') + digits;
        } else if (point >= static_cast<int>(digits.size())) {
            // Zeros fill up to the point, and the .0 keeps the number a fraction when read again:
            // digits 12 with point 3 give 120.0.
            out += digits + std::string(point - digits.size(), '0') + ".0";
        } else {
            out += digits.substr(0, point) + "." + digits.substr(point);
        }
        return;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += exp;
}

// Writes plain ASCII whatever the text holds. The input should be valid UTF-8, as the first byte
// alone decides how many bytes are taken.
void WriteString(std::string& out, const std::string& s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char buf[16];
        // Each continue goes on with the loop over the string, past the general handling below.
        switch (c) {
        case '"':
            out += "\\\"";
            ++i;
            continue;
        case '\\':
            out += "\\\\";
            ++i;
            continue;
        case '\n':
            out += "\\n";
            ++i;
            continue;
        case '\r':
            out += "\\r";
            ++i;
            continue;
        case '\t':
            out += "\\t";
            ++i;
            continue;
        case '\b':
            out += "\\b";
            ++i;
            continue;
        case '\f':
            out += "\\f";
            ++i;
            continue;
        default: break;
        }
        if (c < 0x20) {
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // UTF-8 to one code point, written as one or two UTF-16 escapes.
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        unsigned cp = c & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
        // Each further byte adds six bits: C3 A9 gives 3 shifted by six plus 0x29, which is 0xE9.
        // The size check stops a sequence cut off at the end from being read past the string.
        for (int k = 1; k < length && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += length;
        if (cp >= 0x10000) {
            // Beyond 16 bits a surrogate pair is needed: 0x1F600 leaves 0xF600, which splits into
            // d83d and de00.
            cp -= 0x10000;
            std::snprintf(buf, sizeof buf, "\\u%04x\\u%04x", 0xD800 + (cp >> 10), 0xDC00 + (cp & 0x3FF));
        } else {
            std::snprintf(buf, sizeof buf, "\\u%04x", cp);
        }
        out += buf;
    }
    out += '"';
}

// Indents one space per level and gives every array element a line of its own, even in a
// three-number vector. Empty objects and arrays stay on one line.
void Write(std::string& out, const Json& j, int depth) {
    const auto indent = [&](int d) {
        out += '\n';
        out.append(d, ' ');
    };
    switch (j.type()) {
    case Json::value_t::object: {
        if (j.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool first = true;
        for (const auto& [key, value] : j.items()) {
            if (!first) out += ',';
            first = false;
            indent(depth + 1);
            WriteString(out, key);
            out += ": ";
            Write(out, value, depth + 1);
        }
        indent(depth);
        out += '}';
        return;
    }
    case Json::value_t::array: {
        if (j.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const auto& value : j) {
            if (!first) out += ',';
            first = false;
            indent(depth + 1);
            Write(out, value, depth + 1);
        }
        indent(depth);
        out += ']';
        return;
    }
    case Json::value_t::string: WriteString(out, j.get_ref<const std::string&>()); return;
    case Json::value_t::boolean: out += j.get<bool>() ? "true" : "false"; return;
    case Json::value_t::number_float: WriteFraction(out, j.get<double>()); return;
    case Json::value_t::null: out += "null"; return;
    default: out += j.dump(); return; // whole numbers
    }
}

} // namespace

std::string Dump(const Json& j) {
    std::string out;
    Write(out, j, 0);
    out += '\n';
    return out;
}

} // namespace stagegen
