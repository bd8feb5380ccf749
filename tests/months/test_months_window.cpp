#include "app/app.h"
#include "app/months_alone.h"
#include "cli/command_line.h"
#include "forms/ui/desktop.h"
#include "months/months_report.h"
#include "months/ui/months_charts.h"
#include "months/ui/months_page.h"
#include "months/ui/months_window.h"
#include "shared/ui/shared_inputs.h"
#include "support/paint_recorder.h"
#include "support/pdf_words.h"
#include "support/session.h"
#include "support/typing.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>

using namespace kandelo;

Q_DECLARE_METATYPE(kandelo::forms::SaveAnswer)

namespace {

// The open and save dialogs and the question on closing, answered by the test.
class AnsweringDesktop : public forms::DesktopService {
public:
    QString fileName; // chosen in the open or save dialog
    QString openedName; // chosen in the open dialog instead, when given
    forms::SaveAnswer answer = forms::SaveAnswer::Cancel;
    int asked = 0;

    QString offeredTypes, proposedType; // in the last save dialog with types of file
    QString chosenType;                 // chosen there, when given

    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return fileName; }
    QString saveFileNameAndType(QWidget* parent, const QString& caption, const QString& proposed, const QString& filters,
        QString& chosen) override
    {
        offeredTypes = filters;
        proposedType = chosen;
        if (!chosenType.isEmpty())
            chosen = chosenType;
        return saveFileName(parent, caption, proposed, filters);
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return openedName.isEmpty() ? fileName : openedName;
    }
    forms::SaveAnswer askToSave(QWidget*, const QString&) override
    {
        ++asked;
        return answer;
    }
    forms::PrintOutcome printPage(QWidget*, const std::function<void(QPaintDevice&)>&) override
    {
        return forms::PrintOutcome::Cancelled;
    }
    void tell(QWidget*, const QString&) override {}
};

struct Window {
    RecordingMessageBox messages;
    AnsweringDesktop desktop;
    months::MonthsWindow window{desktop, messages};

    Window()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QTableView* table() { return window.findChild<QTableView*>(QStringLiteral("tblMonths")); }
    QAbstractItemModel* months() { return table()->model(); }
    void setCurrentCell(int row, int column) { table()->setCurrentIndex(months()->index(row, column)); }
    QString cell(int row, const QString& heading)
    {
        for (int column = 0; column < months()->columnCount(); ++column)
            if (months()->headerData(column, Qt::Horizontal).toString() == heading)
                return months()->index(row, column).data().toString();
        return QStringLiteral("<no column %1>").arg(heading);
    }
    void type(const char* name, const QString& text) { typeInto(window.findChild<QLineEdit*>(QLatin1String(name)), text); }
    void choose50Hz()
    {
        auto* button = window.findChild<QRadioButton*>(QStringLiteral("opt50Hz"));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }
    void paste(const QString& text, int row = 0, int column = 0)
    {
        QGuiApplication::clipboard()->setText(text);
        table()->setFocus();
        setCurrentCell(row, column);
        QTest::keyClick(table(), Qt::Key_V, Qt::ControlModifier);
    }
    QStringList plan()
    {
        const QAbstractItemModel* plan = window.findChild<QTableView*>(QStringLiteral("tblPlan"))->model();
        QStringList items;
        for (int row = 0; row < plan->rowCount(); ++row)
            items << plan->index(row, 0).data().toString() + u'=' + plan->index(row, 1).data().toString();
        return items;
    }
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Four months of the hand-worked year (test_months_calc), as a spreadsheet copies them.
// The hours are left empty: 14 h a day.
const QString FourMonths = QStringLiteral("2025年4月\t30\t\t84000\t50400\n"
                                          "2025年5月\t31\t\t78120\t43400\n"
                                          "2025年6月\t30\t\t92400\t58800\n"
                                          "2025年7月\t31\t\t112840\t82460\n");

} // namespace

class TestMonthsWindow : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void openedFromTheSizingScreen();
    void openedFromThePowerFactorMenu();
    void openedFromTheCommandLine();
    void blockPasted_data();
    void blockPasted();
    void blockPastedWithQuotedCells();
    void badEntriesMarked();
    void threeYearsOfReadings();
    void editsUndoneWithTheKeys();
    void savedAndReopened();
    void sharedFieldChangesAnOpenedFile();
    void notesNamedByTheirMonth();
    void customerPastedOnOneLine();
    void planFiguresWholeAndNamed();
    void savedInTheLayoutItWasRead();
    void programsFileSavedAsItWas_data();
    void programsFileSavedAsItWas();
    void savedInTheEncodingItWasRead();
    void closingAsksToSave();
    void openingAsksToSave_data();
    void openingAsksToSave();
    void copiedAsTextAndHtml();
    void reportHoldsEveryFigureWhole_data();
    void reportHoldsEveryFigureWhole();
    void reportGoesOnOverPages_data();
    void reportGoesOnOverPages();
    void reportKeepsTheFiguresOnThePage_data();
    void reportKeepsTheFiguresOnThePage();
    void keyboardReachesEveryPart();
    void screenReaderTellsCellsAndNotes();
    void chartsKeepTheirTextsApart_data();
    void chartsKeepTheirTextsApart();
    void chartsDrawTheBankInsideTheFrame();
    void chartScalesEndForAnyNeed_data();
    void chartScalesEndForAnyNeed();
    void levelLabelsClearOfTheLines_data();
    void levelLabelsClearOfTheLines();
    void scaleFiguresApart_data();
    void scaleFiguresApart();
};

// Ctrl+M on the sizing screen opens the window with the sizing's target and
// the customer of the window 標準容量の選定, which it then shares.
void TestMonthsWindow::openedFromTheSizingScreen()
{
    Session s;
    auto desktop = std::make_unique<AnsweringDesktop>();
    desktop->answer = forms::SaveAnswer::Discard;
    s.app.replaceDesktop(std::move(desktop));
    QVERIFY(s.reachSizing("100000", "48430", "392", "95"));
    s.app.calculation.selection.customer = "山田工業株式会社";
    auto* voltage = s.scScreen()->findChild<QLineEdit*>(QStringLiteral("Text1"));
    voltage->setFocus();
    QTest::keyClick(voltage, Qt::Key_M, Qt::ControlModifier);
    months::MonthsWindow* window = s.app.monthsWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("txtTarget"))->text(), QStringLiteral("95"));
    auto* customer = window->findChild<QLineEdit*>(QStringLiteral("txtCustomer"));
    QCOMPARE(customer->text(), QStringLiteral("山田工業株式会社"));
    customer->selectAll();
    QTest::sendKeyEvent(QTest::Click, customer, Qt::Key_Delete, QString(), Qt::NoModifier);
    typeInto(customer, QStringLiteral("佐藤電機"));
    QCOMPARE(QString::fromStdString(s.app.calculation.selection.customer), QStringLiteral("佐藤電機"));
    QCOMPARE(voltage->text(), QString()); // the shortcut typed nothing
    window->close();
}

// The power-factor screen's right-click menu offers the window; without a
// sizing it has no target yet, and the window is the same one each time.
void TestMonthsWindow::openedFromThePowerFactorMenu()
{
    Session s;
    QVERIFY(s.reachPowerFactor("100000", "48430"));
    const QList<QAction*> actions = s.pfScreen()->actions();
    const auto months = std::find_if(actions.begin(), actions.end(),
        [](const QAction* action) { return action->text() == QStringLiteral("月別の力率..."); });
    QVERIFY(months != actions.end());
    (*months)->trigger();
    months::MonthsWindow* window = s.app.monthsWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("月別の力率[*]"));
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("txtTarget"))->text(), QString());
    window->close();
    s.app.calculation.selection.customer = "佐藤電機"; // typed in the window 標準容量の選定 meanwhile
    (*months)->trigger();
    QCOMPARE(s.app.monthsWindow(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("txtCustomer"))->text(), QStringLiteral("佐藤電機"));
    window->close();
}

// "kandelo --months FILE" opens the window by itself with the customer's
// file; a file that cannot be read is said, and the window stays.
void TestMonthsWindow::openedFromTheCommandLine()
{
    RecordingMessageBox messages;
    AnsweringDesktop desktop;
    const cli::Reading asked = cli::readArguments({"--months", KANDELO_MONTHS_YEAR});
    const auto* invocation = std::get_if<cli::Invocation>(&asked);
    QVERIFY(invocation && invocation->mode == cli::Mode::MonthsWindow);
    const auto window = app::showMonthsAlone(invocation->input, desktop, messages);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->windowTitle(), QStringLiteral("月別の力率 - year.csv[*]"));
    const QAbstractItemModel* table = window->findChild<QTableView*>(QStringLiteral("tblMonths"))->model();
    QCOMPARE(table->index(11, 0).data().toString(), QStringLiteral("2026年3月"));
    QCOMPARE(table->index(4, 3).data().toString(), QStringLiteral("117180"));
    QVERIFY(messages.texts.isEmpty());

    const auto unreadable = app::showMonthsAlone({std::string("no such folder/months.csv")}, desktop, messages);
    QVERIFY(unreadable->isVisible());
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY(messages.texts.front().startsWith(QStringLiteral("開けませんでした：")));
}

