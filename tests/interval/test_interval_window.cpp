#include "app/interval_alone.h"
#include "forms/ui/desktop.h"
#include "interval/ui/column_dialog.h"
#include "interval/ui/interval_window.h"
#include "interval/ui/result_models.h"
#include "interval/ui/window_settings.h"
#include "months/ui/months_window.h"
#include "support/pdf_words.h"
#include "support/session.h"
#include "support/typing.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace kandelo;

namespace {

// The open and save dialogs answered by the test.
class AnsweringDesktop : public forms::DesktopService {
public:
    QString fileName;
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return fileName; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return fileName; }
    forms::SaveAnswer askToSave(QWidget*, const QString&) override { return forms::SaveAnswer::Discard; }
    forms::PrintOutcome printPage(QWidget*, const std::function<void(QPaintDevice&)>&) override
    {
        return forms::PrintOutcome::Cancelled;
    }
    void tell(QWidget*, const QString&) override {}
};

// A week worked by hand, Monday 2025-04-07 to Sunday 2025-04-13 (no holiday),
// in 30-minute slots marked by their end. Weekday daytime (8:00 to 22:00): 100
// kWh and 50 kvarh lagging a slot; every other slot, and the weekend: 20 kWh
// and 5 kvarh leading, the capacitor connected overpowering the light load.
//   billed (8:00–22:00 every day): 5 × 28 × 100 + 2 × 28 × 20 = 15,120 kWh,
//   lag 5 × 28 × 50 = 7,000 kvarh: 15120 / √(15120² + 7000²) = 0.9075 → 91 %
//   light load: the weekday nights 5 × 20 = 100 slots, the weekend 96: 196;
//   measured there −10 kvar (5 kvarh in half an hour).
QByteArray handWorkedWeek(const QByteArray& heading)
{
    QByteArray text = heading + "\r\n";
    const QDate first(2025, 4, 7);
    for (int slot = 0; slot < 7 * 48; ++slot) {
        const QDate day = first.addDays(slot / 48);
        const int startMinute = (slot % 48) * 30;
        const bool weekday = day.dayOfWeek() <= 5;
        const bool daytime = startMinute >= 8 * 60 && startMinute < 22 * 60;
        const QDateTime end = QDateTime(day, QTime(0, 0)).addSecs(qint64(startMinute + 30) * 60);
        text += end.toString(QStringLiteral("yyyy/MM/dd H:mm")).toUtf8();
        text += weekday && daytime ? ",100,50,0\r\n" : ",20,0,5\r\n";
    }
    return text;
}

// The week as a logger of two circuits writes it, in Wh and varh with a date
// and a time column: circuit 1 as above, circuit 2 lagging twice as much in
// the weekday daytime, 100 kvarh a slot:
//   15120 / √(15120² + 14000²) = 0.7338 → 73 %.
QByteArray twoCircuits()
{
    QByteArray text = "日付,時刻,WP+_INTVL[Wh]_1,WQ+_INTVL[varh]_1,WQ-_INTVL[varh]_1,"
                      "WP+_INTVL[Wh]_2,WQ+_INTVL[varh]_2,WQ-_INTVL[varh]_2\r\n";
    const QDate first(2025, 4, 7);
    for (int slot = 0; slot < 7 * 48; ++slot) {
        const QDate day = first.addDays(slot / 48);
        const int startMinute = (slot % 48) * 30;
        const bool busy = day.dayOfWeek() <= 5 && startMinute >= 8 * 60 && startMinute < 22 * 60;
        const QDateTime end = QDateTime(day, QTime(0, 0)).addSecs(qint64(startMinute + 30) * 60);
        text += end.toString(QStringLiteral("yyyy/MM/dd,H:mm")).toUtf8();
        text += busy ? ",100000,50000,0,100000,100000,0\r\n" : ",20000,0,5000,20000,0,5000\r\n";
    }
    return text;
}

const QByteArray KnownHeading = "日時,有効電力量(kWh),遅れ無効電力量(kvarh),進み無効電力量(kvarh)";
const QByteArray UnknownHeading = "記録時刻,P量,Q遅,Q進";

