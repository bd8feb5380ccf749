/*
 * Checks the program's Japanese holiday calendar and its reading of dates, times and typed day-off
 * lists. The 2000 to 2027 holidays are compared both ways with a list file. Equinox days from 2028
 * to 2050 are compared with an instant worked out on their own by equinoxJde and jstDateOf. The
 * remaining slots each take rows from their matching _data function through QFETCH. Those rows
 * cover moved holidays, the day, night and day-off kind of a time slot, typed own days off, and
 * stamps in several written forms.
 */
#include "interval/calendar.h"
#include "interval/civil_time.h"
#include "interval/holidays.h"

#include <QtTest>

#include <cmath>
#include <set>

using namespace kandelo::interval;

namespace {

// The instant of an equinox by the astronomical algorithm of J. Meeus
// (Astronomical Algorithms, ch. 27: the mean equinox and its periodic
// terms), a method independent of the simple formula the program follows:
// the Julian ephemeris day.
double equinoxJde(int year, bool march)
{
    // y counts thousands of years from 2000; for 2030 it is 0.03, so the higher powers in the
    // polynomials below barely matter.
    const double y = (year - 2000) / 1000.0;
    // The march flag picks between two polynomials, one for the March equinox and one for the
    // September equinox.
    const double jde0 = march
        ? 2451623.80984 + 365242.37404 * y + 0.05169 * y * y - 0.00411 * y * y * y - 0.00057 * y * y * y * y
        : 2451810.21715 + 365242.01767 * y - 0.11575 * y * y + 0.00337 * y * y * y + 0.00078 * y * y * y * y;
    // t is Julian centuries from the standard epoch JD 2451545.0; the periodic terms are driven by
    // t, not by y.
    const double t = (jde0 - 2451545.0) / 36525;
    // Every angle in the table and in w is in degrees, so each one is turned into radians before
    // std::cos is called.
    const double degree = M_PI / 180;
    const double w = (35999.373 * t - 2.47) * degree;
    // dl stays close to 1; it scales the correction below by a small yearly variation.
    const double dl = 1 + 0.0334 * std::cos(w) + 0.0007 * std::cos(2 * w);
    // The loop reads each row as an amplitude, a phase in degrees and a rate in degrees per
    // century, as term[0] * cos(term[1] + term[2] * t).
    static const double terms[24][3] = {{485, 324.96, 1934.136}, {203, 337.23, 32964.467}, {199, 342.08, 20.186},
        {182, 27.85, 445267.112}, {156, 73.14, 45036.886}, {136, 171.52, 22518.443}, {77, 222.54, 65928.934},
        {74, 296.72, 3034.906}, {70, 243.58, 9037.513}, {58, 119.81, 33718.147}, {52, 297.17, 150.678},
        {50, 21.02, 2281.226}, {45, 247.54, 29929.562}, {44, 325.15, 31555.956}, {29, 60.93, 4443.417},
        {18, 155.12, 67555.328}, {17, 288.79, 4562.452}, {16, 198.04, 62894.029}, {14, 199.76, 31436.921},
        {12, 95.39, 14577.848}, {12, 287.11, 31931.756}, {12, 320.81, 34777.259}, {9, 227.73, 1222.114},
        {8, 15.45, 16859.074}};
    double s = 0;
    for (const auto& term : terms)
        s += term[0] * std::cos((term[1] + term[2] * t) * degree);
    // The summed terms are in units of 0.00001 day, so the correction moves jde0 by at most a few
    // minutes.
    return jde0 + 0.00001 * s / dl;
}

// The Japanese date (UTC+9) of an instant given as a Julian ephemeris day,
// with ΔT = TT − UT taken as 75 s; and the minutes from it to the nearer
// midnight, for how sure the date is.
struct JstDate {
    Date date;
    double minutesFromMidnight;
};
JstDate jstDateOf(double jde)
{
    // 75 s is 75/86400 ≈ 0.00087 day and 9 h is 0.375 day; the offsets must be applied in day
    // units, because the Julian day is in days.
    const double jd = jde - 75.0 / 86400 + 9.0 / 24;     // UT, then Japan's time
    // Julian days begin at noon, which is why midnight falls on a value ending in .5.
    const double days = jd - 2451544.5;                   // from 2000-01-01 00:00
    // The whole part is passed to dateOf as a day number counted from 2000-01-01; floor keeps the
    // fraction in [0, 1).
    const double whole = std::floor(days);
    const double minutes = (days - whole) * 1440;
    // For example, a fraction of 0.98 gives 1411.2 minutes, and min(1411.2, 28.8) reports 28.8
    // minutes from the coming midnight.
    return {dateOf(static_cast<int>(whole)), std::min(minutes, 1440 - minutes)};
}

QString q(std::string_view text)
{
    // The length is passed explicitly, so the view needs no terminating null.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// QtTest runs each private slot; a slot with a matching _data function runs once per row of that
// function.
class TestCalendar : public QObject {
    Q_OBJECT

private slots:
    void holidaysAgainstThePublishedList();
    void equinoxesAgainstTheAstronomicalInstant();
    void changedAndMovedDays_data();
    void changedAndMovedDays();
    void daysOffAndLightLoad_data();
    void daysOffAndLightLoad();
    void ownDaysOffAsTyped_data();
    void ownDaysOffAsTyped();
    void datesAndTimesAsFilesWriteThem_data();
    void datesAndTimesAsFilesWriteThem();
};

// Every holiday of 2000 to 2027, and no other day, as the Cabinet Office lists them.
void TestCalendar::holidaysAgainstThePublishedList()
{
    // The list file's path comes from the KANDELO_HOLIDAYS macro; if it fails to open, the test
    // stops here.
    QFile file(QStringLiteral(KANDELO_HOLIDAYS));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::set<int> listed;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Blank lines and lines starting with # are skipped; every other line must start with a
        // Y/M/D date.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Only the first comma-separated field is read; anything after it on the line is ignored.
        const QStringList date = line.section(u',', 0, 0).split(u'/');
        QCOMPARE(date.size(), 3);
        listed.insert(dayNumber({date[0].toInt(), date[1].toInt(), date[2].toInt()}));
    }
    // The set removes duplicate dates, so 486 is the count of distinct listed days. A cut-off or
    // doubled file fails here.
    QCOMPARE(listed.size(), std::size_t(486));
    std::set<int> computed;
    for (int year = 2000; year <= 2027; ++year)
        for (const Holiday& holiday : holidaysOf(year))
            computed.insert(holiday.day);
    // The check runs in both directions so that each stray date is reported by name, not just as a
    // size difference.
    for (const int day : listed)
        QVERIFY2(computed.count(day), qPrintable(q(dateText(dateOf(day))) + " is listed but not computed"));
    for (const int day : computed)
        QVERIFY2(listed.count(day), qPrintable(q(dateText(dateOf(day))) + " is computed but not listed"));
    // isHoliday agrees day by day.
    for (int day = dayNumber({2000, 1, 1}); day <= dayNumber({2027, 12, 31}); ++day)
        QCOMPARE(isHoliday(day), listed.count(day) == 1);
}

// 2028 to 2050, beyond the published list: the formula's day is the day of
// the equinox in Japan, each instant far enough from midnight (ten minutes;
// the nearest, September 2041, is 27 minutes from it) for the algorithm's
// error (about a minute) and ΔT's to leave the date as it is.
void TestCalendar::equinoxesAgainstTheAstronomicalInstant()
{
    for (int year = 2028; year <= 2050; ++year) {
        for (const bool march : {true, false}) {
            // The instant is computed here without the program's formula; only vernalEquinoxDay
            // and autumnalEquinoxDay come from the program.
            const JstDate instant = jstDateOf(equinoxJde(year, march));
            // The margin is checked before the date, so that a mismatch cannot be blamed on the
            // JST date falling right at midnight.
            QVERIFY2(instant.minutesFromMidnight > 10, qPrintable(QString::number(year)));
            const int day = march ? vernalEquinoxDay(year) : autumnalEquinoxDay(year);
            // The program's functions return only the day of the month; the month is fixed at 3 or
            // 9.
            QCOMPARE(instant.date, (Date{year, march ? 3 : 9, day}));
            // The equinox day must also come out as a holiday through isHoliday, not just on the
            // right date.
            QVERIFY(isHoliday(dayNumber(instant.date)));
        }
    }
}

void TestCalendar::changedAndMovedDays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("holiday");
    // Each row gives a date and whether isHoliday must hold for it; the row's name states the rule
    // being tested.
    QTest::newRow("2019: the day before the enthronement, between two holidays") << 2019 << 4 << 30 << true;
    QTest::newRow("2019: the enthronement") << 2019 << 5 << 1 << true;
    QTest::newRow("2019: between it and 憲法記念日") << 2019 << 5 << 2 << true;
    QTest::newRow("2019: the enthronement ceremony") << 2019 << 10 << 22 << true;
    QTest::newRow("2019: no 天皇誕生日") << 2019 << 12 << 23 << false;
    QTest::newRow("2020: 海の日 moved") << 2020 << 7 << 23 << true;
    QTest::newRow("2020: スポーツの日 moved") << 2020 << 7 << 24 << true;
    QTest::newRow("2020: 山の日 moved") << 2020 << 8 << 10 << true;
    QTest::newRow("2020: not on 8/11") << 2020 << 8 << 11 << false;
    QTest::newRow("2020: no October holiday") << 2020 << 10 << 12 << false;
    QTest::newRow("2021: 山の日 on a Sunday, moved to Monday") << 2021 << 8 << 9 << true;
    QTest::newRow("2021: スポーツの日 moved") << 2021 << 7 << 23 << true;
    QTest::newRow("2033: 秋分の日 on a Friday the 23rd") << 2033 << 9 << 23 << true;
    QTest::newRow("2026: 敬老の日 and 秋分の日 with a day between") << 2026 << 9 << 22 << true;
    QTest::newRow("2032: the same") << 2032 << 9 << 21 << true;
    QTest::newRow("2029: 昭和の日 on a Sunday: 4/30") << 2029 << 4 << 30 << true;
    QTest::newRow("2036: みどりの日 on a Sunday: 5/6") << 2036 << 5 << 6 << true;
    // A Saturday holiday produces no substitute day, so 5/7 stays a working day.
    QTest::newRow("2036: 憲法記念日 on a Saturday moves nothing") << 2036 << 5 << 7 << false;
    QTest::newRow("2037: 憲法記念日 on a Sunday: 5/6, past 4 and 5") << 2037 << 5 << 6 << true;
    QTest::newRow("2050: 天皇誕生日") << 2050 << 2 << 23 << true;
}

