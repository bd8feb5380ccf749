// Decisions at a boundary, over many cases built so that their exact answer
// is known: months exactly at their target, needs exactly on each standard
// unit, power factors a hair either side of each half percent, and averages
// that end exactly in a 5. The expected answers are worked out here in whole
// numbers, independently of the program's arithmetic.
//
//   KANDELO_SEED=<n>   the seed (default: a fixed one, so runs repeat)

#include "batch/batch_row.h"
#include "batch/headings.h"
#include "exact/number.h"
#include "exact/power_factor.h"
#include "months/months_calc.h"
#include "sc/standard_units.h"

#include <QtTest>

#include <random>

using namespace kandelo;
using months::Computed;
using months::Field;
using months::MonthEntry;
using months::MonthResult;

namespace {

__extension__ typedef __int128 Int;

QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString cell(const MonthResult& month, Computed column)
{
    return q(month.cells[static_cast<std::size_t>(column)]);
}

std::string digits(Int n)
{
    if (n == 0)
        return "0";
    std::string text;
    const bool negative = n < 0;
    for (Int rest = negative ? -n : n; rest > 0; rest /= 10)
        text.insert(text.begin(), char('0' + int(rest % 10)));
    return negative ? "-" + text : text;
}

// n × 10^-decimals as a plain decimal: "12.345".
std::string decimal(Int n, int decimals)
{
    std::string text = digits(n < 0 ? -n : n);
    if (decimals > 0) {
        if (int(text.size()) <= decimals)
            text.insert(0, std::size_t(decimals + 1) - text.size(), '0');
        text.insert(text.size() - std::size_t(decimals), ".");
    }
    return n < 0 ? "-" + text : text;
}

// A right triangle a² + b² = c² with c a power of five, from (3 + 4i)^k:
// its cosine a/c is a percent with a finite decimal.
struct Triangle {
    Int a, b, c;
};

std::vector<Triangle> fivePowerTriangles()
{
    std::vector<Triangle> triangles;
    Int re = 1, im = 0, c = 1;
    for (int k = 1; k <= 8; ++k) {
        const Int nextRe = 3 * re - 4 * im;
        im = 4 * re + 3 * im;
        re = nextRe;
        c *= 5;
        const Int a = re < 0 ? -re : re, b = im < 0 ? -im : im;
        triangles.push_back({a, b, c});
        triangles.push_back({b, a, c});
    }
    return triangles;
}

// The number of decimals of 100·a/c for c = 5^k: k − 2, at least 0.
int percentDecimals(Int c)
{
    int k = 0;
    for (; c > 1; c /= 5)
        ++k;
    return std::max(k - 2, 0);
}

MonthEntry month(const std::string& hours, const std::string& kwh, const std::string& kvarh)
{
    MonthEntry entry;
    entry[Field::Label] = "m";
    entry[Field::Hours] = hours;
    entry[Field::Kwh] = kwh;
    entry[Field::Kvarh] = kvarh;
    return entry;
}

months::PlanSettings plan(const std::string& target, months::Frequency frequency)
{
    months::PlanSettings settings;
    settings.target = target;
    settings.frequency = frequency;
    return settings;
}

// The smallest unit of a series at least `kvar` (at most 500).
double coveringUnit(const sc::Series& series, double kvar)
{
    return *std::lower_bound(series.begin(), series.end(), kvar);
}

} // namespace

class TestExactDecisions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void typedDecimalsReadExactly_data();
    void typedDecimalsReadExactly();
    void countsComparedExactly();
    void monthsExactlyAtTheirTarget();
    void needsExactlyOnEachUnit();
    void powerFactorsNextToEachHalfPercent();
    void averagesEndingInAFive();

private:
    std::mt19937_64 random_;
    unsigned long long seed_ = 20261213;
};

void TestExactDecisions::initTestCase()
{
    if (const QByteArray seed = qgetenv("KANDELO_SEED"); !seed.isEmpty())
        seed_ = seed.toULongLong();
    random_.seed(seed_);
    qInfo("seed %llu", seed_);
}

