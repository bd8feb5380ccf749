/*
 * Drives the command line in process. run hands arguments and a string as standard input to
 * cli::runCommandLine and keeps its status, standard output and standard error; records reads CSV
 * output back into fields, and under finds a cell by its heading. Some tests call
 * batch::computeRow directly, and some compare a row with the screens a Session reaches by typing
 * the same readings. The rest cover the CSV reader and writer, the input and output encodings, the
 * arguments and their one-line messages, how -o writes a file, the months and interval modes, and
 * the program's CP932 table against iconv. Each test builds its own input, and cleanup destroys
 * what a Session left for deferred deletion before the next test.
 */
#include "batch/batch_row.h"
#include "batch/headings.h"
#include "batch/options.h"
#include "cli/command_line.h"
#include "files/cp932.h"
#include "files/csv.h"
#include "files/device_names.h"
#include "files/encoding.h"
#include "files/io/files.h"
#include "forms/ui/fitting_widgets.h"
#include "months/captions.h"
#include "sc/ui/selection_window.h"
#include "support/selection_table.h"
#include "support/session.h"
#include "support/texts.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <sstream>
#include <thread>

#if __has_include(<iconv.h>)
#include <iconv.h>
// Defined only where the header exists: cp932AsTheSystemConvertsIt compares with the system's
// converter under it and is skipped without it.
#define KANDELO_SYSTEM_ICONV 1
#endif

using namespace kandelo;

namespace {

using namespace texts;

// Takes the length from the view, so a view that is not NUL-terminated, or that holds a NUL,
// converts whole.
QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The result cell of a heading.
QString cell(const batch::RowResult& result, std::string_view heading)
{
    // The heading's index in resultHeadings is its cell's index. A heading that is not there gives
    // the end iterator, so the index equals the count of cells and at() throws rather than reading
    // past them.
    const auto& headings = batch::resultHeadings();
    const auto at = std::find(headings.begin(), headings.end(), heading);
    return q(result.cells.at(static_cast<std::size_t>(at - headings.begin())));
}

// What one in-process run of the command line leaves: its exit status, and the bytes written to
// standard output and to standard error.
struct Run {
    int status = 0;
    std::string out;
    std::string err;
};

// The input string stands for standard input, read when the file given is "-". The language
// defaults to English, so the messages compare with English text whatever the machine is set to,
// except where a test passes another.
Run run(const std::vector<std::string>& arguments, const std::string& input = {},
    files::Language language = files::Language::English)
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Run r;
    r.status = cli::runCommandLine(arguments, in, out, err, language);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Whether the arguments ask for the command line rather than a window.
bool wantsCommandLine(const std::vector<std::string>& arguments)
{
    // Any reading that is not an Invocation also counts as the command line, so only a valid
    // invocation of a mode that opens a window gives false.
    const cli::Reading reading = cli::readArguments(arguments);
    const auto* invocation = std::get_if<cli::Invocation>(&reading);
    return !invocation || !cli::opensWindow(invocation->mode);
}

// The file of the window of the months, where the arguments open it by itself.
std::optional<std::optional<std::string>> monthsWindowOf(const std::vector<std::string>& arguments)
{
    // The outer optional says whether the arguments open the months window by itself at all; the
    // inner one is its file, empty for --months alone.
    const cli::Reading reading = cli::readArguments(arguments);
    const auto* invocation = std::get_if<cli::Invocation>(&reading);
    if (!invocation || invocation->mode != cli::Mode::MonthsWindow)
        return std::nullopt;
    return invocation->input;
}

// The records of a CSV text.
std::vector<std::vector<std::string>> records(std::string_view text)
{
    // finish after the one feed gives the last record even when no line break ends it, as
    // csvRecords' case without a last line break expects.
    files::CsvReader reader;
    reader.feed(text);
    reader.finish();
    std::vector<std::vector<std::string>> fields;
    for (auto& record : reader.records())
        fields.push_back(std::move(record.fields));
    return fields;
}

// The UTF-8 byte-order mark, which the output begins with when no --encoding is given.
const std::string Bom = "\xEF\xBB\xBF";

// The cell of a row under a heading of the result.
QString under(const std::vector<std::vector<std::string>>& out, std::size_t row, std::string_view heading)
{
    // The heading is looked up in row 0 and the same column is read in the row asked for. A
    // missing heading gives a marker text instead of failing here, so the QCOMPARE that gets it
    // shows which heading was absent; a row shorter than the heading still throws from at().
    const auto& head = out.at(0);
    const auto at = std::find(head.begin(), head.end(), heading);
    if (at == head.end())
        return QStringLiteral("<no heading %1>").arg(q(heading));
    return q(out.at(row).at(static_cast<std::size_t>(at - head.begin())));
}

// toStdString gives UTF-8, the form the command line takes its arguments in here.
std::vector<std::string> arguments(const QStringList& list)
{
    std::vector<std::string> args;
    for (const QString& a : list)
        args.push_back(a.toStdString());
    return args;
}

// An empty array also stands for a file that could not be opened; the callers compare contents, so
// a missing file fails as a mismatch.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate leaves no tail of a longer file. A QVERIFY in a void helper returns from the helper
// only, so the test that called it goes on after a failure here.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

const QString MoreFields = QStringLiteral("見出しより項目の多い行のため計算していません（%1 行目）");

} // namespace

// Each slot with a _data function runs once for every row that function adds, and QFETCH reads
// that row's columns.
class TestBatch : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void rows_data();
    void rows();
    void rowsMatchTheScreens_data();
    void rowsMatchTheScreens();
    void csvRecords_data();
    void csvRecords();
    void filesAsTheyComeFromAnOffice_data();
    void filesAsTheyComeFromAnOffice();
    void otherColumnsCarriedThrough();
    void shiftJisFarIntoTheFile();
    void outputEncodings();
    void exitStatuses_data();
    void exitStatuses();
    void unreadableAndUnwritableFiles();
    void helpAndVersion();

    void rowsStayUnderTheirHeadings_data();
    void rowsStayUnderTheirHeadings();
    void encodingCutAnywhere_data();
    void encodingCutAnywhere();
    void inputEncodings_data();
    void inputEncodings();
    void inputReadOnceIsKept();
    void headingsNameTheirReading_data();
    void headingsNameTheirReading();
    void commandLines_data();
    void commandLines();
    void messagesInTheUserLanguage_data();
    void messagesInTheUserLanguage();
    void outputFileAsACarefulToolWritesIt();
    void outputFileOnPosixSystems();
    void windowsDeviceNames_data();
    void windowsDeviceNames();
    void standardUnits_data();
    void standardUnits();
    void standardUnitsMatchTheWindow_data();
    void standardUnitsMatchTheWindow();
    void itsOwnResultReadBack();
    void monthsWindowOrCommandLine_data();
    void monthsWindowOrCommandLine();
    void monthsOfACustomer();
    void intervalOnTheCommandLine();
    void intervalWindowOrCommandLine();
    void monthsFileReadBack();
    void monthsFileRefused_data();
    void monthsFileRefused();
    void monthsSavingsEveryDigit();
    void monthsEndWhereThePlanBegins_data();
    void monthsEndWhereThePlanBegins();
    void monthsKeepTheCustomersColumns_data();
    void monthsKeepTheCustomersColumns();
    void monthsExitStatuses_data();
    void monthsExitStatuses();
    void cp932AsTheSystemConvertsIt();
};

// What was left for deleteLater is destroyed only when the deferred-delete events are sent;
// sending them after each test keeps the windows of one test out of the next.
void TestBatch::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each row is the four readings as text, then what the result gives: the power factor, its phase,
// the sized capacity, the first capacitance cell and the error. An empty expected cell means the
// result leaves it blank, as for a row that asks for the power factor alone or is refused before a
// sizing.
void TestBatch::rows_data()
{
    QTest::addColumn<QString>("kwh");
    QTest::addColumn<QString>("kvarh");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("pf");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("scKvar");
    QTest::addColumn<QString>("firstCapacitance");
    QTest::addColumn<QString>("error");
    // 100000 kWh and 48430 kvarh are a power factor of 90.00 % lagging; over 392 hours, raised to
    // 95 %, they need 39.7 kvar.
    QTest::newRow("worked example") << "100000" << "48430" << "392" << "95" << "90.00" << "Lag" << "39.7" << "12,600" << "";
    QTest::newRow("power factor alone") << "1000" << "484.3" << "" << "" << "90.00" << "Lag" << "" << "" << "";
    QTest::newRow("leading, no sizing asked") << "1000" << "-484.3" << "" << "" << "90.00" << "Lead" << "" << "" << "";
    // A leading load still gets its power factor, but is refused once hours and a target ask for a
    // sizing.
    QTest::newRow("leading asks for sizing") << "1000" << "-484.3" << "392" << "95" << "90.00" << "Lead" << "" << "" << LeadRefusal;
    QTest::newRow("target below present") << "1000" << "484.3" << "392" << "80" << "90.00" << "Lag" << "" << "" << TargetOutOfRange;
    QTest::newRow("target above 100") << "1000" << "484.3" << "392" << "100.5" << "90.00" << "Lag" << "" << "" << TargetOutOfRange;
    // Hours with no target are refused with the text for a zero entry, and the power factor above
    // them is still given.
    QTest::newRow("hours without target") << "1000" << "484.3" << "392" << "" << "90.00" << "Lag" << "" << "" << ZeroEntry;
    QTest::newRow("zero energy") << "0" << "1" << "" << "" << "" << "" << "" << "" << ZeroEntry;
    QTest::newRow("not a number") << "1.2.3" << "1" << "" << "" << "" << "" << "" << "" << NotNumeric;
    QTest::newRow("negative active energy") << "-1000" << "1" << "" << "" << "" << "" << "" << "" << NegativeEntry;
    // Energies of 301 and 300 digits in the ratio 1 to 0.4843: the power factor still comes out as
    // 90.00 lagging, and it is the sizing that fails.
    QTest::newRow("huge values: the load fails") << "1" + QString(300, '0') << "4843" + QString(296, '0') << "1" << "95" << "90.00" << "Lag" << "" << "" << Failure;
    // A load shown as 100.00 % with a target of 100 is sized all the same, to nothing, written
    // 0.000 in both cells.
    QTest::newRow("target equal to 100 at exactly 100") << "9999999" << "0.137" << "1" << "100" << "100.00" << "Lag" << "0.000" << "0.000" << "";
    // Figures as a spreadsheet writes them: grouped by thousands, with white space around.
    QTest::newRow("grouped energies") << "100,000" << "48,430.0" << "392" << "95" << "90.00" << "Lag" << "39.7" << "12,600" << "";
    // Tabs, blanks and a CR LF around a figure are passed over before it is read.
    QTest::newRow("grouped hours, blanks around") << " 100000\t" << "48430 " << "\t392\r\n" << " 95 " << "90.00" << "Lag" << "39.7" << "12,600" << "";
    QTest::newRow("grouped with decimals") << "12,345.6" << "5,978.86" << "" << "" << "90.00" << "Lag" << "" << "" << "";
    // A group separator with fewer than three digits after it makes the text no number.
    QTest::newRow("grouping out of place") << "1,00" << "1" << "" << "" << "" << "" << "" << "" << NotNumeric;
    // Full-width digits are refused with NonNumericKey, as letters and a unit are, and not read as
    // numbers.
    QTest::newRow("full-width digits") << "５０００" << "1" << "" << "" << "" << "" << "" << "" << NonNumericKey;
    QTest::newRow("full-width hours") << "1000" << "484.3" << "３９２" << "95" << "90.00" << "Lag" << "" << "" << NonNumericKey;
    QTest::newRow("letters") << "abc" << "1" << "" << "" << "" << "" << "" << "" << NonNumericKey;
    QTest::newRow("a number with a unit") << "1000kWh" << "1" << "" << "" << "" << "" << "" << "" << NonNumericKey;
    QTest::newRow("grouped negative energy") << "-1,000" << "1" << "" << "" << "" << "" << "" << "" << NegativeEntry;
    // Marks the dialog's keys type, without a digit: its OK finds no number in them.
    QTest::newRow("a lone minus") << "1000" << "-" << "" << "" << "" << "" << "" << "" << ZeroEntry;
    QTest::newRow("a lone point") << "1000" << "." << "" << "" << "" << "" << "" << "" << ZeroEntry;
    QTest::newRow("a lone point of energy") << "." << "484.3" << "" << "" << "" << "" << "" << "" << ZeroEntry;
    QTest::newRow("a minus and a point") << "1000" << "-." << "" << "" << "" << "" << "" << "" << ZeroEntry;
    QTest::newRow("two minus signs") << "1000" << "--" << "" << "" << "" << "" << "" << "" << ZeroEntry;
    QTest::newRow("a minus with blanks around") << "1000" << " - " << "" << "" << "" << "" << "" << "" << ZeroEntry;
    // The minus key, which types nothing but in the reactive energy.
    QTest::newRow("a lone minus of energy") << "-" << "484.3" << "" << "" << "" << "" << "" << "" << NegativeEntry;
    // The minus alone as hours is refused as negative, and the power factor is still given.
    QTest::newRow("a lone minus of hours") << "1000" << "484.3" << "-" << "95" << "90.00" << "Lag" << "" << "" << NegativeEntry;
    QTest::newRow("a lone plus, which no key types") << "1000" << "+" << "" << "" << "" << "" << "" << "" << NonNumericKey;
    // Grouping is read in the target too: "1,000" is a thousand, above 100.
    QTest::newRow("grouped target above 100") << "1000" << "484.3" << "392" << "1,000" << "90.00" << "Lag" << "" << "" << TargetOutOfRange;
}

// Every result has exactly one cell for each result heading, and refused is true exactly when the
// error cell has text.
void TestBatch::rows()
{
    QFETCH(QString, kwh);
    QFETCH(QString, kvarh);
    QFETCH(QString, hours);
    QFETCH(QString, target);
    QFETCH(QString, pf);
    QFETCH(QString, phase);
    QFETCH(QString, scKvar);
    QFETCH(QString, firstCapacitance);
    QFETCH(QString, error);
    const batch::RowResult result =
        batch::computeRow({kwh.toStdString(), kvarh.toStdString(), hours.toStdString(), target.toStdString()});
    QCOMPARE(result.cells.size(), batch::resultHeadings().size());
    QCOMPARE(cell(result, "力率（％）"), pf);
    QCOMPARE(cell(result, "遅れ・進み"), phase);
    QCOMPARE(cell(result, "SC定格設備容量（kvar）"), scKvar);
    QCOMPARE(cell(result, "静電容量μF 50Ｈｚ 100V"), firstCapacitance);
    QCOMPARE(cell(result, "エラー"), error);
    QCOMPARE(result.refused, !error.isEmpty());
}

