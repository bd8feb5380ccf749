/*
 * Tests how the core library reads figures from text, writes them back, rounds them and does
 * checked arithmetic. Most tests use the Qt Test data-driven form: each `_data` slot fills named
 * columns row by row, and the slot of the same name without the suffix is run once per row. That
 * slot fetches the row by column name and compares the library's result with the expected one. The
 * reading tests run from the most lenient reader to the strictest. One test rounds many random and
 * boundary figures and compares `formatNumber` against a rounding done by hand on the shortest
 * decimal text.
 */
#include "core/arithmetic_error.h"
#include "core/checked.h"
#include "core/display_pattern.h"
#include "core/number_parse.h"
#include "core/plain_number.h"
#include "core/rounding.h"
#include "program/typed_text.h"

#include <QtTest>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

using namespace kandelo::core;

namespace {
// Used both as inputs that must be refused and as expected results where a read runs past the
// double range.
const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Turns the library's UTF-8 `std::string` results into `QString`, so they compare against the
// `QString` columns and print readably on failure.
QString q(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

// Each `X_data`/`X` pair below is one data-driven test; the slots without `_data` take no rows.
class TestNumberTexts : public QObject {
    Q_OBJECT

private slots:
    void leadingNumber_data();
    void leadingNumber();
    void parseNumber_data();
    void parseNumber();
    void parseSignedNumber_data();
    void parseSignedNumber();
    void readTypedNumber_data();
    void readTypedNumber();
    void typedTextIsOneLine_data();
    void typedTextIsOneLine();
    void plainNumberText_data();
    void plainNumberText();
    void formatNumber_data();
    void formatNumber();
    void formatNumberRefusesNonFinite();
    void formatNumberRoundsTheShortestText();
    void groupedNumberText_data();
    void groupedNumberText();
    void formatText_data();
    void formatText();
    void roundHalfEven_data();
    void roundHalfEven();
    void addHalfAndTruncate_data();
    void addHalfAndTruncate();
    void checkedArithmetic();
};

// `leadingNumber` takes the longest number at the start of the text: spaces skipped, an optional
// minus, digits and one point. With no number there it gives 0, because it has no failure result.
void TestNumberTexts::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("integer") << "1000" << 1000.0;
    QTest::newRow("leading spaces") << "   750" << 750.0;
    QTest::newRow("decimal") << "484.3" << 484.3;
    QTest::newRow("negative") << "-250" << -250.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "5." << 5.0;
    // A second point ends the number, so "1.2.3" reads as 1.2.
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("trailing letters ignored") << "12abc" << 12.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("letters first") << "abc12" << 0.0;
    QTest::newRow("minus after digits ignored") << "12-3" << 12.0;
    QTest::newRow("plus sign is not a number") << "+5" << 0.0;
    // The comma ends the number here, so "1,000" reads as 1; only `readTypedNumber` takes
    // grouping.
    QTest::newRow("grouping stops it") << "1,000" << 1.0;
    QTest::newRow("exponent stops it") << "1e3" << 1.0;
    QTest::newRow("full-width digits") << "１２" << 0.0;
    // Four hundred nines lie far beyond the largest double, about 1.8e308, so the prefix reads as
    // infinity instead of being refused.
    QTest::newRow("long run of digits") << QString(400, '9') << Inf;
    QTest::newRow("long negative run") << "-" + QString(400, '9') << -Inf;
    // This is 1e-401, below the smallest subnormal double, so it reads as 0.
    QTest::newRow("too small to tell from zero") << "0." + QString(400, '0') + "1" << 0.0;
    // Only spaces are skipped: a leading tab stops the read at once.
    QTest::newRow("a tab is not a space") << "\t12" << 0.0;
}

void TestNumberTexts::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // `toStdString` gives UTF-8, so the full-width row reaches the reader as multi-byte characters
    // that are not ASCII digits.
    QCOMPARE(kandelo::core::leadingNumber(text.toStdString()), value);
}

