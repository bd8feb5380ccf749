#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kandelo::core {

// A display pattern read once, so that a figure written again and again with
// the same pattern does not read it each time.
class NumberPattern {
public:
    // Reads a pattern as formatNumber does; raises std::invalid_argument for
    // a pattern it does not take (and does not compile as a constant).
    constexpr explicit NumberPattern(std::string_view pattern)
    {
        const auto point = pattern.find('.');
        const auto whole = pattern.substr(0, point);
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (whole[i] == '0')
                ++minWholeDigits_;
            else if (whole[i] == ',')
                grouping_ = grouping_
                    || (i > 0 && isDigitPlace(whole[i - 1]) && i + 1 < whole.size() && isDigitPlace(whole[i + 1]));
            else if (whole[i] != '#')
                throw std::invalid_argument("unsupported display pattern");
        }
        if (point != std::string_view::npos) {
            for (const char c : pattern.substr(point + 1)) {
                if (!isDigitPlace(c))
                    throw std::invalid_argument("unsupported display pattern");
                ++decimals_;
            }
        }
    }
    constexpr NumberPattern(int minWholeDigits, int decimals, bool grouping)
        : minWholeDigits_(minWholeDigits)
        , decimals_(decimals)
        , grouping_(grouping)
    {
    }

    constexpr int minWholeDigits() const { return minWholeDigits_; }
    constexpr int decimals() const { return decimals_; }
    constexpr bool grouping() const { return grouping_; }

private:
    static constexpr bool isDigitPlace(char c) { return c == '#' || c == '0'; }

    int minWholeDigits_ = 0;
    int decimals_ = 0;
    bool grouping_ = false;
};

// Formats x with a display pattern such as "##,##0.00", "0.00" or "#,###,0.000".
// "#" and "0" are digit places, "0" one that is always written; a comma between
// digit places groups the whole part by thousands; the point starts the
// decimals. The value is rounded half away from zero on its shortest decimal
// text, so 2.675 with "0.00" gives 2.68; a negative value keeps its minus sign
// even where it rounds to zero. The empty pattern gives the plain
// number text. Raises ArithmeticError for a value that is infinite or not a number.
std::string formatNumber(double x, std::string_view pattern);
// The same with the pattern read already (a non-empty one).
std::string formatNumber(double x, const NumberPattern& pattern);

// The plain number text of x (up to 15 significant digits, as many decimals
// as it has) with its whole part grouped by thousands: "1,800", "1,512.5".
std::string groupedNumberText(double x);

// The pattern of `width` character placeholders ("@@@@"), empty for width <= 0.
std::string placeholderPattern(int width);

// text right-aligned in as many character positions as the placeholder pattern
// has, filled with ordinary spaces on the left; a longer text is returned unchanged.
std::string formatText(std::string_view text, std::string_view placeholders);
// text right-aligned in `width` character positions, as formatText aligns it.
std::string rightAligned(std::string_view text, std::size_t width);

} // namespace kandelo::core
