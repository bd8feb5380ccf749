#include "exact/power_factor.h"
#include "files/csv.h"
#include "files/input.h"
#include "files/output.h"
#include "interval/analysis.h"
#include "interval/interval_run.h"
#include "interval/reader.h"

#include <QtTest>

#include <random>
#include <sstream>

using namespace kandelo;
using namespace kandelo::interval;

namespace {

std::vector<files::CsvRecord> recordsOf(const std::string& text)
{
    files::CsvReader reader;
    reader.feed(text);
    reader.finish();
    return std::move(reader.records());
}

IntervalData read(const std::string& text, const ReadSettings& settings = {})
{
    return readIntervalRecords(settings, recordsOf(text));
}

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

QString cell(const MonthResult& month, MonthColumn column)
{
    return q(month.cells[static_cast<std::size_t>(column)]);
}

QString item(const IntervalResult& result, std::string_view caption)
{
    for (const PlanItem& each : result.items)
        if (each.caption == caption)
            return q(each.value);
    return QStringLiteral("(none)");
}

// A time stamp as a logger writes the end of a slot.
std::string stamp(int day, int minuteOfDay)
{
    const Date date = dateOf(day + minuteOfDay / MinutesADay);
    const int minute = minuteOfDay % MinutesADay;
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", date.year, date.month, date.day, minute / 60, minute % 60);
    return text;
}

// The week worked by hand, 30-minute slots, lag and lead in columns of their
// own, and 12/31 after a gap. Every slot is 10 kWh with 5 kvarh lagging but:
//   Tue 10/14 07:30–08:00   10 kWh, lead 3   (night, outside the billed period, leading)
//   Tue 10/14 08:00–08:30   20 kWh, lag 10   (billed)
//   Tue 10/14 21:30–22:00   20 kWh, lag 4 and lead 2 in one slot (billed: lag 4 counts; net lagging)
//   Tue 10/14 22:00–22:30   10 kWh, lead 6   (night, leading)
//   Mon 10/13 12:00–12:30   (スポーツの日) lead 4 (a day off, leading, in the billed period: adds no lag)
//   Wed 12/31 10:00–10:30   lead 5           (the year's end, a day off)
// October: 336 slots from Mon 10/13 to Sun 10/19, 576 missing (10/20 to 10/31);
// billed (8:00–22:00, 196 slots) P = 196×10 + 10 + 10 = 1,980 kWh,
// Q = 196×5 + 5 − 1 − 5 = 979 kvarh: 1980 / √(1980² + 979²) = 89.64 % → 90.
// November: none recorded, 1,440 missing. December: 1,440 missing, 12/31's
// 48 slots; billed P = 280, Q = 27×5 = 135: 90.08 % → 90.
std::string handWorkedWeek()
{
    std::string text = "日時,有効電力量（kWh）,遅れ無効電力量（kvarh）,進み無効電力量（kvarh）\n";
    const auto day = [&](const Date& date) {
        const int number = dayNumber(date);
        for (int start = 0; start < MinutesADay; start += 30) {
            std::string p = "10", lag = "5", lead = "0";
            if (date == Date{2025, 10, 14} && start == 7 * 60 + 30)
                lag = "0", lead = "3";
            else if (date == Date{2025, 10, 14} && start == 8 * 60)
                p = "20", lag = "10";
            else if (date == Date{2025, 10, 14} && start == 21 * 60 + 30)
                p = "20", lag = "4", lead = "2";
            else if (date == Date{2025, 10, 14} && start == 22 * 60)
                lag = "0", lead = "6";
            else if (date == Date{2025, 10, 13} && start == 12 * 60)
                lag = "0", lead = "4";
            else if (date == Date{2025, 12, 31} && start == 10 * 60)
                lag = "0", lead = "5";
            text += stamp(number, start + 30) + ',' + p + ',' + lag + ',' + lead + '\n';
        }
    };
    for (int d = 13; d <= 19; ++d)
        day({2025, 10, d});
    day({2025, 12, 31});
    return text;
}

} // namespace