// Days of one-minute slots, enough for a read that takes a while.
QByteArray longFile(int days)
{
    QByteArray text = KnownHeading + "\r\n";
    const QDateTime first(QDate(2025, 5, 1), QTime(0, 0));
    for (int minute = 1; minute <= days * 1440; ++minute)
        text += first.addSecs(qint64(minute) * 60).toString(QStringLiteral("yyyy/MM/dd H:mm")).toUtf8()
            + ",1.5,0.5,0\r\n";
    return text;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

struct Window {
    RecordingMessageBox messages;
    AnsweringDesktop desktop;
    interval::IntervalWindow window{desktop, messages};

    Window()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    template <typename T> T* child(const char* name) { return window.findChild<T*>(QLatin1String(name)); }
    // Ctrl+O, the file chosen in the open dialog.
    void open(const QString& path)
    {
        desktop.fileName = path;
        window.activateWindow();
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    }
    bool readToTheEnd()
    {
        QSignalSpy ended(&window, &interval::IntervalWindow::readEnded);
        return ended.count() > 0 || ended.wait(20000);
    }
    QString cell(const char* table, int row, int column)
    {
        QAbstractItemModel* model = child<QTableView>(table)->model();
        return model->data(model->index(row, column)).toString();
    }
    QString planValue(const QString& caption)
    {
        QAbstractItemModel* model = child<QTableView>("tblPlan")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->data(model->index(row, 0)).toString() == caption)
                return model->data(model->index(row, 1)).toString();
        return QStringLiteral("<no %1>").arg(caption);
    }
    // The light-load check's row of a kind and capacity, its cells from the count of weekday daytime slots on.
    QStringList check(const QString& kind, const QString& capacity)
    {
        QAbstractItemModel* model = child<QTableView>("tblChecks")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->data(model->index(row, 0)).toString() == kind
                && model->data(model->index(row, 1)).toString() == capacity) {
                QStringList cells;
                for (int column = 2; column < model->columnCount(); ++column)
                    cells << model->data(model->index(row, column)).toString();
                return cells;
            }
        return {QStringLiteral("<no %1 %2>").arg(kind, capacity)};
    }
    // 50Hz chosen from the keyboard.
    void choose50Hz()
    {
        auto* hz50 = child<QRadioButton>("opt50Hz");
        hz50->setFocus();
        QTest::keyClick(hz50, Qt::Key_Space);
    }
    void type(const char* name, const QString& text)
    {
        auto* box = child<QLineEdit>(name);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeInto(box, text);
    }
};

} // namespace

class TestIntervalWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readWithItsProgress();
    void cancelledWhileReading();
    void columnsAssignedByHand();
    void circuitChosen();
    void lightLoadWithAnotherConnectedCapacity();
    void daysOffAndNightChosen();
    void billTypedBesideTheRebuilt();
    void automaticBankOnTheWeek();
    void reportWholeOnThePage();
    void reportSettingsAsTakenAndWhole();
    void modelsKeepTheirContract();
    void keyboardReachesEverythingAndFits();
    void openedFromTheScreensAndByItself();

private:
    QTemporaryDir folder_;
    QString week_;
};

void TestIntervalWindow::initTestCase()
{
    QVERIFY(folder_.isValid());
    // The roles remembered for a file's headings go to a settings file of the test's own.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.filePath(QStringLiteral("settings")));
    week_ = folder_.filePath(QStringLiteral("week.csv"));
    writeFile(week_, handWorkedWeek(KnownHeading));
}

// Ctrl+O reads the file in the background, its progress shown from nothing to
// all of it, and the months then show the billed power factor worked by hand.
void TestIntervalWindow::readWithItsProgress()
{
    const QString path = folder_.filePath(QStringLiteral("month.csv"));
    writeFile(path, longFile(31));
    Window w;
    auto* progress = w.child<QProgressBar>("prgRead");
    QList<int> shown;
    connect(progress, &QProgressBar::valueChanged, progress, [&shown](int value) { shown << value; });
    w.open(path);
    QVERIFY(w.window.reading());
    QVERIFY(progress->isVisible());
    QVERIFY(w.child<QPushButton>("cmdCancel")->isVisible());
    QVERIFY(w.readToTheEnd());
    QVERIFY(!progress->isVisible());
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.back(), progress->maximum());
    QVERIFY(std::is_sorted(shown.begin(), shown.end()));
    // 44,640 slots of 1.5 kWh and 0.5 kvarh: 1.5 / √(1.5² + 0.5²) = 0.9487 → 95 %.
    QCOMPARE(w.cell("tblMonths", 0, 0), QStringLiteral("2025年5月"));
    QCOMPARE(w.cell("tblMonths", 0, 1), QStringLiteral("44640"));
    QCOMPARE(w.cell("tblMonths", 0, 6), QStringLiteral("95"));

    // The hand-worked week: 91 %.
    w.open(week_);
    QVERIFY(w.readToTheEnd());
    QCOMPARE(w.cell("tblMonths", 0, 1), QStringLiteral("336"));
    QCOMPARE(w.cell("tblMonths", 0, 6), QStringLiteral("91"));
    QVERIFY(w.messages.texts.isEmpty());
}