void TestCalendar::changedAndMovedDays()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, holiday);
    QCOMPARE(isHoliday(dayNumber({year, month, day})), holiday);
}

void TestCalendar::daysOffAndLightLoad_data()
{
    // Rows give the slot's start time, so 8:00 is day and 7:30 is night; the 22:00 row is the
    // first night slot.
    QTest::addColumn<QString>("when"); // "YYYY/MM/DD HH:MM", the slot's start
    QTest::addColumn<bool>("saturdays");
    QTest::addColumn<bool>("yearEnd");
    QTest::addColumn<int>("kind"); // TimeKind
    // The column holds an int, so TimeKind values are cast both here and when compared.
    const int day = int(TimeKind::Day), night = int(TimeKind::Night), off = int(TimeKind::DayOff);
    QTest::newRow("a Tuesday at 7:30") << "2025/04/01 07:30" << true << true << night;
    QTest::newRow("a Tuesday at 8:00") << "2025/04/01 08:00" << true << true << day;
    QTest::newRow("a Tuesday at 21:30") << "2025/04/01 21:30" << true << true << day;
    QTest::newRow("a Tuesday at 22:00") << "2025/04/01 22:00" << true << true << night;
    QTest::newRow("a Saturday at noon") << "2025/04/05 12:00" << true << true << off;
    // With saturdays false, a Saturday counts as a working day.
    QTest::newRow("a Saturday worked") << "2025/04/05 12:00" << false << true << day;
    QTest::newRow("a Sunday at noon") << "2025/04/06 12:00" << false << true << off;
    QTest::newRow("a holiday Monday (スポーツの日)") << "2025/10/13 12:00" << true << true << off;
    QTest::newRow("12/31, a Wednesday") << "2025/12/31 10:00" << true << true << off;
    QTest::newRow("12/31 worked") << "2025/12/31 10:00" << true << false << day;
    QTest::newRow("1/3, a Saturday worked and the year end worked") << "2026/01/03 10:00" << false << false << day;
    QTest::newRow("1/5, a Monday") << "2026/01/05 10:00" << true << true << day;
    // 8/14 is off only because the slot adds the 8/13 to 8/15 range to the settings of every row.
    QTest::newRow("the user's own day (お盆)") << "2025/08/14 10:00" << true << true << off;
}

