#include "months/ui/months_window.h"
#include "report/report.h"
#include "report/ui/report_commands.h"
#include "sc/ui/selection_window.h"
#include "shared/ui/shared_inputs.h"
#include "support/session.h"
#include "support/texts.h"
#include "support/typing.h"

#include <QClipboard>
#include <QTableView>
#include <QtTest>

using namespace kandelo;

namespace {

QLineEdit* box(QWidget* window, const char* name)
{
    return Session::control<QLineEdit>(window, name);
}

// Types a text in place of what a box holds.
void retype(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Delete, QString(), Qt::NoModifier);
    typeInto(field, text);
}

QString reportText(Session& s)
{
    return QString::fromStdString(report::plainText(s.app.reportCommands().currentReport()));
}

} // namespace

// What the windows share (the customer, the site, the person in charge, the
// contract, the unit price, the light load and the target): typed in one
// window, it is what every other window shows, and an edit of another field
// elsewhere leaves it as it is.
class TestSharedInputs : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void oneFieldAtATime();
    void customerTypedInTheMonthsWindowStays();
    void sharedAcrossTheSizingScreensBack();
    void monthsKeptWhileAnotherWindowEdits();
};

// A field set is told once, alone, and only when it changes; the selection's
// fields are the calculation's, the target beside them.
void TestSharedInputs::oneFieldAtATime()
{
    using shared::Field;
    program::SelectionInputs selection{"", "", "200", "1800", "山田商店", "", ""};
    shared::SharedInputs inputs(selection);
    QSignalSpy told(&inputs, &shared::SharedInputs::changed);
    inputs.set(Field::Customer, "佐藤電機");
    inputs.set(Field::Customer, "佐藤電機");
    inputs.set(Field::Target, "95");
    QCOMPARE(told.size(), 2);
    QCOMPARE(told[0][0].value<Field>(), Field::Customer);
    QCOMPARE(told[1][0].value<Field>(), Field::Target);
    QCOMPARE(QString::fromStdString(selection.customer), QStringLiteral("佐藤電機"));
    QCOMPARE(QString::fromStdString(selection.contractKw), QStringLiteral("200"));
    QCOMPARE(QString::fromStdString(inputs.text(Field::UnitPrice)), QStringLiteral("1800"));
    QCOMPARE(QString::fromStdString(inputs.text(Field::Target)), QStringLiteral("95"));

    // A new calculation empties the selection; every field of it is told, the target is not.
    told.clear();
    selection = {};
    inputs.selectionChanged();
    QCOMPARE(told.size(), 7);
    for (const QList<QVariant>& each : told)
        QVERIFY(each[0].value<Field>() != Field::Target);
    QCOMPARE(QString::fromStdString(inputs.text(Field::Target)), QStringLiteral("95"));
}

// With 月別の力率 and 標準容量の選定 both open, a customer typed in the months
// window is the selection window's too, and a contract typed there keeps it.
void TestSharedInputs::customerTypedInTheMonthsWindowStays()
{
    Session s;
    QVERIFY(s.reachSizing("100000", "48430", "392", "95"));
    QTest::keyClick(s.scScreen(), Qt::Key_T, Qt::ControlModifier);
    QWidget* selection = s.app.frmSc().selectionWindow();
    QVERIFY(selection);
    typeInto(box(selection, "customer"), QStringLiteral("山田商店"));
    QTest::keyClick(selection, Qt::Key_M, Qt::ControlModifier);
    months::MonthsWindow* months = s.app.monthsWindow();
    QVERIFY(months && months->isVisible());
    QLineEdit* customer = box(months, "txtCustomer");
    QCOMPARE(customer->text(), QStringLiteral("山田商店"));

    retype(customer, QStringLiteral("佐藤電機"));
    QCOMPARE(box(selection, "customer")->text(), QStringLiteral("佐藤電機"));
    typeInto(box(selection, "contractKw"), QStringLiteral("200"));
    QCOMPARE(customer->text(), QStringLiteral("佐藤電機"));
    QCOMPARE(box(selection, "customer")->text(), QStringLiteral("佐藤電機"));
    const QString report = reportText(s);
    QVERIFY(report.contains(QStringLiteral("\r\nお客さま\t佐藤電機\r\n")));
    QVERIFY(report.contains(QStringLiteral("\r\n契約電力（kW）\t200\r\n")));
    QVERIFY(!report.contains(QStringLiteral("山田商店")));
}