// 中止 while the file is being read leaves the window as it was, and says so.
void TestIntervalWindow::cancelledWhileReading()
{
    const QString path = folder_.filePath(QStringLiteral("long.csv"));
    writeFile(path, longFile(62));
    Window w;
    w.open(path);
    QVERIFY(w.window.reading());
    QTest::mouseClick(w.child<QPushButton>("cmdCancel"), Qt::LeftButton);
    QVERIFY(w.readToTheEnd());
    QVERIFY(!w.window.reading());
    QVERIFY(!w.window.data());
    QCOMPARE(w.child<QLabel>("lblStatus")->text(), QStringLiteral("読み込みを中止しました"));
    QCOMPARE(w.child<QTableView>("tblMonths")->model()->rowCount(), 0);
    QVERIFY(w.child<QPushButton>("cmdOpen")->isEnabled());
}

// Headings the program does not know: the dialog takes a role for each by
// keyboard, the file is read with them, and the next file with the same
// headings is read with them again without asking.
void TestIntervalWindow::columnsAssignedByHand()
{
    const QString path = folder_.filePath(QStringLiteral("unknown.csv"));
    writeFile(path, handWorkedWeek(UnknownHeading));
    Window w;
    w.open(path);
    interval::ColumnDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = w.window.findChild<interval::ColumnDialog*>()) && dialog->isVisible());
    const QList<QComboBox*> roles = dialog->findChildren<QComboBox*>();
    QCOMPARE(roles.size(), 4);
    QCOMPARE(roles[0]->accessibleName(), QStringLiteral("記録時刻"));
    // In the order of assignableRoles: 日時 first, then 日付, 時刻, kWh …
    const std::array<std::pair<int, QString>, 4> chosen{{{1, QStringLiteral("日時")},
        {4, QStringLiteral("有効電力量（kWh）")}, {8, QStringLiteral("遅れ無効電力量（kvarh）")},
        {10, QStringLiteral("進み無効電力量（kvarh）")}}};
    QTRY_COMPARE(QApplication::focusWidget(), roles[0]);
    for (std::size_t at = 0; at < chosen.size(); ++at) {
        QWidget* focused = QApplication::focusWidget();
        QCOMPARE(focused, roles[qsizetype(at)]);
        for (int down = 0; down < chosen[at].first; ++down)
            QTest::keyClick(focused, Qt::Key_Down);
        QCOMPARE(roles[qsizetype(at)]->currentText(), chosen[at].second);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(w.readToTheEnd());
    QVERIFY(w.window.data());
    QCOMPARE(w.cell("tblMonths", 0, 6), QStringLiteral("91"));

    Window again;
    const QString copy = folder_.filePath(QStringLiteral("unknown2.csv"));
    writeFile(copy, handWorkedWeek(UnknownHeading));
    again.open(copy);
    QVERIFY(again.readToTheEnd());
    QVERIFY(!again.window.findChild<interval::ColumnDialog*>());
    QCOMPARE(again.cell("tblMonths", 0, 6), QStringLiteral("91"));
}

// A logger's file of two circuits asks for one; each chosen by keyboard is read.
void TestIntervalWindow::circuitChosen()
{
    const QString path = folder_.filePath(QStringLiteral("circuits.csv"));
    writeFile(path, twoCircuits());
    Window w;
    w.open(path);
    QVERIFY(w.readToTheEnd());
    QVERIFY(!w.window.data());
    QVERIFY(!w.window.findChild<interval::ColumnDialog*>());
    auto* circuit = w.child<QComboBox>("cboCircuit");
    QVERIFY(circuit->isEnabled());
    QCOMPARE(circuit->count(), 2);
    QCOMPARE(QApplication::focusWidget(), circuit);
    QTest::keyClick(circuit, Qt::Key_Down);
    QVERIFY(w.readToTheEnd());
    QCOMPARE(w.cell("tblMonths", 0, 6), QStringLiteral("91"));
    QTest::keyClick(circuit, Qt::Key_Down);
    QVERIFY(w.readToTheEnd());
    QCOMPARE(w.cell("tblMonths", 0, 6), QStringLiteral("73"));
    QCOMPARE(circuit->currentText(), QStringLiteral("2"));
}