void TestCalendar::daysOffAndLightLoad()
{
    QFETCH(QString, when);
    QFETCH(bool, saturdays);
    QFETCH(bool, yearEnd);
    QFETCH(int, kind);
    CalendarSettings settings;
    settings.saturdays = saturdays;
    settings.yearEnd = yearEnd;
    // This range is added to every row, including rows whose dates fall outside it.
    settings.ownDaysOff.push_back({{2025, 8, 13}, {2025, 8, 15}});
    const QByteArray text = when.toUtf8();
    const StampText stamp = readStamp(std::string_view(text.data(), std::size_t(text.size())));
    // Both optionals must hold values before they are dereferenced below.
    QVERIFY(stamp.date.date && stamp.minuteOfDay);
    const Minute start = minuteOf(dayNumber(*stamp.date.date), *stamp.minuteOfDay);
    const Calendar calendar(settings);
    QCOMPARE(int(calendar.kindOf(start)), kind);
    // A slot is light load exactly when its kind is not Day, so both night slots and days off
    // count.
    QCOMPARE(calendar.isLightLoad(start), kind != int(TimeKind::Day));
}

void TestCalendar::ownDaysOffAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("days"); // each range as "from-to" in ISO dates, apart by blanks
    QTest::addColumn<QString>("wrong"); // what the problem names, empty for none
    QTest::newRow("nothing") << "" << "" << "";
    // The blanks include an ideographic space, U+3000; reading such input must still yield no
    // ranges and no problem.
    QTest::newRow("blanks only") << " \u3000 " << "" << "";
    QTest::newRow("one day") << "2025/5/1" << "2025-05-01-2025-05-01" << "";
    QTest::newRow("a range and a day apart by 、")
        << "2025/8/13～2025/8/16、2025/5/1" << "2025-08-13-2025-08-16 2025-05-01-2025-05-01" << "";
    QTest::newRow("blanks beside the wave dash") << "2025/8/13 ～ 2025/8/16" << "2025-08-13-2025-08-16" << "";
    QTest::newRow("〜, ~, commas and hyphenated dates")
        << "2025-08-13〜2025-08-14, 20251229~20260105" << "2025-08-13-2025-08-14 2025-12-29-2026-01-05" << "";
    // A problem quotes the offending piece in 「」, and rows that have a problem expect no ranges.
    QTest::newRow("a day of no calendar") << "2025/4/9、2025/4/31" << "" << "「2025/4/31」";
    QTest::newRow("a range backwards") << "2025/8/16～2025/8/13" << "" << "「2025/8/16～2025/8/13」";
    QTest::newRow("before the calendar's years") << "1999/12/31" << "" << "「1999/12/31」";
    QTest::newRow("a range without its end") << "2025/8/13～" << "" << "「～」";
    QTest::newRow("words") << "お盆" << "" << "「お盆」";
}