void TestBatch::rowsMatchTheScreens_data()
{
    QTest::addColumn<QString>("kwh");
    QTest::addColumn<QString>("kvarh");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("target");
    QTest::newRow("worked example") << "100000" << "48430" << "392" << "95";
    // Hours with a fraction and a target of 100, compared with the screens as the other rows are.
    QTest::newRow("the note and a target of 100") << "100" << "10" << "392.5" << "100";
    QTest::newRow("large customer") << "12345678" << "9876543.21" << "720" << "98.5";
}

// The same readings typed into the screens give the same texts, cell by cell.
void TestBatch::rowsMatchTheScreens()
{
    QFETCH(QString, kwh);
    QFETCH(QString, kvarh);
    QFETCH(QString, hours);
    QFETCH(QString, target);
    const batch::RowResult result =
        batch::computeRow({kwh.toStdString(), kvarh.toStdString(), hours.toStdString(), target.toStdString()});
    // Only a computed row is compared; a refused one would leave the screens nowhere to reach.
    QVERIFY(!result.refused);

    Session s;
    QVERIFY(s.reachPowerFactor(kwh, kvarh));
    QWidget* pf = s.pfScreen();
    const auto pfText = [pf](const char* name) { return Session::control<QLabel>(pf, name)->text(); };
    QCOMPARE(cell(result, "有効電力量kWh"), pfText("lblKwh"));
    QCOMPARE(cell(result, "無効電力量kvarh"), pfText("lblKvarh"));
    QCOMPARE(cell(result, "力率（％）"), pfText("lblPf"));
    // The screen's phase label carries blanks that the cell does not, so it is trimmed.
    QCOMPARE(cell(result, "遅れ・進み"), pfText("lblPhase").trimmed());
    // The cell holds the note's text only while the label would be visible in the screen, and is
    // empty otherwise.
    QCOMPARE(cell(result, "99.5以上　→　100%"),
        Session::control<QLabel>(pf, "lblComent")->isVisibleTo(pf) ? pfText("lblComent") : QString());

    // Clicking Option1 and then cmdImprove brings up the dialog; enter types the hours and waits
    // for the target's prompt, then types the target, after which the sizing screen is up.
    QTest::mouseClick(Session::control<QWidget>(pf, "Option1"), Qt::LeftButton);
    QTest::mouseClick(Session::control<QWidget>(pf, "cmdImprove"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(s.dialog()));
    QVERIFY(s.enter(hours, TargetPrompt));
    QVERIFY(s.enter(target));
    QWidget* sc = s.scScreen();
    QVERIFY(sc);
    // The sizing screen's figures are labels or line edits under these names; when no label is
    // found by the name, the line edit of that name is read.
    const auto scText = [sc](const char* name) {
        if (auto* label = Session::control<QLabel>(sc, name))
            return label->text();
        return Session::control<QLineEdit>(sc, name)->text();
    };
    QCOMPARE(cell(result, "積算時間（H）"), scText("lblHours"));
    QCOMPARE(cell(result, "平均有効電力（ｋW）"), scText("lblKw"));
    QCOMPARE(cell(result, "平均無効電力（kvar）"), scText("lblLagKvar"));
    QCOMPARE(cell(result, "平均皮相電力（kVA）"), scText("lblKVA"));
    QCOMPARE(cell(result, "SC定格設備容量（kvar）"), scText("txtScKvar"));
    QCOMPARE(cell(result, "SC定格容量（kvar）Ｌ＝ ６％"), scText("txtScKvar2"));
    QCOMPARE(cell(result, "直列リアクトル定格容量（kvar）Ｌ＝ ６％"), scText("txtLKvar"));
    QCOMPARE(cell(result, "力率改善のメリット 電流"), scText("lblCurrent"));
    QCOMPARE(cell(result, "力率改善のメリット 基本料金"), scText("lblBasic"));
    // Both capacitance lists have one object name. Sorted by x, list 0 is the one on the left,
    // compared with the 50 Hz headings, and list 1 with the 60 Hz ones.
    auto lists = sc->findChildren<QListWidget*>(QStringLiteral("lstbxScMf"));
    std::sort(lists.begin(), lists.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    const char* volts[] = {"100V", "200V", "400V", "3300V", "6600V"};
    // Ten cells: for each frequency, one row per voltage in the order of volts.
    for (int list = 0; list < 2; ++list)
        for (int row = 0; row < 5; ++row) {
            const std::string heading =
                std::string("静電容量μF ") + (list == 0 ? "50Ｈｚ " : "60Ｈｚ ") + volts[row];
            QCOMPARE(cell(result, heading), lists[list]->item(row)->text().trimmed());
        }
    // Nothing was recorded in the session's messages on the way.
    QVERIFY(s.messages.texts.isEmpty());
}

void TestBatch::csvRecords_data()
{
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QStringList>("flattened"); // fields, records ended by "|"
    QTest::newRow("CR LF") << "a,b\r\nc,d\r\n" << QStringList{"a", "b", "|", "c", "d", "|"};
    QTest::newRow("LF, no last line break") << "a,b\nc,d" << QStringList{"a", "b", "|", "c", "d", "|"};
    QTest::newRow("quoted comma") << "\"山田, 太郎\",1\r\n" << QStringList{"山田, 太郎", "1", "|"};
    QTest::newRow("quoted line break") << "\"two\r\nlines\",x\n" << QStringList{"two\r\nlines", "x", "|"};
    QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\"\n" << QStringList{"say \"hi\"", "|"};
    QTest::newRow("empty fields") << ",,\n" << QStringList{"", "", "", "|"};
    // An empty line is a record of one empty field, whether LF or CR LF ends it.
    QTest::newRow("empty lines are records") << "a\n\n\r\nb\n" << QStringList{"a", "|", "", "|", "", "|", "b", "|"};
    // The line break that ends the last record opens no record after it.
    QTest::newRow("the end is no record") << "a\r\n" << QStringList{"a", "|"};
}

// Besides the reading, the records go through appendCsvRecord and are read again; the records are
// compared, not the bytes, so how the writer quotes or ends lines does not count.
void TestBatch::csvRecords()
{
    QFETCH(QString, csv);
    QFETCH(QStringList, flattened);
    QStringList actual;
    for (const auto& record : records(csv.toStdString())) {
        for (const auto& field : record)
            actual << q(field);
        actual << "|";
    }
    QCOMPARE(actual, flattened);

    // Written back and read again, the records are the same.
    std::string written;
    for (const auto& record : records(csv.toStdString()))
        files::appendCsvRecord(written, record);
    QCOMPARE(records(written), records(csv.toStdString()));
}

// Four files that carry the same worked example: English headings in their own order and case,
// Japanese headings in UTF-8 with and without a byte-order mark, one of them with units after the
// names, and Japanese headings in Shift_JIS.
void TestBatch::filesAsTheyComeFromAnOffice_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray english = "Customer,KVARH,kWh,Target,Hours\r\nA-1,48430,100000,95,392\r\n";
    QTest::newRow("English headings in any order") << english;
    QTest::newRow("Japanese headings, UTF-8") << QStringLiteral("顧客,無効電力量,有効電力量,目標力率,積算時間\nA-1,48430,100000,95,392\n").toUtf8();
    QTest::newRow("Japanese headings, UTF-8 with BOM") << QByteArray(Bom.c_str()) + QStringLiteral("顧客,無効電力量kvarh,有効電力量kWh,目標力率％,積算時間H\nA-1,48430,100000,95,392\n").toUtf8();
    QTest::newRow("Japanese headings, Shift_JIS")
        << QByteArray("\x8C\xDA\x8B\x71,\x96\xB3\x8C\xF8\x93\x64\x97\xCD\x97\xCA,\x97\x4C\x8C\xF8\x93\x64\x97\xCD\x97\xCA,"
                      "\x96\xDA\x95\x57\x97\xCD\x97\xA6,\x90\xCF\x8E\x5A\x8E\x9E\x8A\xD4\r\nA-1,48430,100000,95,392\r\n");
}

// Whatever the file's headings and encoding, the worked example comes out.
void TestBatch::filesAsTheyComeFromAnOffice()
{
    QFETCH(QByteArray, file);
    // --encoding utf-8 sets the output's encoding, so the result reads as plain UTF-8 with no
    // byte-order mark whatever the input was.
    const Run r = run({"--batch", "-", "--encoding", "utf-8"}, file.toStdString());
    QCOMPARE(r.status, cli::AllRowsComputed);
    QVERIFY(r.err.empty());
    const auto out = records(r.out);
    QCOMPARE(out.size(), std::size_t(2));
    // The five input columns come first, carried through; the result cells follow, one for each
    // result heading, and are put into a RowResult so cell can find them.
    const std::size_t inputColumns = 5;
    QCOMPARE(out[1].size(), inputColumns + batch::resultHeadings().size());
    QCOMPARE(q(out[1][0]), QStringLiteral("A-1"));
    batch::RowResult result;
    result.cells.assign(out[1].begin() + inputColumns, out[1].end());
    QCOMPARE(cell(result, "SC定格設備容量（kvar）"), QStringLiteral("39.7"));
    // 90 % raised to 95 %: the basic charge drops by about 5 %.
    QCOMPARE(cell(result, "力率改善のメリット 基本料金"), QStringLiteral("現状より、約 5 ％ 割引されます"));
}

// Columns the batch does not read keep their place and their text, a quoted comma and line break
// included; the result columns start after the last input column, at index 5 here.
void TestBatch::otherColumnsCarriedThrough()
{
    const std::string input = "番号,kwh,名前,kvarh,メモ\r\n"
                              "1,1000,\"山田, 太郎\",484.3,\"二行の\r\nメモ\"\r\n"
                              "2,1000,佐藤,-484.3\r\n";
    const Run r = run({"--batch", "-", "--encoding", "utf-8"}, input);
    QCOMPARE(r.status, cli::AllRowsComputed);
    const auto out = records(r.out);
    QCOMPARE(out.size(), std::size_t(3));
    QCOMPARE(q(out[0][2]), QStringLiteral("名前"));
    QCOMPARE(q(out[0][5]), QStringLiteral("有効電力量kWh"));
    QCOMPARE(q(out[1][2]), QStringLiteral("山田, 太郎"));
    QCOMPARE(q(out[1][4]), QStringLiteral("二行の\r\nメモ"));
    QCOMPARE(q(out[1][5]), QStringLiteral("1,000.00"));
    // A short row is filled out to the heading's columns, so the results line up.
    QCOMPARE(q(out[2][4]), QString());
    // Column 8 is the fourth result cell (5 + 3), the phase: the second row's reactive energy is
    // negative, so it leads.
    QCOMPARE(q(out[2][8]), QStringLiteral("Lead"));
}

// A Shift_JIS file may hold nothing but ASCII for many rows; its first
// Japanese name comes long after the first piece read.
void TestBatch::shiftJisFarIntoTheFile()
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.csv"));
    QFile file(in);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("name,kwh,kvarh\r\n");
    // Each of these rows is 21 bytes, so 5000 of them put 105,000 bytes of ASCII before the first
    // byte that is not.
    for (int row = 0; row < 5000; ++row)
        file.write("customer,1000,484.3\r\n");
    file.write("\x8C\xDA\x8B\x71,1000,484.3\r\n"); // 顧客
    file.close();
    // The file must be larger than 65536 bytes for its first byte outside ASCII to lie past that
    // size.
    QVERIFY(file.size() > 65536);
    const Run r = run({"--batch", in.toStdString(), "--encoding", "utf-8"});
    QCOMPARE(r.status, cli::AllRowsComputed);
    const auto out = records(r.out);
    // 5002 records: the heading, the 5000 rows and the last one, whose name comes out as UTF-8
    // text.
    QCOMPARE(out.size(), std::size_t(5002));
    QCOMPARE(q(out.back()[0]), QStringLiteral("顧客"));
}

// Without --encoding the output begins with the byte-order mark; --encoding UTF-8, in capitals,
// writes the same bytes without it, so the encoding's name is matched whatever its case.
void TestBatch::outputEncodings()
{
    const std::string input = "kwh,kvarh\n1000,484.3\n";
    const Run withBom = run({"--batch", "-"}, input);
    QCOMPARE(withBom.out.substr(0, 3), Bom);
    const Run plain = run({"--batch", "-", "--encoding", "UTF-8"}, input);
    QCOMPARE(plain.out, withBom.out.substr(3));
    const Run shiftJis = run({"--batch", "-", "--encoding", "cp932"}, input);
    QVERIFY(shiftJis.out.find("\x97\x4C\x8C\xF8\x93\x64\x97\xCD\x97\xCA") != std::string::npos); // 有効電力量
    // Read back, the Shift_JIS result is the same text.
    files::Decoder decoder(files::Encoding::Cp932);
    std::string again;
    QVERIFY(decoder.decode(shiftJis.out, &again) && decoder.finish());
    // Decoded back without error, the CP932 output is the same text as the UTF-8 one, so nothing
    // was replaced on the way.
    QCOMPARE(again, plain.out);
}

// Three statuses: every row computed; a row refused, with the file still written; and a usage or
// file error, with nothing written.
void TestBatch::exitStatuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("status");
    QTest::newRow("every row computed") << QStringList{"--batch", "-"} << "kwh,kvarh\n1000,484.3\n" << cli::AllRowsComputed;
    QTest::newRow("a row refused") << QStringList{"--batch", "-"} << "kwh,kvarh\n1000,484.3\n0,1\n" << cli::SomeRowsRefused;
    QTest::newRow("unknown option") << QStringList{"--batch", "-", "--fast"} << "" << cli::UsageOrFileError;
    QTest::newRow("option without its value") << QStringList{"--batch"} << "" << cli::UsageOrFileError;
    QTest::newRow("unknown encoding") << QStringList{"--batch", "-", "--encoding", "latin1"} << "" << cli::UsageOrFileError;
    // A file with no reactive energy column is a file error, not a refused row.
    QTest::newRow("missing column") << QStringList{"--batch", "-"} << "kwh,hours\n1000,392\n" << cli::UsageOrFileError;
    // An empty file has no heading, and is a file error.
    QTest::newRow("empty file") << QStringList{"--batch", "-"} << "" << cli::UsageOrFileError;
}