class TestIntervalAnalysis : public QObject {
    Q_OBJECT

private slots:
    void handWorkedWeekByMonth();
    void handWorkedWeekLightLoad_data();
    void handWorkedWeekLightLoad();
    void billOfTheMonth();
    void halfPercentDecidedExactly_data();
    void halfPercentDecidedExactly();
    void meterReadingDay();
    void refusedRowsAtTheEnds();
    void activeEnergyOnly();
    void commandLineText();
    void settingsTypedWrong_data();
    void settingsTypedWrong();
    void propertiesOverConstructedFiles();
};

void TestIntervalAnalysis::handWorkedWeekByMonth()
{
    AnalysisSettings settings;
    settings.installed = "40";
    const IntervalResult result = analyse(read(handWorkedWeek()), settings);
    QCOMPARE(result.months.size(), std::size_t(3));
    const MonthResult& october = result.months[0];
    QCOMPARE(cell(october, MonthColumn::Label), QStringLiteral("2025年10月"));
    QCOMPARE(cell(october, MonthColumn::Slots), QStringLiteral("336"));
    QCOMPARE(cell(october, MonthColumn::Missing), QStringLiteral("576"));
    QCOMPARE(cell(october, MonthColumn::Active), QStringLiteral("3380.00"));
    QCOMPARE(cell(october, MonthColumn::BilledActive), QStringLiteral("1980.00"));
    QCOMPARE(cell(october, MonthColumn::BilledLag), QStringLiteral("979.00"));
    QCOMPARE(cell(october, MonthColumn::BilledPf), QStringLiteral("90"));
    // The all-day lag, 1,680 − 5 + 5 − 1 − 5 − 5 = 1,669 kvarh: 89.66 % → 90.
    QCOMPARE(october.allDayPf, std::optional<int>(90));
    // Leading: 7:30, 22:00 and the holiday's noon; the slot with both lag and lead is lagging.
    QCOMPARE(cell(october, MonthColumn::LeadingSlots), QStringLiteral("3"));
    QCOMPARE(cell(october, MonthColumn::LightLeadingSlots), QStringLiteral("3"));
    // 6 kvarh in 30 minutes: 12 kvar leading, at 22:00.
    QCOMPARE(cell(october, MonthColumn::WorstLead), QStringLiteral("12.00"));
    QCOMPARE(q(minuteText(*october.worstLeadAt)), QStringLiteral("2025/10/14 22:00"));
    QVERIFY(october.startsLate);
    QCOMPARE(cell(october, MonthColumn::Notes), QStringLiteral("欠測があります（この月の値は不完全です）／月の途中からの記録です"));
    // Hour 8 of the month: six 10 kWh slots and one 20 kWh, and seven of 10 kWh, over 14 slots of 30 minutes.
    QCOMPARE(q(october.hourlyKw[8]), QStringLiteral("21.43"));

    const MonthResult& november = result.months[1];
    QCOMPARE(cell(november, MonthColumn::Slots), QStringLiteral("0"));
    QCOMPARE(cell(november, MonthColumn::Missing), QStringLiteral("1440"));
    QCOMPARE(cell(november, MonthColumn::BilledPf), QString());
    QCOMPARE(cell(november, MonthColumn::Notes), QStringLiteral("記録がありません／欠測があります（この月の値は不完全です）"));

    const MonthResult& december = result.months[2];
    QCOMPARE(cell(december, MonthColumn::Slots), QStringLiteral("48"));
    QCOMPARE(cell(december, MonthColumn::Missing), QStringLiteral("1440"));
    QCOMPARE(cell(december, MonthColumn::BilledActive), QStringLiteral("280.00"));
    QCOMPARE(cell(december, MonthColumn::BilledLag), QStringLiteral("135.00"));
    QCOMPARE(cell(december, MonthColumn::BilledPf), QStringLiteral("90"));
    QCOMPARE(cell(december, MonthColumn::LightLeadingSlots), QStringLiteral("1"));
    QCOMPARE(cell(december, MonthColumn::WorstLead), QStringLiteral("10.00"));
    QVERIFY(!december.endsEarly);
    QVERIFY(result.anyProblem); // the missing slots
}