// The hand-worked week with 30 kvar connected while it was recorded: the
// load's own reactive power at light load is −10 + 30 = 20 kvar, so 20 kvar
// (50 Hz) is the largest unit that never leads. Told the capacitor was 50
// kvar instead, the load's own is 40, 30 kvar stays and 20 is to open. A
// size typed, 25 kvar with 30 connected, leads by 5 in all 196 light-load
// slots.
void TestIntervalWindow::lightLoadWithAnotherConnectedCapacity()
{
    Window w;
    w.open(week_);
    QVERIFY(w.readToTheEnd());
    w.choose50Hz();
    w.type("txtInstalled", QStringLiteral("30"));
    w.type("txtTypedSize", QStringLiteral("25"));
    QCOMPARE(w.planValue(QStringLiteral("常時接続できる容量（kvar）")), QStringLiteral("20"));
    QCOMPARE(w.planValue(QStringLiteral("開放する容量（kvar）")), QStringLiteral("10"));
    QCOMPARE(w.planValue(QStringLiteral("軽負荷のコマ数")), QStringLiteral("196"));
    QCOMPARE(w.check(QStringLiteral("入力した容量"), QStringLiteral("25")).mid(0, 5),
        QStringList({"0", "100", "96", "100.0", "5.00"}));
    QCOMPARE(w.check(QStringLiteral("設置中"), QStringLiteral("30")).mid(0, 5),
        QStringList({"0", "100", "96", "100.0", "10.00"}));
    QCOMPARE(w.check(QStringLiteral("標準容量"), QStringLiteral("20")).mid(0, 3), QStringList({"0", "0", "0"}));

    w.type("txtInstalled", QStringLiteral("50"));
    QCOMPARE(w.planValue(QStringLiteral("常時接続できる容量（kvar）")), QStringLiteral("30"));
    QCOMPARE(w.planValue(QStringLiteral("開放する容量（kvar）")), QStringLiteral("20"));
    QCOMPARE(w.check(QStringLiteral("標準容量"), QStringLiteral("50")).mid(0, 5),
        QStringList({"0", "100", "96", "100.0", "10.00"}));
    // The billed power factor is the file's, whatever was connected.
    QCOMPARE(w.cell("tblMonths", 0, 6), QStringLiteral("91"));
}

// The days off and the night are the user's: a Saturday worked, the user's
// own days off typed, a shorter night; a day that is none is named. The week
// worked by hand (196 light-load slots) by hand again:
//   Saturday worked: its 28 daytime slots are no longer light load, 168;
//   4/9 and 4/10 off: their 2 × 28 daytime slots are, 224;
//   the night 22:00 to 6:00: the four working days' 4 slots from 6:00 to 8:00 are not, 208;
//   the days typed wrong, none of them off: 6 working nights of 16 and Sunday's 48, 144.
void TestIntervalWindow::daysOffAndNightChosen()
{
    Window w;
    w.open(week_);
    QVERIFY(w.readToTheEnd());
    w.choose50Hz();
    QCOMPARE(w.planValue(QStringLiteral("軽負荷のコマ数")), QStringLiteral("196"));
    auto* saturdays = w.child<QCheckBox>("chkSaturdays");
    QVERIFY(saturdays->isChecked());
    saturdays->setFocus();
    QTest::keyClick(saturdays, Qt::Key_Space);
    QCOMPARE(w.planValue(QStringLiteral("軽負荷のコマ数")), QStringLiteral("168"));
    w.type("txtOwnDaysOff", QStringLiteral("2025/4/9 ～ 2025/4/10"));
    QCOMPARE(w.planValue(QStringLiteral("軽負荷のコマ数")), QStringLiteral("224"));
    auto* nightTo = w.child<QSpinBox>("spnNightTo");
    QCOMPARE(nightTo->value(), 8);
    nightTo->setFocus();
    QTest::keyClick(nightTo, Qt::Key_Down);
    QTest::keyClick(nightTo, Qt::Key_Down);
    QCOMPARE(w.planValue(QStringLiteral("軽負荷のコマ数")), QStringLiteral("208"));
    QCOMPARE(w.cell("tblMonths", 0, 6), QStringLiteral("91")); // the billed hours are every day's
    w.type("txtOwnDaysOff", QStringLiteral("2025/4/9、2025/4/31"));
    QCOMPARE(w.planValue(QStringLiteral("軽負荷のコマ数")), QStringLiteral("144"));
    QVERIFY(w.child<QPlainTextEdit>("txtNotes")->toPlainText().contains(
        QStringLiteral("ほかの休日（お盆、休業日など）：「2025/4/31」は日付として読めません")));
}