void TestBatch::exitStatuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, input);
    QFETCH(int, status);
    std::vector<std::string> args;
    for (const QString& a : arguments)
        args.push_back(a.toStdString());
    const Run r = run(args, input.toStdString());
    QCOMPARE(r.status, status);
    // A usage or file error writes nothing to standard output and exactly one line, beginning with
    // the program's name, to standard error.
    if (status == cli::UsageOrFileError) {
        QVERIFY(r.out.empty());
        QCOMPARE(std::count(r.err.begin(), r.err.end(), '\n'), std::ptrdiff_t(1));
        QVERIFY(r.err.rfind("kandelo: ", 0) == 0);
    }
}

void TestBatch::unreadableAndUnwritableFiles()
{
    QTemporaryDir dir;
    const std::string in = dir.filePath("in.csv").toStdString();
    const std::string out = dir.filePath("out.csv").toStdString();
    // A missing input fails before -o is opened: the output file is never made.
    QCOMPARE(run({"--batch", dir.filePath("missing.csv").toStdString(), "-o", out}).status, cli::UsageOrFileError);
    QVERIFY(!QFile::exists(QString::fromStdString(out)));

    QFile file(QString::fromStdString(in));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kwh,kvarh\n1000,484.3\n");
    file.close();
    // An output in a folder that does not exist is a file error too.
    QCOMPARE(run({"--batch", in, "-o", dir.filePath("no/such/folder/out.csv").toStdString()}).status,
        cli::UsageOrFileError);

    // A good run replaces OUT.csv whole and leaves nothing else beside it.
    QFile old(QString::fromStdString(out));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QCOMPARE(run({"--batch", in, "-o", out}).status, cli::AllRowsComputed);
    // Only the two files are in the folder, so the output was replaced where it stood and nothing
    // was left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"in.csv", "out.csv"}));
    QFile result(QString::fromStdString(out));
    QVERIFY(result.open(QIODevice::ReadOnly));
    QVERIFY(result.readAll().startsWith(QByteArray(Bom.c_str()) + "kwh,kvarh,"));
    result.close();

    // A file that fails half-way (a missing column is found before anything is
    // written) leaves OUT.csv as it was.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kwh\n1000\n");
    file.close();
    QCOMPARE(run({"--batch", in, "-o", out}).status, cli::UsageOrFileError);
    // Opened again, the output still holds the earlier good run, byte-order mark and heading
    // first.
    QVERIFY(result.open(QIODevice::ReadOnly) && result.readAll().startsWith(QByteArray(Bom.c_str()) + "kwh,kvarh,"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"in.csv", "out.csv"}));
}

// The help holds both languages in one text, and the version is the program's name and Version
// with one line break. No arguments, or Qt's platform option alone, open a window.
void TestBatch::helpAndVersion()
{
    const Run help = run({"--help"});
    QCOMPARE(help.status, 0);
    QVERIFY(q(help.out).contains(QStringLiteral("使い方")));
    QVERIFY(q(help.out).contains(QStringLiteral("Usage")));
    const Run version = run({"--version"});
    QCOMPARE(q(version.out), QStringLiteral("kandelo ") + texts::Version + u'\n');
    QVERIFY(wantsCommandLine({"--batch", "x.csv"}));
    QVERIFY(wantsCommandLine({"-h"}));
    QVERIFY(!wantsCommandLine({}));
    QVERIFY(!wantsCommandLine({"-platform", "xcb"}));
}

void TestBatch::rowsStayUnderTheirHeadings_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("kwh");    // under 有効電力量kWh, row by row
    QTest::addColumn<QStringList>("errors"); // under エラー, row by row
    QTest::addColumn<int>("status");
    // An empty field past the heading's width does not refuse the row.
    QTest::newRow("a trailing comma") << "kwh,kvarh\n1000,484.3,\n" << QStringList{"1,000.00"} << QStringList{""} << cli::AllRowsComputed;
    QTest::newRow("a refused row with a trailing comma") << "kwh,kvarh\n0,1,,\n" << QStringList{""} << QStringList{ZeroEntry} << cli::SomeRowsRefused;
    // An unquoted comma in a name makes the row wider than the heading with text past it: it is
    // refused, and the next row is computed.
    QTest::newRow("a comma in an unquoted name") << "name,kwh,kvarh\n山田, 太郎,1000,484.3\n佐藤,1000,484.3\n"
        << QStringList{"", "1,000.00"} << QStringList{MoreFields.arg(2), ""} << cli::SomeRowsRefused;
    QTest::newRow("more fields after a quoted line break") << "memo,kwh,kvarh\n1,1000,484.3\n\"two\nlines\",1000,484.3,x\n"
        << QStringList{"1,000.00", ""} << QStringList{"", MoreFields.arg(3)} << cli::SomeRowsRefused;
    // A row of empty fields gets empty results and no error, and does not make the status a
    // refusal.
    QTest::newRow("a blank spreadsheet row") << "kwh,kvarh,memo\n1000,484.3,a\n,,\n1000,-484.3,b\n"
        << QStringList{"1,000.00", "", "1,000.00"} << QStringList{"", "", ""} << cli::AllRowsComputed;
    // A row of nothing but blanks is no refused row, even wider than the heading.
    QTest::newRow("a blank row wider than the heading") << "kwh,kvarh\n , ,,,,\n" << QStringList{""} << QStringList{""} << cli::AllRowsComputed;
    QTest::newRow("an empty line") << "kwh,kvarh\n1000,484.3\n\n1000,484.3\n"
        << QStringList{"1,000.00", "", "1,000.00"} << QStringList{"", "", ""} << cli::AllRowsComputed;
    // Each empty line at the end is a row of its own in the output, with empty results.
    QTest::newRow("empty lines at the end, CR LF") << "kwh,kvarh\r\n1000,484.3\r\n\r\n\r\n"
        << QStringList{"1,000.00", "", ""} << QStringList{"", "", ""} << cli::AllRowsComputed;
    // An empty line before the heading does not become a row of the output.
    QTest::newRow("an empty line before the heading") << "\nkwh,kvarh\n1000,484.3\n"
        << QStringList{"1,000.00"} << QStringList{""} << cli::AllRowsComputed;
    // Quotes let grouped figures through; full-width digits stay refused, quoted or not.
    QTest::newRow("figures quoted with their grouping") << "kwh,kvarh\n\"12,345.6\",\"5,978.86\"\n\"１２,３４５\",1\n"
        << QStringList{"12,345.60", ""} << QStringList{"", NonNumericKey} << cli::SomeRowsRefused;
    // A row shorter than the heading is filled out; the one with no reactive energy is refused as
    // a zero entry.
    QTest::newRow("a row shorter than the heading") << "kwh,kvarh,memo\n1000,484.3\n1000\n"
        << QStringList{"1,000.00", ""} << QStringList{"", ZeroEntry} << cli::SomeRowsRefused;
}

// Every result cell stands under its own heading, whatever the width of its row.
void TestBatch::rowsStayUnderTheirHeadings()
{
    QFETCH(QString, input);
    QFETCH(QStringList, kwh);
    QFETCH(QStringList, errors);
    QFETCH(int, status);
    const Run r = run({"--batch", "-", "--encoding", "utf-8"}, input.toStdString());
    QCOMPARE(r.status, status);
    QVERIFY(r.err.empty());
    const auto out = records(r.out);
    QCOMPARE(out.size(), std::size_t(kwh.size() + 1));
    for (std::size_t row = 1; row < out.size(); ++row) {
        // Every record has the heading's width, whatever the width of its input row.
        QCOMPARE(out[row].size(), out[0].size());
        QCOMPARE(under(out, row, "有効電力量kWh"), kwh[int(row - 1)]);
        QCOMPARE(under(out, row, "エラー"), errors[int(row - 1)]);
        // Only rows refused for being too wide are checked further; the first eight characters of
        // MoreFields come before its line number, so they match on any line.
        if (!errors[int(row - 1)].startsWith(MoreFields.left(8)))
            continue;
        // A refused wider row keeps its first fields and has no result at all.
        QCOMPARE(q(out[row][0]), QString::fromStdString(records(input.toStdString())[row][0]));
        // Every result column but the last, the error, is empty.
        for (std::size_t column = out[0].size() - batch::resultHeadings().size(); column + 1 < out[0].size(); ++column)
            QCOMPARE(q(out[row][column]), QString());
    }
}

// UTF-8 input, the CP932 bytes it must give, and how many characters were written as "?". A stray
// or cut-short sequence and a character CP932 has no code for each count once, and a comma after a
// stray lead byte stays a comma.
void TestBatch::encodingCutAnywhere_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("cp932");
    QTest::addColumn<int>("replaced");
    QTest::newRow("Japanese") << QByteArray("有効") << QByteArray("\x97\x4C\x8C\xF8") << 0;
    QTest::newRow("a stray lead byte before a comma") << QByteArray("A\xE3,1000,484.3") << QByteArray("A?,1000,484.3") << 1;
    QTest::newRow("a sequence cut short") << QByteArray("\xE3\x81,x") << QByteArray("?,x") << 1;
    // Four bytes of one character outside CP932 make one "?", not four.
    QTest::newRow("an emoji") << QByteArray("A\xF0\x9F\x98\x80" "B") << QByteArray("A?B") << 1;
    // Three bytes that begin no sequence are three replacements.
    QTest::newRow("bytes of no sequence") << QByteArray("\xFF\xFE\x80") << QByteArray("???") << 3;
    QTest::newRow("an incomplete character at the end") << QByteArray("x\xE6\x9C") << QByteArray("x?") << 1;
}

// Writing CP932, a text gives the same bytes however it is cut into pieces;
// what CP932 cannot hold becomes one "?" and nothing else goes.
void TestBatch::encodingCutAnywhere()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, cp932);
    QFETCH(int, replaced);
    const std::string text = utf8.toStdString();
    for (std::size_t piece = 1; piece <= text.size(); ++piece) {
        // With piece 1 the inner loop tries every cut point and makes two pieces; with a larger
        // piece its step of size + 1 runs the body once, at first = 0, and cuts the text into
        // pieces of that many bytes. For a text of 4 bytes, piece 1 cuts at 0 to 4, and pieces 2,
        // 3 and 4 give 2+2, 3+1 and 4.
        for (std::size_t first = 0; first <= text.size(); first += piece == 1 ? 1 : text.size() + 1) {
            // Two pieces cut at `first`, or pieces of `piece` bytes each.
            files::Encoder encoder(files::Encoding::Cp932);
            std::string out;
            if (piece == 1) {
                encoder.encode(std::string_view(text).substr(0, first), out);
                encoder.encode(std::string_view(text).substr(first), out);
            } else {
                for (std::size_t at = 0; at < text.size(); at += piece)
                    encoder.encode(std::string_view(text).substr(at, piece), out);
            }
            encoder.finish(out);
            QCOMPARE(QByteArray::fromStdString(out), cp932);
            // The count is the same however the text is cut, so a sequence split between pieces is
            // counted once.
            QCOMPARE(int(encoder.replaced()), replaced);
        }
    }
    // A piece cut after its last whole character (as a console is written)
    // splits no character: its two parts, each ended, give the same bytes.
    for (std::size_t first = 0; first <= text.size(); ++first) {
        const std::size_t whole = files::wholeCharactersLength(std::string_view(text).substr(0, first));
        // A UTF-8 character is at most four bytes, so no more than three bytes at the end are held
        // back from the whole characters.
        QVERIFY(whole <= first && first - whole < 4);
        std::string out;
        // Each part gets an encoder of its own and is finished, as two separate writes would be;
        // together they must still give the bytes of the whole text.
        for (const std::string_view part : {std::string_view(text).substr(0, whole), std::string_view(text).substr(whole)}) {
            files::Encoder encoder(files::Encoding::Cp932);
            encoder.encode(part, out);
            encoder.finish(out);
        }
        QCOMPARE(QByteArray::fromStdString(out), cp932);
    }

    // On the command line, where the input is UTF-8, standard error tells once
    // how many went, and the status that the result is not all as given.
    files::Decoder utf8Input(files::Encoding::Utf8);
    // Text that does not decode as UTF-8 is not run through the command line: the encoder's checks
    // above are all there is for it.
    if (!utf8Input.decode(text, nullptr) || !utf8Input.finish())
        return;
    const Run r = run({"--batch", "-", "--encoding", "cp932"}, "name,kwh,kvarh\n" + text + ",1000,484.3\nB,1000,484.3\n");
    // A replacement makes the status SomeRowsRefused even though every row was computed.
    QCOMPARE(r.status, replaced == 0 ? cli::AllRowsComputed : cli::SomeRowsRefused);
    QCOMPARE(q(r.err), replaced == 0 ? QString() : QStringLiteral("kandelo: %1 character%2 that CP932 cannot hold written as \"?\"\n")
                           .arg(replaced).arg(replaced == 1 ? "" : "s"));
    // The name's CP932 bytes are followed by the carried fields and the first result cells, so the
    // row lines up after its replacement.
    QVERIFY(QByteArray::fromStdString(r.out).contains(cp932 + ",1000,484.3,\"1,000.00\",484.30,90.00,Lag,"));
}

