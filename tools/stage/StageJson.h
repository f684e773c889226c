#pragma once
// Numbers and JSON as the stage files hold them. A number remembers whether it is whole, as
// the stage's content has always told 0 from 0.0; sums of whole numbers stay whole, and any
// division makes a fraction.
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace stagegen {

using Json = nlohmann::ordered_json;

struct Num {
    double v = 0.0;
    bool whole = true;
    constexpr Num() = default;
    constexpr Num(int i) : v(i), whole(true) {}
    constexpr Num(double d) : v(d), whole(false) {}
    static constexpr Num Whole(double d) {
        Num n(d);
        n.whole = true;
        return n;
    }
};

constexpr Num operator+(Num a, Num b) { return a.whole && b.whole ? Num::Whole(a.v + b.v) : Num(a.v + b.v); }
constexpr Num operator-(Num a, Num b) { return a.whole && b.whole ? Num::Whole(a.v - b.v) : Num(a.v - b.v); }
constexpr Num operator*(Num a, Num b) { return a.whole && b.whole ? Num::Whole(a.v * b.v) : Num(a.v * b.v); }
constexpr Num operator/(Num a, Num b) { return Num(a.v / b.v); }
constexpr Num operator-(Num a) { return a.whole ? Num::Whole(-a.v) : Num(-a.v); }
// The remainder takes the divisor's sign.
Num Mod(Num a, Num b);
constexpr bool operator<(Num a, Num b) { return a.v < b.v; }
constexpr bool operator<=(Num a, Num b) { return a.v <= b.v; }
constexpr bool operator>(Num a, Num b) { return a.v > b.v; }
constexpr bool operator>=(Num a, Num b) { return a.v >= b.v; }

// Rounds to `digits` decimals, halves to even on the exact binary value; whole numbers stay.
Num Round(Num n, int digits);
// The value a 32-bit game constant was written as: the double of its shortest decimals.
Num Decimal(float f);

using Vec3 = std::array<Num, 3>;
using OptVec3 = std::optional<Vec3>;

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
// Each channel from a toward b by t.
Vec3 Mix(const Vec3& a, const Vec3& b, Num t);

Json ToJson(Num n);
Json ToJson(const Vec3& v);
// Rounded to `digits` decimals.
Json Rounded(const Vec3& v, int digits);
// A colour with an alpha channel after it.
Json WithAlpha(const Vec3& rgb, Num alpha);

Num NumFrom(const Json& j);
Vec3 Vec3From(const Json& j);

// One space of indent per level, ": " after keys, non-ASCII escaped, fractions in their
// shortest round-trip decimals with ".0" on whole ones: the committed files' layout.
std::string Dump(const Json& j);

} // namespace stagegen