void TestCalendar::ownDaysOffAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, days);
    QFETCH(QString, wrong);
    const QByteArray text = typed.toUtf8();
    const TypedDaysOff read = readDaysOff(std::string_view(text.data(), std::size_t(text.size())), "休日");
    QStringList ranges;
    // Each range is written as ISO from-to; a single day appears with the same from and to dates.
    for (const DayRange& range : read.days)
        ranges << QDate(range.from.year, range.from.month, range.from.day).toString(Qt::ISODate) + u'-'
                + QDate(range.to.year, range.to.month, range.to.day).toString(Qt::ISODate);
    // A problem must be present exactly when wrong is non-empty; the ranges are compared only when
    // there is no problem.
    QCOMPARE(read.problem.has_value(), !wrong.isEmpty());
    if (read.problem)
        QVERIFY2(QString::fromStdString(*read.problem).startsWith(QStringLiteral("休日：") + wrong), read.problem->c_str());
    else
        QCOMPARE(ranges.join(u' '), days);
}

void TestCalendar::datesAndTimesAsFilesWriteThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wellFormed");
    // wellFormed judges only the shape of the text; the minute column judges whether a real date
    // and time came out of it.
    QTest::addColumn<QString>("minute"); // as minuteText writes it, empty for none
    QTest::newRow("slashes") << "2025/04/01 0:30" << true << "2025/04/01 00:30";
    QTest::newRow("hyphens with seconds") << "2025-04-01 00:30:00" << true << "2025/04/01 00:30";
    QTest::newRow("no leading zeros, no time") << "2025/4/1" << true << "2025/04/01 00:00";
    // 24:00 is accepted and rolls over to 0:00 of the next day, even across a month or year end.
    QTest::newRow("24:00 is the next day's 0:00") << "2025/04/30 24:00" << true << "2025/05/01 00:00";
    QTest::newRow("24:00 at the year's end") << "2025/12/31 24:00" << true << "2026/01/01 00:00";
    QTest::newRow("compact") << "20250401" << true << "2025/04/01 00:00";
    QTest::newRow("a T between") << "2025-04-01T13:45" << true << "2025/04/01 13:45";
    // The text is well formed but names no real date, so no date is produced.
    QTest::newRow("a day that does not exist") << "2025/02/29 10:00" << true << "";
    QTest::newRow("2024 was a leap year") << "2024/02/29 10:00" << true << "2024/02/29 10:00";
    QTest::newRow("seconds other than 00") << "2025/04/01 00:30:15" << true << "";
    QTest::newRow("past 24:00") << "2025/04/01 24:30" << true << "";
    QTest::newRow("a minute of three digits") << "2025/04/01 0:300" << true << "";
    QTest::newRow("mixed separators") << "2025/04-01" << false << "";
    QTest::newRow("a two-digit year") << "25/04/01" << false << "";
    QTest::newRow("words") << "合計" << false << "";
}

void TestCalendar::datesAndTimesAsFilesWriteThem()
{
    QFETCH(QString, text);
    QFETCH(bool, wellFormed);
    QFETCH(QString, minute);
    const QByteArray utf8 = text.toUtf8();
    const StampText stamp = readStamp(std::string_view(utf8.data(), std::size_t(utf8.size())));
    QCOMPARE(stamp.date.wellFormed, wellFormed);
    // A stamp is read when it has a date and, if a time was written, a valid minute. A date alone
    // counts as 0:00 through value_or(0).
    const bool read = stamp.date.date && (!stamp.hasTime || stamp.minuteOfDay);
    QCOMPARE(read, !minute.isEmpty());
    if (read) {
        const Minute at = minuteOf(dayNumber(*stamp.date.date), stamp.minuteOfDay.value_or(0));
        QCOMPARE(q(minuteText(at)), minute);
    }
}

// The tests need no QApplication; the .moc include supplies the Q_OBJECT code for a class declared
// in a .cpp file.
QTEST_APPLESS_MAIN(TestCalendar)
#include "test_calendar.moc"