void TestIntervalAnalysis::handWorkedWeekLightLoad_data()
{
    QTest::addColumn<int>("frequency"); // 50 or 60
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("stay");
    QTest::addColumn<QString>("open");
    // With 40 kvar connected, the load's own reactive power is the measured
    // net plus 40: 50 kvar in an ordinary slot; at light load 28 (10/14
    // 22:00), 30 (12/31 10:00), 32 (10/13 noon) and 34 (10/14 7:30). Of the
    // 272 light-load slots (the holiday, the weekend, the nights of 10/14
    // to 10/17, 12/31), none may lead: the largest unit within 28 kvar, 25
    // at 50 Hz and 24 at 60 Hz; two may (1 % of 272 is 2.72): within the
    // third smallest, 32 kvar, 30 at both; four (1.5 %: 4.08): within 50.
    QTest::newRow("50 Hz, none leading") << 50 << "" << "25" << "15";
    QTest::newRow("60 Hz, none leading") << 60 << "0" << "24" << "16";
    QTest::newRow("50 Hz, 1 % may lead") << 50 << "1" << "30" << "10";
    QTest::newRow("60 Hz, 1 % may lead") << 60 << "1" << "30" << "10";
    QTest::newRow("60 Hz, 1.5 % may lead") << 60 << "1.5" << "50" << "0";
}

void TestIntervalAnalysis::handWorkedWeekLightLoad()
{
    QFETCH(int, frequency);
    QFETCH(QString, share);
    QFETCH(QString, stay);
    QFETCH(QString, open);
    AnalysisSettings settings;
    settings.installed = "40";
    settings.allowedShare = share.toStdString();
    settings.frequency = frequency == 50 ? months::Frequency::Hz50 : months::Frequency::Hz60;
    const IntervalResult result = analyse(read(handWorkedWeek()), settings);
    QCOMPARE(result.items[0].caption, std::string(InstalledCaption));
    QCOMPARE(item(result, InstalledCaption), QStringLiteral("40"));
    QCOMPARE(item(result, StayCaption), stay);
    QCOMPARE(item(result, CompositionCaption), stay);
    QCOMPARE(item(result, OpenCaption), open);
    QCOMPARE(item(result, SlotLengthCaption), QStringLiteral("30"));
    QCOMPARE(item(result, LightLoadSlotsCaption), QStringLiteral("272"));

    // The connected 40 kvar leads in the four slots, two nights and two days off.
    const CapacityCheck& connected = result.checks.front();
    QCOMPARE(connected.kind, CapacityCheck::Kind::Connected);
    QCOMPARE(connected.leadingDay, std::size_t(0));
    QCOMPARE(connected.leadingNight, std::size_t(2));
    QCOMPARE(connected.leadingDayOff, std::size_t(2));
    QCOMPARE(q(connected.share), QStringLiteral("1.5")); // 4 / 272 = 1.47 %
    QCOMPARE(q(connected.worstLead), QStringLiteral("12.00"));
    QCOMPARE(q(minuteText(*connected.worstLeadAt)), QStringLiteral("2025/10/14 22:00"));
    // Each standard unit: the one that stays leads in no more than allowed, the next one up in more.
    QCOMPARE(result.checks.size(), std::size_t(15));
    for (std::size_t at = 1; at < result.checks.size(); ++at) {
        const CapacityCheck& check = result.checks[at];
        QCOMPARE(check.canStay, std::stoi(check.capacity) <= stay.toInt());
    }
    // 50 kvar in the daytime: 44 kvar at 21:30 of 10/14 leads too.
    const auto fifty = std::find_if(result.checks.begin(), result.checks.end(), [](const CapacityCheck& c) { return c.capacity == "50"; });
    QCOMPARE(fifty->leadingDay, std::size_t(1));
    QCOMPARE(fifty->leadingNight + fifty->leadingDayOff, std::size_t(4));
}

// The bill's power factor typed: marked where it differs from the rebuilt one.
void TestIntervalAnalysis::billOfTheMonth()
{
    AnalysisSettings settings;
    settings.bills[monthKey(2025, 10)] = "90";
    settings.bills[monthKey(2025, 12)] = "91";
    const IntervalResult result = analyse(read(handWorkedWeek()), settings);
    QVERIFY(!result.months[0].billDiffers);
    QVERIFY(result.months[2].billDiffers);
    QVERIFY(cell(result.months[2], MonthColumn::Notes).contains(QStringLiteral("請求書の力率（91％）と合いません")));
}

