#include "files/csv.h"
#include "files/input.h"
#include "files/output.h"
#include "interval/bank.h"
#include "interval/interval_run.h"
#include "interval/reader.h"

#include <QtTest>

#include <cmath>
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

IntervalData read(const std::string& text)
{
    return readIntervalRecords({}, recordsOf(text));
}

QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

QString item(const std::vector<PlanItem>& items, std::string_view caption)
{
    for (const PlanItem& each : items)
        if (each.caption == caption)
            return q(each.value);
    return QStringLiteral("(none)");
}

bool hasNote(const std::vector<std::string>& notes, std::string_view note)
{
    return std::find(notes.begin(), notes.end(), std::string(note)) != notes.end();
}

// A time stamp as a logger writes the end of a slot.
std::string stamp(Minute end)
{
    const Date date = dateOf(dayOfMinute(end));
    const int minute = minuteOfDay(end);
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", date.year, date.month, date.day, minute / 60, minute % 60);
    return text;
}

// A number of kWh or kvarh written as a file writes it: "150", "-22.5".
std::string figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The day worked by hand: Tuesday 2025/04/01, 30-minute slots, with 50 kvar
// connected while it was recorded. In average kW and the load's own kvar
// (what was measured plus 50):
//   0:00–8:00 and 22:00–24:00   40 kW,  30 kvar (20 slots, light load)
//   but 3:00–3:30               10 kW,   5 kvar
//   8:00–8:30                  300 kW, 140 kvar
//   8:30–12:00                 300 kW, 180 kvar (7 slots)
//   12:00–12:30                400 kW, 420 kvar
//   12:30–17:00                300 kW, 180 kvar (9 slots)
//   17:00–22:00                300 kW, 140 kvar (10 slots)
// The file holds the energies of each half hour: half of those, less 25 kvarh.
struct HandSlot {
    int from, to; // minutes of the day
    double kw, kvar;
};
const std::vector<HandSlot> HandDay{{0, 180, 40, 30}, {180, 210, 10, 5}, {210, 480, 40, 30}, {480, 510, 300, 140},
    {510, 720, 300, 180}, {720, 750, 400, 420}, {750, 1020, 300, 180}, {1020, 1320, 300, 140}, {1320, 1440, 40, 30}};

std::string handDayFile()
{
    std::string text = "日時,有効電力量（kWh）,無効電力量（kvarh）\n";
    const Minute midnight = minuteOf(dayNumber({2025, 4, 1}), 0);
    for (const HandSlot& part : HandDay)
        for (int start = part.from; start < part.to; start += 30)
            text += stamp(midnight + start + 30) + ',' + figure(part.kw / 2) + ',' + figure((part.kvar - 50) / 2) + '\n';
    return text;
}

AnalysisSettings settingsOf(std::string installed, months::Frequency frequency = months::Frequency::Hz50)
{
    AnalysisSettings settings;
    settings.installed = std::move(installed);
    settings.frequency = frequency;
    return settings;
}

BankResult bankOf(const std::string& file, const AnalysisSettings& settings, const BankSettings& bank)
{
    const IntervalData data = read(file);
    return workOutBank(data, settings, analyse(data, settings), bank);
}

// A small year of one-hour slots: two alike at noon on the 10th of each
// month of 2025, no capacitor connected. January 100 kW and 60 kvar,
// February 100 and 120, the other months 100 and 30, December `december`.
std::string smallYear(std::pair<double, double> december = {100, 30})
{
    std::string text = "日時,有効電力量,無効電力量\n";
    for (int month = 1; month <= 12; ++month) {
        const auto [kw, kvar] = month == 1 ? std::pair{100.0, 60.0}
            : month == 2                  ? std::pair{100.0, 120.0}
            : month == 12                 ? december
                                          : std::pair{100.0, 30.0};
        for (const int end : {13 * 60, 14 * 60})
            text += stamp(minuteOf(dayNumber({2025, month, 10}), end)) + ',' + figure(kw) + ',' + figure(kvar) + '\n';
    }
    return text;
}

// The power factor in ％ in long double precision.
long double percentOf(long double p, long double reactive)
{
    return 100 * p / std::sqrt(p * p + reactive * reactive);
}

} // namespace

class TestBank : public QObject {
    Q_OBJECT

private slots:
    void stepsTyped_data();
    void stepsTyped();
    void ruleOfOneSlot_data();
    void ruleOfOneSlot();
    void handWorkedDay_data();
    void handWorkedDay();
    void fixedPartFromTheCapacityThatStays();
    void connectedOverSpans_data();
    void connectedOverSpans();
    void proposalOnASmallYear_data();
    void proposalOnASmallYear();
    void settingsMissingOrWrong_data();
    void settingsMissingOrWrong();
    void commandLineText();
    void propertiesOverConstructedSlots();
};