void TestExactDecisions::typedDecimalsReadExactly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("numerator");
    QTest::addColumn<QString>("denominator");
    QTest::addColumn<QString>("twoDecimals"); // rounded half up, grouped
    QTest::newRow("a whole number") << "1800" << "1800" << "1" << "1,800.00";
    QTest::newRow("leading zeros are no octal") << "0089" << "89" << "1" << "89.00";
    QTest::newRow("a decimal below 1") << " 0.089 " << "89" << "1000" << "0.09";
    QTest::newRow("a half at the third decimal") << "294.375" << "2355" << "8" << "294.38";
    QTest::newRow("a negative half") << "-0.005" << "-1" << "200" << "-0.01";
    QTest::newRow("a point alone after") << "5." << "5" << "1" << "5.00";
    QTest::newRow("a point alone before") << ".5" << "1" << "2" << "0.50";
    QTest::newRow("more digits than a double") << "0.1000000000000000000001" << "1000000000000000000001"
                                               << "10000000000000000000000" << "0.10";
    QTest::newRow("not a plain decimal") << "1,800" << "" << "" << "";
    QTest::newRow("nothing") << "" << "" << "" << "";
}

// A plain decimal is read as the rational it is, its leading zeros and all.
void TestExactDecisions::typedDecimalsReadExactly()
{
    QFETCH(QString, typed);
    QFETCH(QString, numerator);
    QFETCH(QString, denominator);
    QFETCH(QString, twoDecimals);
    const std::optional<exact::Rational> value = exact::decimalValue(typed.toStdString());
    QCOMPARE(value.has_value(), !numerator.isEmpty());
    if (!value)
        return;
    QCOMPARE(QString::fromStdString(exact::Integer(boost::multiprecision::numerator(*value)).str()), numerator);
    QCOMPARE(QString::fromStdString(exact::Integer(boost::multiprecision::denominator(*value)).str()), denominator);
    QCOMPARE(QString::fromStdString(exact::fixedText(*value, 2, true)), twoDecimals);
}

// Counts far beyond a double's digits: P = 10^28 and Q either side of
// P·√(1/0.945² − 1) = 3,461,061,680,725,140,821,441,475,536.398…; and a
// 7-24-25 triangle on 96 % exactly.
void TestExactDecisions::countsComparedExactly()
{
    const Int p = Int(10000000000000LL) * 1000000000000000LL;
    const Int q = Int(3461061680725LL) * 1000000000000000LL + 140821441475536LL;
    QCOMPARE(exact::compareCounts(p, q, 945, 10), 1);
    QCOMPARE(exact::compareCounts(p, q + 1, 945, 10), -1);
    QCOMPARE(exact::compareCounts(24, 7, 96, 1), 0);
    QCOMPARE(exact::compareCounts(24 * p, 7 * p, 96, 1), 0);
    QCOMPARE(exact::compareCounts(24 * p, 7 * p + 1, 96, 1), -1);
    QCOMPARE(exact::compareCounts(24 * p, 7 * p - 1, 96, 1), 1);
    QCOMPARE(exact::compareCounts(1, 0, 100, 1), 0);
}