void TestIntervalAnalysis::halfPercentDecidedExactly_data()
{
    QTest::addColumn<QString>("lag");
    QTest::addColumn<QString>("billed");
    // P / √(P² + Q²) is never exactly x.5 % with figures of finitely many
    // decimals (40,000 − k² for an odd k is no square of a rational), so the
    // tie is approached as closely as nine decimals allow. With P =
    // 123,456.789012345 kWh the boundary of 94.5 % is Q = 42,729.15616759959 kvarh:
    QTest::newRow("a hair below the boundary: 94.50000000000014 %") << "42729.156167599" << "95";
    QTest::newRow("a hair above it: 94.49999999999990 %") << "42729.156167600" << "94";
}

void TestIntervalAnalysis::halfPercentDecidedExactly()
{
    QFETCH(QString, lag);
    QFETCH(QString, billed);
    // The month's billed energies in one slot at noon, and one at night that does not count.
    const std::string file = "日時,有効電力量,無効電力量\n2025/04/01 12:30,123456.789012345," + lag.toStdString()
        + "\n2025/04/01 13:00,0,0\n2025/04/01 23:30,5,-5\n";
    const IntervalResult result = analyse(read(file), {});
    QCOMPARE(cell(result.months[0], MonthColumn::BilledPf), billed);

    // The decision itself on counts far beyond a double's digits: P = 10^28
    // and Q on either side of the boundary Q* = P·√(1/0.945² − 1) =
    // 3,461,061,680,725,140,821,441,475,536.398… (worked out to 100 digits
    // apart from the program): 10^-27 of a percent from 94.5 % either way.
    const Uint128 p = Uint128(10000000000000ULL) * 1000000000000000ULL; // 10^28
    const Uint128 q = Uint128(3461061680725ULL) * 1000000000000000ULL + 140821441475536ULL;
    QCOMPARE(exact::wholePercent(exact::Integer(p), exact::Integer(q)), std::optional<int>(95));
    QCOMPARE(exact::wholePercent(exact::Integer(p), exact::Integer(q + 1)), std::optional<int>(94));
    QCOMPARE(exact::wholePercent(exact::Integer(p), exact::Integer(0)), std::optional<int>(100));
    QCOMPARE(exact::wholePercent(exact::Integer(0), exact::Integer(q)), std::optional<int>(0));
    QCOMPARE(exact::wholePercent(exact::Integer(0), exact::Integer(0)), std::nullopt);
}

// A meter-reading day: the month of May runs from 4/15 to 5/14.
void TestIntervalAnalysis::meterReadingDay()
{
    std::string file = "日時,有効電力量,無効電力量\n";
    for (int d = 13; d <= 16; ++d)
        for (int h = 1; h <= 24; ++h)
            file += "2025/04/" + std::to_string(d) + ' ' + std::to_string(h) + ":00,1,0.5\n";
    AnalysisSettings settings;
    settings.meterReadingDay = 15;
    const IntervalResult result = analyse(read(file), settings);
    QCOMPARE(result.months.size(), std::size_t(2));
    QCOMPARE(cell(result.months[0], MonthColumn::Label), QStringLiteral("2025年4月"));
    QCOMPARE(cell(result.months[0], MonthColumn::Slots), QStringLiteral("48")); // 4/13 and 4/14
    QCOMPARE(cell(result.months[1], MonthColumn::Label), QStringLiteral("2025年5月"));
    QCOMPARE(cell(result.months[1], MonthColumn::Slots), QStringLiteral("48"));
    QVERIFY(result.months[0].startsLate);
    QVERIFY(result.months[1].endsEarly);
    // A day that not every month has: said so, and the calendar's months taken.
    settings.meterReadingDay = 31;
    const IntervalResult calendarMonths = analyse(read(file), settings);
    QCOMPARE(calendarMonths.months.size(), std::size_t(1));
    QCOMPARE(calendarMonths.notes.front(), std::string(ReadingDayNote));
}

