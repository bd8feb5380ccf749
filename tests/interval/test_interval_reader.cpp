/*
 * Tests for the interval reader, driven by CSV text held in memory. recordsOf splits the text into
 * records with files::CsvReader, and read hands those records and the settings to
 * readIntervalRecords. slotsOf renders each recorded slot as its start followed by active, lag and
 * lead to three decimals, so most checks compare whole lists of slots. The cases cover long,
 * logger and daily utility files, powers against energies, circuits, columns assigned by hand, the
 * multiplier and the encoding. They also cover per-row problems and whole-file errors, whose
 * Japanese message is compared exactly.
 */
#include "exact/power_factor.h"
#include "files/csv.h"
#include "files/encoding.h"
#include "files/input.h"
#include "interval/reader.h"

#include <QtTest>


using namespace kandelo;
using namespace kandelo::interval;

// Lets Problem::Kind be a QTest data column in badInputs_data; without it addColumn<Problem::Kind>
// cannot be used.
Q_DECLARE_METATYPE(Problem::Kind)

namespace {

// Tokenises the text as UTF-8 in a single feed. finish() comes before records() so the reader is
// told the input has ended before its records are taken.
std::vector<files::CsvRecord> recordsOf(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    files::CsvReader reader;
    reader.feed(std::string_view(utf8.data(), std::size_t(utf8.size())));
    reader.finish();
    return std::move(reader.records());
}

// With default settings, stamps are read as slot ends: in longFormWithSignedReactiveEnergy, 23:30
// gives a slot starting at 23:00.
IntervalData read(const QString& text, const ReadSettings& settings = {})
{
    return readIntervalRecords(settings, recordsOf(text));
}

// A figure of a slot in kWh (or kvarh) as a text of three decimals, exactly.
QString energy(const IntervalData& data, std::int64_t count)
{
    // A slot's figure is an integer count scaled by 60 × 10^decimals. With decimals 3, a count of
    // 630000 gives 630000 / 60000 = 10.500 kWh.
    return QString::fromStdString(exact::fixedText(exact::Rational(exact::Integer(count), exact::Integer(Uint128(60) * powerOfTen(data.decimals))), 3, false));
}

QString start(const Slot& slot)
{
    // Gives the slot start as "yyyy/MM/dd HH:mm", which is the form every expected list below
    // uses.
    return QString::fromStdString(minuteText(slot.start));
}

// The slots as "start active lag lead" lines.
QStringList slotsOf(const IntervalData& data)
{
    QStringList lines;
    // One line per recorded slot, in data.recorded order; slots the reader refused do not appear.
    for (const Slot& slot : data.recorded)
        lines << start(slot) + u' ' + energy(data, slot.active) + u' ' + energy(data, slot.lag) + u' '
                + energy(data, slot.lead);
    return lines;
}

} // namespace

class TestIntervalReader : public QObject {
    Q_OBJECT

private slots:
    void longFormWithSignedReactiveEnergy();
    void dateAndTimeColumnsMarkingTheStart();
    void lagAndLeadInWattHours();
    void averagePowers();
    void loggerWithCircuits();
    void loggerDemandsLeadWrittenNegative();
    void loggerOutputDateAndTime();
    void utilityDaily_data();
    void utilityDaily();
    void columnsAssignedByHand();
    void multiplier();
    void shiftJisFileReadAsTheBatchReadsIt();
    void badInputs_data();
    void badInputs();
    void unreadableFiles_data();
    void unreadableFiles();
};