// `parseNumber` uses the same syntax but is strict: after spaces are trimmed, the whole text must
// be the number, or the result is an empty optional.
void TestNumberTexts::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "1000" << true << 1000.0;
    QTest::newRow("spaces around") << "  -250  " << true << -250.0;
    // This is the text `plainNumberText` writes with a space for the sign (see its " 750" row), so
    // the parser must take it back.
    QTest::newRow("converted power factor") << " 750" << true << 750.0;
    QTest::newRow("point first") << ".5" << true << 0.5;
    QTest::newRow("point last") << "5." << true << 5.0;
    // The row cannot tell -0 from 0, since -0.0 == 0.0.
    QTest::newRow("minus zero") << "-0" << true << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("spaces only") << "   " << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("lone minus") << "-" << false << 0.0;
    QTest::newRow("lone point") << "." << false << 0.0;
    QTest::newRow("plus sign") << "+5" << false << 0.0;
    QTest::newRow("grouping") << "1,000" << false << 0.0;
    QTest::newRow("exponent") << "1e3" << false << 0.0;
    QTest::newRow("full-width digits") << "１２" << false << 0.0;
    QTest::newRow("inner space") << "1 2" << false << 0.0;
    QTest::newRow("minus inside") << "1-2" << false << 0.0;
    QTest::newRow("letter after") << "2a" << false << 0.0;
    // Unlike `leadingNumber`, a figure beyond the double range is refused instead of becoming
    // infinity.
    QTest::newRow("beyond a double") << QString(400, '9') << false << 0.0;
    QTest::newRow("tab before") << "\t12" << false << 0.0;
    QTest::newRow("tab after") << "12\t" << false << 0.0;
}

void TestNumberTexts::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const auto parsed = kandelo::core::parseNumber(text.toStdString());
    QCOMPARE(parsed.has_value(), isNumber);
    // The value column is read only for rows that must parse.
    if (isNumber)
        QCOMPARE(*parsed, value);
}

// `parseSignedNumber` also takes one leading plus. Out-of-range text gives a value, not a refusal:
// "1" and 400 zeros is 1e400, so infinity; 1e-400 gives 0.
void TestNumberTexts::parseSignedNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("plus sign") << "+200" << true << 200.0;
    QTest::newRow("minus sign") << "-200" << true << -200.0;
    QTest::newRow("spaces around a plus") << " +5. " << true << 5.0;
    QTest::newRow("beyond a double") << "1" + QString(400, '0') << true << Inf;
    QTest::newRow("too small to tell from zero") << "0." + QString(399, '0') + "1" << true << 0.0;
    QTest::newRow("lone plus") << "+" << false << 0.0;
    QTest::newRow("two signs") << "+-5" << false << 0.0;
    QTest::newRow("plus after") << "5+" << false << 0.0;
    QTest::newRow("letter") << "+2a" << false << 0.0;
}

void TestNumberTexts::parseSignedNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const auto parsed = kandelo::core::parseSignedNumber(text.toStdString());
    QCOMPARE(parsed.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*parsed, value);
}