void TestMonthsWindow::blockPasted_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("column"); // where the cursor stands
    QTest::newRow("without headings") << FourMonths << 0;
    QTest::newRow("with headings, in another order, at any cell")
        << QStringLiteral("無効電力量\t年月\tkwh\t日数（日）\r\n50400\t2025年4月\t84000\t30\r\n43400\t2025年5月\t78120\t31\r\n"
                          "58800\t2025年6月\t92400\t30\r\n82460\t2025年7月\t112840\t31\r\n")
        << 5;
}

// A block copied from a spreadsheet fills the table; each month is worked
// out as it comes: April needs 200 kvar × … = 54.3 kvar at 95 %.
void TestMonthsWindow::blockPasted()
{
    QFETCH(QString, block);
    QFETCH(int, column);
    Window w;
    w.type("txtTarget", QStringLiteral("95"));
    w.choose50Hz();
    w.paste(block, 0, column);
    QCOMPARE(w.cell(0, QStringLiteral("年月")), QStringLiteral("2025年4月"));
    QCOMPARE(w.cell(3, QStringLiteral("無効電力量（kvarh）")), QStringLiteral("82460"));
    QCOMPARE(w.cell(0, QStringLiteral("請求上の力率（％）")), QStringLiteral("86"));
    QCOMPARE(w.cell(0, QStringLiteral("必要容量（kvar）")), QStringLiteral("54.3"));
    QCOMPARE(w.cell(3, QStringLiteral("必要容量（kvar）")), QStringLiteral("105"));
    QVERIFY(w.plan().contains(QStringLiteral("月数=4")));
    QVERIFY(w.window.isModified());
}

// A cell holding a line break, a tab or a quote comes in quotes, as
// spreadsheet programs copy it, and stays one cell of its month.
void TestMonthsWindow::blockPastedWithQuotedCells()
{
    Window w;
    w.type("txtTarget", QStringLiteral("95"));
    w.choose50Hz();
    w.paste(QStringLiteral("\"2025年4月\n（検針日 5日）\"\t30\t\t84000\t50400\r\n"
                           "\"2025年5月\t\"\"旧\"\"\"\t31\t\t78120\t43400\r\n"
                           "2025年6月\t30\t\t92400\t58800\r\n"));
    QCOMPARE(w.cell(0, QStringLiteral("年月")), QStringLiteral("2025年4月\n（検針日 5日）"));
    QCOMPARE(w.cell(0, QStringLiteral("日数")), QStringLiteral("30"));
    QCOMPARE(w.cell(1, QStringLiteral("年月")), QStringLiteral("2025年5月\t\"旧\""));
    QCOMPARE(w.cell(1, QStringLiteral("有効電力量（kWh）")), QStringLiteral("78120"));
    QCOMPARE(w.cell(2, QStringLiteral("年月")), QStringLiteral("2025年6月"));
    QCOMPARE(w.cell(3, QStringLiteral("年月")), QString());
    QVERIFY(w.plan().contains(QStringLiteral("月数=3")));
}

// A bad figure marks its month with the reason and leaves it out of the plan.
void TestMonthsWindow::badEntriesMarked()
{
    Window w;
    w.type("txtTarget", QStringLiteral("95"));
    w.choose50Hz();
    w.paste(FourMonths);
    w.months()->setData(w.months()->index(1, 3), QStringLiteral("七八千"));
    QVERIFY(w.cell(1, QStringLiteral("注意")).startsWith(QStringLiteral("有効電力量（kWh）：")));
    QCOMPARE(w.cell(1, QStringLiteral("請求上の力率（％）")), QString());
    QVERIFY(w.plan().contains(QStringLiteral("月数=3")));
    QCOMPARE(w.cell(0, QStringLiteral("必要容量（kvar）")), QStringLiteral("54.3")); // the others stand
    w.paste(QString(QStringLiteral("x\n")).repeated(40), 0, 0);
    QCOMPARE(w.messages.texts, QStringList{QStringLiteral("月は 36 か月までです")});
    QCOMPARE(w.cell(0, QStringLiteral("年月")), QStringLiteral("2025年4月")); // nothing pasted
}

// Three years of register readings take 37 rows: the starting point and 36 months.
void TestMonthsWindow::threeYearsOfReadings()
{
    Window w;
    w.type("txtTarget", QStringLiteral("95"));
    w.choose50Hz();
    QString block = QStringLiteral("年月\t積算時間\t有効指示数\t無効指示数\t乗率\n");
    for (int month = 0; month <= 36; ++month)
        block += QStringLiteral("%1\t434\t%2\t%3\t60\n").arg(month).arg(12000 + 700 * month).arg(5000 + 350 * month);
    w.paste(block);
    QCOMPARE(w.messages.texts, QStringList());
    QCOMPARE(w.months()->rowCount(), 37);
    QCOMPARE(w.cell(36, QStringLiteral("年月")), QStringLiteral("36"));
    QCOMPARE(w.cell(36, QStringLiteral("請求上の力率（％）")), QStringLiteral("89")); // 42,000 kWh and 21,000 kvarh
    QVERIFY(w.plan().contains(QStringLiteral("月数=36")));
}