// One 日時 column marking each slot's end, kWh and kvarh signed: a negative
// reactive energy is leading. 24:00 is the next day's 0:00.
void TestIntervalReader::longFormWithSignedReactiveEnergy()
{
    // "24:00" ends the 23:30 slot of 04/01. The quoted "1,012.125" is one field whose comma groups
    // digits. The −1.5 kvarh goes to lead as 1.500, with lag 0.
    const IntervalData data = read(QStringLiteral("日時,有効電力量（kWh）,無効電力量（kvarh）\n"
                                                  "2025/04/01 23:30,10.5,2.25\n"
                                                  "2025/04/01 24:00,11,-1.5\n"
                                                  "2025/04/02 0:30,\"1,012.125\",0\n"));
    QCOMPARE(data.form, FileForm::Long);
    QCOMPARE(data.slotMinutes, 30);
    QVERIFY(data.hasReactive);
    QCOMPARE(data.quantity, Quantity::Energy);
    QCOMPARE(slotsOf(data), (QStringList{"2025/04/01 23:00 10.500 2.250 0.000", "2025/04/01 23:30 11.000 0.000 1.500",
                                "2025/04/02 00:00 1012.125 0.000 0.000"}));
    QCOMPARE(data.recorded[1].line, 3u);
    QCOMPARE(data.problemCount, std::size_t(0));
}

// A date and a time column, slots of 5 minutes marked by their start.
void TestIntervalReader::dateAndTimeColumnsMarkingTheStart()
{
    ReadSettings settings;
    // Start marking keeps 00:00 as 00:00 instead of moving it to the slot 23:55 of the day before.
    settings.mark = SlotMark::Start;
    const IntervalData data = read(QStringLiteral("日付,時刻,有効電力量,無効電力量\n"
                                                  "2025-04-01,00:00:00,1,0.5\n"
                                                  "2025-04-01,00:05:00,2,0.5\n"
                                                  "2025-04-01,00:10:00,3,0.5\n"),
        settings);
    // The slot length comes from the spacing of the stamps: 00:00, 00:05, 00:10 gives 5 minutes.
    QCOMPARE(data.slotMinutes, 5);
    QCOMPARE(slotsOf(data), (QStringList{"2025/04/01 00:00 1.000 0.500 0.000", "2025/04/01 00:05 2.000 0.500 0.000",
                                "2025/04/01 00:10 3.000 0.500 0.000"}));
}

// Wh and varh, lag and lead in columns of their own: a slot may have both.
void TestIntervalReader::lagAndLeadInWattHours()
{
    // Wh and varh are divided by 1000, so 2500 Wh becomes 2.500 kWh. A slot here has lag and lead
    // at once (300 and 150 varh).
    const IntervalData data = read(QStringLiteral("日時,有効電力量（Wh）,無効電力量（遅れ）（varh）,無効電力量（進み）（varh）\n"
                                                  "2025/4/1 0:15,2500,1200.5,0\n"
                                                  "2025/4/1 0:30,2500,300,150\n"));
    // 0:15 and 0:30 are 15 minutes apart, so the first slot, ending at 0:15, starts at 0:00.
    QCOMPARE(data.slotMinutes, 15);
    // 1.2005 kvarh shown to three decimals, rounded half up, and held exactly.
    QCOMPARE(slotsOf(data), (QStringList{"2025/04/01 00:00 2.500 1.201 0.000", "2025/04/01 00:15 2.500 0.300 0.150"}));
    // Four decimals show that the figure keeps 1.2005, not the 1.201 of the three-decimal text.
    QCOMPARE(QString::fromStdString(exact::fixedText(exact::Rational(exact::Integer(data.recorded[0].lag), exact::Integer(Uint128(60) * powerOfTen(data.decimals))), 4, false)),
        QStringLiteral("1.2005"));
}

// Average powers over 10-minute slots: kW × 10 min, as kWh 1/6 of the kW.
void TestIntervalReader::averagePowers()
{
    // Powers become energies over the slot: 120 kW × 10/60 h = 20 kWh, and a lead of 30 kvar ×
    // 10/60 = 5 kvarh.
    const IntervalData data = read(QStringLiteral("日時,有効電力（kW）,遅れ無効電力（kvar）,進み無効電力（kvar）\n"
                                                  "2025/04/01 10:10,120,60,0\n"
                                                  "2025/04/01 10:20,90,0,30\n"));
    QCOMPARE(data.quantity, Quantity::Power);
    QCOMPARE(data.slotMinutes, 10);
    QCOMPARE(slotsOf(data), (QStringList{"2025/04/01 10:00 20.000 10.000 0.000", "2025/04/01 10:10 15.000 0.000 5.000"}));
}