// April 2025 whole in hourly slots (720), its first and last rows refused:
// the month is not complete, 2 slots missing, and not begun late nor ended
// early; a row refused before the month (3/31 24:00, the slot 3/31 23:00)
// makes March a month of its own with that one slot missing.
void TestIntervalAnalysis::refusedRowsAtTheEnds()
{
    const int april = dayNumber({2025, 4, 1});
    const std::string heading = "日時,有効電力量,無効電力量\n";
    const auto april30Days = [&](const std::string& first, const std::string& last) {
        std::string file;
        for (int hour = 1; hour <= 30 * 24; ++hour)
            file += stamp(april, hour * 60) + (hour == 1 ? first : hour == 30 * 24 ? last : std::string(",10,5")) + '\n';
        return file;
    };
    const IntervalResult result = analyse(read(heading + april30Days(",abc,5", ",10,5,99")), {});
    QCOMPARE(result.months.size(), std::size_t(1));
    const MonthResult& month = result.months.front();
    QCOMPARE(month.recorded, std::size_t(718));
    QCOMPARE(month.missing, std::size_t(2));
    QVERIFY(!month.startsLate);
    QVERIFY(!month.endsEarly);
    QVERIFY(result.anyProblem);

    const IntervalResult before = analyse(read(heading + "2025/03/31 24:00,-1,0\n" + april30Days(",10,5", ",10,5")), {});
    QCOMPARE(before.months.size(), std::size_t(2));
    QCOMPARE(cell(before.months[0], MonthColumn::Label), QStringLiteral("2025年3月"));
    QCOMPARE(before.months[0].recorded, std::size_t(0));
    QCOMPARE(before.months[0].missing, std::size_t(1));
    QCOMPARE(before.months[1].recorded, std::size_t(720));
    QCOMPARE(before.months[1].missing, std::size_t(0));
}

// The utility's 30-minute data: the load by hour and at light load, no power
// factor; with an assumed light-load power factor, an estimate so labelled.
void TestIntervalAnalysis::activeEnergyOnly()
{
    // A week of 30 kWh a slot (60 kW), but 5 kWh (10 kW) at night and on days off.
    std::string file = "年月日";
    for (int slot = 1; slot <= 48; ++slot)
        file += "," + std::to_string(slot / 2) + ":" + (slot % 2 ? "30" : "00");
    file += "\n";
    for (int d = 6; d <= 12; ++d) { // Mon 10/6 to Sun 10/12, 2025
        file += "2025/10/" + std::to_string(d);
        for (int slot = 0; slot < 48; ++slot) {
            const bool day = d <= 10 && slot >= 16 && slot < 44;
            file += day ? ",30" : ",5";
        }
        file += "\n";
    }
    AnalysisSettings settings;
    settings.frequency = months::Frequency::Hz50;
    IntervalResult result = analyse(read(file), settings);
    QVERIFY(!result.estimate);
    QCOMPARE(cell(result.months[0], MonthColumn::BilledPf), QString());
    QCOMPARE(cell(result.months[0], MonthColumn::LeadingSlots), QString());
    QCOMPARE(q(result.months[0].lightLoadKw), QStringLiteral("10.00"));
    QCOMPARE(q(result.months[0].hourlyKw[12]), QStringLiteral("45.71")); // (5 × 60 + 2 × 10) / 7
    QCOMPARE(item(result, StayCaption), QString());
    QVERIFY(std::find(result.notes.begin(), result.notes.end(), std::string(AssumeForEstimateNote)) != result.notes.end());

    // At 80 %, 10 kW draws 7.5 kvar at light load: no unit of 50 Hz within it.
    // At 60 %, 13.33 kvar: the 10 kvar unit.
    settings.assumedPf = "80";
    result = analyse(read(file), settings);
    QVERIFY(result.estimate);
    QCOMPARE(item(result, StayCaption), QStringLiteral("0"));
    QCOMPARE(item(result, CompositionCaption), QStringLiteral("なし"));
    settings.assumedPf = "60";
    result = analyse(read(file), settings);
    QCOMPARE(item(result, StayCaption), QStringLiteral("10"));
    QCOMPARE(item(result, AssumedPfCaption), QStringLiteral("60"));
    QVERIFY(std::find(result.notes.begin(), result.notes.end(), std::string(EstimateNote)) != result.notes.end());
    // 15 kvar leads in every light-load slot; 10 in none.
    const auto check = [&](std::string_view capacity) {
        return *std::find_if(result.checks.begin(), result.checks.end(),
            [capacity](const CapacityCheck& c) { return c.capacity == capacity; });
    };
    QCOMPARE(check("15").leadingNight + check("15").leadingDayOff, std::size_t(336 - 5 * 28));
    QCOMPARE(check("10").leadingNight + check("10").leadingDayOff, std::size_t(0));
    QCOMPARE(q(check("15").worstLead), QStringLiteral("1.67"));
}