// The bill's power factor of a month is typed into the months' table beside
// the one rebuilt (91 % for the week worked by hand): one that differs is
// said in the month's notes, one that agrees is not; another file forgets them.
void TestIntervalWindow::billTypedBesideTheRebuilt()
{
    Window w;
    w.open(week_);
    QVERIFY(w.readToTheEnd());
    auto* table = w.child<QTableView>("tblMonths");
    QCOMPARE(table->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("請求書の力率（％）"));
    QCOMPARE(table->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("請求上の力率（％）"));
    const auto typeBill = [&](const QString& bill) {
        table->setFocus();
        table->setCurrentIndex(table->model()->index(0, 7));
        QTest::keyClick(table, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != table);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : bill)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    const auto notes = [&] { return w.cell("tblMonths", 0, 11); };
    typeBill(QStringLiteral("95"));
    QTRY_COMPARE(w.cell("tblMonths", 0, 7), QStringLiteral("95"));
    QCOMPARE(w.cell("tblMonths", 0, 6), QStringLiteral("91"));
    QVERIFY(notes().contains(QStringLiteral("請求書の力率（95％）と合いません")));
    // The month's notes, cut by their column, are whole in its tip and in the notes.
    QAbstractItemModel* model = table->model();
    QCOMPARE(model->index(0, 11).data(Qt::ToolTipRole).toString(), notes());
    QVERIFY(w.child<QPlainTextEdit>("txtNotes")->toPlainText().contains(QStringLiteral("・2025年4月：") + notes()));
    typeBill(QStringLiteral("91"));
    QTRY_COMPARE(w.cell("tblMonths", 0, 7), QStringLiteral("91"));
    QVERIFY(!notes().contains(QStringLiteral("請求書の力率")));
    // A bill states a whole percent above 0, at most 100: anything else is
    // named as typed wrong, not compared.
    for (const auto& [typed, problem] : {std::pair{"100.5", "範囲外の値です"},
             std::pair{"91.5", "請求書の力率は 1 から 100 までの整数です"}, std::pair{"101", "範囲外の値です"},
             std::pair{"0", "範囲外の値です"}, std::pair{"-5", "範囲外の値です"}, std::pair{"９１", "半角数字を入力してください"}}) {
        typeBill(QString::fromUtf8(typed));
        QTRY_COMPARE(w.cell("tblMonths", 0, 7), QString::fromUtf8(typed));
        QVERIFY2(notes().contains(QStringLiteral("請求書の力率「%1」：%2").arg(QString::fromUtf8(typed), QString::fromUtf8(problem))),
            qPrintable(notes()));
        QVERIFY2(!notes().contains(QStringLiteral("と合いません")), typed);
    }
    typeBill(QStringLiteral("91.0"));
    QTRY_COMPARE(w.cell("tblMonths", 0, 7), QStringLiteral("91.0"));
    QVERIFY2(!notes().contains(QStringLiteral("請求書の力率")), qPrintable(notes()));
    typeBill(QStringLiteral("95"));
    QTRY_COMPARE(w.cell("tblMonths", 0, 7), QStringLiteral("95"));
    w.open(week_);
    QVERIFY(w.readToTheEnd());
    QCOMPARE(w.cell("tblMonths", 0, 7), QString());
    QVERIFY(!notes().contains(QStringLiteral("請求書の力率")));
}

