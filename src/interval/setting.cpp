/*
 * Checks a typed setting against its range and turns exact figures into text or rationals.
 */
#include "interval/setting.h"

#include "core/blanks.h"

namespace kandelo::interval {

TypedSetting readSetting(std::string_view typed, std::string_view caption, const SettingRange& range)
{
    // Left blank gives neither a value nor a problem.
    if (core::trimmedBlanks(typed).empty())
        return {};
    const auto value = readScaled(typed);
    const auto wrong = [&](std::string_view what) {
        return TypedSetting{std::nullopt, std::string(caption) + "：" + std::string(what)};
    };
    if (!value || value->decimals > range.mostDecimals)
        return wrong("半角数字を入力してください");
    // The bounds are scaled to the figure's own decimals, so each comparison is between whole
    // counts. With PercentRange, "12.5" is count 125 against 0 and 1000, and the excluded lower
    // bound rejects "0" and "0.00" alike.
    const auto scaled = [&value](int bound) { return Int128(bound) * Int128(powerOfTen(value->decimals)); };
    const Int128 count = value->count;
    if (count < scaled(range.least) || (range.above && count == scaled(range.least))
        || (range.most && (count > scaled(*range.most) || (range.below && count == scaled(*range.most)))))
        return wrong("範囲外の値です");
    return {value, std::nullopt};
}

std::string quotientText(Int128 numerator, Uint128 denominator, int decimals)
{
    return exact::fixedText(exact::Rational(exact::Integer(numerator), exact::Integer(denominator)), decimals, false);
}

std::string scaledText(const Scaled& value)
{
    return quotientText(value.count, powerOfTen(value.decimals), value.decimals);
}

exact::Rational valueOf(const Scaled& value)
{
    return exact::Rational(exact::Integer(value.count), exact::Integer(powerOfTen(value.decimals)));
}

} // namespace kandelo::interval