// What the command line writes: a row a month under its heading, an empty
// row, the plan from the capacitor installed, then the notes.
void TestIntervalAnalysis::commandLineText()
{
    AnalysisSettings settings;
    settings.installed = "40";
    settings.frequency = months::Frequency::Hz50;
    const std::string text = resultText(analyse(read(handWorkedWeek()), settings));
    const std::vector<files::CsvRecord> records = recordsOf(text);
    QCOMPARE(records[0].fields, (std::vector<std::string>{"年月", "コマ数", "欠測のコマ数", "有効電力量（kWh）",
                                    "力測有効電力量（kWh）", "力測無効電力量（kvarh）", "請求上の力率（％）",
                                    "進みのコマ数", "軽負荷時の進みのコマ数", "最大の進み（kvar）", "注意"}));
    QCOMPARE(records[1].fields[0], std::string("2025年10月"));
    QCOMPARE(records[4].fields, std::vector<std::string>{""});
    const std::vector<std::vector<std::string>> plan{{"設置中のコンデンサ（kvar）", "40"},
        {"常時接続できる容量（kvar）", "25"}, {"構成", "25"}, {"開放する容量（kvar）", "15"}, {"コマの長さ（分）", "30"}};
    for (std::size_t at = 0; at < plan.size(); ++at)
        QCOMPARE(records[5 + at].fields, plan[at]);
    QCOMPARE(records.back().fields[0], std::string("注意"));
    QVERIFY(text.ends_with("\r\n"));

    // The whole run: the file's bytes in, the result out in the encoding asked for.
    files::TextSource input(handWorkedWeek());
    std::ostringstream written;
    files::StreamOutput output(written);
    RunSettings run;
    run.analysis = settings;
    run.encoding = files::Encoding::Cp932;
    const RunSummary summary = runInterval("week.csv", run, input, output);
    QVERIFY(summary.anyProblem); // its missing slots
    QCOMPARE(summary.replacedCharacters, std::size_t(0));
    QVERIFY(written.str().starts_with("\x94\x4E\x8C\x8E,")); // 年月 in CP932
    files::TextSource unreadable("a,b\n");
    QVERIFY_THROWS_EXCEPTION(ReadError, runInterval("bad.csv", run, unreadable, output));
}

void TestIntervalAnalysis::settingsTypedWrong_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("note");
    QTest::newRow("a capacitor of no number") << "５０" << "" << "設置中のコンデンサ（kvar）：半角数字を入力してください";
    QTest::newRow("a negative capacitor") << "-10" << "" << "設置中のコンデンサ（kvar）：範囲外の値です";
    QTest::newRow("every light-load slot allowed to lead") << "40" << "100" << "軽負荷時に進んでよいコマの割合（％）：範囲外の値です";
    QTest::newRow("a share a hair below 100 is taken") << "40" << "99.999999" << "";
}

// A setting typed wrong is named and left out; the months are worked out all the same.
void TestIntervalAnalysis::settingsTypedWrong()
{
    QFETCH(QString, installed);
    QFETCH(QString, share);
    QFETCH(QString, note);
    AnalysisSettings settings;
    settings.installed = installed.toStdString();
    settings.allowedShare = share.toStdString();
    settings.frequency = months::Frequency::Hz60;
    const IntervalResult result = analyse(read(handWorkedWeek()), settings);
    QCOMPARE(cell(result.months[0], MonthColumn::BilledPf), QStringLiteral("90"));
    const bool named = std::find(result.notes.begin(), result.notes.end(), note.toStdString()) != result.notes.end();
    QCOMPARE(named, !note.isEmpty());
    if (note.isEmpty())
        QCOMPARE(item(result, AllowedShareCaption), share);
}