// Each row names the `Kind` the reader must report. Kinds are stored as int, so the column needs
// only a built-in type.
void TestNumberTexts::readTypedNumber_data()
{
    using Kind = TypedNumber::Kind;
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "1800" << int(Kind::Number) << 1800.0;
    // Grouping is taken only as whole groups of three after a first group of one to three digits;
    // the rows for groups of two or four, or of four before the first comma, are `OtherForm`.
    QTest::newRow("grouped") << "1,800" << int(Kind::Number) << 1800.0;
    QTest::newRow("grouped twice, decimals") << "1,234,567.25" << int(Kind::Number) << 1234567.25;
    QTest::newRow("negative grouped") << "-12,000" << int(Kind::Number) << -12000.0;
    QTest::newRow("a decimal alone") << ".5" << int(Kind::Number) << 0.5;
    // A cell copied from a spreadsheet ends in CR LF, and this is treated as surrounding white
    // space.
    QTest::newRow("a spreadsheet cell, line break after") << "200\r\n" << int(Kind::Number) << 200.0;
    QTest::newRow("tab and ideographic space around") << "\t1,512.5\u3000" << int(Kind::Number) << 1512.5;
    QTest::newRow("no-break space around") << "\u00A0200\u00A0" << int(Kind::Number) << 200.0;
    QTest::newRow("only white space") << " \t\u3000\n" << int(Kind::Empty) << 0.0;
    // Letters, hexadecimal, full-width digits and a full-width comma all count as `NotHalfWidth`.
    // An exponent and a plus sign count as `OtherForm` instead.
    QTest::newRow("letters") << "abc" << int(Kind::NotHalfWidth) << 0.0;
    QTest::newRow("letters for zeros") << "2OO" << int(Kind::NotHalfWidth) << 0.0;
    QTest::newRow("hexadecimal") << "0x1F" << int(Kind::NotHalfWidth) << 0.0;
    QTest::newRow("full-width digits") << "１８００" << int(Kind::NotHalfWidth) << 0.0;
    QTest::newRow("a full-width comma") << "1，800" << int(Kind::NotHalfWidth) << 0.0;
    QTest::newRow("an exponent") << "1e3" << int(Kind::OtherForm) << 0.0;
    QTest::newRow("a plus sign") << "+5" << int(Kind::OtherForm) << 0.0;
    QTest::newRow("a group of two") << "1,80" << int(Kind::OtherForm) << 0.0;
    QTest::newRow("a group of four") << "1,8000" << int(Kind::OtherForm) << 0.0;
    QTest::newRow("four before the first comma") << "1800,000" << int(Kind::OtherForm) << 0.0;
    QTest::newRow("a comma after the point") << "1.800,5" << int(Kind::OtherForm) << 0.0;
    QTest::newRow("a comma first") << ",800" << int(Kind::OtherForm) << 0.0;
    QTest::newRow("two points") << "1.2.3" << int(Kind::OtherForm) << 0.0;
    QTest::newRow("a blank inside") << "1 800" << int(Kind::OtherForm) << 0.0;
    // Where the parsers give infinity or 0, this reader names the range problem as `TooLarge` or
    // `TooSmall`.
    QTest::newRow("400 digits") << QString(400, u'9') << int(Kind::TooLarge) << 0.0;
    QTest::newRow("400 zeros, then 1") << "0." + QString(400, u'0') + "1" << int(Kind::TooSmall) << 0.0;
    QTest::newRow("zero is a number") << "0" << int(Kind::Number) << 0.0;
}

// A figure typed or pasted into the selection window: white space of any kind
// around it goes, digit grouping as the program writes numbers is taken, and
// what is not taken is named for what it is.
void TestNumberTexts::readTypedNumber()
{
    QFETCH(QString, typed);
    QFETCH(int, kind);
    QFETCH(double, value);
    const TypedNumber read = kandelo::core::readTypedNumber(typed.toStdString());
    QCOMPARE(int(read.kind), kind);
    // For any kind but `Number`, only the kind is checked.
    if (read.kind != TypedNumber::Kind::Number)
        return;
    QCOMPARE(read.value, value);
    // Its plain text is what the input dialog takes, for the same value.
    QCOMPARE(kandelo::core::parseNumber(read.plain), std::optional<double>(value));
}

// `oneLine` turns each tab, LF, CR or CR LF into one space and keeps every other blank.
// `typedText` also trims blanks, full-width ones included, and cuts the text to
// `MaxTypedTextLength`.
void TestNumberTexts::typedTextIsOneLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("oneLine");
    QTest::addColumn<QString>("text");
    QTest::newRow("as typed") << "山田商店" << "山田商店" << "山田商店";
    QTest::newRow("a tab and a line break") << "山田\t商店\n本社" << "山田 商店 本社" << "山田 商店 本社";
    QTest::newRow("CR LF is one line break") << "山田\r\n商店" << "山田 商店" << "山田 商店";
    QTest::newRow("a lone CR") << "山田\r商店" << "山田 商店" << "山田 商店";
    // The trailing CR LF becomes one trailing space in the one-line form, which `typedText` then
    // trims.
    QTest::newRow("a cell with its line break") << "山田商店\r\n" << "山田商店 " << "山田商店";
    QTest::newRow("only full-width spaces") << "\u3000\u3000" << "\u3000\u3000" << "";
    QTest::newRow("blanks around") << " 第二工場\u3000" << " 第二工場\u3000" << "第二工場";
    // Each of these characters takes three UTF-8 bytes. The cut must therefore count characters
    // and fall on a character boundary, or the comparison with the `QString` fails.
    QTest::newRow("beyond 100 characters")
        << QString(150, u'山') << QString(150, u'山') << QString(int(kandelo::program::MaxTypedTextLength), u'山');
}