// An automatic bank of 50＋50 kvar on the week worked by hand, with 30 kvar
// connected while it was recorded (the load's own: 130 kvar in the weekday
// daytime, 20 at light load) and the fixed part that can stay, 20 kvar:
//   weekday daytime, 200 kW and 110 kvar after the fixed part: 95 % allows
//   200 × tan(acos 0.95) = 65.7 kvar, so one step (60 kvar left) and not none;
//   light load, 0 kvar after the fixed part: no step;
//   billed: 15,120 kWh, lag 5 × 28 × 30 = 4,200 kvarh: 0.9635 → 96 %;
//   a step in at 8:00 and out at 22:00 on each of the five weekdays: 10.
// The report carries the bank's months and plan.
void TestIntervalWindow::automaticBankOnTheWeek()
{
    Window w;
    w.open(week_);
    QVERIFY(w.readToTheEnd());
    w.choose50Hz();
    w.type("txtInstalled", QStringLiteral("30"));
    QCOMPARE(w.planValue(QStringLiteral("常時接続できる容量（kvar）")), QStringLiteral("20"));
    // Where the bank's tables stay empty, the tab says why.
    const auto bankNotes = [&] { return w.child<QPlainTextEdit>("txtBankNotes")->toPlainText(); };
    QVERIFY2(bankNotes().contains(QStringLiteral("自動ステップを 50＋50＋50 のように入力するか")), qPrintable(bankNotes()));
    for (const auto& [typed, problem] : {std::pair{"50＋45", "「45」は50Hzの標準容量ではありません"},
             std::pair{"50++50", "「＋」の前か後に容量がありません"}, std::pair{"50、50", "「50、50」は半角数字の容量ではありません"},
             std::pair{"５０＋５０", "目標力率を入力してください"}}) {
        w.type("txtSteps", QString::fromUtf8(typed));
        QCOMPARE(w.child<QTableView>("tblBankMonths")->model()->rowCount(), 0);
        QVERIFY2(bankNotes().contains(QString::fromUtf8(problem)), qPrintable(bankNotes()));
        QVERIFY(w.child<QPlainTextEdit>("txtNotes")->toPlainText().contains(QString::fromUtf8(problem)));
    }
    w.type("txtTarget", QStringLiteral("95"));
    QVERIFY(!bankNotes().contains(QStringLiteral("目標力率を入力してください")));
    QAbstractItemModel* months = w.child<QTableView>("tblBankMonths")->model();
    QCOMPARE(months->rowCount(), 1);
    QStringList row;
    for (int column = 0; column < months->columnCount(); ++column)
        row << months->index(0, column).data().toString();
    QCOMPARE(row, QStringList({"2025年4月", "91", "96", "10", "", ""}));
    QVERIFY(w.child<QTableView>("tblBankPlan")->model()->rowCount() > 0);
    // The month's saving with 200 kW at 1,000 円/kW, 1 % of the basic charge
    // a percent: the bank 200 × 1,000 × (96 − 91) % = 10,000 円; the fixed
    // part alone (20 kvar: 110 kvar lagging in the weekday daytime, 7,700
    // kvarh, 15120 / √(15120² + 7700²) = 0.8911, 89 %) 200 × 1,000 × (89 − 91) % = −4,000 円.
    w.type("txtContract", QStringLiteral("200"));
    w.type("txtUnitPrice", QStringLiteral("1000"));
    QCOMPARE(months->index(0, 4).data().toString(), QStringLiteral("-4,000"));
    QCOMPARE(months->index(0, 5).data().toString(), QStringLiteral("10,000"));
    w.type("txtContract", QString());
    w.type("txtUnitPrice", QString());
    // A target set by a screen reader (or dictation) is the target worked out for.
    QAccessibleInterface* target = QAccessible::queryAccessibleInterface(w.child<QLineEdit>("txtTarget"));
    QVERIFY(target && target->editableTextInterface());
    target->editableTextInterface()->replaceText(0, 2, QStringLiteral("97"));
    QCOMPARE(w.child<QLineEdit>("txtTarget")->text(), QStringLiteral("97"));
    QVERIFY(w.child<QTableView>("tblBankPlan")->model()->match(
        w.child<QTableView>("tblBankPlan")->model()->index(0, 1), Qt::DisplayRole, QStringLiteral("97")).size() > 0);
    target->editableTextInterface()->replaceText(0, 2, QStringLiteral("95"));
    QCOMPARE(months->index(0, 2).data().toString(), QStringLiteral("96"));

    // 提案 asks for the program's own steps.
    QTest::mouseClick(w.child<QPushButton>("cmdPropose"), Qt::LeftButton);
    QCOMPARE(w.child<QLineEdit>("txtSteps")->text(), QStringLiteral("自動"));
    QCOMPARE(months->rowCount(), 1);
    QVERIFY(months->index(0, 2).data().toInt() >= 95);

    w.type("txtSteps", QStringLiteral("50＋50"));
    // The pictures: the steps connected as a band under the time chart, and
    // each month's billed power factor with the bank.
    auto* chart = w.child<QWidget>("chtInterval");
    auto* picture = w.child<QComboBox>("cboPicture");
    const QImage withBand = chart->grab().toImage();
    w.type("txtSteps", QString());
    QVERIFY(chart->grab().toImage() != withBand);
    w.type("txtSteps", QStringLiteral("50＋50"));
    QCOMPARE(chart->grab().toImage(), withBand);
    picture->setCurrentIndex(3);
    QCOMPARE(chart->accessibleName(), QStringLiteral("図：請求上の力率（月別）"));
    const QImage byMonth = chart->grab().toImage();
    w.type("txtSteps", QString());
    QVERIFY(chart->grab().toImage() != byMonth);
    w.type("txtSteps", QStringLiteral("50＋50"));
    const QString pdf = folder_.filePath(QStringLiteral("bank.pdf"));
    w.desktop.fileName = pdf;
    w.window.saveAsPdf();
    QVERIFY(QFile::exists(pdf));
    REQUIRE_POPPLER();
    QString words;
    for (int page = 1; page <= 8; ++page)
        for (const PdfWord& word : pdfWords(pdf, page))
            words += word.text;
    QVERIFY(words.contains(QStringLiteral("自動ステップを入れたときの月ごとの請求上の力率")));
    QVERIFY(words.contains(QStringLiteral("自動ステップの計画と調整器の設定")));
    QVERIFY(words.contains(QStringLiteral("請求上の力率（月別）")));
}