void TestBatch::inputEncodings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // on standard error, or the name of the last row as read
    const QByteArray head = "顧客名,kwh,kvarh\n山田商店,1000,484.3\n";
    const QByteArray shiftJis = "\x8C\xDA\x8B\x71\x96\xBC,kwh,kvarh\r\n\x8E\x52\x93\x63,1000,484.3\r\n"; // 顧客名 / 山田
    // With no encoding stated it is told from the file; a byte that is neither is refused with its
    // line and value, and the message points to --input-encoding.
    QTest::newRow("UTF-8 with one byte of neither") << head + "佐藤\xFF,1000,484.3\n" << QStringList{} << cli::UsageOrFileError
        << "kandelo: standard input, line 3: byte 0xFF is neither UTF-8 nor Shift_JIS (CP932) (--input-encoding states the encoding)\n";
    QTest::newRow("Shift_JIS with one byte of neither") << shiftJis + "\x8D\xB2\x93\xA1\xFD,1000,484.3\r\n" << QStringList{} << cli::UsageOrFileError
        << "kandelo: standard input, line 3: byte 0xFD is neither UTF-8 nor Shift_JIS (CP932) (--input-encoding states the encoding)\n";
    // Shift_JIS with no encoding stated is told from the whole file.
    QTest::newRow("Shift_JIS told from the whole") << shiftJis << QStringList{} << cli::AllRowsComputed << "山田";
    QTest::newRow("UTF-8 stated") << head << QStringList{"--input-encoding", "utf-8"} << cli::AllRowsComputed << "山田商店";
    QTest::newRow("UTF-8 stated, with a byte-order mark") << QByteArray(Bom.c_str()) + head << QStringList{"--input-encoding=UTF-8"} << cli::AllRowsComputed << "山田商店";
    QTest::newRow("UTF-8 stated, Shift_JIS given") << shiftJis << QStringList{"--input-encoding", "utf-8"} << cli::UsageOrFileError
        << "kandelo: standard input, line 1: byte 0x8C is not UTF-8\n";
    QTest::newRow("Shift_JIS stated") << shiftJis << QStringList{"--input-encoding", "cp932"} << cli::AllRowsComputed << "山田";
    // Stated as CP932, a lead byte before a comma is refused on input, where the output's encoder
    // writes a "?" for it.
    QTest::newRow("Shift_JIS stated, a lead byte before a comma") << QByteArray("name,kwh,kvarh\nA\xE3,1000,484.3\n") << QStringList{"--input-encoding", "cp932"}
        << cli::UsageOrFileError << "kandelo: standard input, line 2: byte 0xE3 is not Shift_JIS (CP932)\n";
    // After a byte-order mark, a byte that is not UTF-8 is refused as not UTF-8, with no mention
    // of Shift_JIS.
    QTest::newRow("a byte-order mark, then no UTF-8") << QByteArray(Bom.c_str()) + head + "\x8E\x52,1,1\n" << QStringList{} << cli::UsageOrFileError
        << "kandelo: standard input, line 3: byte 0x8E is not UTF-8\n";
    // The length is given so the bytes after the NUL stay in the array, where a C string would end
    // at it; the NUL is refused as a byte of neither encoding.
    QTest::newRow("a NUL byte") << QByteArray("kwh,kvarh\n1000,4\0" "84.3\n", 20) << QStringList{} << cli::UsageOrFileError
        << "kandelo: standard input, line 2: byte 0x00 is neither UTF-8 nor Shift_JIS (CP932) (--input-encoding states the encoding)\n";
    // UTF-16 is refused as a whole, with no line number, and the message says what to save it as.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFEk\0w\0h\0", 8) << QStringList{} << cli::UsageOrFileError
        << "kandelo: standard input is UTF-16; save it as UTF-8 or Shift_JIS (CP932)\n";
    // Two bytes in the form of a UTF-8 lead and trail are still refused when stated as UTF-8.
    QTest::newRow("an overlong form is no UTF-8") << head + "\xC0\xAF,1,1\n" << QStringList{"--input-encoding", "utf-8"} << cli::UsageOrFileError
        << "kandelo: standard input, line 3: byte 0xC0 is not UTF-8\n";
}

// A file is read in the encoding it has throughout, or not at all: no byte is guessed.
void TestBatch::inputEncodings()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, message);
    // The output is always UTF-8 here, so the last name read compares as UTF-8 text whatever the
    // input's encoding.
    const Run r = run(arguments(QStringList{"--batch", "-", "--encoding", "utf-8"} + options), file.toStdString());
    QCOMPARE(r.status, status);
    if (status == cli::UsageOrFileError) {
        QCOMPARE(q(r.err), message);
        QVERIFY(r.out.empty());
        return;
    }
    QVERIFY(r.err.empty());
    const auto out = records(r.out);
    QCOMPARE(q(out.back()[0]), message);
    // The grouped 1,000.00 shows the rows were computed, not only copied.
    QVERIFY(QString::fromStdString(r.out).contains(QStringLiteral("1,000.00")));
}

// What can be read only once is kept and read again: standard input judged
// whole, however long it stays ASCII, and longer than what memory keeps.
void TestBatch::inputReadOnceIsKept()
{
    std::string input = "name,kwh,kvarh\r\n";
    const std::string longName(1000, 'n');
    // Rows of over a thousand bytes are added until the input passes files::SpoolMemoryBound by
    // more than 65536 bytes, so standard input outgrows what is kept in memory before its first
    // byte outside ASCII comes.
    while (input.size() <= files::SpoolMemoryBound + 65536)
        input += longName + ",1000,484.3\r\n";
    input += "\x8C\xDA\x8B\x71,1000,484.3\r\n"; // 顧客 in Shift_JIS, the first byte of no ASCII
    const Run r = run({"--batch", "-", "--encoding", "utf-8"}, input);
    QCOMPARE(r.status, cli::AllRowsComputed);
    QVERIFY(r.err.empty());
    const auto out = records(r.out);
    // As many records come out as went in.
    QCOMPARE(out.size(), records(input).size());
    QCOMPARE(q(out.back()[0]), QStringLiteral("顧客"));
    // The last ASCII row, just before the Shift_JIS name, is still computed from what was kept.
    QCOMPARE(under(out, out.size() - 2, "力率（％）"), QStringLiteral("90.00"));
}

// A heading names a reading when it is one of its names, in either script and any case, with
// blanks around, and at most that reading's unit after it, bare or in brackets of either width.
// Other text after the name, another unit or an unclosed bracket names none.
void TestBatch::headingsNameTheirReading_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("reading"); // -1: none
    const int kwh = int(batch::Reading::Kwh);
    const int kvarh = int(batch::Reading::Kvarh);
    const int hours = int(batch::Reading::Hours);
    const int target = int(batch::Reading::Target);
    QTest::newRow("the name") << "有効電力量" << kwh;
    QTest::newRow("name and unit") << "有効電力量kWh" << kwh;
    QTest::newRow("unit in brackets") << "有効電力量(kWh)" << kwh;
    QTest::newRow("unit in full-width brackets") << "有効電力量（kWh）" << kwh;
    QTest::newRow("English") << "kwh" << kwh;
    QTest::newRow("English in another case") << "KWh" << kwh;
    QTest::newRow("blanks around") << "　 有効電力量 kWh " << kwh;
    QTest::newRow("English with its unit") << "kvarh (kvarh)" << kvarh;
    QTest::newRow("reactive") << "無効電力量kvarh" << kvarh;
    QTest::newRow("hours") << "積算時間（H）" << hours;
    QTest::newRow("hours in English") << "Hours" << hours;
    QTest::newRow("target") << "目標力率％" << target;
    QTest::newRow("target in English") << "target(%)" << target;
    // Text after the name that is no unit names no reading.
    QTest::newRow("only begins with a name") << "有効電力量（前月）" << -1;
    QTest::newRow("another unit") << "有効電力量MWh" << -1;
    QTest::newRow("a longer English word") << "kwhs" << -1;
    QTest::newRow("unclosed bracket") << "有効電力量(kWh" << -1;
    QTest::newRow("the power factor") << "力率（％）" << -1;
    // Full-width letters are read as half-width: ｋW and ＫＷ are both kW for the contract.
    const int contract = int(batch::Reading::ContractKw);
    const int price = int(batch::Reading::UnitPrice);
    QTest::newRow("the contract with a full-width k") << "契約電力（ｋW）" << contract;
    QTest::newRow("the contract with full-width letters") << "契約電力ＫＷ" << contract;
    QTest::newRow("the unit price in yen") << "基本料金単価（円）" << price;
    QTest::newRow("the unit price after a blank, full width") << "基本料金単価 円／ｋW" << price;
    QTest::newRow("the unit price after an ideographic space") << "基本料金単価　(円/kW)" << price;
    // Even the English name written in full-width letters is matched.
    QTest::newRow("full-width English") << "ｃｏｎｔｒａｃｔ＿ｋｗ" << contract;
    QTest::newRow("a figure's name with more") << "契約電力の実績" << -1;
    QTest::newRow("a full-width other unit") << "有効電力量（ＭＷｈ）" << -1;
}

void TestBatch::headingsNameTheirReading()
{
    QFETCH(QString, heading);
    QFETCH(int, reading);
    const auto named = batch::readingNamed(heading.toStdString());
    // readingNamed gives no value for a heading of none; -1 stands for that in the table.
    QCOMPARE(named ? int(*named) : -1, reading);
}

void TestBatch::commandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // the one line on standard error; empty: none
    // A bare file name is not taken as the batch's input: it is refused, and the message says
    // where it goes.
    QTest::newRow("a file without --batch") << QStringList{"readings.csv"} << cli::UsageOrFileError
        << "kandelo: unexpected argument readings.csv (the input file goes after --batch; see kandelo --help)\n";
    QTest::newRow("an unknown short option") << QStringList{"-x"} << cli::UsageOrFileError << "kandelo: unknown option -x (see kandelo --help)\n";
    // -v is no short form of --version.
    QTest::newRow("-v is no option") << QStringList{"-v"} << cli::UsageOrFileError << "kandelo: unknown option -v (see kandelo --help)\n";
    QTest::newRow("a long option with one dash") << QStringList{"-batch", "in.csv"} << cli::UsageOrFileError << "kandelo: unknown option -batch (see kandelo --help)\n";
    // An option given twice is refused, even with the same value.
    QTest::newRow("an option given twice") << QStringList{"--batch", "-", "--batch", "-"} << cli::UsageOrFileError << "kandelo: option --batch is given twice (see kandelo --help)\n";
    // -o and --output are one option, so both count as twice; the message names the second one as
    // it was written.
    QTest::newRow("-o and --output") << QStringList{"--batch", "-", "-o", "a.csv", "--output=b.csv"} << cli::UsageOrFileError << "kandelo: option --output is given twice (see kandelo --help)\n";
    // A flag takes no value after "=", and the message calls the flag unknown.
    QTest::newRow("a value after a flag") << QStringList{"--help=yes"} << cli::UsageOrFileError << "kandelo: unknown option --help (see kandelo --help)\n";
    QTest::newRow("a value missing") << QStringList{"--batch", "-", "-o"} << cli::UsageOrFileError << "kandelo: option -o needs a value (see kandelo --help)\n";
    // "--" ends the options, and a file after it is still an unexpected argument.
    QTest::newRow("an argument after --") << QStringList{"--batch", "-", "--", "x.csv"} << cli::UsageOrFileError
        << "kandelo: unexpected argument x.csv (the input file goes after --batch; see kandelo --help)\n";
    QTest::newRow("--batch=IN") << QStringList{"--batch=-"} << cli::AllRowsComputed << "";
    // A short option's value may follow it directly, or after "="; "-" as the output writes to
    // standard output.
    QTest::newRow("a value after -o") << QStringList{"--batch", "-", "-o-"} << cli::AllRowsComputed << "";
    QTest::newRow("a value after -o=") << QStringList{"--batch", "-", "-o=-"} << cli::AllRowsComputed << "";
    QTest::newRow("-- ends the options") << QStringList{"--batch", "-", "--"} << cli::AllRowsComputed << "";
    // After --batch, "--" is the file's name rather than the end of the options, and no such file
    // is found.
    QTest::newRow("-- as a value") << QStringList{"--batch", "--"} << cli::UsageOrFileError
        << "kandelo: cannot read --: No such file or directory\n";
    // Qt's options may come along with the batch and do not disturb it.
    QTest::newRow("a Qt option along") << QStringList{"--batch", "-", "-platform", "offscreen"} << cli::AllRowsComputed << "";
    // --target goes only with the modes named in the message.
    QTest::newRow("--target without --months") << QStringList{"--batch", "-", "--target", "95"} << cli::UsageOrFileError
        << "kandelo: --target goes with --months or --interval\n";
    QTest::newRow("--months and --batch") << QStringList{"--months", "-", "--batch", "-"} << cli::UsageOrFileError
        << "kandelo: --batch and --months do not go together\n";
    QTest::newRow("two files to --months") << QStringList{"--months", "a.csv", "b.csv"} << cli::UsageOrFileError
        << "kandelo: --months takes one input file: b.csv is one too many (see kandelo --help)\n";
    QTest::newRow("--months without a file") << QStringList{"--months", "-o", "-"} << cli::UsageOrFileError
        << "kandelo: --months needs an input file (\"-\" for standard input)\n";
    // A file of no name is no file: said as such, once, whatever mode asks for it.
    QTest::newRow("--batch of no name") << QStringList{"--batch", ""} << cli::UsageOrFileError
        << "kandelo: --batch needs an input file (\"-\" for standard input)\n";
    QTest::newRow("--batch= of no name") << QStringList{"--batch="} << cli::UsageOrFileError
        << "kandelo: --batch needs an input file (\"-\" for standard input)\n";
    QTest::newRow("--months of no name") << QStringList{"--months", "", "--frequency", "50", "-o", "-"}
        << cli::UsageOrFileError << "kandelo: --months needs an input file (\"-\" for standard input)\n";
    QTest::newRow("--months= alone") << QStringList{"--months="} << cli::UsageOrFileError
        << "kandelo: --months needs an input file (\"-\" for standard input)\n";
    QTest::newRow("--interval= alone") << QStringList{"--interval="} << cli::UsageOrFileError
        << "kandelo: --interval needs an input file (\"-\" for standard input)\n";
    QTest::newRow("an output of no name") << QStringList{"--batch", "-", "-o", ""} << cli::UsageOrFileError
        << "kandelo: option -o needs a value (see kandelo --help)\n";
    QTest::newRow("--output= of no name") << QStringList{"--batch", "-", "--output="} << cli::UsageOrFileError
        << "kandelo: option --output needs a value (see kandelo --help)\n";
    QTest::newRow("an encoding of no name") << QStringList{"--batch", "-", "--encoding="} << cli::UsageOrFileError
        << "kandelo: option --encoding needs a value (see kandelo --help)\n";
    QTest::newRow("an input encoding of no name") << QStringList{"--batch", "-", "--input-encoding", ""}
        << cli::UsageOrFileError << "kandelo: option --input-encoding needs a value (see kandelo --help)\n";
    // The months mode takes its frequency and target from the options or the file; with neither,
    // it stops before reading a month.
    QTest::newRow("months without a frequency") << QStringList{"--months", "-", "--target", "95", "-o", "-"}
        << cli::UsageOrFileError << "kandelo: give the frequency with --frequency 50 or --frequency 60 (the file names none)\n";
    QTest::newRow("a frequency of neither") << QStringList{"--months", "-", "--frequency", "55", "-o", "-"}
        << cli::UsageOrFileError << "kandelo: the frequency \"55\" is 50 or 60\n";
    QTest::newRow("months without a target") << QStringList{"--months", "-", "--frequency", "60", "-o", "-"}
        << cli::UsageOrFileError << "kandelo: give the target power factor with --target (the file names none)\n";
    // The one row has no hours: the month is left out, and the plan has none.
    QTest::newRow("a month left out") << QStringList{"--months", "-", "--frequency=60", "--target=95", "-o", "-"}
        << cli::SomeRowsRefused << "";
    // --months=IN reads its file as --months IN does, with the same one month left out.
    QTest::newRow("--months=IN") << QStringList{"--months=-", "--frequency", "60", "--target", "95", "-o", "-"}
        << cli::SomeRowsRefused << "";
    // A target that is no number, zero, over 100, with a percent sign, negative or empty is
    // refused with one message quoting it as given.
    for (const char* target : {"abc", "0", "101", "95%", "-95", ""})
        QTest::addRow("a target of %s", target) << QStringList{"--months", "-", "--frequency=50", "--target", target, "-o", "-"}
            << cli::UsageOrFileError
            << QStringLiteral("kandelo: the target power factor \"%1\" is not a half-width number above 0 and at most 100\n").arg(target);
    // 100 itself is taken.
    QTest::newRow("a target of 100") << QStringList{"--months", "-", "--frequency=50", "--target=100", "-o", "-"}
        << cli::SomeRowsRefused << "";
    // A value is the argument after its option, whatever it looks like: Qt's options are no exception.
    QTest::newRow("a target that looks like a Qt option") << QStringList{"--months", "-", "--frequency", "50", "--target", "-reverse", "-o", "-"}
        << cli::UsageOrFileError
        << "kandelo: the target power factor \"-reverse\" is not a half-width number above 0 and at most 100\n";
    QTest::newRow("an encoding that looks like a Qt option") << QStringList{"--batch", "-", "--encoding", "-platform", "-o", "-"}
        << cli::UsageOrFileError << "kandelo: unknown encoding -platform (utf-8-bom, utf-8, cp932)\n";
    // A Qt option between options, where no value is expected, is passed over.
    QTest::newRow("a Qt option after a value") << QStringList{"--months", "-", "--frequency", "50", "-reverse", "--target", "100", "-o", "-"}
        << cli::SomeRowsRefused << "";
    // --frequency goes only with the months and the interval modes, and --installed only with the
    // interval mode.
    QTest::newRow("--frequency with --batch") << QStringList{"--batch", "-", "--frequency", "50"} << cli::UsageOrFileError
        << "kandelo: --frequency goes with --months or --interval\n";
    QTest::newRow("--installed with --months") << QStringList{"--months", "-", "--installed", "50"} << cli::UsageOrFileError
        << "kandelo: --installed goes with --interval\n";
    QTest::newRow("--interval and --months") << QStringList{"--interval", "-", "--months"} << cli::UsageOrFileError
        << "kandelo: --months and --interval do not go together\n";
    QTest::newRow("--interval without a file") << QStringList{"--interval", "--frequency", "50"} << cli::UsageOrFileError
        << "kandelo: --interval needs an input file (\"-\" for standard input)\n";
    QTest::newRow("two files to --interval") << QStringList{"--interval", "a.csv", "b.csv", "--frequency", "50"} << cli::UsageOrFileError
        << "kandelo: --interval takes one input file: b.csv is one too many (see kandelo --help)\n";
    QTest::newRow("--interval without a frequency") << QStringList{"--interval", "-", "-o", "-"} << cli::UsageOrFileError
        << "kandelo: give the frequency with --frequency 50 or --frequency 60\n";
    // The circuit is a half-width whole number of 1 or more: zero, a negative, a fraction, a
    // letter and nothing are each refused.
    for (const char* circuit : {"0", "-1", "1.5", "x", ""})
        QTest::addRow("a circuit of %s", circuit) << QStringList{"--interval", "-", "--frequency", "50", "--circuit", circuit}
            << cli::UsageOrFileError
            << QStringLiteral("kandelo: the circuit \"%1\" is not a half-width whole number of 1 or more\n").arg(circuit);
    // Each of these five options refuses a negative, a letter, a grouping comma, seven decimals
    // and an empty value with one message that quotes it.
    for (const char* option : {"--installed", "--fixed", "--contract", "--unit-price", "--cost"})
        for (const char* figure : {"-1", "x", "1,0", "0.1234567", ""})
            QTest::addRow("%s %s", option, figure) << QStringList{"--interval", "-", "--frequency", "50", option, figure}
                << cli::UsageOrFileError
                << QStringLiteral("kandelo: %1 \"%2\" is not a half-width figure of 0 or more (at most 6 decimals)\n").arg(option, figure);
    // --steps takes standard units joined by "+", at most twelve: a unit that is not standard, an
    // empty one between two "+", a letter, nothing, and more than twelve units are refused.
    for (const char* steps : {"50+70", "50++50", "x", "", "50+50+50+50+50+50+50+50+50+50+50+50+50"})
        QTest::addRow("steps of %s", steps) << QStringList{"--interval", "-", "--frequency", "50", "--steps", steps}
            << cli::UsageOrFileError
            << QStringLiteral("kandelo: --steps \"%1\" cannot be read: up to 12 standard units joined by + (50+100+100), or auto\n").arg(steps);
    QTest::newRow("--steps with --months") << QStringList{"--months", "-", "--steps", "auto"} << cli::UsageOrFileError
        << "kandelo: --steps goes with --interval\n";
    // --column takes ROLE=HEADING with both sides: no "=", an empty heading, an unknown role and
    // an empty role are refused.
    for (const char* column : {"kwh", "kwh=", "mwh=電力量", "=電力量"})
        QTest::addRow("a column of %s", column) << QStringList{"--interval", "-", "--frequency", "50", "--column", column}
            << cli::UsageOrFileError
            << QStringLiteral("kandelo: --column \"%1\" is not ROLE=HEADING (the roles are in kandelo --help)\n").arg(column);
}