// A free text stays one line, one cell of a table; one of only blanks is none.
void TestNumberTexts::typedTextIsOneLine()
{
    QFETCH(QString, typed);
    QFETCH(QString, oneLine);
    QFETCH(QString, text);
    QCOMPARE(q(kandelo::program::oneLine(typed.toStdString())), oneLine);
    QCOMPARE(q(kandelo::program::typedText(typed.toStdString())), text);
}

// `plainNumberText` writes at most 15 significant digits and never uses an exponent. It drops
// trailing zeros and writes minus zero as "0".
void TestNumberTexts::plainNumberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("spaceForSign");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 392.0 << false << "392";
    QTest::newRow("one decimal") << 392.5 << false << "392.5";
    QTest::newRow("binary noise") << 14.3 << false << "14.3";
    QTest::newRow("zero") << 0.0 << false << "0";
    QTest::newRow("minus zero") << -0.0 << false << "0";
    QTest::newRow("negative") << -5.25 << false << "-5.25";
    // 1/3 is cut at 15 digits; 2/3 on the next row is rounded at the 15th, so it ends in 7.
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << false << "0.333333333333333";
    QTest::newRow("rounded at 15 digits") << 2.0 / 3.0 << false << "0.666666666666667";
    // The shortest text of 0.1 + 0.2 is 0.30000000000000004; at 15 digits it is "0.3".
    QTest::newRow("seventeen shortest digits") << 0.1 + 0.2 << false << "0.3";
    // Only 15 significant digits are kept, 123456789012346, and the remaining places are written
    // as zeros.
    QTest::newRow("large, rounded at 15 digits") << 123456789012345678.0 << false << "123456789012346000";
    QTest::newRow("no exponent when small") << 0.00001 << false << "0.00001";
    QTest::newRow("no exponent when large") << 1e20 << false << "100000000000000000000";
    // 1000 / 0.8 = 1250 and sqrt(1 − 0.64) = 0.6, so the result is 750. The space stands where a
    // minus would be.
    QTest::newRow("power factor 80 % of 1000 kWh") << 1000.0 / 0.8 * std::sqrt(1 - 0.8 * 0.8) << true << " 750";
    QTest::newRow("space for sign") << 12.5 << true << " 12.5";
    QTest::newRow("minus keeps its place") << -12.5 << true << "-12.5";
}

void TestNumberTexts::plainNumberText()
{
    QFETCH(double, value);
    QFETCH(bool, spaceForSign);
    QFETCH(QString, text);
    QCOMPARE(q(kandelo::core::plainNumberText(value, spaceForSign ? SignPlace::SpaceOrMinus : SignPlace::None)), text);
}