// A clamp-on logger's interval data: lines above the heading, a date and a
// time column, circuits _1 and _2, of which the user chooses one.
void TestIntervalReader::loggerWithCircuits()
{
    const QString file = QStringLiteral("FILE TYPE,INTERVAL\n"
                                        "INTERVAL,30min\n"
                                        "\n"
                                        "Date,Time,WP+_INTVL[Wh]_1,WQ+_INTVL[varh]_1,WQ-_INTVL[varh]_1,"
                                        "WP+_INTVL[Wh]_2,WQ+_INTVL[varh]_2,WQ-_INTVL[varh]_2,WP-_INTVL[Wh]_1\n"
                                        "2025/04/01,00:30:00,1000,400,0,5000,0,800,0\n"
                                        "2025/04/01,01:00:00,1100,0,200,5100,100,0,0\n");
    // With two circuits and none chosen, the read throws. The error carries all 9 cells of the
    // heading row for the user to choose from.
    try {
        read(file);
        QFAIL("read without a circuit");
    } catch (const ReadError& error) {
        QCOMPARE(QString::fromStdString(error.message().japanese),
            QStringLiteral("回路が複数あります（1, 2）：どの回路か選んでください"));
        QCOMPARE(error.headings().size(), std::size_t(9));
    }
    ReadSettings settings;
    settings.circuit = 2;
    const IntervalData data = read(file, settings);
    // headingLine counts from 1: two title lines and a blank line come before it.
    QCOMPARE(data.headingLine, std::size_t(4));
    QCOMPARE(data.circuits, (std::vector<int>{1, 2}));
    // Circuit 2 only: 5000 Wh → 5.000 and WQ− 800 varh → lead 0.800; circuit 1's columns are left
    // out.
    QCOMPARE(slotsOf(data), (QStringList{"2025/04/01 00:00 5.000 0.000 0.800", "2025/04/01 00:30 5.100 0.100 0.000"}));
    // A circuit number the file does not have is a ReadError.
    settings.circuit = 3;
    QVERIFY_THROWS_EXCEPTION(ReadError, read(file, settings));
    // A circuit chosen that has no active column.
    settings.circuit = 1;
    try {
        // Circuit 1 has only a reactive column here, so the chosen circuit has no active energy.
        read(QStringLiteral("Date,Time,WP+_INTVL[Wh]_2,WQ+_INTVL[varh]_1\n2025/04/01,00:30:00,1,1\n"), settings);
        QFAIL("read without an active column");
    } catch (const ReadError& error) {
        QVERIFY(QString::fromStdString(error.message().japanese).contains(QStringLiteral("有効電力量か分かりません")));
    }
}

// Demand quantities with the lead written negative.
void TestIntervalReader::loggerDemandsLeadWrittenNegative()
{
    // Demand columns with the lead written negative: −250 becomes a lead of 0.250 kvarh with its
    // sign dropped.
    const IntervalData data = read(QStringLiteral("日時,WP+dem,WQLAGdem,WQLEADdem\n"
                                                  "2025/04/01 00:30,1500,700,0\n"
                                                  "2025/04/01 01:00,1500,0,-250\n"));
    QCOMPARE(slotsOf(data), (QStringList{"2025/04/01 00:00 1.500 0.700 0.000", "2025/04/01 00:30 1.500 0.000 0.250"}));
}

// OUTPUT DATE and OUTPUT TIME, P and Q in W and var, the lead negative.
void TestIntervalReader::loggerOutputDateAndTime()
{
    // P and Q in W and var over 1-minute slots: 120000 W for 1 min is 2 kWh, and Q −30000 var is a
    // lead of 0.5. The 09:10 end gives a start of 09:09. V1, I1, PF and F do not enter the slots.
    const IntervalData data = read(QStringLiteral("FILE,POWER\nMODE,3P3W\n"
                                                  "OUTPUT DATE,OUTPUT TIME,V1,I1,P,Q,PF,F\n"
                                                  "2001/12/01,09:10:00,6600,20,120000,-30000,0.97,60\n"
                                                  "2001/12/01,09:11:00,6600,20,60000,30000,0.89,60\n"));
    QCOMPARE(data.quantity, Quantity::Power);
    QCOMPARE(data.slotMinutes, 1);
    QCOMPARE(slotsOf(data), (QStringList{"2001/12/01 09:09 2.000 0.000 0.500", "2001/12/01 09:10 1.000 0.500 0.000"}));
}