// A paste, a cell typed and a delete are each undone with Ctrl+Z and done
// again with Ctrl+Y, the figures worked out with them; a text box undoes its
// own typing and leaves the months. May: 78,120 kWh and 43,400 kvarh are
// 78120 / √(78120² + 43400²) = 87.4 %, billed 87; 90,000 kWh are 90.07 %, 90.
void TestMonthsWindow::editsUndoneWithTheKeys()
{
    Window w;
    w.type("txtTarget", QStringLiteral("95"));
    w.choose50Hz();
    w.paste(FourMonths);
    const QString kwh = QStringLiteral("有効電力量（kWh）");
    const QString billed = QStringLiteral("請求上の力率（％）");
    QCOMPARE(w.cell(1, billed), QStringLiteral("87"));

    w.table()->setFocus();
    w.setCurrentCell(1, 3);
    QTest::keyClick(w.table(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && w.table()->isAncestorOf(editor));
    QTest::keyClicks(editor, QStringLiteral("90000"));
    QTest::keyClick(editor, Qt::Key_Return); // taken at the next turn of the event loop
    QTRY_COMPARE(w.cell(1, kwh), QStringLiteral("90000"));
    QCOMPARE(w.cell(1, billed), QStringLiteral("90"));

    w.table()->setFocus();
    w.table()->selectionModel()->select(
        QItemSelection(w.months()->index(3, 0), w.months()->index(3, 4)), QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(w.table(), Qt::Key_Delete);
    QCOMPARE(w.cell(3, QStringLiteral("年月")), QString());
    QVERIFY(w.plan().contains(QStringLiteral("月数=3")));

    QTest::keyClick(w.table(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.cell(3, QStringLiteral("年月")), QStringLiteral("2025年7月"));
    QVERIFY(w.plan().contains(QStringLiteral("月数=4")));
    QTest::keyClick(w.table(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.cell(1, kwh), QStringLiteral("78120"));
    QCOMPARE(w.cell(1, billed), QStringLiteral("87"));
    QTest::keyClick(w.table(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.cell(0, QStringLiteral("年月")), QString());
    QCOMPARE(w.cell(0, billed), QString());
    QVERIFY(w.window.sheet().rows.empty());
    QTest::keyClick(w.table(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.cell(0, QStringLiteral("年月")), QStringLiteral("2025年4月"));
    QTest::keyClick(w.table(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.cell(1, kwh), QStringLiteral("90000"));
    QCOMPARE(w.cell(1, billed), QStringLiteral("90"));
    QVERIFY(w.window.isModified());

    auto* customer = w.window.findChild<QLineEdit*>(QStringLiteral("txtCustomer"));
    typeInto(customer, QStringLiteral("山田工業"));
    QCOMPARE(w.window.sheet().customer, std::string("山田工業"));
    QTest::keyClick(customer, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(customer->text(), QString());
    QCOMPARE(w.window.sheet().customer, std::string());
    QCOMPARE(w.cell(1, kwh), QStringLiteral("90000"));
    QCOMPARE(w.cell(3, QStringLiteral("年月")), QStringLiteral("2025年7月"));
}

// A customer forgotten by a new calculation on the screens, or a site typed
// in the window 標準容量の選定, changes what the window of a saved file
// shows: the file is then changed, so that closing asks before anything of
// it is lost, and the file itself stays as saved. A window of no file yet
// takes the shared fields as they stand without asking anything.
void TestMonthsWindow::sharedFieldChangesAnOpenedFile()
{
    program::SelectionInputs selection;
    shared::SharedInputs inputs(selection);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("山田工業.csv"));
    Window w;
    w.window.share(inputs);
    w.type("txtCustomer", QStringLiteral("山田工業"));
    w.paste(FourMonths);
    w.desktop.fileName = path;
    QTest::keyClick(&w.window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!w.window.isModified());
    const QByteArray saved = readAll(path);
    QVERIFY(saved.contains("\r\nお客さま,山田工業\r\n"));

    selection = {};
    inputs.selectionChanged();
    QCOMPARE(w.window.findChild<QLineEdit*>(QStringLiteral("txtCustomer"))->text(), QString());
    QVERIFY(w.window.isModified());
    QVERIFY(w.window.isWindowModified());
    QCOMPARE(readAll(path), saved);
    w.desktop.answer = forms::SaveAnswer::Cancel;
    QVERIFY(!w.window.close());
    QCOMPARE(w.desktop.asked, 1);

    QTest::keyClick(&w.window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!w.window.isModified());
    inputs.set(shared::Field::Site, "第二工場");
    QVERIFY(w.window.isModified());

    Window fresh;
    fresh.window.share(inputs);
    QCOMPARE(fresh.window.findChild<QLineEdit*>(QStringLiteral("txtSite"))->text(), QStringLiteral("第二工場"));
    inputs.set(shared::Field::Customer, "佐藤電機");
    QCOMPARE(fresh.window.findChild<QLineEdit*>(QStringLiteral("txtCustomer"))->text(), QStringLiteral("佐藤電機"));
    QVERIFY(!fresh.window.isModified());
}

// Saved, the file is what the command line writes for it; opened again in a
// new window, it shows the same months, settings and results.
void TestMonthsWindow::savedAndReopened()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("山田工業.csv"));
    QByteArray saved;
    {
        Window w;
        w.type("txtCustomer", QStringLiteral("山田工業株式会社"));
        w.type("txtTarget", QStringLiteral("95"));
        w.choose50Hz();
        w.paste(FourMonths);
        w.desktop.fileName = path;
        QTest::keyClick(&w.window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!w.window.isModified());
        saved = readAll(path);
        QVERIFY(saved.startsWith("\xEF\xBB\xBF年月,日数,積算時間（H）,有効電力量（kWh）"));
        QVERIFY(saved.contains("\r\nお客さま,山田工業株式会社\r\n"));
    }
    std::istringstream in;
    std::ostringstream out, err;
    QCOMPARE(cli::runCommandLine({"--months", path.toStdString(), "-o", "-"}, in, out, err), cli::AllRowsComputed);
    QCOMPARE(QString::fromStdString(err.str()), QString());
    QCOMPARE(QByteArray::fromStdString(out.str()), saved);

    Window again;
    again.desktop.fileName = path;
    QTest::keyClick(&again.window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(again.window.findChild<QLineEdit*>(QStringLiteral("txtCustomer"))->text(), QStringLiteral("山田工業株式会社"));
    QVERIFY(again.window.findChild<QRadioButton*>(QStringLiteral("opt50Hz"))->isChecked());
    QCOMPARE(again.cell(3, QStringLiteral("必要容量（kvar）")), QStringLiteral("105"));
    QVERIFY(!again.window.isModified());
    // Next month added and saved under the same name.
    again.paste(QStringLiteral("2025年8月\t31\t\t117180\t86800"), 4, 0);
    QTest::keyClick(&again.window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(readAll(path).contains("\r\n2025年8月,31,,117180,86800,"));
}

// A customer's file is saved as it was laid out: the customer's headings as
// they were, their columns in their order, a figure typed where the file had
// no column after them under the window's heading, the columns worked out last.
void TestMonthsWindow::savedInTheLayoutItWasRead()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("顧客.csv"));
    writeFile(path, "kWh,年月,備考,kvarh,日数\r\n84000,2025年4月,電話,50400,30\r\n78120,2025年5月,,43400,31\r\n");
    Window w;
    w.desktop.fileName = path;
    QTest::keyClick(&w.window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.cell(0, QStringLiteral("備考")), QStringLiteral("電話"));
    w.paste(QStringLiteral("250\n"), 1, int(months::Field::ContractKw));
    QTest::keyClick(&w.window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(w.messages.texts.isEmpty());
    const QList<QByteArray> lines = readAll(path).split('\n');
    QVERIFY(lines[0].startsWith("kWh,年月,備考,kvarh,日数,契約電力（kW）,請求上の力率（％）,平均有効電力（ｋW）,"));
    QVERIFY(lines[1].startsWith("84000,2025年4月,電話,50400,30,,86,200.00,"));
    QVERIFY(lines[2].startsWith("78120,2025年5月,,43400,31,250,87,180.00,"));
}

void TestMonthsWindow::programsFileSavedAsItWas_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::newRow("UTF-8 with a byte-order mark") << "utf-8-bom";
    QTest::newRow("UTF-8") << "utf-8";
    QTest::newRow("Shift_JIS") << "cp932";
}

// A file the program wrote, opened and saved, is the same byte for byte.
void TestMonthsWindow::programsFileSavedAsItWas()
{
    QFETCH(QString, encoding);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("year.csv"));
    std::istringstream in;
    std::ostringstream out, err;
    QCOMPARE(cli::runCommandLine({"--months", KANDELO_MONTHS_YEAR, "--frequency", "50", "--target", "95", "--encoding",
                 encoding.toStdString(), "-o", path.toStdString()},
                 in, out, err),
        cli::AllRowsComputed);
    const QByteArray written = readAll(path);
    Window w;
    w.desktop.fileName = path;
    QTest::keyClick(&w.window, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(&w.window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(w.messages.texts.isEmpty());
    QCOMPARE(readAll(path), written);
}

// A Shift_JIS file is saved in Shift_JIS; a character it cannot hold is
// named and nothing is written; 名前を付けて保存 offers the encodings, the
// file's own first, and the next Ctrl+S keeps the one chosen.
void TestMonthsWindow::savedInTheEncodingItWasRead()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sjis.csv"));
    writeFile(path, "\x94\x4E\x8C\x8E,kwh,kvarh,\x93\xFA\x90\x94\r\n4\x8C\x8E,84000,50400,30\r\n"); // 年月, 日数, 4月
    Window w;
    w.desktop.fileName = path;
    QTest::keyClick(&w.window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.cell(0, QStringLiteral("年月")), QStringLiteral("4月"));
    w.paste(QStringLiteral("5月\t31\t\t78120\t43400\n"), 1, 0);
    QTest::keyClick(&w.window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(w.messages.texts.isEmpty());
    QByteArray saved = readAll(path);
    QVERIFY(saved.startsWith("\x94\x4E\x8C\x8E,kwh,kvarh,\x93\xFA\x90\x94,"));
    QVERIFY(saved.contains("\r\n5\x8C\x8E,78120,43400,31,87,"));

    w.paste(QStringLiteral("6月🌻\t30\t\t92400\t58800\n"), 2, 0);
    QTest::keyClick(&w.window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.messages.texts,
        QStringList{QStringLiteral("「🌻」（4 行目）は Shift_JIS で書けない文字のため、保存していません。"
                                   "「名前を付けて保存」で CSV UTF-8 を選べば保存できます")});
    QCOMPARE(readAll(path), saved);
    QVERIFY(w.window.isModified());

    w.desktop.chosenType = QStringLiteral("CSV UTF-8 (*.csv)");
    QTest::keyClick(&w.window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.desktop.offeredTypes, QStringLiteral("CSV UTF-8 BOM付き (*.csv);;CSV UTF-8 (*.csv);;CSV Shift_JIS (*.csv)"));
    QCOMPARE(w.desktop.proposedType, QStringLiteral("CSV Shift_JIS (*.csv)"));
    saved = readAll(path);
    QVERIFY(saved.startsWith("年月,kwh,kvarh,日数,"));
    QVERIFY(saved.contains("\r\n6月🌻,92400,58800,30,84,"));
    QVERIFY(!w.window.isModified());
    w.paste(QStringLiteral("7月\t31\t\t112840\t82460\n"), 3, 0);
    QTest::keyClick(&w.window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(readAll(path).contains("\r\n7月,112840,82460,31,81,"));
}

// Closing with changes asks; Cancel keeps the window and what was typed.
void TestMonthsWindow::closingAsksToSave()
{
    Window w;
    w.paste(FourMonths);
    w.desktop.answer = forms::SaveAnswer::Cancel;
    QTest::keyClick(&w.window, Qt::Key_Escape);
    QCOMPARE(w.desktop.asked, 1);
    QVERIFY(w.window.isVisible());
    QCOMPARE(w.cell(0, QStringLiteral("年月")), QStringLiteral("2025年4月"));
    w.desktop.answer = forms::SaveAnswer::Discard;
    QTest::keyClick(&w.window, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!w.window.isVisible());
}

void TestMonthsWindow::openingAsksToSave_data()
{
    QTest::addColumn<forms::SaveAnswer>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("opened");
    QTest::newRow("保存する") << forms::SaveAnswer::Save << true << true;
    QTest::newRow("保存しない") << forms::SaveAnswer::Discard << false << true;
    QTest::newRow("キャンセル") << forms::SaveAnswer::Cancel << false << false;
}

// Ctrl+O with changes asks first: 保存する saves them before the other file
// opens, 保存しない lets them go, キャンセル keeps the window as it was.
void TestMonthsWindow::openingAsksToSave()
{
    QFETCH(forms::SaveAnswer, answer);
    QFETCH(bool, saved);
    QFETCH(bool, opened);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("四月から.csv"));
    Window w;
    w.paste(FourMonths);
    w.desktop.answer = answer;
    w.desktop.fileName = path;
    w.desktop.openedName = QStringLiteral(KANDELO_MONTHS_YEAR);
    QTest::keyClick(&w.window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.desktop.asked, 1);
    QCOMPARE(QFile::exists(path), saved);
    if (saved)
        QVERIFY(readAll(path).contains("\r\n2025年7月,31,,112840,82460,"));
    QCOMPARE(w.cell(11, QStringLiteral("年月")), opened ? QStringLiteral("2026年3月") : QString());
    QCOMPARE(w.window.isModified(), !opened);
}

// Whom the months are for takes one line of at most 100 characters, as the
// window 標準容量の選定 does: a row pasted from a spreadsheet is one line,
// and a text cut to that length is said under the fields.
void TestMonthsWindow::customerPastedOnOneLine()
{
    program::SelectionInputs selection;
    shared::SharedInputs inputs(selection);
    Window w;
    w.window.share(inputs);
    auto* customer = w.window.findChild<QLineEdit*>(QStringLiteral("txtCustomer"));
    auto* notice = w.window.findChild<QLabel*>(QStringLiteral("lblNotice"));
    customer->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("山田工業\t本社\r\n二行目"));
    QTest::keyClick(customer, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(customer->text(), QStringLiteral("山田工業 本社 二行目"));
    QCOMPARE(w.window.sheet().customer, std::string("山田工業 本社 二行目"));
    QCOMPARE(inputs.text(shared::Field::Customer), std::string("山田工業 本社 二行目"));
    QVERIFY(notice->isHidden());

    // 101 characters, the last a character outside the basic plane.
    const QString longName = QStringLiteral("株").repeated(100) + QStringLiteral("😀");
    customer->clear();
    QGuiApplication::clipboard()->setText(longName);
    QTest::keyClick(customer, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(customer->text(), QStringLiteral("株").repeated(100));
    QCOMPARE(QString::fromStdString(w.window.sheet().customer), QStringLiteral("株").repeated(100));
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("お客さま：100文字までのため、後ろを切りました"));
    QTest::keyClick(customer, Qt::Key_Backspace);
    QVERIFY(notice->isHidden());
}

// On a screen of 1366 × 768 each figure of the plan stands whole in view,
// its item's name taking what is left; a screen reader reads each figure
// with its item's name.
void TestMonthsWindow::planFiguresWholeAndNamed()
{
    Window w;
    w.type("txtTarget", QStringLiteral("95"));
    w.choose50Hz();
    w.type("txtFixedOnlyCost", QStringLiteral("1234567"));
    w.paste(FourMonths);
    w.window.resize(1366, 768);
    auto* plan = w.window.findChild<QTableView*>(QStringLiteral("tblPlan"));
    QTRY_VERIFY(plan->isVisible());
    QApplication::processEvents();
    const QAbstractItemModel* items = plan->model();
    QVERIFY(items->rowCount() >= 6);
    for (int row = 0; row < items->rowCount(); ++row) {
        const QModelIndex value = items->index(row, 1);
        const QString figure = value.data().toString();
        const QRect cell = plan->visualRect(value);
        QVERIFY2(cell.left() >= 0 && cell.right() <= plan->viewport()->width(), qPrintable(figure));
        QVERIFY2(cell.width() >= plan->fontMetrics().horizontalAdvance(figure), qPrintable(figure));
        QCOMPARE(value.data(Qt::AccessibleTextRole).toString(),
            items->index(row, 0).data().toString() + u'：' + figure);
    }
}

// Each note under the table of the report is named by its month, whichever
// of the customer's columns comes first in the file.
void TestMonthsWindow::notesNamedByTheirMonth()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("months.csv"));
    // 0.6 of the active energy lagging bills 86 %; the bill says 99, which is noted.
    writeFile(path,
        QStringLiteral("顧客番号,年月,日数,有効電力量（kWh）,無効電力量（kvarh）,契約電力（kW）,基本料金単価（円/kW）,請求書の力率（％）\n"
                       "C-001,2025年4月,30,84000,50400,250,1650,99\n")
            .toUtf8());
    Window w;
    w.desktop.fileName = path;
    QTest::keyClick(&w.window, Qt::Key_O, Qt::ControlModifier);
    w.type("txtTarget", QStringLiteral("95"));
    w.choose50Hz();
    const months::MonthsReport report = months::monthsReport(w.window.sheet(), w.window.result(), "2026年12月11日 9:00");
    QPdfWriter writer(folder.filePath(QStringLiteral("months.pdf")));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    QStringList notes;
    for (const months::MonthsPageLayout& page : months::layOutMonthsPages(writer, report))
        for (const months::MonthsPageText& text : page.texts)
            if (text.text.contains(u'：'))
                notes << text.text;
    QVERIFY2(notes.join(u'\n').contains(QStringLiteral("2025年4月：")), qPrintable(notes.join(u'\n')));
    QVERIFY(!notes.join(u'\n').contains(QStringLiteral("C-001")));
}

// The result goes along as a spreadsheet takes it: the settings, the months
// a row each with the columns worked out, the plan; and as HTML tables.
void TestMonthsWindow::copiedAsTextAndHtml()
{
    Window w;
    w.type("txtTarget", QStringLiteral("95"));
    w.choose50Hz();
    w.paste(FourMonths);
    QTest::keyClick(&w.window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    const QStringList lines = copied->text().split(QStringLiteral("\r\n"));
    QVERIFY(lines.front().startsWith(QStringLiteral("月別の力率\t")));
    QVERIFY(lines.contains(QStringLiteral("目標力率（％）\t95")));
    const qsizetype heading = lines.indexOf(QRegularExpression(QStringLiteral("年月\t.*")));
    QVERIFY(heading > 0);
    QVERIFY(lines[heading].contains(QStringLiteral("\t必要容量（kvar）\t")));
    QVERIFY(lines[heading + 1].startsWith(QStringLiteral("2025年4月\t30\t84000\t50400\t86\t200.00\t120.00\t54.3\t")));
    QVERIFY(lines.contains(QStringLiteral("月数\t4")));
    QVERIFY(copied->html().contains(QStringLiteral("<td align=\"right\">54.3</td>")));

    // Ctrl+C in the table copies the cells chosen, which paste back as they were.
    w.table()->setFocus();
    w.table()->selectionModel()->select(QItemSelection(w.months()->index(0, 0), w.months()->index(1, 4)), QItemSelectionModel::Select);
    QTest::keyClick(w.table(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
        QStringLiteral("2025年4月\t30\t\t84000\t50400\n2025年5月\t31\t\t78120\t43400\n"));
}

// The report written as a PDF on landscape paper, as laid out: every text
// within the page, every figure at 7 pt or more and on one line within its box.
void writeReport(const months::MonthsReport& report, const months::MonthsResult& result, const QString& pdf,
    QPageSize::PageSizeId paper, std::vector<months::MonthsPageLayout>& pages, QPointF& origin)
{
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(paper));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setResolution(600);
    origin = writer.pageLayout().paintRect(QPageLayout::Point).topLeft();
    pages = months::layOutMonthsPages(writer, report);
    const QRectF page(0, 0, writer.width(), writer.height());
    for (const months::MonthsPageLayout& layout : pages)
        for (const months::MonthsPageText& text : layout.texts) {
            QVERIFY2(page.contains(text.box), qPrintable(text.text));
            // A text on its own lines, as the customer may have broken it, within its box.
            const QFontMetricsF metrics(text.font, &writer);
            if (!text.wraps)
                QVERIFY2(metrics.height() + metrics.lineSpacing() * text.text.count(u'\n') <= text.box.height() + 0.5,
                    qPrintable(text.text));
            qreal widest = 0;
            for (const QString& line : text.text.split(u'\n'))
                widest = std::max(widest, metrics.horizontalAdvance(line));
            // A month's label of an ordinary length, and every figure, on one line.
            const bool label = QRegularExpression(QStringLiteral("^\\d{4}年\\d{1,2}月$")).match(text.text).hasMatch();
            if (text.figure || label) {
                QVERIFY2(text.font.pointSizeF() >= 7, qPrintable(text.text));
                QVERIFY2(widest <= text.box.width() + 0.5, qPrintable(text.text + QStringLiteral(" is not on one line")));
            }
        }
    months::paintMonthsPages(writer, report, result);
}

// Every figure of the report's table, and every month's label, found on the
// pages laid out: under its own heading (over its column) beside its own
// month (the first column at its top), each one word of the PDF inside its
// cell; and every month's note on some page.
void checkEveryFigureWhole(const months::MonthsReport& report, const std::vector<months::MonthsPageLayout>& pages,
    const QString& pdf, QPointF origin)
{
    const auto unspaced = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    QHash<QString, int> headingAt;
    for (std::size_t column = 0; column < report.headings.size(); ++column)
        headingAt.insert(unspaced(QString::fromStdString(report.headings[column])), int(column));
    QHash<QPair<QString, int>, QString> found; // by month and column
    QString allTexts;
    const qreal pointsPerDot = 72.0 / 600;
    for (std::size_t at = 0; at + 1 < pages.size(); ++at) {
        const QList<PdfWord> words = pdfWords(pdf, int(at) + 1);
        QVERIFY2(!words.isEmpty(), "pdftotext (poppler-utils) read nothing");
        const auto& texts = pages[at].texts;
        qreal firstColumn = 1e9;
        for (const months::MonthsPageText& text : texts)
            if (headingAt.contains(unspaced(text.text)))
                firstColumn = std::min(firstColumn, text.box.left());
        for (const months::MonthsPageText& text : texts) {
            allTexts += text.text + u'\n';
            if (text.box.left() == firstColumn && !headingAt.contains(unspaced(text.text))) {
                found.insert(qMakePair(text.text, 0), text.text); // a label, wrapped where it is long
            }
            if (!text.figure || text.text.isEmpty())
                continue;
            const auto label = std::find_if(texts.begin(), texts.end(), [&](const months::MonthsPageText& each) {
                return each.box.left() == firstColumn && each.box.top() == text.box.top();
            });
            const auto heading = std::find_if(texts.begin(), texts.end(), [&](const months::MonthsPageText& each) {
                return !each.figure && headingAt.contains(unspaced(each.text)) && each.box.left() == text.box.left()
                    && each.box.right() == text.box.right() && each.box.bottom() <= text.box.top();
            });
            QVERIFY2(label != texts.end() && heading != texts.end(), qPrintable(text.text));
            const int column = headingAt.value(unspaced(heading->text));
            if (report.columns[std::size_t(column)] == months::MonthsReport::Column::Text)
                continue; // the customer's words, apart by blanks
            const auto key = qMakePair(label->text, column);
            QVERIFY2(!found.contains(key) || found.value(key) == text.text, qPrintable(text.text));
            found.insert(key, text.text);
            const QRectF cell(origin + text.box.topLeft() * pointsPerDot, text.box.size() * pointsPerDot);
            const QRectF room = cell.adjusted(-1, -2, 1, 2);
            QVERIFY2(std::any_of(words.begin(), words.end(),
                         [&](const PdfWord& word) { return word.text == text.text && room.contains(word.box); }),
                qPrintable(text.text + QStringLiteral(" is not one word in its cell")));
        }
    }
    // A label too long for a page is shown up to …
    const auto shownAs = [&](const QString& month) {
        for (auto at = found.keyBegin(); at != found.keyEnd(); ++at)
            if (at->first == month || (at->first.endsWith(u'…') && month.startsWith(at->first.chopped(1))))
                return at->first;
        return month;
    };
    for (const std::vector<std::string>& row : report.rows)
        for (std::size_t column = 0; column < report.headings.size(); ++column) {
            if (row[column].empty())
                continue;
            const QString month = shownAs(QString::fromStdString(row.front()));
            const QString cell = QString::fromStdString(row[column]);
            switch (report.columns[column]) {
            case months::MonthsReport::Column::Notes:
                QVERIFY2(allTexts.contains(QString::fromStdString(row.front()) + QStringLiteral("：") + cell),
                    qPrintable(month + QStringLiteral(" has no note")));
                break;
            case months::MonthsReport::Column::Text:
                break;
            default:
                QVERIFY2(found.value(qMakePair(month, int(column)))
                        == (report.columns[column] == months::MonthsReport::Column::Label ? month : cell),
                    qPrintable(month + QStringLiteral(" ") + QString::fromStdString(report.headings[column])));
            }
        }
}

void TestMonthsWindow::reportHoldsEveryFigureWhole_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("kwh"); // the first month's; each month after 1000 more
    QTest::addColumn<QString>("kvarh");
    QTest::addColumn<QString>("contract");
    QTest::addColumn<QPageSize::PageSizeId>("paper"); // landscape
    QTest::addColumn<int>("tablePages"); // 0: more than one
    QTest::newRow("three years of a plant's figures") << 36 << "84000" << "50400" << "2,000" << QPageSize::A4 << 1;
    QTest::newRow("three years of 16-digit figures")
        << 36 << "8400000000000000" << "5040000000000000" << "2,000,000,000,000" << QPageSize::A4 << 0;
    QTest::newRow("three years of 16-digit figures on A5")
        << 36 << "8400000000000000" << "5040000000000000" << "2,000,000,000,000" << QPageSize::A5 << 0;
    QTest::newRow("a year of 16-digit figures on A6")
        << 12 << "8400000000000000" << "5040000000000000" << "2,000,000,000,000" << QPageSize::A6 << 0;
}

// Whatever the figures' width and the months' number, every figure of the
// report stands whole on one line, in its own cell, under its own heading
// and beside its own month: the table goes on over further pages where it
// must, the months' labels on each. Read back from the PDF, each figure is
// one word inside its cell. The plan's page with the charts comes last.
void TestMonthsWindow::reportHoldsEveryFigureWhole()
{
    QFETCH(int, months);
    QFETCH(QString, kwh);
    QFETCH(QString, kvarh);
    QFETCH(QString, contract);
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(int, tablePages);
    Window w;
    w.type("txtTarget", QStringLiteral("95"));
    w.choose50Hz();
    QString year;
    for (int month = 0; month < months; ++month) {
        const QString energy = QString::number(kwh.toULongLong() + quint64(month) * 1000);
        year += QStringLiteral("%1年%2月\t30\t\t%3\t%4\t\t\t\t%5\t1,650\n")
                    .arg(2024 + month / 12).arg(month % 12 + 1).arg(energy, kvarh, contract);
    }
    w.paste(year);
    QCOMPARE(w.cell(months - 1, QStringLiteral("有効電力量（kWh）")),
        QString::number(kwh.toULongLong() + quint64(months - 1) * 1000));
    const months::MonthsReport report = months::monthsReport(w.window.sheet(), w.window.result(), "2026年12月11日 9:00");
    QCOMPARE(report.rows.size(), std::size_t(months));

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("months.pdf"));
    std::vector<months::MonthsPageLayout> pages;
    QPointF origin;
    writeReport(report, w.window.result(), pdf, paper, pages, origin);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(pages.size() >= 2);
    QVERIFY(!pages.back().powerFactorChart.isEmpty());
    if (tablePages > 0)
        QCOMPARE(int(pages.size()) - 1, tablePages);
    else
        QVERIFY(pages.size() > 2);

    REQUIRE_POPPLER();
    checkEveryFigureWhole(report, pages, pdf, origin);
}

void TestMonthsWindow::reportGoesOnOverPages_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("kwh"); // every month's
    QTest::addColumn<QString>("longLabel"); // the fifth month's label, empty for 2024年5月
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<QString>("remark");  // each month's 備考, as the CSV writes it
    QTest::addColumn<QString>("columns"); // the customer's columns after 備考: headings, then each month's cells
    const QString spaced = QStringLiteral("点検済み 異常なし コンデンサ 交換予定");
    const QString six = QStringLiteral(",A,B,C,D,E,F|") + QStringLiteral(",電話のあと訪問して確認しました").repeated(6);
    const QString note = QStringLiteral("（東京都千代田区大手町一丁目第一工場第二受電設備高圧六千六百ボルト検針日毎月十五日担当田中計器番号一二三四五六七八九〇）");
    QTest::newRow("three years of 16-digit figures, a long label, a note each month")
        << 36 << "8400000000000000" << QStringLiteral("2024年5月") + note << QStringList{} << spaced << QString();
    QTest::newRow("a year, a short 備考 beside a column under a long heading")
        << 12 << "84000" << QString() << QStringList{QStringLiteral("担当者のとても長い見出し").repeated(8)} << spaced
        << QString();
    QTest::newRow("a year, a label longer than a page holds")
        << 12 << "8400000000000000" << QStringLiteral("2024年5月") + QStringLiteral("計器取替のため推定値。").repeated(300)
        << QStringList{} << spaced << QString();
    QTest::newRow("a year, a 備考 broken over two lines")
        << 12 << "84000" << QString() << QStringList{QStringLiteral("担当者のとても長い見出し").repeated(8)}
        << QStringLiteral("\"点検済み\n異常なし\"") << QString();
    QTest::newRow("a year, six more columns of the customer's")
        << 12 << "84000" << QString() << QStringList{"*"} << spaced << six;
}

// What no page holds whole goes on: a table too wide and too long over
// further pages, a label too long wrapped beside its figures, the months'
// notes over as many pages as they take; of the customer's columns, only
// one that cannot be set is left out.
void TestMonthsWindow::reportGoesOnOverPages()
{
    QFETCH(int, months);
    QFETCH(QString, kwh);
    QFETCH(QString, longLabel);
    QFETCH(QStringList, leftOut);
    QFETCH(QString, remark);
    QFETCH(QString, columns);
    const QString longHeading = QStringLiteral("担当者のとても長い見出し").repeated(8);
    QString file = QStringLiteral("年月,日数,有効電力量（kWh）,無効電力量（kvarh）,契約電力（kW）,基本料金単価（円/kW）,請求書の力率（％）,備考,")
        + longHeading + columns.section(u'|', 0, 0) + u'\n';
    for (int month = 0; month < months; ++month) {
        const QString label = month == 4 && !longLabel.isEmpty() ? longLabel : QStringLiteral("%1年%2月").arg(2024 + month / 12).arg(month % 12 + 1);
        // 0.6 of the active energy lagging bills 86 %; the bill says 99.
        file += QStringLiteral("%1,30,%2,%3,250,1650,99,%4,田中%5\n")
                    .arg(label, kwh, QString::number(kwh.toULongLong() / 10 * 6), remark, columns.section(u'|', 1, 1));
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("months.csv"));
    writeFile(path, file.toUtf8());
    Window w;
    w.desktop.fileName = path;
    QTest::keyClick(&w.window, Qt::Key_O, Qt::ControlModifier);
    w.type("txtTarget", QStringLiteral("95"));
    w.choose50Hz();
    const months::MonthsReport report = months::monthsReport(w.window.sheet(), w.window.result(), "2026年12月11日 9:00");
    QCOMPARE(report.rows.size(), std::size_t(months));
    const auto notes = std::find(report.columns.begin(), report.columns.end(), months::MonthsReport::Column::Notes);
    for (const std::vector<std::string>& row : report.rows)
        QVERIFY(!row[std::size_t(notes - report.columns.begin())].empty());

    const QString pdf = folder.filePath(QStringLiteral("months.pdf"));
    std::vector<months::MonthsPageLayout> pages;
    QPointF origin;
    writeReport(report, w.window.result(), pdf, QPageSize::A4, pages, origin);
    if (QTest::currentTestFailed())
        return;
    QString all;
    for (const months::MonthsPageLayout& page : pages)
        for (const months::MonthsPageText& text : page.texts)
            all += text.text + u'\n';
    QVERIFY(!all.contains(QStringLiteral("件の注意は、ページに入りきらない")));
    if (leftOut == QStringList{QStringLiteral("*")})
        ; // the page's room decides
    else if (leftOut.isEmpty())
        QVERIFY(!all.contains(QStringLiteral("の列は、表に入りきらないため省きました")));
    else
        QVERIFY(all.contains(QStringLiteral("「%1」の列は、表に入りきらないため省きました").arg(leftOut.join(QStringLiteral("」「")))));
    if (leftOut != QStringList{QStringLiteral("*")})
        QVERIFY(all.contains(QStringLiteral("点検済み")));
    QCOMPARE(all.contains(QStringLiteral("1 か月の年月は、長すぎるため表では途中までとしました")), longLabel.size() > 1000);
    REQUIRE_POPPLER();
    checkEveryFigureWhole(report, pages, pdf, origin);
}

// The hand-worked months, a year or more, with two columns of the
// customer's, 備考 and 担当: long texts (242 characters) in the first months
// given, short ones after.
QByteArray monthsWithRemarks(int months, int longNotes, int longStaff)
{
    const QStringList year = QString::fromUtf8(readAll(QStringLiteral(KANDELO_MONTHS_YEAR))).split(u'\n');
    QByteArray file = year.front().toUtf8() + ",備考,担当\n";
    const QString remark = QStringLiteral("計器取替のため推定値。").repeated(22);
    for (int month = 0; month < months; ++month) {
        QString row = year[1 + month % 12];
        row.replace(0, row.indexOf(u','), QStringLiteral("%1年%2月").arg(2024 + month / 12).arg(month % 12 + 1));
        row += u',' + (month < longNotes ? remark : QStringLiteral("電話のあと訪問"));
        row += u',' + (month < longStaff ? remark : QStringLiteral("佐藤"));
        file += (row + u'\n').toUtf8();
    }
    return file;
}

void TestMonthsWindow::reportKeepsTheFiguresOnThePage_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("longNotes"); // months with a long 備考
    QTest::addColumn<int>("longStaff"); // months with a long 担当
    QTest::addColumn<QVariant>("leftOut"); // the customer's columns the page leaves out, where known
    const QVariant either; // the page's room decides
    QTest::newRow("a year, one long remark") << 12 << 1 << 0 << QVariant(QStringList{});
    QTest::newRow("three years, one long remark") << 36 << 1 << 0 << either;
    QTest::newRow("three years, one long remark in each column") << 36 << 1 << 1 << either;
    QTest::newRow("a year, short notes and a long 担当 each month") << 12 << 0 << 12 << QVariant(QStringList{"担当"});
    QTest::newRow("a year, long texts each month") << 12 << 12 << 12 << QVariant(QStringList{"備考", "担当"});
    QTest::newRow("three years, long texts each month") << 36 << 36 << 36 << QVariant(QStringList{"備考", "担当"});
}

// However long the customer's own columns, the report's first page holds
// every figure whole, on one line, in its own cell, at 7 pt or more; the
// customer's columns wrap, and those that do not fit even so are left out
// with a note. Headings break between words. On the plan's page each value
// stands right-aligned, なし as the figures.
void TestMonthsWindow::reportKeepsTheFiguresOnThePage()
{
    QFETCH(int, months);
    QFETCH(int, longNotes);
    QFETCH(int, longStaff);
    QFETCH(QVariant, leftOut);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("remarks.csv"));
    writeFile(path, monthsWithRemarks(months, longNotes, longStaff));
    Window w;
    w.desktop.fileName = path;
    QTest::keyClick(&w.window, Qt::Key_O, Qt::ControlModifier);
    w.type("txtTarget", QStringLiteral("95"));
    w.choose50Hz();
    const months::MonthsReport report = months::monthsReport(w.window.sheet(), w.window.result(), "2026年12月11日 9:00");
    QCOMPARE(report.rows.size(), std::size_t(months));

    const QString pdf = folder.filePath(QStringLiteral("remarks.pdf"));
    std::vector<months::MonthsPageLayout> layouts;
    QPointF origin; // of the writer's paint area on the page, in points
    QRectF page;
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setResolution(600);
        origin = writer.pageLayout().paintRect(QPageLayout::Point).topLeft();
        page = QRectF(0, 0, writer.width(), writer.height());
        layouts = months::layOutMonthsPages(writer, report);
        QVERIFY(layouts.size() >= 2); // the notes may go on over a page of their own
        for (const months::MonthsPageText& text : layouts[0].texts) {
            QVERIFY2(page.contains(text.box), qPrintable(text.text));
            if (!text.figure)
                continue;
            QVERIFY2(text.font.pointSizeF() >= 7, qPrintable(text.text));
            QVERIFY2(QFontMetricsF(text.font, &writer).horizontalAdvance(text.text) <= text.box.width() + 0.5,
                qPrintable(text.text));
        }
        months::paintMonthsPages(writer, report, w.window.result());
    }
    REQUIRE_POPPLER();
    const qreal pointsPerDot = 72.0 / 600;
    const auto onPage = [&](const QRectF& box) {
        return QRectF(origin + box.topLeft() * pointsPerDot, box.size() * pointsPerDot).adjusted(-1, -2, 1, 2);
    };
    const QList<PdfWord> words = pdfWords(pdf, 1);
    QVERIFY2(!words.isEmpty(), "pdftotext (poppler-utils) read nothing");
    const auto wordsIn = [&](const QRectF& room) {
        QStringList inside;
        for (const PdfWord& word : words)
            if (room.contains(word.box))
                inside << word.text;
        return inside;
    };
    // Every figure of every month and column is a word of the page in its cell.
    int figures = 0;
    for (const months::MonthsPageText& text : layouts[0].texts) {
        if (!text.figure || text.text.isEmpty())
            continue;
        QVERIFY2(wordsIn(onPage(text.box)).contains(text.text), qPrintable(text.text + QStringLiteral(" is not in its cell")));
        ++figures;
    }
    QVERIFY(figures >= months * 13);
    // Each heading: whole words, broken only at a blank or before a bracket.
    const auto parts = [](const QString& heading) {
        QStringList split;
        for (const QString& piece : heading.split(u' ', Qt::SkipEmptyParts))
            for (const QString& part : piece.split(QRegularExpression(QStringLiteral("(?=（)")), Qt::SkipEmptyParts))
                split << part;
        return split;
    };
    const auto unspaced = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    int headingsSeen = 0;
    for (const months::MonthsPageText& text : layouts[0].texts) {
        const auto named = std::find_if(report.headings.begin(), report.headings.end(),
            [&](const std::string& each) { return unspaced(QString::fromStdString(each)) == unspaced(text.text); });
        if (text.figure || text.wraps || named == report.headings.end())
            continue;
        const QString heading = QString::fromStdString(*named);
        ++headingsSeen;
        const QStringList whole = parts(heading);
        const QStringList inside = wordsIn(onPage(text.box));
        QCOMPARE(inside.join(QString()), whole.join(QString()));
        for (const QString& word : inside) {
            bool made = false;
            for (qsizetype first = 0; first < whole.size() && !made; ++first)
                for (qsizetype last = first; last < whole.size() && !made; ++last)
                    made = whole.mid(first, last - first + 1).join(QString()) == word;
            QVERIFY2(made, qPrintable(word + QStringLiteral(" is not whole words of ") + heading));
        }
    }
    // The customer's columns: wrapped whole within their cells, or left out
    // and said so.
    QStringList left;
    for (const QString& column : {QStringLiteral("備考"), QStringLiteral("担当")})
        if (std::none_of(layouts[0].texts.begin(), layouts[0].texts.end(),
                [&](const months::MonthsPageText& text) { return text.text == column; }))
            left << column;
    if (!leftOut.isNull())
        QCOMPARE(left, leftOut.toStringList());
    QCOMPARE(headingsSeen, int(report.headings.size()) - 1 - int(left.size()));
    QString page1;
    for (const PdfWord& word : words)
        page1 += word.text;
    if (!left.isEmpty())
        QVERIFY(page1.contains(QStringLiteral("「%1」の列は、表に入りきらないため省きました").arg(left.join(QStringLiteral("」「")))));
    int wrapped = 0;
    for (const months::MonthsPageText& text : layouts[0].texts)
        if (text.wraps && text.text.startsWith(QStringLiteral("計器取替"))) {
            QCOMPARE(wordsIn(onPage(text.box)).join(QString()), text.text);
            ++wrapped;
        }
    QCOMPARE(wrapped, (left.contains(QStringLiteral("備考")) ? 0 : longNotes) + (left.contains(QStringLiteral("担当")) ? 0 : longStaff));

    // The plan's values right-aligned, as the figures of a column are.
    const QList<PdfWord> planWords = pdfWords(pdf, int(layouts.size()));
    int values = 0;
    for (const months::MonthsPageText& text : layouts.back().texts) {
        if (!text.figure)
            continue;
        const QRectF box = onPage(text.box);
        const auto word = std::find_if(planWords.begin(), planWords.end(),
            [&](const PdfWord& each) { return each.text == text.text && box.contains(each.box); });
        QVERIFY2(word != planWords.end(), qPrintable(text.text));
        QVERIFY2(std::abs(word->box.right() - (box.right() - 1)) < 1, qPrintable(text.text + QStringLiteral(" is not right-aligned")));
        ++values;
    }
    QVERIFY(values > 5);
    QVERIFY(std::any_of(layouts.back().texts.begin(), layouts.back().texts.end(),
        [](const months::MonthsPageText& text) { return text.figure && text.text == QStringLiteral("なし"); }));
}