void TestBank::stepsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QString>("steps"); // as the program writes them; "auto" for a proposal
    QTest::addColumn<QString>("problem");
    QTest::newRow("equal steps, full-width plus") << "50＋50＋50" << 50 << "50＋50＋50" << "";
    QTest::newRow("half-width plus and blanks") << " 50 + 100 +100　" << 50 << "50＋100＋100" << "";
    QTest::newRow("in any order: the smallest switches first") << "100＋50＋100" << 60 << "50＋100＋100" << "";
    QTest::newRow("a unit of 60 Hz") << "12+18+36" << 60 << "12＋18＋36" << "";
    QTest::newRow("one step") << "500" << 50 << "500" << "";
    QTest::newRow("twelve steps") << "10+10+10+10+10+10+10+10+10+10+10+10" << 50 << "10＋10＋10＋10＋10＋10＋10＋10＋10＋10＋10＋10" << "";
    QTest::newRow("a proposal") << "auto" << 50 << "auto" << "";
    QTest::newRow("a proposal, in Japanese") << " 自動 " << 60 << "auto" << "";
    QTest::newRow("nothing typed") << "　" << 50 << "" << "";
    QTest::newRow("a unit of the other frequency") << "12+50" << 50
        << "" << "自動ステップ：「12」は50Hzの標準容量ではありません（10、15、20、25、30、50、75、100、150、200、250、300、400、500）";
    QTest::newRow("no standard unit") << "50+40" << 60
        << "" << "自動ステップ：「40」は60Hzの標準容量ではありません（12、18、24、30、36、50、75、100、150、200、250、300、400、500）";
    QTest::newRow("full-width digits, as an input method gives them") << "５０＋１００" << 50 << "50＋100" << "";
    QTest::newRow("full-width digits and a half-width plus") << "７５+７５　＋　７５" << 60 << "75＋75＋75" << "";
    QTest::newRow("a decimal") << "50.5+50" << 50 << "" << "自動ステップ：「50.5」は半角数字の容量ではありません";
    QTest::newRow("a sign") << "-50" << 50 << "" << "自動ステップ：「-50」は半角数字の容量ではありません";
    QTest::newRow("a plus with nothing after it") << "50＋" << 50 << "" << "自動ステップ：「＋」の前か後に容量がありません";
    QTest::newRow("two pluses") << "50++50" << 50 << "" << "自動ステップ：「＋」の前か後に容量がありません";
    QTest::newRow("thirteen steps") << "10+10+10+10+10+10+10+10+10+10+10+10+10" << 50 << "" << "自動ステップ：ステップは 12 までです";
    QTest::newRow("digits beyond any unit") << "99999999999999999999" << 50
        << "" << "自動ステップ：「99999999999999999999」は50Hzの標準容量ではありません（10、15、20、25、30、50、75、100、150、200、250、300、400、500）";
    QTest::newRow("a word") << "auto2" << 50 << "" << "自動ステップ：「auto2」は半角数字の容量ではありません";
}

// Steps typed: each a standard unit of the frequency, written back with the
// full-width plus, smallest first; whatever else is named.
void TestBank::stepsTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, frequency);
    QFETCH(QString, steps);
    QFETCH(QString, problem);
    const StepsRequest request =
        readSteps(typed.toStdString(), frequency == 50 ? months::Frequency::Hz50 : months::Frequency::Hz60);
    QCOMPARE(request.problem ? q(*request.problem) : QString(), problem);
    if (steps == QStringLiteral("auto"))
        QCOMPARE(request.kind, StepsRequest::Kind::Proposal);
    else if (steps.isEmpty())
        QCOMPARE(request.kind, StepsRequest::Kind::None);
    else {
        QCOMPARE(request.kind, StepsRequest::Kind::Typed);
        QCOMPARE(q(stepsText(request.kvar)), steps);
    }
}