// In a `formatNumber` pattern, the count of 0s after the point fixes the decimals, and a comma in
// the whole part groups digits in threes wherever it stands. An empty pattern writes plain text.
void TestNumberTexts::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped two decimals") << 12345.678 << "##,##0.00" << "12,345.68";
    QTest::newRow("negative grouped") << -1234.5 << "##,##0.00" << "-1,234.50";
    QTest::newRow("below one") << 0.5 << "##,##0.00" << "0.50";
    QTest::newRow("zero") << 0.0 << "##,##0.00" << "0.00";
    QTest::newRow("millions") << 1234567.0 << "##,##0.00" << "1,234,567.00";
    // 2.675 is stored just below 2.675, yet it rounds to 2.68: rounding works half away from zero
    // on the shortest decimal text, not on the binary value.
    QTest::newRow("half away from zero") << 2.675 << "0.00" << "2.68";
    QTest::newRow("negative half away from zero") << -2.675 << "0.00" << "-2.68";
    // A negative that rounds to zero keeps its minus, while minus zero itself (two rows below) has
    // none.
    QTest::newRow("tiny negative keeps its sign") << -0.001 << "0.00" << "-0.00";
    QTest::newRow("reactive energy rounding to zero") << -0.004 << "##,##0.00" << "-0.00";
    QTest::newRow("minus zero has no sign") << -0.0 << "##,##0.00" << "0.00";
    QTest::newRow("power factor") << 87.456 << "0.00" << "87.46";
    QTest::newRow("hundred") << 100.0 << "0.00" << "100.00";
    QTest::newRow("no grouping without comma") << 12345.0 << "0.00" << "12345.00";
    // Rounding carries into a new digit: 99.995 becomes 100.00.
    QTest::newRow("carry into a new digit") << 99.995 << "0.00" << "100.00";
    QTest::newRow("whole grouped") << 31800.0 << "#,###,0" << "31,800";
    QTest::newRow("whole small") << 100.0 << "#,###,0" << "100";
    QTest::newRow("one decimal") << 29.2 << "#,###,0.0" << "29.2";
    QTest::newRow("one decimal keeps zero") << 100.0 << "#,###,0.0" << "100.0";
    QTest::newRow("two decimals") << 7.31 << "#,###,0.00" << "7.31";
    QTest::newRow("three decimals") << 0.046 << "#,###,0.000" << "0.046";
    QTest::newRow("three decimals zero") << 0.0 << "#,###,0.000" << "0.000";
    QTest::newRow("empty pattern is plain text") << 392.5 << "" << "392.5";
    QTest::newRow("empty pattern negative") << -5.0 << "" << "-5";
    QTest::newRow("large grouped") << 123000000.0 << "#,###,0" << "123,000,000";
}

void TestNumberTexts::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QCOMPARE(q(kandelo::core::formatNumber(value, pattern.toStdString())), text);
}

// The shortest decimal text of |x| (as std::to_chars writes it) rounded half
// away from zero at `decimals` decimals, by hand on its digits, without
// grouping: what formatNumber must give for a pattern of "0." and so many 0s.
static std::string roundedShortest(double x, int decimals)
{
    // Without a precision, fixed `to_chars` writes the shortest digits that read back as the same
    // double, in plain notation.
    char buffer[64];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::fixed).ptr;
    std::string text(buffer, static_cast<std::size_t>(end - buffer));
    // A point and decimals+1 zeros are added, so the digit just after the last kept decimal always
    // exists. For 2.675 at 2 decimals the text is "2.675000" and the kept digits are "267".
    if (text.find('.') == std::string::npos)
        text += '.';
    text += std::string(static_cast<std::size_t>(decimals + 1), '0');
    const std::size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1, static_cast<std::size_t>(decimals));
    // Only the first dropped digit decides: 5 or more rounds the magnitude up, which is half away
    // from zero because the sign is added afterwards. For 2.675 the digit is '5', so "267" becomes
    // "268".
    const bool up = text[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    // The carry runs from the last digit: nines become zeros, and if every digit was a nine a 1 is
    // put in front. For 99.995 at 2 decimals, "9999" becomes "10000", which gives "100.00".
    for (std::size_t i = digits.size(); up && i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            break;
        }
        digits[i] = '0';
        if (i == 0)
            digits.insert(0, "1");
    }
    const std::size_t wholeDigits = digits.size() - static_cast<std::size_t>(decimals);
    std::string whole = digits.substr(0, wholeDigits);
    // Leading zeros are dropped but one digit always stays, so an all-zero whole part is written
    // "0".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    // The sign comes from x < 0, so -0.0 gets no minus while -0.001 gives "-0.00", as the
    // `formatNumber` rows expect.
    std::string result = (x < 0 ? "-" : "") + whole;
    if (decimals > 0)
        result += '.' + digits.substr(wholeDigits);
    return result;
}