// The months window stays open while the sizing screen goes back (戻　る) and
// comes again with another target: it shows that target, and what is typed
// in it or in the window 標準容量の選定, opened again, is the other's too.
// 再計算 forgets the customer there as everywhere; the target stays until
// the next one is entered.
void TestSharedInputs::sharedAcrossTheSizingScreensBack()
{
    Session s;
    QVERIFY(s.reachSizing("100000", "48430", "392", "95"));
    QTest::keyClick(s.scScreen(), Qt::Key_M, Qt::ControlModifier);
    months::MonthsWindow* months = s.app.monthsWindow();
    QVERIFY(months && months->isVisible());
    QCOMPARE(box(months, "txtTarget")->text(), QStringLiteral("95"));
    typeInto(box(months, "txtCustomer"), QStringLiteral("佐藤電機"));

    QTest::mouseClick(Session::control<QPushButton>(s.scScreen(), "Command2"), Qt::LeftButton);
    QTest::mouseClick(Session::control<QWidget>(s.pfScreen(), "Option1"), Qt::LeftButton);
    QTest::mouseClick(Session::control<QWidget>(s.pfScreen(), "cmdImprove"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(s.dialog()));
    QVERIFY(s.enter(QStringLiteral("392"), texts::TargetPrompt));
    QVERIFY(s.enter(QStringLiteral("98")));
    QVERIFY(s.scScreen() && QTest::qWaitForWindowActive(s.scScreen()));
    QCOMPARE(box(months, "txtTarget")->text(), QStringLiteral("98"));
    QCOMPARE(box(months, "txtCustomer")->text(), QStringLiteral("佐藤電機"));

    QTest::keyClick(s.scScreen(), Qt::Key_T, Qt::ControlModifier);
    QWidget* selection = s.app.frmSc().selectionWindow();
    QVERIFY(selection);
    QCOMPARE(box(selection, "customer")->text(), QStringLiteral("佐藤電機"));
    typeInto(box(months, "txtSite"), QStringLiteral("第二工場"));
    QCOMPARE(box(selection, "site")->text(), QStringLiteral("第二工場"));
    typeInto(box(selection, "unitPrice"), QStringLiteral("1800"));
    QCOMPARE(box(months, "txtSite")->text(), QStringLiteral("第二工場"));
    QVERIFY(reportText(s).contains(QStringLiteral("\r\nお客さま\t佐藤電機\r\n設置場所\t第二工場\r\n")));

    // 再計算 starts the next customer: the months window shows none either.
    QTest::mouseClick(Session::control<QPushButton>(s.scScreen(), "Command2"), Qt::LeftButton);
    QTest::mouseClick(Session::control<QPushButton>(s.pfScreen(), "Command2"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return s.showsPrompt(texts::KwhPrompt); }));
    QCOMPARE(box(months, "txtCustomer")->text(), QString());
    QCOMPARE(box(months, "txtSite")->text(), QString());
    QCOMPARE(box(months, "txtTarget")->text(), QStringLiteral("98"));
}

// A shared field typed in the window 標準容量の選定 reaches the months window
// as it stands, and takes nothing there: the months typed, their steps to
// undo, the customer typed there, and the document's other fields stay.
void TestSharedInputs::monthsKeptWhileAnotherWindowEdits()
{
    Session s;
    QVERIFY(s.reachSizing("100000", "48430", "392", "95"));
    QTest::keyClick(s.scScreen(), Qt::Key_T, Qt::ControlModifier);
    QWidget* selection = s.app.frmSc().selectionWindow();
    QVERIFY(selection);
    QTest::keyClick(selection, Qt::Key_M, Qt::ControlModifier);
    months::MonthsWindow* months = s.app.monthsWindow();
    QVERIFY(months && months->isVisible());
    auto* table = months->findChild<QTableView*>(QStringLiteral("tblMonths"));
    QGuiApplication::clipboard()->setText(QStringLiteral("2025年4月\t30\t\t84000\t50400\n2025年5月\t31\t\t78120\t43400\n"));
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    typeInto(box(months, "txtCustomer"), QStringLiteral("佐藤電機"));
    typeInto(box(months, "txtFixedOnlyCost"), QStringLiteral("300000"));

    typeInto(box(selection, "site"), QStringLiteral("第二工場"));
    typeInto(box(selection, "contractKw"), QStringLiteral("200"));
    QCOMPARE(box(months, "txtSite")->text(), QStringLiteral("第二工場"));
    QCOMPARE(box(months, "txtCustomer")->text(), QStringLiteral("佐藤電機"));
    const months::Sheet sheet = months->sheet();
    QCOMPARE(sheet.site, std::string("第二工場"));
    QCOMPARE(sheet.customer, std::string("佐藤電機"));
    QCOMPARE(sheet.settings.fixedOnlyCost, std::string("300000"));
    QCOMPARE(sheet.rows.size(), std::size_t(2));
    QCOMPARE(table->model()->index(1, 3).data().toString(), QStringLiteral("78120"));

    // The paste is still the step Ctrl+Z undoes, back in the months window.
    months->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(months));
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(months->sheet().rows.empty());
    QCOMPARE(box(months, "txtSite")->text(), QStringLiteral("第二工場"));
}

QTEST_MAIN(TestSharedInputs)
#include "test_shared_inputs.moc"