// A day of half-hour slots, each 10 kWh and 5 kvarh lagging, on the command
// line: the 28 slots from 8:00 to 22:00 give 280 kWh and 140 kvarh, a power
// factor of 2/√5 = 89.44 %, billed 89.
void TestBatch::intervalOnTheCommandLine()
{
    std::string file = "日時,電力量,無効\n";
    // Slot 1 is stamped 0:30 and slot 48 24:00, so by default each stamp ends its half hour.
    for (int slot = 1; slot <= 48; ++slot)
        file += "2025/04/01 " + std::to_string(slot / 2) + (slot % 2 ? ":30" : ":00") + ",10,5\n";
    // The roles kwh and lag_kvarh are assigned to the file's headings, once with the value after
    // the option and once after "=".
    const Run r = run({"--interval", "-", "--frequency", "60", "--column", "kwh=電力量", "--column=lag_kvarh=無効",
                          "--encoding", "utf-8"},
        file);
    QCOMPARE(q(r.err), QString());
    QCOMPARE(r.status, cli::AllRowsComputed);
    const auto out = records(r.out);
    QCOMPARE(under(out, 1, "年月"), QStringLiteral("2025年4月"));
    // All 48 slots are counted, while the energies add up only the 28 that are billed.
    QCOMPARE(under(out, 1, "コマ数"), QStringLiteral("48"));
    QCOMPARE(under(out, 1, "力測有効電力量（kWh）"), QStringLiteral("280.00"));
    QCOMPARE(under(out, 1, "力測無効電力量（kvarh）"), QStringLiteral("140.00"));
    QCOMPARE(under(out, 1, "請求上の力率（％）"), QStringLiteral("89"));

    // A bank of one 10 kvar step over no fixed part, at 95 %: every slot of
    // 20 kW and 10 kvar needs at least 10 − 20·tan(acos 0.95) = 3.43 kvar and
    // takes the 10 kvar step without leading, so the day is billed at 100 %
    // and the step never switches.
    const Run bank = run({"--interval", "-", "--frequency", "50", "--column", "kwh=電力量", "--column", "lag_kvarh=無効",
                             "--steps", "10", "--fixed", "0", "--target", "95", "--encoding", "utf-8"},
        file);
    QCOMPARE(q(bank.err), QString());
    QCOMPARE(bank.status, cli::AllRowsComputed);
    const auto banked = records(bank.out);
    QCOMPARE(under(banked, 1, "請求上の力率（％）"), QStringLiteral("89"));
    QCOMPARE(under(banked, 1, "自動の力率（％）"), QStringLiteral("100"));
    QCOMPARE(under(banked, 1, "開閉回数"), QStringLiteral("0"));

    // Time stamps that mark the start of their slot: the row stamped 8:00,
    // made 100 kWh, is then the slot from 8:00 and billed, where by default
    // it is the one to 8:00 and not: 280 − 10 + 100 = 370 kWh.
    std::string eight = file;
    // Only the row stamped 8:00 changes, from 10 kWh to 100.
    eight.replace(eight.find("2025/04/01 8:00,10,5"), std::string("2025/04/01 8:00,10,5").size(), "2025/04/01 8:00,100,5");
    // The same file, once without --slot-start and once with it.
    for (const bool start : {false, true}) {
        std::vector<std::string> arguments{"--interval", "-", "--frequency", "60", "--column", "kwh=電力量", "--column",
            "lag_kvarh=無効", "--encoding", "utf-8"};
        if (start)
            arguments.push_back("--slot-start");
        const Run marked = run(arguments, eight);
        QCOMPARE(marked.status, cli::AllRowsComputed);
        QCOMPARE(under(records(marked.out), 1, "力測有効電力量（kWh）"), start ? QStringLiteral("370.00") : QStringLiteral("280.00"));
    }

    // Without the columns assigned, the file is no interval data the program knows.
    const Run unknown = run({"--interval", "-", "--frequency", "60"}, file);
    QCOMPARE(unknown.status, cli::UsageOrFileError);
    QVERIFY(unknown.out.empty());
}

// The command line: an option's value after it or after "=", and anything
// else a usage error that names the argument.
void TestBatch::commandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    const std::vector<std::string> args = ::arguments(arguments);
    // Every row must ask for the command line, so none of them would open a window instead.
    QVERIFY(wantsCommandLine(args));
    const Run r = run(args, "kwh,kvarh\n1000,484.3\n");
    QCOMPARE(r.status, status);
    QCOMPARE(q(r.err), message);
    // Something is written to standard output exactly when the status is not a usage or file
    // error.
    QCOMPARE(r.out.empty(), status == cli::UsageOrFileError);
}

void TestBatch::messagesInTheUserLanguage_data()
{
    QTest::addColumn<QStringList>("environment"); // LC_ALL, LC_MESSAGES, LANG
    QTest::addColumn<bool>("japanese");
    QTest::newRow("LANG Japanese") << QStringList{"", "", "ja_JP.UTF-8"} << true;
    QTest::newRow("LANG English") << QStringList{"", "", "en_US.UTF-8"} << false;
    QTest::newRow("nothing set") << QStringList{"", "", ""} << false;
    // The first of the three that is set decides: LC_ALL, then LC_MESSAGES, then LANG; C.UTF-8 in
    // LC_ALL reads English though both others say Japanese.
    QTest::newRow("LC_MESSAGES before LANG") << QStringList{"", "ja_JP.UTF-8", "C"} << true;
    QTest::newRow("LC_ALL before both") << QStringList{"C.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8"} << false;
}

void TestBatch::messagesInTheUserLanguage()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, japanese);
    const char* variables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    QByteArray saved[3];
    // Each variable is saved and then set for the row; an empty cell unsets it rather than setting
    // it empty.
    for (int i = 0; i < 3; ++i) {
        saved[i] = qgetenv(variables[i]);
        if (environment[i].isEmpty())
            qunsetenv(variables[i]);
        else
            qputenv(variables[i], environment[i].toUtf8());
    }
#ifdef Q_OS_WIN
    // There the user's language is the user interface's; the lines below read in either.
    const files::Language language = japanese ? files::Language::Japanese : files::Language::English;
#else
    const files::Language language = files::languageOfUser();
    QCOMPARE(language == files::Language::Japanese, japanese);
#endif
    // Restored right after the language is read; a variable that was unset (null when saved) is
    // unset again, not set empty.
    for (int i = 0; i < 3; ++i)
        saved[i].isNull() ? qunsetenv(variables[i]) : qputenv(variables[i], saved[i]);

    // Each error line reads in that language.
    const Run r = run({"--batch", "missing.csv"}, {}, language);
    QCOMPARE(q(r.err), japanese ? QStringLiteral("kandelo: missing.csv を読めません：ファイルまたはフォルダーがありません\n")
                                : QStringLiteral("kandelo: cannot read missing.csv: No such file or directory\n"));
    const Run usage = run({"-x"}, {}, language);
    QCOMPARE(q(usage.err), japanese ? QStringLiteral("kandelo: 不明なオプションです：-x（kandelo --help を参照）\n")
                                    : QStringLiteral("kandelo: unknown option -x (see kandelo --help)\n"));
    const Run quote = run({"--batch", "-"}, "kwh,kvarh\n1000,\"484.3\n", language);
    QCOMPARE(q(quote.err), japanese ? QStringLiteral("kandelo: 標準入力 の 2 行目で開いた引用符（\"）が閉じていません\n")
                                    : QStringLiteral("kandelo: standard input, line 2: a quote (\") opened here is never closed\n"));
}

// -o replaces a file only once the result is whole, and as the file was.
void TestBatch::outputFileAsACarefulToolWritesIt()
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.csv"));
    writeFile(in, "kwh,kvarh\n1000,484.3\n");
    // The result written to standard output, which every file written with -o below must equal
    // byte for byte.
    const QByteArray result = QByteArray::fromStdString(run({"--batch", in.toStdString()}).out);
    QVERIFY(result.startsWith(QByteArray::fromStdString(Bom) + "kwh,kvarh,"));
    const auto runTo = [&](const QString& out) { return run({"--batch", in.toStdString(), "-o", out.toStdString()}); };
    // Hidden and system files are listed too, so a temporary file left beside the output would be
    // seen.
    const auto files = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden); };

    // An existing file is replaced whole.
    const QString replaced = dir.filePath(QStringLiteral("replaced.csv"));
    writeFile(replaced, "an older and longer result than this one, by far, and then some more");
    QCOMPARE(runTo(replaced).status, cli::AllRowsComputed);
    QCOMPARE(readAll(replaced), result);

    // A file marked read-only is refused and left as it was.
    const QString readOnly = dir.filePath(QStringLiteral("read-only.csv"));
    writeFile(readOnly, "old");
    // Read-only for owner and group: the run is refused and the old bytes stay.
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const Run refused = runTo(readOnly);
    QCOMPARE(refused.status, cli::UsageOrFileError);
    QCOMPARE(q(refused.err), QStringLiteral("kandelo: %1 is not writable, so it is not replaced\n").arg(readOnly));
    QCOMPARE(readAll(readOnly), QByteArray("old"));

    // A folder as the output is refused with a message of its own.
    const Run folder = runTo(dir.path());
    QCOMPARE(folder.status, cli::UsageOrFileError);
    QCOMPARE(q(folder.err), QStringLiteral("kandelo: %1 is a directory\n").arg(dir.path()));

    // A device is written, not replaced.