void TestBank::ruleOfOneSlot_data()
{
    QTest::addColumn<QList<qint64>>("totals");
    QTest::addColumn<qint64>("target"); // ％
    QTest::addColumn<qint64>("p");
    QTest::addColumn<qint64>("q"); // the load's own less the fixed part
    QTest::addColumn<int>("connected");
    // At 95 %, a slot may keep Q / P = tan(acos 0.95) = 0.32868 of lagging reactive power.
    const QList<qint64> fifties{0, 50, 100, 150};
    // 300 kW, 120 kvar: 92.85 %; 50 kvar in leaves 70, 97.38 %.
    QTest::newRow("the smallest step reaches") << fifties << qint64(95) << qint64(300) << qint64(120) << 1;
    // 300 kW, 160 kvar: 50 leaves 110, 93.9 %; 100 leaves 60, 98.1 %.
    QTest::newRow("two steps reach") << fifties << qint64(95) << qint64(300) << qint64(160) << 2;
    // 400 kW, 400 kvar: 150 in leaves 250, 84.8 %: all the steps, and still short.
    QTest::newRow("no total reaches: all in") << fifties << qint64(95) << qint64(400) << qint64(400) << 3;
    // 100 kW, 40 kvar: 92.8 %, and a step of 50 would lead.
    QTest::newRow("no total reaches: a step would lead") << fifties << qint64(95) << qint64(100) << qint64(40) << 0;
    QTest::newRow("the fixed part alone leads") << fifties << qint64(95) << qint64(10) << qint64(-15) << 0;
    QTest::newRow("already at the target") << fifties << qint64(95) << qint64(40) << qint64(10) << 0;
    // 100 kW, 50 kvar: 50 in leaves exactly none, which does not lead; 49 kvar would.
    QTest::newRow("a step leaving no reactive power") << fifties << qint64(95) << qint64(100) << qint64(50) << 1;
    QTest::newRow("a step leading by one count") << fifties << qint64(95) << qint64(100) << qint64(49) << 0;
    QTest::newRow("no load, no reactive power") << fifties << qint64(95) << qint64(0) << qint64(0) << 0;
    QTest::newRow("no load: the total that leaves none") << fifties << qint64(95) << qint64(0) << qint64(100) << 2;
    QTest::newRow("no load: none leaves none") << fifties << qint64(95) << qint64(0) << qint64(120) << 2;
    QTest::newRow("100 %: only none left reaches") << fifties << qint64(100) << qint64(100) << qint64(100) << 2;
    QTest::newRow("100 %: the largest that does not lead") << fifties << qint64(100) << qint64(100) << qint64(60) << 1;
    // Unequal steps 50＋100＋100: 400 kW and 400 kvar need 268.5 kvar; 250 is the most.
    QTest::newRow("unequal steps, all in") << QList<qint64>{0, 50, 100, 150, 200, 250} << qint64(95) << qint64(400)
                                           << qint64(400) << 5;
    // 4 : 3 is 80 % exactly. With counts of 10^18 a double cannot tell 3·10^18 + 7
    // from 3·10^18: a step of 7 counts reaches 80 % exactly, none falls short.
    const qint64 e18 = 1000000000000000000;
    const QList<qint64> sevens{0, 7, 14, 21};
    QTest::newRow("exactly on the target with one step") << sevens << qint64(80) << 4 * e18 << 3 * e18 + 7 << 1;
    QTest::newRow("a count short of the target: one step") << sevens << qint64(80) << 4 * e18 << 3 * e18 + 1 << 1;
    QTest::newRow("exactly on the target with none") << sevens << qint64(80) << 4 * e18 << 3 * e18 << 0;
    QTest::newRow("a count above it: two steps") << sevens << qint64(80) << 4 * e18 << 3 * e18 + 8 << 2;
}

void TestBank::ruleOfOneSlot()
{
    QFETCH(QList<qint64>, totals);
    QFETCH(qint64, target);
    QFETCH(qint64, p);
    QFETCH(qint64, q);
    QFETCH(int, connected);
    const SlotRule rule(std::vector<Int128>(totals.begin(), totals.end()), {target, 1});
    QCOMPARE(int(rule.choose(p, q)), connected);
}

void TestBank::handWorkedDay_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("withBank");
    QTest::addColumn<int>("switchings");
    QTest::addColumn<QString>("automatic");
    QTest::addColumn<QStringList>("outputs");
    // With the fixed 20 kvar the load's reactive power less it is 10 kvar at
    // light load (40 kW: 97.0 %, nothing needed), -15 at 3:00 (the fixed part
    // alone leads), 120 by day at 140 (one step of 50), 160 at 180 (100) and
    // 400 at noon (more than the steps make: all in).
    // Billed: 27 slots of 300 kW and one of 400, 8,500 in all, against
    //   equal steps:   70 + 7×60 + 250 + 9×60 + 10×70 = 1,980: 97.39 % → 97;
    //   50＋100＋100:   noon 150 instead of 250,       1,880: 97.64 % → 98.
    //   50＋50＋100:    noon 200,                       1,930: 97.52 % → 98.
    // Switchings: 0, 50, 100, 150, 100, 50, 0 in equal steps changes one
    // step each time: 6. With 50＋100＋100 the ways are (50s, 100s): 0 (0,0),
    // 50 (1,0), 100 (0,1), 250 (1,2): 1 + 2 + 2 + 2 + 2 + 1 = 10. With
    // 50＋50＋100, 100 is made (2,0) or (0,1); from 50 (1,0) the first is one
    // step away, and 200 (2,1) one more: 0, 50, 100, 200, 100, 50, 0 take 6.
    QTest::newRow("equal steps") << "50＋50＋50" << 97 << 6 << "150" << QStringList{"50", "50", "50"};
    QTest::newRow("unequal steps") << "100+50+100" << 98 << 10 << "250" << QStringList{"50", "100", "100"};
    QTest::newRow("a total made two ways") << "50+100+50" << 98 << 6 << "200" << QStringList{"50", "50", "100"};
}

