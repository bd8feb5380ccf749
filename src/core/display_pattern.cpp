#include "core/display_pattern.h"

#include "core/decimal.h"
#include "core/plain_number.h"
#include "core/utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace kandelo::core {

namespace {

bool isDigitPlace(char c)
{
    return c == '#' || c == '0';
}

struct NumberPattern {
    int minWholeDigits = 0;
    int decimals = 0;
    bool grouping = false;
};

NumberPattern parsePattern(std::string_view pattern)
{
    NumberPattern p;
    const auto point = pattern.find('.');
    const auto whole = pattern.substr(0, point);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i] == '0')
            ++p.minWholeDigits;
        else if (whole[i] == ',')
            p.grouping = p.grouping
                || (i > 0 && isDigitPlace(whole[i - 1]) && i + 1 < whole.size() && isDigitPlace(whole[i + 1]));
        else if (whole[i] != '#')
            throw std::invalid_argument("unsupported display pattern");
    }
    if (point != std::string_view::npos) {
        for (const char c : pattern.substr(point + 1)) {
            if (!isDigitPlace(c))
                throw std::invalid_argument("unsupported display pattern");
            ++p.decimals;
        }
    }
    return p;
}

// |x| × 10^decimals rounded half away from zero, taken straight from the
// double where that is the same as rounding its shortest decimal text: where
// no rounding boundary (k + ½) lies within a few units in the last place of
// x × 10^decimals, the shortest text (within half a unit of x) and x itself
// round alike. Nothing near a boundary, for 10^decimals beyond the exact
// powers of ten, or for a product that is too large to hold its fraction.
std::optional<std::uint64_t> scaledAwayFromBoundary(double x, int decimals)
{
    constexpr std::array<double, 16> Powers{
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr double Largest = 1125899906842624.0; // 2^50
    if (decimals < 0 || decimals >= static_cast<int>(Powers.size()) || !std::isfinite(x))
        return std::nullopt;
    const double y = std::fabs(x) * Powers[static_cast<std::size_t>(decimals)];
    if (!(y < Largest))
        return std::nullopt;
    const double whole = std::floor(y);
    const double fraction = y - whole;
    const double margin = y * 0x1p-50 + 0x1p-60; // four units in the last place of y, and more
    if (std::fabs(fraction - 0.5) <= margin)
        return std::nullopt;
    return static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

// The text of a figure from its digits: the whole part without leading zeros
// (empty for none) padded to the pattern's least whole digits and grouped as
// it says, and the decimals. A negative value keeps its minus sign even
// where it rounds to zero: -0.004 is "-0.00".
std::string composed(bool negative, std::string_view whole, std::string_view fraction, const NumberPattern& p)
{
    const std::size_t least = static_cast<std::size_t>(p.minWholeDigits);
    const std::size_t padding = whole.size() < least ? least - whole.size() : 0;
    const std::size_t digits = whole.size() + padding;
    const std::size_t commas = p.grouping && digits > 0 ? (digits - 1) / 3 : 0;
    std::string text((negative ? 1 : 0) + digits + commas + (p.decimals > 0 ? 1 + fraction.size() : 0), '0');
    char* out = text.data();
    if (negative)
        *out++ = '-';
    for (std::size_t i = 0; i < digits; ++i) {
        if (p.grouping && i > 0 && (digits - i) % 3 == 0)
            *out++ = ',';
        *out++ = i < padding ? '0' : whole[i - padding];
    }
    if (p.decimals > 0) {
        *out++ = '.';
        std::copy(fraction.begin(), fraction.end(), out);
    }
    return text;
}

} // namespace

std::string formatNumber(double x, std::string_view pattern)
{
    if (pattern.empty())
        return plainNumberText(x);

    const NumberPattern p = parsePattern(pattern);
    if (const std::optional<std::uint64_t> scaled = scaledAwayFromBoundary(x, p.decimals)) {
        std::array<char, 16> fraction{};
        std::uint64_t rest = *scaled;
        for (int i = p.decimals - 1; i >= 0; --i, rest /= 10)
            fraction[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
        std::array<char, 24> whole{};
        const char* wholeEnd = rest > 0 ? std::to_chars(whole.data(), whole.data() + whole.size(), rest).ptr : whole.data();
        return composed(x < 0, std::string_view(whole.data(), static_cast<std::size_t>(wholeEnd - whole.data())),
            std::string_view(fraction.data(), static_cast<std::size_t>(p.decimals)), p);
    }
    const Decimal d = Decimal::shortest(x).rounded(p.decimals, Tie::AwayFromZero);
    const std::string whole = d.integerDigits();
    return composed(x < 0, whole == "0" ? std::string_view() : whole, d.fractionDigits(p.decimals), p);
}

std::string groupedNumberText(double x)
{
    const std::string plain = plainNumberText(x);
    const std::string_view digits = std::string_view(plain).substr(plain.front() == '-' ? 1 : 0);
    const std::size_t point = std::min(digits.find('.'), digits.size());
    const std::string_view fraction = digits.substr(std::min(point + 1, digits.size()));
    return composed(plain.front() == '-', digits.substr(0, point), fraction,
        NumberPattern{0, static_cast<int>(fraction.size()), true});
}

std::string placeholderPattern(int width)
{
    return std::string(static_cast<std::size_t>(std::max(width, 0)), '@');
}

std::string formatText(std::string_view text, std::string_view placeholders)
{
    const auto width = placeholders.size();
    const auto length = characterCount(text);
    std::string aligned(length < width ? width - length : 0, ' ');
    aligned += text;
    return aligned;
}

} // namespace kandelo::core