// P = a·s and Q = b·s have the power factor a/c exactly: at a target of
// 100·a/c the month meets it, needs nothing and is billed that target
// rounded half up.
void TestExactDecisions::monthsExactlyAtTheirTarget()
{
    int checked = 0;
    for (const Triangle& t : fivePowerTriangles()) {
        const int decimals = percentDecimals(t.c);
        Int scaledPercent = 100 * t.a; // × 10^decimals / c
        for (int i = 0; i < decimals; ++i)
            scaledPercent *= 10;
        scaledPercent /= t.c;
        const std::string target = decimal(scaledPercent, decimals);
        Int ten = 1;
        for (int i = 0; i < decimals; ++i)
            ten *= 10;
        const Int billed = std::min<Int>((2 * scaledPercent + ten) / (2 * ten), 100);
        for (int round = 0; round < 8; ++round) {
            const int scaleDecimals = int(random_() % 7);
            const Int scale = Int(random_() % 1000000 + 1);
            const std::string hours = std::to_string(random_() % 744 + 1);
            const MonthEntry entry = month(hours, decimal(t.a * scale, scaleDecimals), decimal(t.b * scale, scaleDecimals));
            const months::MonthsResult result = months::computeMonths({entry}, plan(target, months::Frequency::Hz50));
            const MonthResult& computed = result.rows[0];
            QVERIFY2(computed.kind == MonthResult::Kind::Computed, target.c_str());
            QCOMPARE(cell(computed, Computed::BilledPf), q(digits(billed)));
            QCOMPARE(cell(computed, Computed::RequiredKvar), QStringLiteral("0"));
            QVERIFY(result.plan && !result.plan->fixedOnly && !result.plan->fixedPart);
            ++checked;
        }
    }
    QVERIFY(checked > 100);
}

// With a target whose tangent b/a is rational, Q = b·s + u over P = a·s
// needs exactly u kvar: for every unit u of either series, and loads from a
// few kW to a billion, the batch and the months order u itself at its
// frequency, and the months' fixed part is u too.
void TestExactDecisions::needsExactlyOnEachUnit()
{
    const std::vector<Triangle> triangles = fivePowerTriangles();
    int checked = 0;
    for (const sc::Series* series : {&sc::Series50Hz, &sc::Series60Hz}) {
        const bool at50 = series == &sc::Series50Hz;
        const sc::Series& other = at50 ? sc::Series60Hz : sc::Series50Hz;
        for (const double unit : *series) {
            for (int round = 0; round < 6; ++round) {
                const Triangle& t = triangles[random_() % triangles.size()];
                if (t.a * 100 < 50 * t.c) // below 50 %: no target anyone types
                    continue;
                const int decimals = percentDecimals(t.c);
                Int scaledPercent = 100 * t.a;
                for (int i = 0; i < decimals; ++i)
                    scaledPercent *= 10;
                const std::string target = decimal(scaledPercent / t.c, decimals);
                // P = a·s, Q = b·s + u in kW and kvar over one hour; s from 10^-2 to 10^9.
                Int s = Int(random_() % 1000 + 1);
                for (int e = int(random_() % 10); e > 0; --e)
                    s *= 10;
                const std::string kwh = decimal(t.a * s, 2);
                const std::string kvarh = decimal(t.b * s + Int(unit) * 100, 2);

                const months::MonthsResult result = months::computeMonths(
                    {month("1", kwh, kvarh)}, plan(target, at50 ? months::Frequency::Hz50 : months::Frequency::Hz60));
                QVERIFY2(result.plan && result.plan->fixedOnly && result.plan->fixedPart, (kwh + " " + kvarh).c_str());
                QCOMPARE(result.plan->fixedOnly->total(), unit);
                QCOMPARE(result.plan->fixedPart->total(), unit);

                // The batch, as the screens do, refuses a target below the
                // power factor in double precision; a load whose need is
                // a vanishing part of it may come out so.
                const batch::RowResult row = batch::computeRow({kwh, kvarh, "1", target});
                if (row.refused)
                    continue;
                const std::size_t first = at50 ? batch::UnitTotal50 : batch::UnitTotal60;
                const std::size_t second = at50 ? batch::UnitTotal60 : batch::UnitTotal50;
                QCOMPARE(q(row.cells[first]), q(sc::wholeText(unit)));
                QCOMPARE(q(row.cells[second]), q(sc::wholeText(coveringUnit(other, unit))));
                ++checked;
            }
        }
    }
    QVERIFY(checked > 100);
}