void TestBank::handWorkedDay()
{
    QFETCH(QString, steps);
    QFETCH(int, withBank);
    QFETCH(int, switchings);
    QFETCH(QString, automatic);
    QFETCH(QStringList, outputs);
    BankSettings bank;
    bank.steps = steps.toStdString();
    bank.fixedPart = "20";
    bank.target = "95";
    bank.contractKw = "500";
    bank.unitPrice = "1800";
    bank.cost = "1000000";
    const BankResult result = bankOf(handDayFile(), settingsOf("50"), bank);
    QVERIFY(result.workedOut);
    QVERIFY(!result.anyProblem);
    QVERIFY(!result.proposed);
    QCOMPARE(result.months.size(), std::size_t(1));
    const BankMonth& april = result.months[0];
    // As recorded: 90 + 7×130 + 370 + 9×130 + 10×90 = 3,440 kvar lagging: 92.70 % → 93.
    QCOMPARE(april.present, std::optional<int>(93));
    // The fixed part alone: 120 + 7×160 + 400 + 9×160 + 10×120 = 4,280: 89.32 % → 89.
    QCOMPARE(april.fixedAlone, std::optional<int>(89));
    QCOMPARE(april.withBank, std::optional<int>(withBank));
    QCOMPARE(q(april.cells[0]), QString::number(withBank));
    QCOMPARE(q(april.cells[1]), QString::number(switchings));
    QVERIFY(result.reachesTarget);
    QVERIFY(!result.fixedAloneReaches);
    // The one slot that leads is the fixed part's, at 3:00, at light load.
    QCOMPARE(april.leadingSlots, std::size_t(1));
    QCOMPARE(april.lightLeadingSlots, std::size_t(1));
    QCOMPARE(result.leadingSlots, std::size_t(1));
    QCOMPARE(result.connected[6], std::uint16_t(0));
    QCOMPARE(result.totals[result.connected[16]], 50);  // 8:00
    QCOMPARE(result.totals[result.connected[24]], result.totals.back()); // noon: all in
    QCOMPARE(april.switchings, std::size_t(switchings));
    QCOMPARE(result.switchings.total, std::size_t(switchings));
    QCOMPARE(result.switchings.days, std::size_t(1));
    QCOMPARE(result.switchings.most, std::size_t(switchings));
    QCOMPARE(q(result.switchings.average), QString::number(switchings) + QStringLiteral(".0"));
    QCOMPARE(result.switchings.mostDay, std::optional<int>(dayNumber({2025, 4, 1})));

    // 500 kW at 1,800 円/kW: a point is 9,000 円. The bank gains 4 or 5
    // points on the present 93 %; the fixed part alone loses 4. One month
    // makes the year an estimate, twelve times it; 1,000,000 円 pays back in
    // 1,000,000 / 432,000 = 2.31 years (or / 540,000 = 1.85).
    const int points = withBank - 93;
    QCOMPARE(april.bankYen, std::optional<double>(9000 * points));
    QCOMPARE(april.fixedAloneYen, std::optional<double>(-36000));
    QCOMPARE(result.bankYear, std::optional<double>(12 * 9000 * points));
    QVERIFY(result.yearIsEstimate);
    QCOMPARE(item(result.items, "年間の節減額の見込み 固定＋自動（円）"), points == 4 ? QStringLiteral("432,000") : QStringLiteral("540,000"));
    QCOMPARE(item(result.items, "回収年数 固定＋自動（年）"), points == 4 ? QStringLiteral("2.3") : QStringLiteral("1.9"));
    QCOMPARE(item(result.items, "節減額合計 固定部分のみ（円）"), QStringLiteral("-36,000"));

    QCOMPARE(item(result.items, "固定部分（kvar）"), QStringLiteral("20"));
    QCOMPARE(item(result.items, "自動部分（kvar）"), automatic);
    QCOMPARE(item(result.items, "全体（kvar）"), QString::number(20 + automatic.toInt()));
    QCOMPARE(item(result.items, "開閉回数が最多の日"), QStringLiteral("2025/04/01"));
    QCOMPARE(item(result.items, "固定＋自動で軽負荷時に進みのコマ数"), QStringLiteral("1"));
    QVERIFY(hasNote(result.notes, FixedAloneLeadsNote));
    QVERIFY(hasNote(result.notes, SwitchingsNote));

    // What an installer keys in.
    QStringList captions, values;
    for (const PlanItem& setting : result.controller) {
        captions << q(setting.caption);
        values << q(setting.value);
    }
    QCOMPARE(captions, (QStringList{"使用する出力の数", "出力1（kvar）", "出力2（kvar）", "出力3（kvar）", "目標力率（％）", "固定部分（kvar）"}));
    QCOMPARE(values, (QStringList{"3"} + outputs + QStringList{"95", "20"}));
}