// Tab and Shift+Tab go through every part of the window and back, leaving
// the table of months as any other part; the plan is reached and scrolled
// with the keys.
void TestMonthsWindow::keyboardReachesEveryPart()
{
    Window w;
    w.type("txtTarget", QStringLiteral("95"));
    w.choose50Hz();
    w.paste(FourMonths);
    QApplication::setActiveWindow(&w.window);
    w.window.findChild<QLineEdit*>(QStringLiteral("txtCustomer"))->setFocus();
    const auto name = [] {
        QWidget* focused = QApplication::focusWidget();
        return focused ? (focused->objectName().isEmpty() ? QString::fromLatin1(focused->metaObject()->className())
                                                          : focused->objectName())
                       : QStringLiteral("<none>");
    };
    const QStringList forwards{"txtCustomer", "txtSite", "txtPerson", "txtTarget", "opt50Hz", "cboRule",
        "txtFixedOnlyCost", "txtFixedAutoCost", "tblMonths", "tblPlan", "lblNotes", "chtMonths"};
    QStringList reached{name()};
    for (qsizetype step = 1; step < forwards.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << name();
    }
    QCOMPARE(reached, forwards);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(name(), forwards.front()); // round again
    QStringList backwards;
    for (qsizetype step = 0; step < forwards.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        backwards << name();
    }
    QCOMPARE(backwards, QStringList(forwards.rbegin(), forwards.rend()));

    // In the table the arrows move from cell to cell and Tab leaves it.
    w.table()->setFocus();
    w.setCurrentCell(0, 0);
    QTest::keyClick(w.table(), Qt::Key_Right);
    QTest::keyClick(w.table(), Qt::Key_Down);
    QCOMPARE(w.table()->currentIndex().row(), 1);
    QCOMPARE(w.table()->currentIndex().column(), 1);
    QTest::keyClick(w.table(), Qt::Key_Tab);
    QCOMPARE(name(), QStringLiteral("tblPlan"));
    // The plan's last item brought into view with the keys.
    auto* plan = w.window.findChild<QTableView*>(QStringLiteral("tblPlan"));
    const int last = plan->model()->rowCount() - 1;
    plan->resize(plan->width(), plan->rowHeight(0) * 4);
    QTest::keyClick(plan, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(plan->currentIndex().row(), last);
    QVERIFY(plan->viewport()->rect().contains(plan->visualRect(plan->model()->index(last, 0))));
    QTest::keyClick(plan, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(plan->currentIndex().row(), 0);
    QVERIFY(plan->viewport()->rect().contains(plan->visualRect(plan->model()->index(0, 0))));
}

// A screen reader reads the notes themselves, and each cell of the months
// with whether it can be typed into: the figures worked out are read-only.
void TestMonthsWindow::screenReaderTellsCellsAndNotes()
{
    Window w;
    QAccessible::setActive(true);
    QAccessibleInterface* notes = QAccessible::queryAccessibleInterface(w.window.findChild<QLabel*>(QStringLiteral("lblNotes")));
    QVERIFY(notes->text(QAccessible::Name).contains(QStringLiteral("目標力率を入力してください")));
    w.type("txtTarget", QStringLiteral("95"));
    w.choose50Hz();
    w.paste(FourMonths);
    QVERIFY(notes->text(QAccessible::Name).contains(QStringLiteral("8時～22時")));

    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(w.table())->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), w.months()->rowCount());
    int worked = -1;
    for (int column = 0; column < table->columnCount(); ++column)
        if (table->columnDescription(column) == QStringLiteral("必要容量（kvar）"))
            worked = column;
    QVERIFY(worked > 0);
    struct Case {
        int column;
        QString text;
        bool readOnly;
    };
    for (const Case& c : {Case{0, QStringLiteral("2025年4月"), false}, Case{3, QStringLiteral("84000"), false},
             Case{worked, QStringLiteral("54.3"), true}}) {
        QAccessibleInterface* cell = table->cellAt(0, c.column);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), c.text);
        QCOMPARE(cell->state().readOnly, c.readOnly);
        QCOMPARE(cell->state().editable, !c.readOnly);
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        QCOMPARE(place->rowIndex(), 0);
        QCOMPARE(place->columnIndex(), c.column);
        QCOMPARE(place->columnHeaderCells().front()->text(QAccessible::Name), table->columnDescription(c.column));
    }
    // A value given through the interface is typed into a month, never into a figure worked out.
    table->cellAt(1, 3)->setText(QAccessible::Value, QStringLiteral("70000"));
    QCOMPARE(w.cell(1, QStringLiteral("有効電力量（kWh）")), QStringLiteral("70000"));
    table->cellAt(1, worked)->setText(QAccessible::Value, QStringLiteral("1"));
    QVERIFY(w.cell(1, QStringLiteral("必要容量（kvar）")) != QStringLiteral("1"));
    // The cell the keyboard stands on is the table's focus, as its events number it.
    w.table()->setFocus();
    w.setCurrentCell(2, 4);
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(w.table())->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("58800"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.table())->indexOfChild(focused),
        (2 + 1) * (w.months()->columnCount() + 1) + 4 + 1);
}