void TestIntervalReader::utilityDaily_data()
{
    // Each row gives a heading template, the date as written, whether stamps mark slot starts, and
    // the expected second slot.
    QTest::addColumn<QString>("heading"); // the 48 slots' headings, FROM and TO their start and end
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("startMarked");
    QTest::addColumn<QString>("second"); // the second slot's figure in kWh
    QTest::newRow("full-width wave dash, a compact date") << "FROM～TO" << "20250401" << false << "1.500";
    QTest::newRow("wave dash U+301C and (kWh)") << "FROM〜TO(kWh)" << "2025/04/01" << false << "1.500";
    QTest::newRow("a tilde, a spreadsheet's date") << "FROM~TO" << "2025/4/1" << false << "1.500";
    QTest::newRow("the end time alone") << "TO" << "2025-04-01" << false << "1.500";
    QTest::newRow("the start time alone, marked so") << "FROM" << "2025-04-01" << true << "1.500";
    // A demand of 1.5 kW held for 30 minutes is 0.750 kWh.
    QTest::newRow("demand in kW: half of it over 30 minutes") << "FROM～TO（kW）" << "2025/04/01" << false << "0.750";
}

// The utility's 30-minute data: title lines, one row a day, a column a slot.
void TestIntervalReader::utilityDaily()
{
    QFETCH(QString, heading);
    QFETCH(QString, date);
    QFETCH(bool, startMarked);
    QFETCH(QString, second);
    QString file = QStringLiteral("電力使用量のお知らせ\nお客様番号,123456\n\n年月日,ご契約名義");
    // Turns minutes into "H:MM": 90 gives "1:30", and the last slot's TO gives 1440 → "24:00".
    const auto time = [](int minutes) { return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0')); };
    for (int slot = 0; slot < 48; ++slot)
        file += u',' + QString(heading).replace("FROM", time(slot * 30)).replace("TO", time(slot * 30 + 30));
    // One data row for the day. The name column before the slots and the 備考 column after them do
    // not enter the slots.
    file += QStringLiteral(",備考\n") + date + QStringLiteral(",山田工業");
    for (int slot = 0; slot < 48; ++slot)
        file += u',' + QString::number(1 + slot * 0.5);
    file += QStringLiteral(",\n");
    ReadSettings settings;
    settings.mark = startMarked ? SlotMark::Start : SlotMark::End;
    const IntervalData data = read(file, settings);
    // The daily form yields 48 slots from 00:00 to 23:30 whichever marking the heading uses.
    QCOMPARE(data.form, FileForm::Daily);
    QVERIFY(!data.hasReactive);
    QCOMPARE(data.slotMinutes, 30);
    QCOMPARE(data.recorded.size(), std::size_t(48));
    QCOMPARE(start(data.recorded.front()), QStringLiteral("2025/04/01 00:00"));
    QCOMPARE(start(data.recorded.back()), QStringLiteral("2025/04/01 23:30"));
    QCOMPARE(energy(data, data.recorded[1].active), second);
}

// A heading the program does not know: the error gives the heading row for
// the user to assign its columns; assigned, the file reads.
void TestIntervalReader::columnsAssignedByHand()
{
    const QString file = QStringLiteral("測定日時,電力量A,無効A\n2025/04/01 00:30,10,5\n2025/04/01 01:00,12,-1\n");
    try {
        read(file);
        QFAIL("read without knowing its columns");
    } catch (const ReadError& error) {
        // For an unknown heading the error gives the heading row's cells, in file order, for
        // assignment by hand.
        QCOMPARE(error.headings(), (std::vector<std::string>{"測定日時", "電力量A", "無効A"}));
    }
    ReadSettings settings;
    // Role names are looked up case-insensitively ("kwh", "KVARH"), and " 無効A " still matches its
    // heading with the spaces around it.
    settings.assignments = {{*roleNamed("datetime"), "測定日時"}, {*roleNamed("kwh"), "電力量A"},
        {*roleNamed("KVARH"), " 無効A "}};
    const IntervalData data = read(file, settings);
    QCOMPARE(slotsOf(data), (QStringList{"2025/04/01 00:00 10.000 5.000 0.000", "2025/04/01 00:30 12.000 0.000 1.000"}));
    QVERIFY(data.columns[1].assigned);
    // An assignment naming a heading the file lacks makes the read fail.
    settings.assignments.push_back({*roleNamed("lead_kvarh"), "進みA"});
    QVERIFY_THROWS_EXCEPTION(ReadError, read(file, settings));
    // An unknown role name yields an empty result, not a role.
    QVERIFY(!roleNamed("kwhh"));
}

// The meter's multiplier applies to every figure, exactly.
void TestIntervalReader::multiplier()
{
    ReadSettings settings;
    // The multiplier is given as decimal text, so it is applied exactly.
    settings.multiplier = "1.5";
    const IntervalData data = read(QStringLiteral("日時,有効電力量,無効電力量\n2025/04/01 00:30,0.001,-0.333\n"
                                                  "2025/04/01 01:00,3,1\n"),
        settings);
    // 0.001 × 1.5 = 0.0015 shows as 0.002. −0.333 × 1.5 = −0.4995 is a lead that shows as 0.500.
    QCOMPARE(slotsOf(data), (QStringList{"2025/04/01 00:00 0.002 0.000 0.500", "2025/04/01 00:30 4.500 1.500 0.000"}));
    QCOMPARE(QString::fromStdString(exact::fixedText(exact::Rational(exact::Integer(data.recorded[0].active), exact::Integer(Uint128(60) * powerOfTen(data.decimals))), 4, false)),
        QStringLiteral("0.0015"));
    // A multiplier of 0 is refused even when the file has only a heading.
    settings.multiplier = "0";
    QVERIFY_THROWS_EXCEPTION(ReadError, read(QStringLiteral("日時,有効電力量\n"), settings));
}

// CP932, as spreadsheet programs in Japan write it, told from the bytes.
void TestIntervalReader::shiftJisFileReadAsTheBatchReadsIt()
{
    // 日時,有効電力量 in Shift_JIS, then two slots.
    files::TextSource input("\x93\xFA\x8E\x9E,\x97\x4C\x8C\xF8\x93\x64\x97\xCD\x97\xCA\r\n"
                            "2025/04/01 00:30,10\r\n2025/04/01 01:00,11\r\n");
    // readIntervalFile detects the encoding from the bytes and accepts CRLF line ends.
    const IntervalData data = readIntervalFile("in.csv", {}, input);
    QCOMPARE(data.recorded.size(), std::size_t(2));
    QCOMPARE(QString::fromStdString(data.headings[1]), QStringLiteral("有効電力量"));
    // Bytes that do not decode raise files::FileError, not a ReadError.
    files::TextSource invalid("日時,有効電力量\n\xFF\xFF\n");
    QVERIFY_THROWS_EXCEPTION(files::FileError, readIntervalFile("in.csv", {}, invalid));
}

void TestIntervalReader::badInputs_data()
{
    QTest::addColumn<QString>("rows"); // after the heading 日時,有効電力量,無効電力量 on line 1
    QTest::addColumn<Problem::Kind>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("taken");   // slots taken
    // Slots missing from the first slot a row stands for to the last, the
    // slot of a refused row with a time stamp on the slots' grid among them
    // even at the end.
    QTest::addColumn<int>("missing");
    const QString first = QStringLiteral("2025/04/01 00:30,1,0\n2025/04/01 01:00,1,0\n");
    // The jump from 01:00 to 02:30 leaves the 01:00 and 01:30 slots missing.
    QTest::newRow("two slots missing")
        << first + "2025/04/01 02:30,1,0\n" << Problem::Kind::Missing << 4 << "日時" << 3 << 2;
    QTest::newRow("an empty cell") << first + "2025/04/01 01:30,,0\n2025/04/01 02:00,1,0\n" << Problem::Kind::Missing
                                   << 4 << "有効電力量" << 3 << 1;
    // Both rows stamped 01:00 are refused. The slots taken are 00:00 and 01:00, and the 00:30 slot
    // is missing.
    QTest::newRow("a time stamp twice: neither taken") << first + "2025/04/01 01:00,2,0\n2025/04/01 01:30,1,0\n"
                                                       << Problem::Kind::Repeated << 4 << "日時" << 2 << 1;
    // The 01:40 stamp is off the 30-minute grid: it is refused but not counted as a missing slot.
    QTest::newRow("a slot of another length")
        << first + "2025/04/01 01:30,1,0\n2025/04/01 01:40,1,0\n2025/04/01 02:00,1,0\n" << Problem::Kind::OtherLength
        << 5 << "日時" << 4 << 0;
    QTest::newRow("not a number") << first + "2025/04/01 01:30,1,abc\n" << Problem::Kind::NotANumber << 4
                                  << "無効電力量" << 2 << 1;
    QTest::newRow("a number of another form") << first + "2025/04/01 01:30,1e3,0\n" << Problem::Kind::NotANumber << 4
                                              << "有効電力量" << 2 << 1;
    QTest::newRow("a negative active energy") << first + "2025/04/01 01:30,-1,0\n" << Problem::Kind::Negative << 4
                                              << "有効電力量" << 2 << 1;
    QTest::newRow("a date that does not exist") << first + "2025/04/31 01:30,1,0\n" << Problem::Kind::NoSuchDate << 4
                                                << "日時" << 2 << 0;
    QTest::newRow("no time stamp: a total line") << first + "合計,2,0\n" << Problem::Kind::NotADate << 4 << "日時" << 2
                                                 << 0;
    QTest::newRow("a time past 24:00") << first + "2025/04/01 25:00,1,0\n" << Problem::Kind::NotADate << 4 << "日時"
                                       << 2 << 0;
    QTest::newRow("beyond the calendar") << first + "2060/04/01 01:30,1,0\n" << Problem::Kind::OutsideCalendar << 4
                                         << "日時" << 2 << 0;
    // More decimals than the reader holds count as too large, not as not a number.
    QTest::newRow("too many digits") << first + "2025/04/01 01:30,1.0000000001,0\n" << Problem::Kind::TooLarge << 4
                                     << "有効電力量" << 2 << 1;
    QTest::newRow("a bad first row") << "2025/04/01 00:30,x,0\n2025/04/01 01:00,1,0\n2025/04/01 01:30,1,0\n"
                                     << Problem::Kind::NotANumber << 2 << "有効電力量" << 2 << 1;
    // The unquoted "1,000" adds a field. The problem has no heading because the extra field has no
    // column.
    QTest::newRow("a figure grouped without quotes: more fields than the heading")
        << first + "2025/04/01 01:30,1,000,5\n2025/04/01 02:00,1,0\n" << Problem::Kind::ExtraFields << 4 << "" << 3 << 1;
    QTest::newRow("blank fields after the heading's are none")
        << first + "2025/04/01 01:30,1,0,,\n2025/04/01 02:30,1,0\n" << Problem::Kind::Missing << 5 << "日時" << 4 << 1;
}

// Each bad input is named by its line and heading; its slot is missing,
// never filled in, and the rest is read.
void TestIntervalReader::badInputs()
{
    QFETCH(QString, rows);
    QFETCH(Problem::Kind, kind);
    QFETCH(int, line);
    QFETCH(QString, heading);
    QFETCH(int, taken);
    QFETCH(int, missing);
    const IntervalData data = read(QStringLiteral("日時,有効電力量,無効電力量\n") + rows);
    // problems.front() is the first problem found, which is the one each row describes.
    QVERIFY(data.problemCount >= 1);
    const Problem& problem = data.problems.front();
    QCOMPARE(problem.kind, kind);
    QCOMPARE(int(problem.line), line);
    QCOMPARE(QString::fromStdString(problem.heading), heading);
    QVERIFY(!problem.text.empty());
    QCOMPARE(int(data.recorded.size()), taken);
    QCOMPARE(int(data.missingSlots), missing);
    // Refused rows never change the slot length taken from the good ones.
    QCOMPARE(data.slotMinutes, 30);
}

void TestIntervalReader::unreadableFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("no heading") << "a,b\n1,2\n" << "日時（または日付と時刻）と有効電力量の列のある見出しの行がありません";
    // 7 does not divide 60 and 90 exceeds 60, so both are refused with the length named.
    QTest::newRow("slots of 7 minutes") << "日時,有効電力量\n2025/04/01 00:07,1\n2025/04/01 00:14,1\n"
                                        << "コマの長さ 7 分は読めません（1 時間を割り切る 1～60 分）";
    QTest::newRow("slots of 90 minutes") << "日時,有効電力量\n2025/04/01 01:30,1\n2025/04/01 03:00,1\n"
                                         << "コマの長さ 90 分は読めません（1 時間を割り切る 1～60 分）";
    QTest::newRow("one slot only") << "日時,有効電力量\n2025/04/01 00:30,1\n"
                                   << "コマの長さを時刻から決めるには、二つ以上のコマが要ります";
    QTest::newRow("every slot before the calendar: the first row refused named")
        << "日時,有効電力量\n1999/04/01 00:30,1\n1999/04/01 01:00,1\n1999/04/01 01:30,1\n"
        << "読めたコマが二つに足りません（最初に読めなかったのは 2 行目「日時」：2000年から2050年までのコマではありません）";
    QTest::newRow("every figure wrong") << "日時,有効電力量\n2025/04/01 00:30,x\n2025/04/01 01:00,y\n"
        << "読めたコマが二つに足りません（最初に読めなかったのは 2 行目「有効電力量」：数字ではありません）";
    // These files have a heading only: their columns alone make them unreadable.
    QTest::newRow("energies mixed with powers") << "日時,有効電力量,無効電力\n"
                                                << "電力量（kWh、kvarh）の列と電力（kW、kvar）の列が混ざっています";
    QTest::newRow("signed and split reactive") << "日時,有効電力量,無効電力量,遅れ無効電力量\n"
                                               << "無効電力量の列と遅れ・進みの列が両方あります";
    QTest::newRow("lead without lag") << "日時,有効電力量,進み無効電力量\n"
                                      << "進み無効電力量の列だけがあり、遅れ無効電力量の列がありません";
    QTest::newRow("two active columns") << "日時,有効電力量,kWh\n"
                                        << "2 列目「有効電力量」と 3 列目「kWh」が、同じ値の列です";
    QTest::newRow("a time stamp without an active column")
        << "日時,電力\n2025/04/01 00:30,1\n" << "見出し「日時, 電力」のどの列が有効電力量か分かりません：列を指定してください";
    QTest::newRow("daily slots of uneven length") << "日付,0:00～0:30,0:30～1:30\n"
                                                  << "時間帯の見出しのコマの長さがそろっていません";
    QTest::newRow("daily slots named by their start, read as their end")
        << "日付,0:00,0:30,1:00\n"
        << "見出し「0:00」はコマの終わりの時刻になりません（コマの始まりで記録したファイルならそう指定してください）";
}

void TestIntervalReader::unreadableFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    try {
        read(file);
        QFAIL("read");
    } catch (const ReadError& error) {
        // The Japanese text is compared word for word; of the English text, only that it is
        // present is checked.
        QCOMPARE(QString::fromStdString(error.message().japanese), message);
        QVERIFY(!error.message().english.empty());
    }
}

// No QApplication is created: the reader runs without any GUI.
QTEST_APPLESS_MAIN(TestIntervalReader)
#include "test_interval_reader.moc"