// With no fixed part typed, the capacity that can stay connected: here the
// light load's least reactive power is 5 kvar at 3:00, within no unit.
void TestBank::fixedPartFromTheCapacityThatStays()
{
    BankSettings bank;
    bank.steps = "50+50+50";
    bank.target = "95";
    const BankResult none = bankOf(handDayFile(), settingsOf("50"), bank);
    QCOMPARE(item(none.items, "固定部分（kvar）"), QStringLiteral("0"));
    QCOMPARE(none.leadingSlots, std::size_t(0));
    // Every light-load slot 10 kvar more: 15 kvar at 3:00 lets 15 stay.
    std::string raised = "日時,有効電力量（kWh）,無効電力量（kvarh）\n";
    const Minute midnight = minuteOf(dayNumber({2025, 4, 1}), 0);
    for (const HandSlot& part : HandDay)
        for (int start = part.from; start < part.to; start += 30)
            raised += stamp(midnight + start + 30) + ',' + figure(part.kw / 2) + ','
                + figure((part.kvar + (part.kw < 100 ? 10 : 0) - 50) / 2) + '\n';
    const BankResult fifteen = bankOf(raised, settingsOf("50"), bank);
    QCOMPARE(item(fifteen.items, "固定部分（kvar）"), QStringLiteral("15"));
    QCOMPARE(fifteen.leadingSlots, std::size_t(0));
}

void TestBank::connectedOverSpans_data()
{
    QTest::addColumn<int>("fromHour");
    QTest::addColumn<int>("toHour");
    QTest::addColumn<int>("spans");
    QTest::addColumn<QList<int>>("least"); // -1 where no slot was recorded
    QTest::addColumn<QList<int>>("most");
    // The hand-worked day with 50＋50＋50 and the fixed 20 kvar: none in at
    // light load, 50 at 8:00, 100 from 8:30, all 150 at noon, 100 from
    // 12:30, 50 from 17:00 to 22:00.
    QTest::newRow("the night, by the hour") << 2 << 5 << 3 << QList<int>{0, 0, 0} << QList<int>{0, 0, 0};
    QTest::newRow("8:00 and noon, by the hour") << 8 << 13 << 5 << QList<int>{50, 100, 100, 100, 100}
                                                << QList<int>{100, 100, 100, 100, 150};
    QTest::newRow("the day in four") << 0 << 24 << 4 << QList<int>{0, 0, 50, 0} << QList<int>{0, 100, 150, 50};
    QTest::newRow("past the day: nothing recorded") << 22 << 26 << 2 << QList<int>{0, -1} << QList<int>{0, -1};
    // Spans are at least one slot long: six asked for in an hour give two.
    QTest::newRow("no shorter than a slot") << 12 << 13 << 6 << QList<int>{150, 100} << QList<int>{150, 100};
}

// The automatic kvar connected over spans of time, as the time chart's band
// draws it: the least and the most in each span.
void TestBank::connectedOverSpans()
{
    QFETCH(int, fromHour);
    QFETCH(int, toHour);
    QFETCH(int, spans);
    QFETCH(QList<int>, least);
    QFETCH(QList<int>, most);
    BankSettings bank;
    bank.steps = "50+50+50";
    bank.fixedPart = "20";
    bank.target = "95";
    const IntervalData data = read(handDayFile());
    const AnalysisSettings settings = settingsOf("50");
    const BankResult result = workOutBank(data, settings, analyse(data, settings), bank);
    const Minute midnight = minuteOf(dayNumber({2025, 4, 1}), 0);
    const std::vector<ConnectedSpan> series = connectedSeries(
        data, result, midnight + fromHour * 60, midnight + toHour * 60, static_cast<std::size_t>(spans));
    QList<int> leastFound, mostFound;
    for (const ConnectedSpan& span : series) {
        leastFound << span.least.value_or(-1);
        mostFound << span.most.value_or(-1);
    }
    QCOMPARE(leastFound, least);
    QCOMPARE(mostFound, most);
    QCOMPARE(series.front().from, midnight + fromHour * 60);
}