// The convergents p/q of √M, M = 40000 − (2k + 1)², make loads P = q·(2k + 1)
// and Q = p whose power factor lies ever nearer to k + ½ %, on either side in
// turn. Billed, each is k + 1 exactly when (200·P)² ≥ (2k + 1)²·(P² + Q²).
void TestExactDecisions::powerFactorsNextToEachHalfPercent()
{
    int checked = 0, above = 0, below = 0;
    for (int k = 50; k < 100; ++k) {
        const Int h = 2 * k + 1;
        const Int m = 40000 - h * h;
        Int root = 0;
        while ((root + 1) * (root + 1) <= m)
            ++root;
        if (root * root == m)
            continue; // a rational tangent: no convergents to take
        // √m = [a0; a1, a2, …] by the integer recurrence.
        Int mm = 0, d = 1, a = root;
        Int p0 = 1, p1 = a, q0 = 0, q1 = 1;
        std::vector<std::pair<Int, Int>> convergents{{p1, q1}};
        // Loads below 10^15 kWh keep (200·P)² well inside 128 bits.
        for (;;) {
            mm = d * a - mm;
            d = (m - mm * mm) / d;
            a = (root + mm) / d;
            const Int p2 = a * p1 + p0, q2 = a * q1 + q0;
            if (q2 * h >= Int(1e15))
                break;
            p0 = p1, p1 = p2, q0 = q1, q1 = q2;
            convergents.emplace_back(p1, q1);
        }
        for (const auto& [p, qn] : convergents) {
            const Int kw = qn * h, kvar = p;
            const Int left = 200 * kw * 200 * kw;
            const Int right = h * h * (kw * kw + kvar * kvar);
            const int billed = left >= right ? k + 1 : k;
            (left >= right ? above : below) += 1;
            const months::MonthsResult result =
                months::computeMonths({month("1", digits(kw), digits(kvar))}, plan("", months::Frequency::Hz50));
            QCOMPARE(cell(result.rows[0], Computed::BilledPf), QString::number(billed));
            ++checked;
        }
    }
    QVERIFY(checked > 500);
    QVERIFY(above > 100 && below > 100);
}

// Readings r₀ and r₁ with a multiplier m over h hours whose average
// (r₁ − r₀)·m / h is exactly n / 1000 with n ending in 5: shown rounded half
// up, (n + 5) / 10 hundredths.
void TestExactDecisions::averagesEndingInAFive()
{
    const std::array<Int, 9> multipliers{1, 2, 4, 5, 8, 20, 40, 50, 1000};
    for (int round = 0; round < 300; ++round) {
        const Int n = Int(random_() % 10000000) * 10 + 5; // the average in thousandths
        const Int hours = Int(random_() % 744 + 1);
        const Int multiplier = multipliers[random_() % multipliers.size()];
        // The difference of the readings, n·h / (1000·m), in 10^-8 kWh.
        const Int difference = n * hours * 100000 / multiplier;
        QVERIFY(n * hours * 100000 % multiplier == 0);
        const Int start = Int(random_() % 100000000) * 1000; // 10^-8 of a reading with 3 decimals
        MonthEntry first = month(digits(hours), "", "");
        first[Field::Kwh].clear();
        first[Field::Kvarh].clear();
        first[Field::ActiveReading] = decimal(start, 8);
        first[Field::ReactiveReading] = "0";
        first[Field::Multiplier] = digits(multiplier);
        MonthEntry second = first;
        second[Field::ActiveReading] = decimal(start + difference, 8);
        second[Field::ReactiveReading] = "1";
        const months::MonthsResult result = months::computeMonths({first, second}, plan("", months::Frequency::Hz50));
        const MonthResult& computed = result.rows[1];
        QCOMPARE(computed.kind, MonthResult::Kind::Computed);
        const Int hundredths = (n + 5) / 10;
        QString expected = q(decimal(hundredths, 2));
        for (qsizetype at = expected.indexOf(u'.') - 3; at > 0; at -= 3)
            expected.insert(at, u',');
        QCOMPARE(cell(computed, Computed::AverageKw), expected);
    }
}

QTEST_APPLESS_MAIN(TestExactDecisions)
#include "test_exact_decisions.moc"