void TestMonthsWindow::chartsKeepTheirTextsApart_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("basis"); // of a rule of one's own; empty: the supply terms' 85 %
    QTest::newRow("a year") << 12 << "95" << "";
    QTest::newRow("three years") << 36 << "95" << "";
    QTest::newRow("a target next to the basis") << 12 << "85.5" << "";
    QTest::newRow("a target on the basis") << 12 << "90" << "90";
    QTest::newRow("a target of 100") << 12 << "100" << "";
}

// On the charts' page no text meets another: the month labels each whole
// and apart, the target's and the basis' labels, the legend and the scale.
void TestMonthsWindow::chartsKeepTheirTextsApart()
{
    QFETCH(int, months);
    QFETCH(QString, target);
    QFETCH(QString, basis);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("months.csv"));
    writeFile(path, monthsWithRemarks(months, 0, 0));
    Window w;
    w.desktop.fileName = path;
    QTest::keyClick(&w.window, Qt::Key_O, Qt::ControlModifier);
    w.type("txtTarget", target);
    w.choose50Hz();
    if (!basis.isEmpty()) {
        auto* rule = w.window.findChild<QComboBox*>(QStringLiteral("cboRule"));
        rule->setFocus();
        QTest::keyClick(rule, Qt::Key_Down);
        w.type("txtBasis", basis);
        w.type("txtStep", QStringLiteral("1"));
    }
    QVERIFY(w.window.result().plan);
    const months::MonthsReport report = months::monthsReport(w.window.sheet(), w.window.result(), "2026年12月11日 9:00");
    const QString pdf = folder.filePath(QStringLiteral("charts.pdf"));
    months::MonthsPageLayout layout;
    int planPage = 0; // counted from 1
    QPointF origin;
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setResolution(600);
        origin = writer.pageLayout().paintRect(QPageLayout::Point).topLeft();
        const std::vector<months::MonthsPageLayout> pages = months::layOutMonthsPages(writer, report);
        layout = pages.back();
        planPage = int(pages.size());
        months::paintMonthsPages(writer, report, w.window.result());
    }
    REQUIRE_POPPLER();
    const qreal pointsPerDot = 72.0 / 600;
    const auto onPage = [&](const QRectF& box) {
        return QRectF(origin + box.topLeft() * pointsPerDot, box.size() * pointsPerDot);
    };
    QList<PdfWord> words;
    for (const PdfWord& word : pdfWords(pdf, planPage))
        if (onPage(layout.powerFactorChart).contains(word.box) || onPage(layout.needChart).contains(word.box))
            words << word;
    int labels = 0;
    for (const PdfWord& word : words) {
        if (word.text.contains(u'月')) {
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}年\\d{1,2}月$")).match(word.text).hasMatch(),
                qPrintable(word.text + QStringLiteral(" runs into another label")));
            ++labels;
        }
        for (const PdfWord& other : words)
            if (&other != &word)
                QVERIFY2(!word.box.adjusted(0.25, 0.25, -0.25, -0.25).intersects(other.box),
                    qPrintable(word.text + QStringLiteral(" meets ") + other.text));
    }
    QVERIFY(labels >= 4); // on each chart, two or more months named
    QCOMPARE(std::count_if(words.begin(), words.end(),
                 [](const PdfWord& word) { return word.text == QStringLiteral("目標") || word.text == QStringLiteral("基準"); }),
        2);
}