void TestBank::proposalOnASmallYear_data()
{
    QTest::addColumn<double>("decemberKw");
    QTest::addColumn<double>("decemberKvar");
    QTest::addColumn<bool>("reaches");
    // At 95 % February's 120 kvar needs 87.1 kvar taken off (85.4 for a
    // billed 95 %, rounded half up) within 120, January's 60 needs 27.1
    // within 60. No bank of a total below 90 makes a total in February's
    // range (80 leaves 40 kvar: 92.8 % → 93); of 90, 30×3 and 15×6 both do
    // (30 for January, 90 for February), and three steps are fewer.
    QTest::newRow("the year reaches the target") << 100.0 << 30.0 << true;
    // A December of 10 kW and 9 kvar (74 %) that any step would lead: no
    // bank reaches; every bank that brings the rest to the target falls 21
    // points short in December alone, the least, and 30×3 is the smallest.
    QTest::newRow("a month no step can help") << 10.0 << 9.0 << false;
}

void TestBank::proposalOnASmallYear()
{
    QFETCH(double, decemberKw);
    QFETCH(double, decemberKvar);
    QFETCH(bool, reaches);
    BankSettings bank;
    bank.steps = "auto";
    bank.fixedPart = "0";
    bank.target = "95";
    bank.contractKw = "200";
    bank.unitPrice = "1500";
    bank.cost = "300000";
    const BankResult result = bankOf(smallYear({decemberKw, decemberKvar}), settingsOf(""), bank);
    QVERIFY(result.workedOut);
    QVERIFY(result.proposed);
    QCOMPARE(result.steps, (std::vector<int>{30, 30, 30}));
    QCOMPARE(item(result.items, "自動ステップ"), QStringLiteral("30＋30＋30"));
    QCOMPARE(result.reachesTarget, reaches);
    QVERIFY(hasNote(result.notes, reaches ? ProposalNote : ProposalShortNote));
    QCOMPARE(result.monthsShort, std::size_t(reaches ? 0 : 1));
    QCOMPARE(result.months[11].withBank, std::optional<int>(reaches ? 96 : 74));
    for (std::size_t month = 0; month < 11; ++month)
        QCOMPARE(result.months[month].withBank, std::optional<int>(96));
    // Present: January 85.7 % → 86, February 64.0 % → 64, the rest 96 (and
    // December 74 in the second year): 10 + 32 points a year gained, each
    // 200 kW × 1,500 円 / 100 = 3,000 円: 126,000 円 over twelve months, no
    // estimate; 300,000 円 pays back in 2.38 years.
    QCOMPARE(result.months[0].present, std::optional<int>(86));
    QCOMPARE(result.months[1].present, std::optional<int>(64));
    QCOMPARE(result.bankTotal, std::optional<double>(126000));
    QCOMPARE(result.bankYear, std::optional<double>(126000));
    QVERIFY(!result.yearIsEstimate);
    QCOMPARE(item(result.items, "年間の節減額 固定＋自動（円）"), QStringLiteral("126,000"));
    QCOMPARE(item(result.items, "回収年数 固定＋自動（年）"), QStringLiteral("2.4"));
    QCOMPARE(item(result.items, "節減額合計 固定部分のみ（円）"), QStringLiteral("0"));
    // Switchings: 30 in January, 90 in February (two more, on 2/10), none
    // from March (three fewer, on 3/10): 5 over 12 days, 0.4 a day.
    QCOMPARE(result.switchings.total, std::size_t(5));
    QCOMPARE(result.switchings.days, std::size_t(12));
    QCOMPARE(q(result.switchings.average), QStringLiteral("0.4"));
    QCOMPARE(result.switchings.most, std::size_t(3));
    QCOMPARE(result.switchings.mostDay, std::optional<int>(dayNumber({2025, 3, 10})));
    QCOMPARE(result.months[1].switchings, std::size_t(2));
}

void TestBank::settingsMissingOrWrong_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<bool>("frequency");
    QTest::addColumn<QString>("note");
    QTest::newRow("no target") << "50+50" << "" << "" << true << "自動ステップ：目標力率を入力してください";
    QTest::newRow("a target above 100") << "auto" << "101" << "" << true << "目標力率（％）：範囲外の値です";
    QTest::newRow("no frequency") << "auto" << "95" << "" << false << "自動ステップ：周波数（50Hzか60Hz）を選んでください";
    QTest::newRow("a fixed part of no number") << "50" << "95" << "二十" << true << "固定部分（kvar）：半角数字を入力してください";
    QTest::newRow("steps typed wrong") << "45" << "95" << "" << true << "自動ステップ：「45」は50Hzの標準容量ではありません（10、15、20、25、30、50、75、100、150、200、250、300、400、500）";
}