#ifdef Q_OS_WIN
    QCOMPARE(runTo(QStringLiteral("NUL")).status, cli::AllRowsComputed);
    QCOMPARE(runTo(dir.filePath(QStringLiteral("nul.csv"))).status, cli::AllRowsComputed);
#else
    // Writing to the null device succeeds, and it stays a device: no regular file takes its place.
    QCOMPARE(runTo(QStringLiteral("/dev/null")).status, cli::AllRowsComputed);
    QVERIFY(QFileInfo(QStringLiteral("/dev/null")).exists() && !QFileInfo(QStringLiteral("/dev/null")).isFile());
#endif

    // Nothing is left beside the files.
    QCOMPARE(files(), (QStringList{"in.csv", "read-only.csv", "replaced.csv"}));
    // The owner's write permission goes back on the file before the temporary folder is removed.
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

// Links, permissions and the kinds of file of a POSIX system.
void TestBatch::outputFileOnPosixSystems()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.csv"));
    writeFile(in, "kwh,kvarh\n1000,484.3\n");
    const QByteArray result = QByteArray::fromStdString(run({"--batch", in.toStdString()}).out);
    const auto runTo = [&](const QString& out) { return run({"--batch", in.toStdString(), "-o", out.toStdString()}); };
    const auto files = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden); };
    // The permission bits with setuid, setgid and sticky, or -1 when stat fails.
    const auto mode = [](const QString& path) {
        struct stat status {};
        return ::stat(path.toLocal8Bit().constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
    };

    // A symbolic link is followed: it stays a link, its target takes the result.
    const QString target = dir.filePath(QStringLiteral("target.csv"));
    const QString link = dir.filePath(QStringLiteral("link.csv"));
    writeFile(target, "old");
    QVERIFY(QFile::link(target, link));
    QCOMPARE(runTo(link).status, cli::AllRowsComputed);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAll(target), result);
    // A link to nothing yet makes the file it points to.
    const QString dangling = dir.filePath(QStringLiteral("dangling.csv"));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("made.csv")), dangling));
    QCOMPARE(runTo(dangling).status, cli::AllRowsComputed);
    QVERIFY(QFileInfo(dangling).isSymLink());
    QCOMPARE(readAll(dir.filePath(QStringLiteral("made.csv"))), result);

    // An existing file keeps its permissions; a new one gets 0666 less the umask.
    const QString kept = dir.filePath(QStringLiteral("kept.csv"));
    writeFile(kept, "old");
    // Mode 0604 on an existing file survives its replacement, and its contents are the new result.
    QVERIFY(::chmod(kept.toLocal8Bit().constData(), 0604) == 0);
    QCOMPARE(runTo(kept).status, cli::AllRowsComputed);
    QCOMPARE(mode(kept), 0604);
    QCOMPARE(readAll(kept), result);
    // Under umask 027 a new file's 0666 becomes 0640; the old mask is set back at once so later
    // tests keep theirs.
    const mode_t mask = ::umask(027);
    const Run made = runTo(dir.filePath(QStringLiteral("new.csv")));
    ::umask(mask);
    QCOMPARE(made.status, cli::AllRowsComputed);
    QCOMPARE(mode(dir.filePath(QStringLiteral("new.csv"))), 0640);

    // What is not a regular file is written, not replaced.
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    QVERIFY(::mkfifo(fifo.toLocal8Bit().constData(), 0600) == 0);
    QByteArray throughFifo;
    // Opening a FIFO to write blocks until a reader opens it, so a thread reads while the run
    // writes.
    std::thread reader([&] { throughFifo = readAll(fifo); });
    const Run toFifo = runTo(fifo);
    reader.join();
    QCOMPARE(toFifo.status, cli::AllRowsComputed);
    QCOMPARE(throughFifo, result);
    QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    if (::geteuid() == 0) {
        // A device node of its own, the null device: as root a rename would replace it.
        const QString device = dir.filePath(QStringLiteral("null"));
        // Making a character device needs root, hence the check on the effective user.
        QVERIFY(::mknod(device.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 3)) == 0);
        QCOMPARE(runTo(device).status, cli::AllRowsComputed);
        struct stat status {};
        QVERIFY(::stat(device.toLocal8Bit().constData(), &status) == 0 && S_ISCHR(status.st_mode));
    }

    // Nothing is left beside the files.
    QStringList expected{"dangling.csv", "fifo", "in.csv", "kept.csv", "link.csv", "made.csv", "new.csv", "target.csv"};
    if (::geteuid() == 0)
        expected << "null";
    // entryList sorts by name, so the expected names are sorted to compare.
    expected.sort();
    QCOMPARE(files(), expected);
#else
    QSKIP("symbolic links, modes, FIFOs and device nodes are a POSIX system's");
#endif
}

void TestBatch::standardUnits_data()
{
    QTest::addColumn<QStringList>("readings"); // kwh, kvarh, hours, target, contract, price
    QTest::addColumn<QStringList>("cells");    // the eight selection columns, 50 Hz then 60 Hz, then the savings
    QTest::addColumn<QString>("error");
    // The worked example's selection, the same at both frequencies: a total of 50, one unit of 50,
    // and 96.09 % after it.
    const QStringList workedExample{"50", "50", "96.09", "50", "50", "96.09"};
    // 200 kW × 1,800 円 × 6 % = 21,600 円 a month: billed 90 % before and 96 % after.
    QTest::newRow("the worked example, 200 kW at 1,800 円/kW") << QStringList{"100000", "48430", "392", "95", "200", "1800"}
        << workedExample + QStringList{"21600", "21600"} << "";
    QTest::newRow("a unit price grouped as the program writes it") << QStringList{"100000", "48430", "392", "95", "200", "\"1,800\""}
        << workedExample + QStringList{"21600", "21600"} << "";
    QTest::newRow("no contract given") << QStringList{"100000", "48430", "392", "95", "", ""}
        << workedExample + QStringList{"", ""} << "";
    QTest::newRow("only the unit price") << QStringList{"100000", "48430", "392", "95", "", "1800"}
        << workedExample + QStringList{"", ""} << "";
    // With a target of 100 the smallest units, 10 kvar at 50 Hz and 12 at 60 Hz, leave the load
    // leading; below 50 kvar the two frequencies differ.
    QTest::newRow("a unit that leads") << QStringList{"100", "8", "1", "100", "", ""}
        << QStringList{"10", "10", "99.98 Lead", "12", "12", "99.92 Lead", "", ""} << "";
    // 1,050 kvar as two units of 500 and one of 50.
    QTest::newRow("several units") << QStringList{"1000000", "850000", "720", "99.5", "", ""}
        << QStringList{"1,050", "500×2＋50", "99.56", "1,050", "500×2＋50", "99.56", "", ""} << "";
    // A target at the present power factor needs nothing: no unit is listed, the power factor
    // stays 90.00, and the saving is 0 yen.
    QTest::newRow("a target of the present power factor") << QStringList{"1000", "484.3", "392", "90.00078044965157", "100", "1000"}
        << QStringList{"", "", "90.00", "", "", "90.00", "0", "0"} << "";
    // A contract written with letters in it is no number: the saving is left out, the selection is
    // still given, and the row is refused.
    QTest::newRow("a contract that is no number") << QStringList{"100000", "48430", "392", "95", "2OO", "1800"}
        << workedExample + QStringList{"", ""} << "契約電力（kW）：半角の数字を入力してください";
    QTest::newRow("a negative unit price") << QStringList{"100000", "48430", "392", "95", "200", "-1800"}
        << workedExample + QStringList{"", ""} << "基本料金単価（円/kW）：0以上の数字を入力してください";
    // Both problems are joined by ／, the contract's first.
    QTest::newRow("both wrong") << QStringList{"100000", "48430", "392", "95", "abc", "-5"}
        << workedExample + QStringList{"", ""} << "契約電力（kW）：半角の数字を入力してください／基本料金単価（円/kW）：0以上の数字を入力してください";
    // Figures of 200 nines make the saving too large to work out; the selection before it is still
    // given.
    QTest::newRow("a saving too large to work out") << QStringList{"100000", "48430", "392", "95", QString(200, u'9'), QString(200, u'9')}
        << workedExample + QStringList{"", ""} << "数字が大きすぎて計算できません";
    // With no hours and no target nothing is selected, so the contract and the price give no
    // cells.
    QTest::newRow("the power factor alone") << QStringList{"1000", "484.3", "", "", "200", "1800"}
        << QStringList{"", "", "", "", "", "", "", ""} << "";
    QTest::newRow("the power factor alone, a contract wrong") << QStringList{"1000", "484.3", "", "", "abc", "-5"}
        << QStringList{"", "", "", "", "", "", "", ""} << "契約電力（kW）：半角の数字を入力してください／基本料金単価（円/kW）：0以上の数字を入力してください";
    // A row refused for leading still says what is wrong with its contract, after its own error.
    QTest::newRow("a refused row, a contract wrong") << QStringList{"1000", "-484.3", "392", "95", "abc", ""}
        << QStringList{"", "", "", "", "", "", "", ""} << "進み力率のため、計算できません！／契約電力（kW）：半角の数字を入力してください";
    // 10^22 kWh and kvarh over one hour need more than can be selected: no cells, and the
    // too-large error.
    const QString e22 = "1" + QString(22, u'0');
    QTest::newRow("a need too large to select") << QStringList{e22, e22, "1", "100", "100", "1000"}
        << QStringList{"", "", "", "", "", "", "", ""} << "数字が大きすぎて計算できません";
}

// Before the error column, per frequency: the standard unit's total, its
// units and the power factor it gives, then the saving of each.
void TestBatch::standardUnits()
{
    QFETCH(QStringList, readings);
    QFETCH(QStringList, cells);
    QFETCH(QString, error);
    // The headings of the contract and its price as the program itself writes units.
    const std::string csv = "kwh,kvarh,hours,target,契約電力（ｋW）,基本料金単価（円）\n" + readings.join(u',').toStdString() + "\n";
    const Run r = run({"--batch", "-", "--encoding", "utf-8"}, csv);
    // A problem with the selection refuses the row, as a problem with the readings does.
    QCOMPARE(r.status, error.isEmpty() ? cli::AllRowsComputed : cli::SomeRowsRefused);
    const auto out = records(r.out);
    QCOMPARE(out.size(), std::size_t(2));
    const char* headings[] = {"標準定格設備容量（kvar）50Hz", "構成 50Hz", "設置後の力率（％）50Hz", "標準定格設備容量（kvar）60Hz",
        "構成 60Hz", "設置後の力率（％）60Hz", "基本料金の節減額（円／月）50Hz", "基本料金の節減額（円／月）60Hz"};
    QStringList actual;
    for (const char* heading : headings)
        actual << under(out, 1, heading);
    QCOMPARE(actual, cells);
    QCOMPARE(under(out, 1, "エラー"), error);
    // The columns stand right before the error column, in that order.
    QCOMPARE(q(out[0][out[0].size() - 9]), QString::fromUtf8(headings[0]));
    if (!error.isEmpty() && readings[0] == u"100000")
        QCOMPARE(under(out, 1, "SC定格設備容量（kvar）"), QStringLiteral("39.7")); // the sizing texts stay
}

void TestBatch::standardUnitsMatchTheWindow_data()
{
    QTest::addColumn<QStringList>("readings");
    QTest::newRow("the worked example") << QStringList{"100000", "48430", "392", "95", "200", "1800"};
    QTest::newRow("a large customer") << QStringList{"12345678", "9876543.21", "720", "98.5", "5000", "1650.5"};
}

// The same readings in the selection window give the same figures.
void TestBatch::standardUnitsMatchTheWindow()
{
    QFETCH(QStringList, readings);
    const batch::RowResult result = batch::computeRow({readings[0].toStdString(), readings[1].toStdString(),
        readings[2].toStdString(), readings[3].toStdString(), readings[4].toStdString(), readings[5].toStdString()});
    QVERIFY(!result.refused);

    Session s;
    QVERIFY(s.reachSizing(readings[0], readings[1], readings[2], readings[3]));
    // Ctrl+T on the sizing screen opens the selection window.
    QTest::keyClick(s.scScreen(), Qt::Key_T, Qt::ControlModifier);
    QWidget* window = s.app.frmSc().selectionWindow();
    QVERIFY(window);
    // The contract and the price are typed into the window's boxes before its table is read.
    for (const auto& [box, typed] : {std::pair{"contractKw", readings[4]}, std::pair{"unitPrice", readings[5]}})
        QTest::keyClicks(Session::control<QLineEdit>(window, box), typed);
    // The window's table, read cell by cell by its row's caption and column 0 or 1, 50 Hz then 60
    // Hz.
    const SelectionTable shown(window);
    for (const auto& [column, frequency] : {std::pair{0, "50Hz"}, std::pair{1, "60Hz"}}) {
        QCOMPARE(cell(result, (QStringLiteral("標準定格設備容量（kvar）") + frequency).toStdString()), shown.cell("標準定格設備容量", column));
        QCOMPARE(cell(result, (QStringLiteral("構成 ") + frequency).toStdString()), shown.cell("構成", column));
        // The window writes the phase after the power factor; the batch writes only " Lead", so "
        // Lag" is added to the batch's cell to compare.
        QCOMPARE(cell(result, (QStringLiteral("設置後の力率（％）") + frequency).toStdString()) + QStringLiteral(" Lag"),
            shown.cell("設置後の力率", column));
        // The batch writes yen as a plain number, the window as the program writes yen.
        QCOMPARE(QLocale(QLocale::English).toString(cell(result, (QStringLiteral("基本料金の節減額（円／月）") + frequency).toStdString()).toLongLong()) + u'円',
            shown.cell("基本料金の節減額（円／月）", column));
    }
    QVERIFY(s.messages.texts.isEmpty());
}

// A result file given to the batch again: its result columns are results,
// made anew from the readings and not doubled, whatever they held.
void TestBatch::monthsWindowOrCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("window");
    QTest::addColumn<QString>("file"); // the window's
    QTest::newRow("--months alone") << QStringList{"--months"} << true << "";
    QTest::newRow("with a file") << QStringList{"--months", "a.csv"} << true << "a.csv";
    // The file may come before --months.
    QTest::newRow("the file first") << QStringList{"a.csv", "--months"} << true << "a.csv";
    QTest::newRow("with Qt's options") << QStringList{"-platform", "offscreen", "--months", "a.csv"} << true << "a.csv";
    // An output, a frequency, an option in the file's place or a second file all make it the
    // command line.
    QTest::newRow("-o: the command line") << QStringList{"--months", "a.csv", "-o", "-"} << false << "";
    QTest::newRow("a frequency: the command line") << QStringList{"--months", "a.csv", "--frequency", "50"} << false << "";
    QTest::newRow("an option for a file") << QStringList{"--months", "--help"} << false << "";
    QTest::newRow("two files") << QStringList{"--months", "a.csv", "b.csv"} << false << "";
    // --months=FILE opens the window as --months FILE does, with Qt's options or without.
    QTest::newRow("--months=FILE") << QStringList{"--months=a.csv"} << true << "a.csv";
    QTest::newRow("--months=FILE with Qt's options") << QStringList{"--months=a.csv", "-style", "fusion"} << true << "a.csv";
}