// The report as PDF: the months' billed power factor, the light-load check,
// the capacity to keep and to open and the pictures, every word on its page.
void TestIntervalWindow::reportWholeOnThePage()
{
    REQUIRE_POPPLER();
    Window w;
    w.open(week_);
    QVERIFY(w.readToTheEnd());
    w.child<QRadioButton>("opt60Hz")->click();
    w.type("txtInstalled", QStringLiteral("50"));
    const QString pdf = folder_.filePath(QStringLiteral("report.pdf"));
    w.desktop.fileName = pdf;
    w.window.saveAsPdf();
    QVERIFY(QFile::exists(pdf));
    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    QVERIFY(pages.hasMatch());
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    QVERIFY(size.hasMatch());
    const QRectF page(0, 0, size.captured(1).toDouble(), size.captured(2).toDouble());
    QStringList all;
    for (int at = 1; at <= pages.captured(1).toInt(); ++at)
        for (const PdfWord& word : pdfWords(pdf, at)) {
            QVERIFY2(page.contains(word.box), qPrintable(word.text));
            all << word.text;
        }
    for (const QString& expected : {QStringLiteral("2025年4月"), QStringLiteral("91"), QStringLiteral("196"),
             QStringLiteral("常時接続できる容量（kvar）"), QStringLiteral("開放する容量（kvar）"),
             QStringLiteral("有効電力と力率の推移"), QStringLiteral("軽負荷時の負荷の無効電力（大きい順）")})
        QVERIFY2(all.contains(expected), qPrintable(expected));
}

// The report's settings name the days off and the night as they were taken:
// days typed wrong are not taken, so not named; a night that ends as it
// begins is none. However long the file's name, no setting is broken over
// two lines.
void TestIntervalWindow::reportSettingsAsTakenAndWhole()
{
    REQUIRE_POPPLER();
    for (int length = 0; length <= 40; length += 4) {
        const QString name = QString(length, u'あ') + QStringLiteral(".csv");
        const QString file = folder_.filePath(name);
        writeFile(file, handWorkedWeek(KnownHeading));
        Window w;
        w.open(file);
        QVERIFY(w.readToTheEnd());
        w.type("txtOwnDaysOff", QStringLiteral("2025/4/9、2025/4/31"));
        auto* nightTo = w.child<QSpinBox>("spnNightTo");
        nightTo->setValue(22);
        QVERIFY(w.child<QPlainTextEdit>("txtNotes")->toPlainText().contains(
            QStringLiteral("夜間の始まりと終わりが同じ時刻のため、平日の夜間はありません")));
        const QString pdf = folder_.filePath(QStringLiteral("settings.pdf"));
        w.desktop.fileName = pdf;
        w.window.saveAsPdf();
        // The page's lines, each its words in order (the font's one glyph of
        // the wave dash read back as U+301C).
        QList<QPair<qreal, QString>> lines;
        for (const PdfWord& word : pdfWords(pdf, 1)) {
            if (lines.isEmpty() || qAbs(lines.back().first - word.box.center().y()) > 2)
                lines.push_back({word.box.center().y(), QString()});
            lines.back().second += QString(word.text).replace(u'〜', u'～');
        }
        const auto onOneLine = [&](const QString& setting) {
            return std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.second.contains(setting); });
        };
        for (const QString& setting : {QStringLiteral("ファイル：") + name,
                 QStringLiteral("休日：土曜日・日曜日・祝日・年末年始（12/29～1/3）"), QStringLiteral("夜間：なし"),
                 QStringLiteral("周波数：－"), QStringLiteral("乗率：1")})
            QVERIFY2(onOneLine(setting), qPrintable(QStringLiteral("%1 (name of %2)").arg(setting).arg(length)));
        QVERIFY2(!onOneLine(QStringLiteral("2025/4/9")), qPrintable(name));
    }
}