// A bank asked for with a setting missing or typed wrong is not worked out,
// and says why; with no steps typed, nothing is said at all.
void TestBank::settingsMissingOrWrong()
{
    QFETCH(QString, steps);
    QFETCH(QString, target);
    QFETCH(QString, fixed);
    QFETCH(bool, frequency);
    QFETCH(QString, note);
    AnalysisSettings settings = settingsOf("50");
    if (!frequency)
        settings.frequency.reset();
    BankSettings bank;
    bank.steps = steps.toStdString();
    bank.target = target.toStdString();
    bank.fixedPart = fixed.toStdString();
    const BankResult result = bankOf(handDayFile(), settings, bank);
    QVERIFY(!result.workedOut);
    QVERIFY(result.anyProblem);
    QVERIFY2(hasNote(result.notes, note.toStdString()), qPrintable(q(result.notes.empty() ? "" : result.notes.front())));
    QVERIFY(result.items.empty());

    bank.steps.clear();
    const BankResult none = bankOf(handDayFile(), settings, bank);
    QVERIFY(!none.workedOut && !none.anyProblem && none.notes.empty());

    // A file of active energy only holds no reactive power to switch on.
    bank.steps = "50";
    bank.target = "95";
    bank.fixedPart.clear();
    const BankResult activeOnly = bankOf("日時,有効電力量\n2025/04/01 00:30,1\n2025/04/01 01:00,1\n", settingsOf(""), bank);
    QVERIFY(!activeOnly.workedOut && activeOnly.anyProblem);
    QVERIFY(hasNote(activeOnly.notes, BankNeedsReactiveNote));
}

// The command line's text with a bank: each month's row gains the bank's
// power factor and its switchings before 注意, the plan the bank's figures
// after the capacity to keep; without one, the text is what it was.
void TestBank::commandLineText()
{
    const IntervalData data = read(handDayFile());
    const AnalysisSettings settings = settingsOf("50");
    const IntervalResult result = analyse(data, settings);
    BankSettings settingsOfBank;
    settingsOfBank.steps = "50+50+50";
    settingsOfBank.fixedPart = "20";
    settingsOfBank.target = "95";
    settingsOfBank.contractKw = "500";
    settingsOfBank.unitPrice = "1800";
    const BankResult bank = workOutBank(data, settings, result, settingsOfBank);
    const std::vector<files::CsvRecord> records = recordsOf(resultText(result, &bank));
    QCOMPARE(records[0].fields, (std::vector<std::string>{"年月", "コマ数", "欠測のコマ数", "有効電力量（kWh）",
                                    "力測有効電力量（kWh）", "力測無効電力量（kvarh）", "請求上の力率（％）",
                                    "進みのコマ数", "軽負荷時の進みのコマ数", "最大の進み（kvar）", "自動の力率（％）",
                                    "開閉回数", "注意"}));
    QCOMPARE(records[1].fields[6], std::string("93"));
    QCOMPARE(records[1].fields[10], std::string("97"));
    QCOMPARE(records[1].fields[11], std::string("6"));
    QCOMPARE(records[2].fields, std::vector<std::string>{""});
    std::vector<std::vector<std::string>> plan;
    for (std::size_t at = 3; at < records.size() && records[at].fields[0] != "注意"; ++at)
        plan.push_back(records[at].fields);
    const auto at = std::find(plan.begin(), plan.end(), std::vector<std::string>{"固定部分（kvar）", "20"});
    QVERIFY(at != plan.end());
    QCOMPARE(plan[4][0], std::string("コマの長さ（分）")); // the capacity to keep comes first, as it was
    const std::vector<std::vector<std::string>> bankRows{{"固定部分（kvar）", "20"}, {"自動ステップ", "50＋50＋50"},
        {"自動部分（kvar）", "150"}, {"全体（kvar）", "170"}, {"節減額合計 固定部分のみ（円）", "-36000"},
        {"節減額合計 固定＋自動（円）", "36000"}};
    QCOMPARE(std::vector<std::vector<std::string>>(at, at + 6), bankRows);
    QVERIFY(std::any_of(records.begin(), records.end(), [](const files::CsvRecord& record) {
        return record.fields.size() == 2 && record.fields[0] == "注意" && record.fields[1] == SwitchingsNote;
    }));

    QCOMPARE(resultText(result, nullptr), resultText(result));
    const BankResult none = workOutBank(data, settings, result, {});
    QCOMPARE(resultText(result, &none), resultText(result));

    // The whole run: a bank's setting typed wrong makes the exit status 1,
    // as a bad input does, and is said among the notes.
    const QList<std::pair<std::string, bool>> runs{{"50+50+50", false}, {"45", true}, {"", false}};
    for (const auto& [steps, problem] : runs) {
        files::TextSource input(handDayFile());
        std::ostringstream written;
        files::StreamOutput output(written);
        RunSettings run;
        run.analysis = settings;
        run.bank = settingsOfBank;
        run.bank.steps = steps;
        run.encoding = files::Encoding::Utf8;
        const RunSummary summary = runInterval("day.csv", run, input, output);
        QCOMPARE(summary.anyProblem, problem);
        const std::string text = written.str();
        QCOMPARE(text.find("自動の力率（％）") != std::string::npos, steps == "50+50+50");
        QCOMPARE(text.find("標準容量ではありません") != std::string::npos, problem);
    }
}