// "--months [FILE]" opens the window; anything more is the command line.
void TestBatch::monthsWindowOrCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, window);
    QFETCH(QString, file);
    const std::vector<std::string> args = ::arguments(arguments);
    // The two helpers must agree: the window is opened exactly when the command line is not
    // wanted, and then the file is the one named, or none.
    QCOMPARE(wantsCommandLine(args), !window);
    const std::optional<std::optional<std::string>> opened = monthsWindowOf(args);
    QCOMPARE(opened.has_value(), window);
    if (opened)
        QCOMPARE(q(opened->value_or("")), file);
}

// "--interval [FILE]" opens the window of the interval data by itself, with
// Qt's options too; anything more is the command line.
void TestBatch::intervalWindowOrCommandLine()
{
    for (const auto& [arguments, file] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--interval"}, ""}, {{"--interval", "a.csv"}, "a.csv"}, {{"--interval=a.csv", "-style", "fusion"}, "a.csv"}}) {
        const cli::Reading reading = cli::readArguments(arguments);
        const auto* invocation = std::get_if<cli::Invocation>(&reading);
        QVERIFY(invocation && invocation->mode == cli::Mode::IntervalWindow);
        QCOMPARE(q(invocation->input.value_or("")), q(file));
    }
    // An output option turns the interval mode into the command line.
    QVERIFY(wantsCommandLine({"--interval", "a.csv", "-o", "-"}));
}

// A year of months with its bills (worked by hand in test_months_calc):
// each month's columns, then the plan as caption-and-value rows.
void TestBatch::monthsOfACustomer()
{
    // KANDELO_MONTHS_YEAR is the path of a year's months; with no --encoding the output begins
    // with the byte-order mark, cut off before the records are read.
    const Run r = run({"--months", KANDELO_MONTHS_YEAR, "--frequency", "50", "--target", "95"});
    QCOMPARE(r.status, cli::AllRowsComputed);
    QVERIFY(r.err.empty());
    QVERIFY(r.out.rfind(Bom, 0) == 0);
    const auto out = records(std::string_view(r.out).substr(Bom.size()));
    QCOMPARE(out.size(), std::size_t(1 + 12 + 1 + 11 + 3 + 2)); // heading, months, empty row, plan, settings, notes
    QCOMPARE(q(out[0].back()), QStringLiteral("注意"));
    // Row 5 is the fifth month.
    QCOMPARE(under(out, 5, "必要容量（kvar）"), QStringLiteral("111"));
    QCOMPARE(under(out, 5, "節減額 固定のみ（円）"), QStringLiteral("74250")); // 4,125 円 a point, 18 points
    QCOMPARE(under(out, 6, "請求上の力率（％）"), QStringLiteral("94")); // 94.4999993 %
    QCOMPARE(under(out, 7, "請求上の力率（％）"), QStringLiteral("95")); // 94.5000018 %
    // The tenth month's note says its bill's power factor does not agree with the one worked out.
    QVERIFY(under(out, 10, "注意").startsWith(QStringLiteral("請求書の力率（86％）と合いません")));
    // Row 13, after the heading and twelve months, is the empty row before the plan.
    QCOMPARE(out[13], std::vector<std::string>{""});
    QStringList plan;
    // Each plan row as caption=value; the first fifteen are compared.
    for (std::size_t row = 14; row < out.size(); ++row)
        plan << q(out[row].at(0)) + u'=' + q(out[row].at(1));
    QCOMPARE(plan.mid(0, 15),
        (QStringList{"固定のみ（kvar）=150", "構成=150", "固定部分（kvar）=なし", "自動部分（kvar）=150",
            "全体（kvar）=150", "構成=150", "節減額合計 固定のみ（円）=540375", "節減額合計 固定＋自動（円）=346500",
            "月数=12", "年間の節減額 固定のみ（円）=540375", "年間の節減額 固定＋自動（円）=346500",
            "目標力率（％）=95", "周波数=50Hz", "力率による基本料金=85％から1％につき1％（供給約款）",
            "注意=固定のみでは進み力率になる月があります：補償しすぎです"}));
}

// The result is the customer's file: read again (in CP932 too), with the
// target and frequency it holds, it gives itself; a month added is taken up.
void TestBatch::monthsFileReadBack()
{
    const Run first = run({"--months", KANDELO_MONTHS_YEAR, "--frequency", "60", "--target", "95", "--encoding", "utf-8"});
    QCOMPARE(first.status, cli::AllRowsComputed);
    // Read again with no frequency and no target: the file's plan holds them, and the output is
    // the same text.
    const Run again = run({"--months", "-", "--encoding", "utf-8"}, first.out);
    QCOMPARE(again.status, cli::AllRowsComputed);
    QCOMPARE(q(again.out), q(first.out));
    // Through CP932 and back, the same UTF-8 text.
    const Run cp932 = run({"--months", "-", "--encoding", "cp932"}, first.out);
    const Run fromCp932 = run({"--months", "-", "--encoding", "utf-8"}, cp932.out);
    QCOMPARE(q(fromCp932.out), q(first.out));

    std::string added = first.out;
    // The first empty line's position, after the twelfth month's CR LF: the new month goes in at
    // the start of the empty row, as the last month.
    added.insert(added.find("\r\n\r\n") + 2, "2026年4月,30,84000,50400,250,1650,\r\n");
    const Run next = run({"--months", "-", "--encoding", "utf-8"}, added);
    const auto out = records(next.out);
    // It becomes row 13, the plan starts a row lower at 15, the plan counts 13 months, and the
    // year's saving is written under its caption as an estimate.
    QCOMPARE(q(out.at(13).at(0)), QStringLiteral("2026年4月"));
    QCOMPARE(under(out, 13, "請求上の力率（％）"), QStringLiteral("86"));
    QCOMPARE(q(out.at(15).at(0) + "=" + out.at(15).at(1)), QStringLiteral("固定のみ（kvar）=150"));
    QVERIFY(next.out.find("月数,13\r\n") != std::string::npos);
    QVERIFY(next.out.find("年間の節減額の見込み 固定のみ（円）,") != std::string::npos);
}

void TestBatch::monthsFileRefused_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    // Neither the energies nor the register readings: the heading is refused.
    QTest::newRow("no energies' columns") << "年月,日数,契約電力\n4月,30,250\n"
        << "kandelo: no columns of the active and reactive energy (有効電力量, 無効電力量) or of the register readings (有効指示数, 無効指示数) in the heading\n";
    // A register reading without its pair is as good as none.
    QTest::newRow("a reading without its pair") << "年月,日数,有効指示数,無効電力量\n4月,30,1,2\n"
        << "kandelo: no columns of the active and reactive energy (有効電力量, 無効電力量) or of the register readings (有効指示数, 無効指示数) in the heading\n";
    // Two columns naming the days are refused, numbered from 1.
    QTest::newRow("two columns of days") << "日数,kwh,kvarh,日数（日）\n30,1,2,30\n"
        << "kandelo: columns 1 (日数) and 4 (日数（日）) both name the days\n";
    QTest::newRow("a row longer than the heading") << "kwh,kvarh,日数\n1,2,30,x\n"
        << "kandelo: line 2 has more fields than the heading\n";
    QTest::newRow("37 months") << "kwh,kvarh,日数\n" + QString("1,2,30\n").repeated(37)
        << "kandelo: line 38: at most 36 months\n";
    // The 37th month is named however many rows follow it.
    QTest::newRow("38 months") << "kwh,kvarh,日数\n" + QString("1,2,30\n").repeated(38)
        << "kandelo: line 38: at most 36 months\n";
    QTest::newRow("a thousand months") << "kwh,kvarh,日数\n" + QString("1,2,30\n").repeated(1000)
        << "kandelo: line 38: at most 36 months\n";
    QTest::newRow("a starting point and 37 months") << "有効指示数,無効指示数,日数\n" + QString("1,2,30\n").repeated(38)
        << "kandelo: line 39: at most 36 months\n";
    // In the plan after the empty row, a value that cannot be read is refused with its line and
    // caption.
    QTest::newRow("a rule of none") << "kwh,kvarh,日数\n1,2,30\n\n周波数,50Hz\n目標力率（％）,95\n力率による基本料金,半分\n"
        << "kandelo: line 6: cannot read 力率による基本料金 \"半分\"\n";
    QTest::newRow("a frequency of none") << "kwh,kvarh,日数\n1,2,30\n\n周波数,55Hz\n"
        << "kandelo: line 4: cannot read 周波数 \"55Hz\"\n";
}

// A file that cannot be the customer's months is refused whole, in one line.
void TestBatch::monthsFileRefused()
{
    QFETCH(QString, input);
    QFETCH(QString, message);
    // The frequency and the target are given, so only the file itself can be refused.
    const Run r = run({"--months", "-", "--frequency", "50", "--target", "95"}, input.toStdString());
    QCOMPARE(r.status, cli::UsageOrFileError);
    QCOMPARE(q(r.err), message);
    QVERIFY(r.out.empty());
}

// The output of a months' file, as records, and its status.
struct MonthsRun {
    int status = 0;
    std::vector<std::vector<std::string>> out;
    // The output as written, for searching and for reading back; out holds its records.
    std::string text;
    std::string err;
};

// The default options give the frequency and the target; {} leaves them to the file, as a file the
// program wrote holds them.
MonthsRun runMonths(const std::string& input, const std::vector<std::string>& options = {"--frequency", "50", "--target", "95"})
{
    std::vector<std::string> arguments{"--months", "-", "--encoding", "utf-8"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Run r = run(arguments, input);
    return {r.status, records(r.out), r.out, r.err};
}

// The first cell of each month's row of a result, up to the empty row.
QStringList monthLabels(const MonthsRun& r)
{
    QStringList labels;
    // Stops at the first record of one empty field, the row before the plan; a file with no plan
    // lists every row.
    for (std::size_t row = 1; row < r.out.size() && r.out[row] != std::vector<std::string>{""}; ++row)
        labels << q(r.out[row].at(0));
    return labels;
}

// Yen of sixteen digits go to the file with every digit, as the window shows
// them; a year's estimate too large to hold takes away only itself.
void TestBatch::monthsSavingsEveryDigit()
{
    const std::string month = ",30,98765.4321,48978.4424,12345678901234,1650.55\n";
    // Two months alike, labelled 1 and 2.
    const MonthsRun r = runMonths("年月,日数,有効電力量,無効電力量,契約電力,基本料金単価\n1" + month + "2" + month);
    // 89.59 % billed as 90; 96.21 % with the bank of 50 kvar, 95 % with the
    // automatic part: 12345678901234 kW × 1650.55 円 × 6 % = 1,222,629,618,625,906.8
    // and × 5 % = 1,018,858,015,521,588.9 yen a month.
    QCOMPARE(under(r.out, 1, "節減額 固定のみ（円）"), QStringLiteral("1222629618625907"));
    QCOMPARE(under(r.out, 2, "節減額 固定＋自動（円）"), QStringLiteral("1018858015521589"));
    // Each sum is twice the month's yen: 2 × 1222629618625907 = 2445259237251814 and 2 ×
    // 1018858015521589 = 2037716031043178.
    QVERIFY(r.text.find("\r\n節減額合計 固定のみ（円）,2445259237251814\r\n") != std::string::npos);
    QVERIFY(r.text.find("\r\n節減額合計 固定＋自動（円）,2037716031043178\r\n") != std::string::npos);
    // Twelve months of it, 14,671,555,423,510,884 yen, is beyond what a figure holds.
    QVERIFY(r.text.find("年間の節減額") == std::string::npos);
    // The note takes the place of the year's figures and says the saving is too large.
    QVERIFY(r.text.find("\r\n注意,節減額：数字が大きすぎて計算できません\r\n") != std::string::npos);
}

// A year of the program's own file, as it writes it.
std::string yearFile()
{
    // UTF-8 without a byte-order mark, so it can be read whole as a QString and appended to.
    return run({"--months", KANDELO_MONTHS_YEAR, "--frequency", "50", "--target", "95", "--encoding", "utf-8"}).out;
}

void TestBatch::monthsEndWhereThePlanBegins_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("months");
    QTest::addColumn<int>("status");
    const QString april = QStringLiteral("2025年4月,30,84000,50400\n");
    // A remarks column first, holding 注意, is a customer's column, and its month is still a month.
    QTest::newRow("a remarks column first, holding 注意")
        << "備考,年月,日数,kwh,kvarh\n,4月,30,84000,50400\n注意,5月,31,78120,43400\n,6月,30,92400,58800\n"
        << QStringList{"", "注意", ""} << cli::AllRowsComputed;
    // A month labelled 月数 before any empty row is a month.
    QTest::newRow("a month labelled 月数") << "年月,日数,kwh,kvarh\n" + april + "月数,31,78120,43400\n6月,30,92400,58800\n"
        << QStringList{"2025年4月", "月数", "6月"} << cli::AllRowsComputed;
    QTest::newRow("a month labelled 注意 after an empty row")
        << "年月,日数,kwh,kvarh\n" + april + "\n注意,31,78120,43400\n"
        << QStringList{"2025年4月", "注意"} << cli::AllRowsComputed;
    // The program's plan begins with its first figure or with what it was
    // worked out for: a later caption after an empty row is a month.
    QTest::newRow("a caption of the plan alone after an empty row, then a month")
        << "年月,日数,kwh,kvarh\n" + april + "\n月数,12\n6月,30,92400,58800\n"
        << QStringList{"2025年4月", "月数", "6月"} << cli::SomeRowsRefused;
    QTest::newRow("a note's caption after an empty row")
        << "年月,日数,kwh,kvarh\n" + april + "\n注意,31\n"
        << QStringList{"2025年4月", "注意"} << cli::SomeRowsRefused;
    // Out of the plan's order, a caption row is a month, and a month of no figures.
    QTest::newRow("the plan's captions out of their order")
        << "年月,日数,kwh,kvarh\n" + april + "\n固定のみ（kvar）,150\n月数,12\n構成,150\n"
        << QStringList{"2025年4月", "構成"} << cli::SomeRowsRefused;
    // A month after the program's own plan is the thirteenth month.
    QTest::newRow("a month below the program's plan") << q(yearFile()) + "2026年4月,30,84000,50400,250,\"1,650\",86\r\n"
        << QStringList{"2025年4月", "2025年5月", "2025年6月", "2025年7月", "2025年8月", "2025年9月", "2025年10月",
               "2025年11月", "2025年12月", "2026年1月", "2026年2月", "2026年3月", "2026年4月"}
        << cli::AllRowsComputed;
}