// The bank's line stands inside the chart's frame, where it can be seen,
// even where the bank is a round figure of the scale (150 kvar here); with
// no fixed part there is no line of one on the axis.
void TestMonthsWindow::chartsDrawTheBankInsideTheFrame()
{
    Window w;
    w.desktop.fileName = QStringLiteral(KANDELO_MONTHS_YEAR);
    QTest::keyClick(&w.window, Qt::Key_O, Qt::ControlModifier);
    w.type("txtTarget", QStringLiteral("95"));
    w.choose50Hz();
    QCOMPARE(w.window.result().plan->fixedOnly->total(), 150.0);
    QImage image(900, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        months::paintNeedChart(painter, QRectF(0, 0, 900, 600), w.window.result(), QFont());
    }
    // The rows dark across the middle of the plot: the frame's top, the bank, the frame's bottom.
    QList<int> lines;
    for (int y = 0; y < image.height(); ++y) {
        int dark = 0;
        for (int x = 350; x < 550; ++x)
            dark += qGray(image.pixel(x, y)) < 170 ? 1 : 0;
        if (dark >= 190 && (lines.isEmpty() || lines.back() < y - 1))
            lines << y;
        else if (dark >= 190)
            lines.back() = y;
    }
    QCOMPARE(lines.size(), 3);
}