// Over slots made at random, against a working of their own: the total
// each slot gets is the smallest of the bank's that reaches the target
// without leading, or the largest that does not lead; the bank leads only
// where the fixed part alone does; more compensation never bills less; the
// switchings add up by month and by day; and a proposal is the first bank,
// by fewest points short, total and steps, of those tried one by one as
// typed steps.
void TestBank::propertiesOverConstructedSlots()
{
    std::mt19937 random(20250401);
    for (int round = 0; round < 12; ++round) {
        const int length = std::array{5, 15, 30, 60}[random() % 4];
        const int count = 200 + int(random() % 600);
        const int first = dayNumber({2025, 1, 1}) + int(random() % 300);
        std::string text = "日時,有効電力(kW),無効電力(kvar)\n";
        std::vector<std::pair<long, long>> loads; // average kW and own kvar, whole
        const long installed = long(random() % 3) * 25;
        for (int i = 1; i <= count; ++i) {
            const long kw = long(random() % 400);
            const long kvar = long(random() % 300) - 20;
            loads.emplace_back(kw, kvar);
            text += stamp(minuteOf(first, 0) + i * length) + ',' + std::to_string(kw) + ','
                + std::to_string(kvar - installed) + '\n';
        }
        const AnalysisSettings settings =
            settingsOf(std::to_string(installed), random() % 2 ? months::Frequency::Hz50 : months::Frequency::Hz60);
        const IntervalData data = read(text);
        QCOMPARE(data.recorded.size(), loads.size());
        const IntervalResult analysis = analyse(data, settings);
        BankSettings bank;
        const long fixed = long(random() % 4) * 10;
        bank.fixedPart = std::to_string(fixed);
        const int target = 90 + int(random() % 11);
        bank.target = std::to_string(target);
        const std::vector<std::string> typed{"50+50+50", "30+50+100", "30+30+75+150", "100"};
        bank.steps = typed[random() % typed.size()];
        const BankResult result = workOutBank(data, settings, analysis, bank);
        QVERIFY(result.workedOut);

        std::size_t leading = 0;
        for (std::size_t at = 0; at < loads.size(); ++at) {
            const auto [kw, kvar] = loads[at];
            const long need = kvar - fixed;
            const int chosen = result.totals[result.connected[at]];
            if (need < 0) {
                QCOMPARE(chosen, 0);
                ++leading;
                continue;
            }
            std::optional<int> smallest;
            int largest = 0;
            bool nearBoundary = false;
            for (const int total : result.totals) {
                if (total > need)
                    break;
                largest = total;
                const long double percent = kw > 0 ? percentOf(kw, need - total) : (need == total ? 100 : 0);
                nearBoundary = nearBoundary || std::abs(percent - target) < 1e-9L;
                if (!smallest && percent >= target)
                    smallest = total;
            }
            if (!nearBoundary)
                QCOMPARE(chosen, smallest.value_or(largest));
        }
        QCOMPARE(result.leadingSlots, leading);
        std::size_t byMonth = 0;
        for (std::size_t at = 0; at < result.months.size(); ++at) {
            const BankMonth& month = result.months[at];
            byMonth += month.switchings;
            if (month.withBank)
                QVERIFY(*month.withBank >= *month.fixedAlone);
        }
        QCOMPARE(byMonth, result.switchings.total);
        QVERIFY(result.switchings.most * result.switchings.days >= result.switchings.total);

        // The proposal, against every bank it may choose from tried as typed steps.
        bank.steps = "auto";
        const BankResult proposed = workOutBank(data, settings, analysis, bank);
        std::optional<std::tuple<long, int, int>> best;
        std::vector<int> bestSteps;
        for (const double unit : months::seriesOf(*settings.frequency))
            for (int n = 1; n <= 6; ++n) {
                std::string steps;
                for (int i = 0; i < n; ++i)
                    steps += (i ? "+" : "") + std::to_string(int(unit));
                bank.steps = steps;
                const BankResult tried = workOutBank(data, settings, analysis, bank);
                long shortBy = 0;
                for (const BankMonth& month : tried.months)
                    if (month.withBank)
                        shortBy += std::max(0, target - *month.withBank);
                const std::tuple<long, int, int> rank{shortBy, int(unit) * n, n};
                if (!best || rank < *best) {
                    best = rank;
                    bestSteps = tried.steps;
                }
            }
        QCOMPARE(proposed.steps, bestSteps);
        QCOMPARE(proposed.reachesTarget, std::get<0>(*best) == 0);
    }
}

QTEST_MAIN(TestBank)
#include "test_bank.moc"
