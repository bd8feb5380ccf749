/*
 * Formats doubles under a display pattern. formatNumber first tries scaledAwayFromHalf, which
 * gives the value as one whole number of hundredths, thousandths and so on. Near a tie it falls
 * back to Decimal rounding on the shortest digits. Both paths hand the whole and fraction digits
 * to composed, which pads, groups and joins them. groupedNumberText feeds composed the plain
 * number text, and the alignment helpers pad on the left by character count.
 */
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

// The text of a figure from its digits: the whole part without leading zeros
// (empty for none) padded to the pattern's least whole digits and grouped as
// it says, and the decimals. A negative value keeps its minus sign even
// where it rounds to zero: -0.004 is "-0.00".
std::string composed(bool negative, std::string_view whole, std::string_view fraction, const NumberPattern& p)
{
    const std::size_t least = static_cast<std::size_t>(p.minWholeDigits());
    const std::size_t padding = whole.size() < least ? least - whole.size() : 0;
    const std::size_t digits = whole.size() + padding;
    const std::size_t commas = p.grouping() && digits > 0 ? (digits - 1) / 3 : 0;
    // The string is sized exactly and filled with '0', so every position the loop skips over is
    // already a valid digit.
    std::string text((negative ? 1 : 0) + digits + commas + (p.decimals() > 0 ? 1 + fraction.size() : 0), '0');
    char* out = text.data();
    if (negative)
        *out++ = '-';
    // Example: 7 digits start with 1 before the first comma, giving "1,234,567". Without grouping,
    // the counter still runs, but no comma is written.
    std::size_t untilComma = digits % 3 == 0 ? 3 : digits % 3; // digits before the next comma
    for (std::size_t i = 0; i < digits; ++i, --untilComma) {
        if (untilComma == 0) {
            if (p.grouping())
                *out++ = ',';
            untilComma = 3;
        }
        *out++ = i < padding ? '0' : whole[i - padding];
    }
    if (p.decimals() > 0) {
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
    return formatNumber(x, NumberPattern(pattern));
}

std::string formatNumber(double x, const NumberPattern& p)
{
    // The fast path has no minus sign, so the sign comes from x < 0 and -0.004 still writes as
    // "-0.00". The 16 places of fraction hold the at most 15 decimals that scaledAwayFromHalf
    // allows.
    if (const std::optional<std::uint64_t> scaled = scaledAwayFromHalf(x, p.decimals())) {
        std::array<char, 16> fraction{};
        std::uint64_t rest = *scaled;
        for (int i = p.decimals() - 1; i >= 0; --i, rest /= 10)
            fraction[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
        std::array<char, 24> whole{};
        // What remains after the decimals are taken off is the whole part. A whole part of 0 stays
        // empty, so composed pads it only to the pattern's least whole digits. Example: 1234.5
        // with "#,##0.00" gives 123450, the fraction "50", and "1,234.50".
        const char* wholeEnd = rest > 0 ? std::to_chars(whole.data(), whole.data() + whole.size(), rest).ptr : whole.data();
        return composed(x < 0, std::string_view(whole.data(), static_cast<std::size_t>(wholeEnd - whole.data())),
            std::string_view(fraction.data(), static_cast<std::size_t>(p.decimals())), p);
    }
    const Decimal d = Decimal::shortest(x).rounded(p.decimals(), Tie::AwayFromZero);
    const std::string whole = d.integerDigits();
    // The "0" from integerDigits is turned into empty for the same reason, so that "#.00" writes
    // 0.5 as ".50".
    return composed(x < 0, whole == "0" ? std::string_view() : whole, d.fractionDigits(p.decimals()), p);
}

std::string groupedNumberText(double x)
{
    const std::string plain = plainNumberText(x);
    const std::string_view digits = std::string_view(plain).substr(plain.front() == '-' ? 1 : 0);
    // With no point, point becomes the text's length and the fraction is empty. Example: "1800"
    // gives no decimals and "1,800", while "1512.5" gives 1 decimal and "1,512.5".
    const std::size_t point = std::min(digits.find('.'), digits.size());
    const std::string_view fraction = digits.substr(std::min(point + 1, digits.size()));
    return composed(plain.front() == '-', digits.substr(0, point), fraction,
        NumberPattern(0, static_cast<int>(fraction.size()), true));
}

std::string placeholderPattern(int width)
{
    return std::string(static_cast<std::size_t>(std::max(width, 0)), '@');
}

std::string formatText(std::string_view text, std::string_view placeholders)
{
    // Only the count of placeholders matters, not what they are.
    return rightAligned(text, placeholders.size());
}

std::string rightAligned(std::string_view text, std::size_t width)
{
    // The width is compared with characterCount rather than the byte length, while reserve counts
    // bytes.
    const auto length = characterCount(text);
    const std::size_t padding = length < width ? width - length : 0;
    std::string aligned;
    aligned.reserve(padding + text.size());
    aligned.append(padding, ' ');
    aligned += text;
    return aligned;
}

} // namespace kandelo::core