// Over many files made at random: the slots and the missing ones add up to
// the file's span; the order of the rows changes nothing; a file of average
// powers gives what the same file of energies gives; the capacity that
// stays leads in no more light-load slots than allowed, and the next unit up
// in more; the billed whole percent is the one a careful evaluation gives
// wherever it is not within 10^-9 of a half.
void TestIntervalAnalysis::propertiesOverConstructedFiles()
{
    std::mt19937 random(20251013);
    for (int round = 0; round < 60; ++round) {
        const int length = std::array{1, 5, 10, 15, 30, 60}[random() % 6];
        const int count = 20 + int(random() % 400);
        const int first = dayNumber({2024, 12, 20}) + int(random() % 30);
        std::vector<std::array<long, 3>> rows; // start minute, active Wh, signed reactive varh
        Minute at = minuteOf(first, 0);
        for (int i = 0; i < count; ++i) {
            at += length * (random() % 10 == 0 ? 1 + int(random() % 5) : 1);
            rows.push_back({at, long(random() % 90000), long(random() % 60000) - 25000});
        }
        std::string energies = "日時,有効電力量(Wh),無効電力量(varh)\n", powers = "日時,有効電力(W),無効電力(var)\n";
        std::vector<std::string> lines;
        for (const auto& [minute, p, q] : rows) {
            const std::string when = stamp(dayOfMinute(minute), minuteOfDay(minute));
            lines.push_back(when + ',' + std::to_string(p) + ',' + std::to_string(q) + '\n');
            // The same slot as average powers: energy × 60 / length.
            powers += when + ',' + std::to_string(p * 60 / length) + ',' + std::to_string(q * 60 / length) + '\n';
        }
        for (const std::string& line : lines)
            energies += line;
        AnalysisSettings settings;
        settings.installed = std::to_string(random() % 80);
        settings.frequency = random() % 2 ? months::Frequency::Hz50 : months::Frequency::Hz60;
        settings.allowedShare = std::to_string(random() % 5);
        const IntervalData data = read(energies);
        const IntervalResult result = analyse(data, settings);

        std::size_t recorded = 0, missing = 0;
        for (const MonthResult& month : result.months) {
            recorded += month.recorded;
            missing += month.missing;
            QVERIFY(month.billedActive <= month.active);
            QVERIFY(month.lightLeadingSlots <= month.leadingSlots && month.leadingSlots <= month.recorded);
            if (month.billedPf && month.billedActive > 0) {
                const long double p = double(month.billedActive), qq = double(month.billedLag);
                const long double x = 100 * p / std::sqrt(p * p + qq * qq);
                if (std::abs(x - std::floor(x) - 0.5L) > 1e-9L)
                    QCOMPARE(*month.billedPf, int(std::floor(x + 0.5L)));
            }
        }
        QCOMPARE(recorded, data.recorded.size());
        QCOMPARE(recorded + missing, std::size_t((rows.back()[0] - rows.front()[0]) / length + 1));

        std::shuffle(lines.begin(), lines.end(), random);
        std::string shuffled = "日時,有効電力量(Wh),無効電力量(varh)\n";
        for (const std::string& line : lines)
            shuffled += line;
        // The same months and plan; the notes name other lines.
        const auto figures = [](const IntervalResult& r) {
            IntervalResult without = r;
            without.notes.clear();
            return resultText(without);
        };
        QCOMPARE(figures(analyse(read(shuffled), settings)), figures(result));
        QCOMPARE(resultText(analyse(read(powers), settings)), resultText(result));

        if (result.stayKvar && !result.lightLoadKvar.empty()) {
            const double stay = *result.stayKvar;
            // The light-load slots the unit that stays leads in, from the load's own reactive power.
            const std::size_t leading = std::size_t(std::count_if(result.lightLoadKvar.begin(), result.lightLoadKvar.end(),
                [stay](double kvar) { return kvar < stay - 1e-9; }));
            const std::size_t allowed = std::size_t(std::stoi(settings.allowedShare) * result.lightLoadKvar.size() / 100);
            QVERIFY(stay == 0 || leading <= allowed); // with none, the load may lead by itself
            for (const CapacityCheck& check : result.checks)
                if (check.kind == CapacityCheck::Kind::Standard)
                    QCOMPARE(check.canStay, std::stod(check.capacity) <= stay);
        }
    }
}

QTEST_APPLESS_MAIN(TestIntervalAnalysis)
#include "test_interval_analysis.moc"