void TestMonthsWindow::chartScalesEndForAnyNeed_data()
{
    QTest::addColumn<double>("need");
    QTest::newRow("none") << 0.0;
    QTest::newRow("the least double") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("underflowing toward 1e-323") << 1e-323;
    QTest::newRow("below the least normal double") << 1e-310;
    QTest::newRow("a fraction") << 0.003;
    QTest::newRow("a year's") << 111.26;
    QTest::newRow("on a round step") << 150.0;
    QTest::newRow("huge") << 1e300;
    QTest::newRow("the largest double") << std::numeric_limits<double>::max();
}

// The need chart's scale for any need a month can have: its steps are
// doubles, at most five of them, from 0 to at least the need; drawn, the
// chart comes to an end.
void TestMonthsWindow::chartScalesEndForAnyNeed()
{
    QFETCH(double, need);
    months::MonthsResult result;
    months::MonthResult month;
    month.kind = months::MonthResult::Kind::Computed;
    month.label = "2025年4月";
    month.billedPf = 86;
    month.requiredKvar = need;
    result.rows.push_back(month);
    QImage image(800, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    months::paintNeedChart(painter, QRectF(0, 0, 800, 400), result, QFont());
    painter.end();

    // Every double from the least to the largest, at three places in each binade.
    for (int exponent = std::numeric_limits<double>::min_exponent - std::numeric_limits<double>::digits;
         exponent <= std::numeric_limits<double>::max_exponent; ++exponent)
        for (const double mantissa : {0.5, 0.7071, 0.9999999999999999}) {
            const double top = std::ldexp(mantissa, exponent);
            if (!std::isfinite(top) || top == 0)
                continue;
            const months::ChartScale scale = months::needScale(top);
            QVERIFY2(scale.step > 0 && std::isfinite(scale.step), qPrintable(QString::number(top)));
            QVERIFY2(scale.steps >= 1 && scale.steps <= 5, qPrintable(QString::number(top)));
            QVERIFY2(std::isfinite(scale.step * scale.steps) && scale.step * scale.steps >= top,
                qPrintable(QString::number(top)));
        }
}

QTEST_MAIN(TestMonthsWindow)
void TestMonthsWindow::levelLabelsClearOfTheLines_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QSize>("size");
    QTest::newRow("94.5 %, the fixed and automatic part on it") << "94.5" << QSize(900, 400);
    QTest::newRow("96.5 %, narrow") << "96.5" << QSize(420, 260);
    QTest::newRow("86 %, next to the basis") << "86" << QSize(900, 400);
}