// The months end only where the program's own plan begins: an empty row,
// then the plan's captions in the order the program writes them. Anything
// else is a month (worked out, or left out with its reason).
void TestBatch::monthsEndWhereThePlanBegins()
{
    QFETCH(QString, input);
    QFETCH(QStringList, months);
    QFETCH(int, status);
    const MonthsRun r = runMonths(input.toStdString());
    QCOMPARE(q(r.err), QString());
    QCOMPARE(r.status, status);
    QCOMPARE(monthLabels(r), months);
    // The plan's count of months leaves out the refused one, so with status 1 it is one fewer than
    // the labels.
    QVERIFY(r.text.find("\r\n月数," + std::to_string(status == cli::AllRowsComputed ? months.size() : months.size() - 1) + "\r\n")
        != std::string::npos);
    // What is written reads back as itself.
    QCOMPARE(q(runMonths(r.text, {}).text), q(r.text));
}

void TestBatch::monthsKeepTheCustomersColumns_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("heading"); // the customer's columns, before those worked out
    QTest::addColumn<QStringList>("first");   // the first month's cells under them
    // A customer's column named 注意 keeps its heading and text among the customer's columns.
    QTest::newRow("a column of notes of the customer's")
        << "年月,日数,kwh,kvarh,注意\n4月,30,84000,50400,電話してから伺う\n"
        << QStringList{"年月", "日数", "kwh", "kvarh", "注意"} << QStringList{"4月", "30", "84000", "50400", "電話してから伺う"};
    // A column with the name of a computed heading, before the computed ones, stays the customer's
    // as written.
    QTest::newRow("the need as the customer wrote it")
        << "年月,必要容量（kvar）,日数,kwh,kvarh\n4月,60,30,84000,50400\n"
        << QStringList{"年月", "必要容量（kvar）", "日数", "kwh", "kvarh"} << QStringList{"4月", "60", "30", "84000", "50400"};
    QTest::newRow("a last column without a heading")
        << "年月,日数,kwh,kvarh,\n4月,30,84000,50400,検針員 佐藤\n"
        << QStringList{"年月", "日数", "kwh", "kvarh", ""} << QStringList{"4月", "30", "84000", "50400", "検針員 佐藤"};
    // Empty columns past the heading, heading and cells empty, are not written.
    QTest::newRow("empty columns past the heading") << "年月,日数,kwh,kvarh,,\n4月,30,84000,50400,,\n"
        << QStringList{"年月", "日数", "kwh", "kvarh"} << QStringList{"4月", "30", "84000", "50400"};
}

// Every column of the customer's stays, in its place and under its heading,
// whatever it is called; only the program's own columns, after them in
// their order, are worked out anew.
void TestBatch::monthsKeepTheCustomersColumns()
{
    QFETCH(QString, input);
    QFETCH(QStringList, heading);
    QFETCH(QStringList, first);
    const MonthsRun r = runMonths(input.toStdString());
    QCOMPARE(r.status, cli::AllRowsComputed);
    QStringList written;
    for (const std::string& cell : r.out.at(0))
        written << q(cell);
    QStringList computed;
    for (const std::string_view cell : months::ComputedHeadings)
        computed << q(cell);
    // The heading written is the customer's columns, then ComputedHeadings in their order.
    QCOMPARE(written, heading + computed);
    QStringList cells;
    for (qsizetype column = 0; column < heading.size(); ++column)
        cells << q(r.out.at(1).at(std::size_t(column)));
    QCOMPARE(cells, first);
    // 84000 kWh and 50400 kvarh are billed at 86 % in every case.
    QCOMPARE(under(r.out, 1, "請求上の力率（％）"), QStringLiteral("86"));
    QCOMPARE(q(runMonths(r.text, {}).text), q(r.text));
}

// Three years of readings: the starting point and 36 months.
QString threeYearsOfReadings()
{
    QString text = QStringLiteral("年月,積算時間,有効指示数,無効指示数,乗率\n");
    // Rows 0 to 36: the starting point and 36 months, each reading 700 and 350 above the one
    // before, with 434 hours and 60 under 乗率.
    for (int month = 0; month <= 36; ++month)
        text += QStringLiteral("%1,434,%2,%3,60\n").arg(month).arg(12000 + 700 * month).arg(5000 + 350 * month);
    return text;
}

void TestBatch::monthsExitStatuses_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("written"); // in the output
    const QString heading = QStringLiteral("年月,日数,kwh,kvarh,契約電力,基本料金単価\n");
    QTest::newRow("every month worked out") << heading + "4月,30,84000,50400,250,1650\n" << cli::AllRowsComputed
                                            << "\r\n月数,1\r\n";
    QTest::newRow("three years of readings") << threeYearsOfReadings() << cli::AllRowsComputed << "\r\n月数,36\r\n";
    // A month with readings after a row without them has no starting point and is refused.
    QTest::newRow("a readings month after a row without readings")
        << "年月,日数,kwh,kvarh,有効指示数,無効指示数,乗率\n4月,30,84000,50400,,,\n5月,31,,,13420,5720,60\n6月,30,,,14160,6110,60\n"
        << cli::SomeRowsRefused << "前の行に指示数がないため";
    QTest::newRow("a contract of no number") << heading + "4月,30,84000,50400,二百五十,1650\n" << cli::SomeRowsRefused
                                             << "契約電力（kW）：半角の数字を入力してください";
    QTest::newRow("a unit price below 0") << heading + "4月,30,84000,50400,250,-1650\n" << cli::SomeRowsRefused
                                          << "基本料金単価（円/kW）：0以上の数字を入力してください";
    // A cost in the plan that cannot be read is written with its caption as what is wrong, and
    // makes the status 1.
    QTest::newRow("a cost that cannot be read") << heading + "4月,30,84000,50400,250,1650\n\n費用 固定のみ（円）,\"1,200,000円\"\n"
        << cli::SomeRowsRefused << "費用 固定のみ（円）：";
    // A bill's power factor under 請求力率 that does not agree is a note, not a refusal.
    QTest::newRow("a bill's power factor under 請求力率") << "年月,日数,kwh,kvarh,請求力率\n4月,30,84000,50400,90\n"
        << cli::AllRowsComputed << "請求書の力率（90％）と合いません";
    // 1e-320 kWh: below what a double tells from 0, but taken at its exact
    // value, a power factor of 0 % billed 0.
    QTest::newRow("an energy of 1e-320") << heading + "4月,30,0." + QString(319, u'0') + "1,50400,250,1650\n"
                                         << cli::AllRowsComputed << ",0,0.00,120.00,120,";
}

// The exit status is 1 when a month, or the plan, says what is wrong, as the
// batch's is for a row.
void TestBatch::monthsExitStatuses()
{
    QFETCH(QString, input);
    QFETCH(int, status);
    QFETCH(QString, written);
    const MonthsRun r = runMonths(input.toStdString());
    QCOMPARE(q(r.err), QString());
    // On failure the whole output is shown.
    QVERIFY2(q(r.text).contains(written), r.text.c_str());
    QCOMPARE(r.status, status);
}

void TestBatch::itsOwnResultReadBack()
{
    const std::string input = "顧客番号,有効電力量,無効電力量,積算時間,目標力率,契約電力,基本料金単価\n"
                              "A-1,100000,48430,392,95,200,1800\n"
                              "A-2,1000,-484.3,,,,\n";
    const Run first = run({"--batch", "-", "--encoding", "utf-8"}, input);
    QCOMPARE(first.status, cli::AllRowsComputed);
    // The customer's readings changed since, and a result cell edited by hand.
    std::string edited = first.out;
    // 16 is the length of "A-1,100000,48430", so only the first customer's reactive energy
    // changes.
    edited.replace(edited.find("A-1,100000,48430"), 16, "A-1,100000,58430");
    auto rows = records(edited);
    // The last cell of the second customer's row, the error column, is overwritten by hand.
    rows[2][rows[2].size() - 1] = "hand-written";
    std::string again;
    // Written back through appendCsvRecord, so the edited file is a CSV as the batch writes one.
    for (const auto& row : rows)
        files::appendCsvRecord(again, row);
    const Run second = run({"--batch", "-", "--encoding", "utf-8"}, again);
    QCOMPARE(second.status, cli::AllRowsComputed);
    QVERIFY(second.err.empty());
    const auto out = records(second.out);
    const auto firstOut = records(first.out);
    QCOMPARE(out[0], firstOut[0]); // the same heading, no result column twice
    QCOMPARE(under(out, 1, "無効電力量kvarh"), QStringLiteral("58,430.00"));
    QCOMPARE(out[2], firstOut[2]); // the hand-written cell made anew
    // Read back once more, the result is the same.
    QCOMPARE(run({"--batch", "-", "--encoding", "utf-8"}, second.out).out, second.out);
}

// The program's own CP932 reads and writes every character as the system's
// converter (glibc's iconv) does, so that the batch's bytes are the same on
// a system without it.
void TestBatch::cp932AsTheSystemConvertsIt()
{
#ifdef KANDELO_SYSTEM_ICONV
    // Converts with iconv into a 16-byte buffer, room for the one character tried at a time here;
    // a failed conversion or input left over gives no value.
    const auto convert = [](const char* to, const char* from, std::string_view in) -> std::optional<std::string> {
        const iconv_t handle = iconv_open(to, from);
        std::string input(in);
        char* source = input.data();
        std::size_t sourceLeft = input.size();
        char buffer[16];
        char* target = buffer;
        std::size_t targetLeft = sizeof buffer;
        const std::size_t result = iconv(handle, &source, &sourceLeft, &target, &targetLeft);
        iconv_close(handle);
        if (result == std::size_t(-1) || sourceLeft != 0)
            return std::nullopt;
        return std::string(buffer, std::size_t(target - buffer));
    };
    // The code point's four bytes as they lie in memory, compared with iconv's UTF-32LE bytes.
    const auto utf32 = [](char32_t c) { return std::string(reinterpret_cast<const char*>(&c), 4); };
    int codes = 0;
    for (int lead = 0; lead < 0x100; ++lead) {
        for (int trail = 0; trail < 0x100; ++trail) {
            const char pair[2] = {char(lead), char(trail)};
            // Every pair of bytes: where the table has a character, iconv must give that one
            // character; where it has none, iconv must give nothing, or two characters of one byte
            // each.
            const auto system = convert("UTF-32LE", "CP932", {pair, 2});
            const auto own = files::cp932::doubleByte((unsigned char)lead, (unsigned char)trail);
            const bool sameCharacter = system && system->size() == 4 && own && utf32(*own) == *system;
            // Two bytes that are two characters (ASCII, katakana) are none of the table's.
            const bool twoSingles = system && system->size() == 8;
            QVERIFY2(sameCharacter || (!own && (!system || twoSingles)),
                qPrintable(QStringLiteral("%1 %2").arg(lead, 2, 16).arg(trail, 2, 16)));
            codes += own ? 1 : 0;
        }
        // Each byte alone is a character in both or in neither, and the same one.
        const char single = char(lead);
        const auto system = convert("UTF-32LE", "CP932", {&single, 1});
        const auto own = files::cp932::singleByte((unsigned char)lead);
        QCOMPARE(own.has_value(), system.has_value());
        if (own)
            QCOMPARE(utf32(*own), *system);
    }
    // More than 9000 two-byte codes, so a table empty or cut short cannot pass by having none.
    QVERIFY(codes > 9000);
    // The other way, every code point up to 0xFFFF but the surrogates: the table's code, written
    // as one byte up to 0xFF and as two above it, must be iconv's bytes.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const auto system = convert("CP932", "UTF-32LE", utf32(c));
        const auto own = files::cp932::codeOf(c);
        std::optional<std::string> ownBytes;
        if (own)
            ownBytes = *own > 0xFF ? std::string{char(*own >> 8), char(*own & 0xFF)} : std::string(1, char(*own));
        QVERIFY2(ownBytes == system, qPrintable(QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0'))));
    }
#else
    QSKIP("no iconv on this system to compare with; the table was made with glibc's");
#endif
}

void TestBatch::windowsDeviceNames_data()
{
    using files::WindowsDevice;
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("device");
    QTest::newRow("the console") << "CON" << int(WindowsDevice::Console);
    // The console's name is found in any case, with an extension, and as the last part of a path.
    QTest::newRow("the console in small letters, with an extension") << "con.csv" << int(WindowsDevice::Console);
    QTest::newRow("the console in a folder") << "C:\\結果\\Con.txt" << int(WindowsDevice::Console);
    // CONOUT$ counts as the console too, in either case.
    QTest::newRow("the console's screen") << "CONOUT$" << int(WindowsDevice::Console);
    QTest::newRow("the console's screen in small letters") << "conout$" << int(WindowsDevice::Console);
    QTest::newRow("the null device") << "NUL" << int(WindowsDevice::Other);
    QTest::newRow("a serial port") << "com3.txt" << int(WindowsDevice::Other);
    QTest::newRow("a printer port") << "out/LPT1" << int(WindowsDevice::Other);
    // COM0 names no device here.
    QTest::newRow("no port 0") << "COM0" << int(WindowsDevice::None);
    // A name that only begins with CON, and CON as a folder rather than the last part, name no
    // device.
    QTest::newRow("a name beginning so") << "CONSOLE.csv" << int(WindowsDevice::None);
    QTest::newRow("a folder so named") << "CON\\結果.csv" << int(WindowsDevice::None);
    QTest::newRow("a customer list") << "顧客一覧.csv" << int(WindowsDevice::None);
    // "-" is standard output, not a device.
    QTest::newRow("standard output") << "-" << int(WindowsDevice::None);
}

// What a path of -o names on Windows, told from its text alone: the console
// gets the result as its characters, another device its bytes.
void TestBatch::windowsDeviceNames()
{
    QFETCH(QString, path);
    QFETCH(int, device);
    // The path's text alone decides, so this runs on any system.
    QCOMPARE(int(files::windowsDevice(path.toStdString())), device);
}

QTEST_MAIN(TestBatch)
#include "test_batch.moc"