void TestIntervalWindow::modelsKeepTheirContract()
{
    Window w;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (const char* name : {"tblMonths", "tblChecks", "tblPlan"})
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            w.child<QTableView>(name)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    w.open(week_);
    QVERIFY(w.readToTheEnd());
    w.child<QRadioButton>("opt50Hz")->click();
    w.type("txtInstalled", QStringLiteral("30"));
    QVERIFY(w.child<QTableView>("tblChecks")->model()->rowCount() > 2);
}

// Tab goes round every control and back, into the tables and the notes and
// out again; the window fits a screen of 1366 × 768.
void TestIntervalWindow::keyboardReachesEverythingAndFits()
{
    Window w;
    w.open(week_);
    QVERIFY(w.readToTheEnd());
    const QSize least = w.window.minimumSizeHint();
    QVERIFY2(least.width() <= 1366 && least.height() <= 768 - 40,
        qPrintable(QStringLiteral("%1 × %2").arg(least.width()).arg(least.height())));
    w.window.resize(1366, 728);
    QWidget* first = w.child<QPushButton>("cmdOpen");
    first->setFocus();
    // Every control Tab reaches is in view, those of the settings' pane
    // scrolled to even when the focus comes from outside it.
    auto* pane = w.child<QRadioButton>("opt50Hz")->parentWidget();
    while (pane && !qobject_cast<QScrollArea*>(pane))
        pane = pane->parentWidget();
    QVERIFY(pane);
    auto* settings = static_cast<QScrollArea*>(pane);
    settings->verticalScrollBar()->setValue(settings->verticalScrollBar()->maximum());
    QVERIFY(settings->verticalScrollBar()->maximum() > 0);
    QSet<QString> reached;
    bool back = false;
    for (int press = 0; press < 60 && !back; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        reached << focused->objectName();
        back = focused == first;
        QVERIFY2(!focused->visibleRegion().isEmpty(), qPrintable(focused->objectName()));
    }
    QVERIFY2(back, qPrintable(QStringList(reached.values()).join(u' ')));
    for (const char* name : {"txtInstalled", "txtMultiplier", "spnReadingDay", "cboMark", "tblMonths", "lblStatus"})
        QVERIFY2(reached.contains(QLatin1String(name)), name);
    QVERIFY(!w.child<QTableView>("tblMonths")->accessibleName().isEmpty());
    QVERIFY(!w.child<QPlainTextEdit>("txtNotes")->accessibleName().isEmpty());
    QVERIFY(w.child<QPlainTextEdit>("txtNotes")->toPlainText().contains(QStringLiteral("請求上の力率は")));
}

// Ctrl+I on the sizing screen (in its text box) and in the months window
// opens the window; by itself it opens with a file read.
void TestIntervalWindow::openedFromTheScreensAndByItself()
{
    {
        Session s;
        QVERIFY(s.reachSizing("100000", "48430", "392", "95"));
        auto* voltage = s.scScreen()->findChild<QLineEdit*>(QStringLiteral("Text1"));
        voltage->setFocus();
        QTest::keyClick(voltage, Qt::Key_I, Qt::ControlModifier);
        QVERIFY(s.app.intervalWindow() && s.app.intervalWindow()->isVisible());
        QCOMPARE(voltage->text(), QString());
        s.app.intervalWindow()->close();
        QTest::keyClick(voltage, Qt::Key_M, Qt::ControlModifier);
        months::MonthsWindow* monthsWindow = s.app.monthsWindow();
        QVERIFY(monthsWindow && monthsWindow->isVisible());
        auto* target = monthsWindow->findChild<QLineEdit*>(QStringLiteral("txtTarget"));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_I, Qt::ControlModifier);
        QVERIFY(s.app.intervalWindow()->isVisible());
        s.app.intervalWindow()->close();
        monthsWindow->close();
    }
    RecordingMessageBox messages;
    AnsweringDesktop desktop;
    const auto window = app::showIntervalAlone(week_, desktop, messages);
    QVERIFY(window->isVisible());
    QSignalSpy ended(window.get(), &interval::IntervalWindow::readEnded);
    QVERIFY(ended.wait(20000));
    QCOMPARE(window->result().months.size(), std::size_t(1));
    QCOMPARE(window->result().months.front().billedPf, std::optional<int>(91));
}

QTEST_MAIN(TestIntervalWindow)
#include "test_interval_window.moc"