// Figures at and beside every kind of rounding boundary, and at random over
// many magnitudes, round as their shortest decimal text does.
void TestNumberTexts::formatNumberRoundsTheShortestText()
{
    // A fixed seed makes every run test the same figures, so a failure can be repeated.
    std::mt19937_64 random(20261213);
    // Hand-picked figures at or near decimal rounding boundaries, checked before the random ones.
    std::vector<double> values{2.675, 1.005, 0.125, 0.005, 99.995, 1e15 + 0.5, 4503599627370495.5, 0.045, 1.0 / 3};
    for (int round = 0; round < 20000; ++round) {
        // 0 to 3 decimals, and scales from 10^-3 to 10^12.
        const int decimals = static_cast<int>(random() % 4);
        const double scale = std::pow(10.0, static_cast<int>(random() % 16) - 3);
        // A decimal that ends in a 5 just after the last decimal shown, read as a double.
        const std::string tie = std::to_string(random() % 100000) + "." + std::string(static_cast<std::size_t>(decimals), '0') + "5";
        double parsed = 0;
        std::from_chars(tie.data(), tie.data() + tie.size(), parsed);
        // The tie and its two neighbouring doubles, one toward zero and one away, test both sides
        // of each boundary.
        for (const double v : {parsed, std::nextafter(parsed, 0.0), std::nextafter(parsed, 1e300)})
            values.push_back(v);
        // A uniform figure in [0, scale) covers the ordinary, non-tie cases.
        values.push_back(std::uniform_real_distribution<double>(0, 1)(random) * scale);
    }
    // Every figure is tried with both signs and at all four decimal counts, not only the count it
    // was built for.
    for (const double value : values) {
        for (const double signed_ : {value, -value}) {
            for (int decimals = 0; decimals <= 3; ++decimals) {
                const std::string pattern = decimals ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
                const std::string expected = roundedShortest(signed_, decimals);
                const std::string shown = kandelo::core::formatNumber(signed_, pattern);
                // The first mismatch stops the test. The figure is printed with 17 significant
                // digits, which is enough to identify any double.
                if (shown != expected)
                    QFAIL(qPrintable(QStringLiteral("%1 at %2 decimals: %3, not %4")
                                         .arg(signed_, 0, 'g', 17)
                                         .arg(decimals)
                                         .arg(q(shown), q(expected))));
            }
        }
    }
}

// Non-finite figures throw `ArithmeticError` instead of producing text, on the pattern path, the
// empty-pattern path and the plain path.
void TestNumberTexts::formatNumberRefusesNonFinite()
{
    QVERIFY_THROWS_EXCEPTION(ArithmeticError, kandelo::core::formatNumber(Inf, "0.00"));
    QVERIFY_THROWS_EXCEPTION(ArithmeticError, kandelo::core::formatNumber(NaN, ""));
    QVERIFY_THROWS_EXCEPTION(ArithmeticError, kandelo::core::plainNumberText(-Inf));
}

// `groupedNumberText` puts commas in threes and keeps the shortest decimals, with no fixed count.
void TestNumberTexts::groupedNumberText_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("small") << 200.0 << "200";
    QTest::newRow("thousands") << 1800.0 << "1,800";
    QTest::newRow("decimals kept") << 1512.5 << "1,512.5";
    QTest::newRow("negative") << -12345.25 << "-12,345.25";
    QTest::newRow("a fraction") << 0.125 << "0.125";
}

void TestNumberTexts::groupedNumberText()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(q(kandelo::core::groupedNumberText(x)), text);
}

// `formatText` right-aligns text in a field of the width given to `placeholderPattern`. Longer
// text is never cut, and a width of zero or below adds nothing.
void TestNumberTexts::formatText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("aligned");
    QTest::newRow("grouped number") << "31,800" << 9 << "   31,800";
    QTest::newRow("short number") << "7.31" << 9 << "     7.31";
    QTest::newRow("exact width") << "123456789" << 9 << "123456789";
    QTest::newRow("longer than width") << "1,234,567,890" << 9 << "1,234,567,890";
    QTest::newRow("empty text") << "" << 3 << "   ";
    QTest::newRow("zero width") << "12" << 0 << "12";
    QTest::newRow("negative width") << "12" << -4 << "12";
    // "μF" is three UTF-8 bytes but two characters, so it gets two spaces of padding, not one.
    QTest::newRow("counts characters, not bytes") << "μF" << 4 << "  μF";
}

void TestNumberTexts::formatText()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, aligned);
    QCOMPARE(q(kandelo::core::formatText(text.toStdString(), placeholderPattern(width))), aligned);
}