// The target's and the basis' labels stand clear of every line of the chart:
// the months' lines and markers (the fixed and automatic part lies on the
// target), the levels, the frame and the scale.
void TestMonthsWindow::levelLabelsClearOfTheLines()
{
    QFETCH(QString, target);
    QFETCH(QSize, size);
    std::vector<months::MonthEntry> entries;
    for (int at = 0; at < 12; ++at) {
        months::MonthEntry entry;
        entry[months::Field::Label] = std::to_string(at + 1) + "月";
        entry[months::Field::Hours] = "400";
        entry[months::Field::Kwh] = std::to_string(80000 + at * 3000);
        entry[months::Field::Kvarh] = std::to_string(40000 + (at % 4) * 9000);
        entries.push_back(entry);
    }
    months::PlanSettings settings;
    settings.target = target.toStdString();
    settings.frequency = months::Frequency::Hz50;
    const months::MonthsResult result = months::computeMonths(entries, settings);
    QVERIFY(result.plan);
    RecordingDevice device(size);
    {
        QPainter painter(&device);
        months::paintPowerFactorChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), result, QApplication::font());
    }
    const PaintRecorder& drawn = device.recorder();
    int labels = 0;
    for (const PaintRecorder::Text& text : drawn.texts) {
        if (!text.text.startsWith(QStringLiteral("目標")) && !text.text.startsWith(QStringLiteral("基準")))
            continue;
        ++labels;
        QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).contains(text.box), qPrintable(text.text));
        for (const QPolygonF& stroke : drawn.strokes)
            QVERIFY2(!PaintRecorder::crosses(stroke, text.box), qPrintable(text.text));
    }
    QCOMPARE(labels, 2);
}

void TestMonthsWindow::scaleFiguresApart_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("the window's chart at 150 %") << QSize(620, 230);
    QTest::newRow("lower still") << QSize(620, 150);
    QTest::newRow("a page's") << QSize(900, 400);
}

// A month far below the rest (41 %: 40,000 kWh and 89,000 kvarh) stretches
// the scale from 40 % to 100 %: its figures stand apart, however low the
// chart, 100 among them.
void TestMonthsWindow::scaleFiguresApart()
{
    QFETCH(QSize, size);
    std::vector<months::MonthEntry> entries;
    for (int at = 0; at < 12; ++at) {
        months::MonthEntry entry;
        entry[months::Field::Label] = std::to_string(at + 1) + "月";
        entry[months::Field::Hours] = "400";
        entry[months::Field::Kwh] = at == 3 ? "40000" : "84000";
        entry[months::Field::Kvarh] = at == 3 ? "89000" : "50400";
        entries.push_back(entry);
    }
    months::PlanSettings settings;
    settings.target = "95";
    settings.frequency = months::Frequency::Hz50;
    const months::MonthsResult result = months::computeMonths(entries, settings);
    RecordingDevice device(size);
    {
        QPainter painter(&device);
        months::paintPowerFactorChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), result, QApplication::font());
    }
    QList<PaintRecorder::Text> figures;
    for (const PaintRecorder::Text& text : device.recorder().texts)
        if (QRegularExpression(QStringLiteral("^\\d+$")).match(text.text).hasMatch())
            figures << text;
    QVERIFY(std::any_of(figures.begin(), figures.end(), [](const auto& text) { return text.text == QStringLiteral("100"); }));
    QVERIFY(figures.size() >= 3);
    for (qsizetype at = 0; at < figures.size(); ++at)
        for (qsizetype other = at + 1; other < figures.size(); ++other)
            QVERIFY2(!figures[at].box.intersects(figures[other].box),
                qPrintable(figures[at].text + QStringLiteral(" meets ") + figures[other].text));
}

#include "test_months_window.moc"