// `roundHalfEven` sends a decimal tie to the even last digit: 0.125 becomes 0.12 and 0.135 becomes
// 0.14.
void TestNumberTexts::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rounded");
    QTest::newRow("current reduction") << 5.2623 << 1 << 5.3;
    QTest::newRow("half to even down") << 0.125 << 2 << 0.12;
    QTest::newRow("half to even up") << 0.135 << 2 << 0.14;
    // 0.35 is stored just below 0.35, yet it is treated as a tie and goes to the even 4.
    QTest::newRow("decimal half, binary below") << 0.35 << 1 << 0.4;
    QTest::newRow("whole half down") << 84.5 << 0 << 84.0;
    QTest::newRow("whole half up") << 85.5 << 0 << 86.0;
    QTest::newRow("above half") << 2.5000001 << 0 << 3.0;
    // The last kept digit is 9, which is odd, so the tie rounds up and carries all the way to
    // 1000.
    QTest::newRow("carry") << 999.9995 << 3 << 1000.0;
    QTest::newRow("negative") << -2.5 << 0 << -2.0;
    QTest::newRow("far below") << 0.0004 << 0 << 0.0;
    QTest::newRow("zero") << 0.0 << 3 << 0.0;
    QTest::newRow("already round") << 39.7 << 3 << 39.7;
}

void TestNumberTexts::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, rounded);
    QCOMPARE(kandelo::core::roundHalfEven(value, decimals), rounded);
}

void TestNumberTexts::addHalfAndTruncate_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("half up") << 1234.5 << 1235.0;
    QTest::newRow("below half") << 99.4 << 99.0;
    QTest::newRow("negative toward zero") << -1.7 << -1.0;
    QTest::newRow("negative half") << -0.5 << 0.0;
}

void TestNumberTexts::addHalfAndTruncate()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(kandelo::core::addHalfAndTruncate(value), rounded);
}

void TestNumberTexts::checkedArithmetic()
{
    using Kind = ArithmeticError::Kind;
    // Runs a computation and returns the kind of `ArithmeticError` it threw. If nothing was thrown
    // it returns nullopt, so the compare fails when an expected error does not come.
    const auto kindOf = [](auto&& computation) -> std::optional<Kind> {
        try {
            computation();
        } catch (const ArithmeticError& e) {
            return e.kind();
        }
        return std::nullopt;
    };
    QCOMPARE(checked::div(1.0, 4.0), 0.25);
    QCOMPARE(checked::sqrt(2.25), 1.5);
    QCOMPARE(kindOf([] { checked::div(1.0, 0.0); }), Kind::DivisionByZero);
    // 0/0 is reported as `DivisionByZero` rather than yielding NaN.
    QCOMPARE(kindOf([] { checked::div(0.0, 0.0); }), Kind::DivisionByZero);
    // Even the smallest negative is refused by the square root.
    QCOMPARE(kindOf([] { checked::sqrt(-1e-300); }), Kind::NegativeSquareRoot);
    QCOMPARE(kindOf([] { checked::mul(1e200, 1e200); }), Kind::Overflow);
    QCOMPARE(kindOf([] { checked::add(1.7e308, 1.7e308); }), Kind::Overflow);
    QCOMPARE(kindOf([] { checked::sub(-1.7e308, 1.7e308); }), Kind::Overflow);
    // 1e300 / 1e-300 is 1e600, beyond the double range.
    QCOMPARE(kindOf([] { checked::div(1e300, 1e-300); }), Kind::Overflow);
    // A NaN is reported under the `Overflow` kind.
    QCOMPARE(kindOf([] { checked::finite(NaN); }), Kind::Overflow);
    QCOMPARE(kindOf([] { kandelo::core::roundHalfEven(Inf, 1); }), Kind::Overflow);
    QCOMPARE(kindOf([] { kandelo::core::addHalfAndTruncate(Inf); }), Kind::Overflow);
    // With -308 decimals, rounding the largest double goes past the double range, and the test
    // expects `Overflow`.
    QCOMPARE(kindOf([] { kandelo::core::roundHalfEven(1.7976931348623157e308, -308); }), Kind::Overflow);
}

// Builds `main` without a `QApplication`. The moc output is included because the `Q_OBJECT` class
// is declared in this source file.
QTEST_APPLESS_MAIN(TestNumberTexts)
#include "test_number_texts.moc"
