#include "months/ui/months_document.h"
#include "months/ui/months_model.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace kandelo;
using months::MonthsModel;

namespace {

constexpr int Label = int(months::Field::Label);
constexpr int Kwh = int(months::Field::Kwh);
constexpr int Kvarh = int(months::Field::Kvarh);
constexpr int Figures = int(months::FieldCount);

// Months whose power factor is worked by hand: 4000 kWh and 3000 kvarh are
// 4000 / 5000 = 80 %, 1200 kWh and 500 kvarh 1200 / 1300 = 92.3 %, billed 92.
const std::string TwoMonths = "4月\t30\t\t4000\t3000\n5月\t30\t\t1200\t500\n";

int billedColumn(const MonthsModel& model)
{
    return model.typedColumns() + int(months::Computed::BilledPf);
}

QString text(const MonthsModel& model, int row, int column)
{
    return model.index(row, column).data().toString();
}

// Every cell as shown, typed and worked out, a line a row.
QStringList shown(const MonthsModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << text(model, row, column);
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

// The model of the window 月別の力率: the months typed and their result, each
// change of the user's one step to undo.
class TestMonthsModel : public QObject {
    Q_OBJECT

private slots:
    void typedEditableWorkedOutNot();
    void stepUndoneAndRedone_data();
    void stepUndoneAndRedone();
    void rowsFollowTheMonths();
    void tooManyMonthsPlaceNothing();
    void consistentForViews();
    void documentChangedByEverySteps();
};

// The figures and the customer's own columns take typing; the columns worked
// out only show the result, which follows every edit.
void TestMonthsModel::typedEditableWorkedOutNot()
{
    MonthsModel model;
    model.reset({{"4月", "30", "", "4000", "3000", "", "", "", "", "", "", "検針員A"}}, {"備考"}, {});
    QCOMPARE(model.typedColumns(), Figures + 1);
    QCOMPARE(model.columnCount(), Figures + 1 + int(months::ComputedCount) + 1);
    QCOMPARE(model.headerData(Kwh, Qt::Horizontal).toString(), QStringLiteral("有効電力量（kWh）"));
    QCOMPARE(model.headerData(Figures, Qt::Horizontal).toString(), QStringLiteral("備考"));
    QCOMPARE(model.headerData(billedColumn(model), Qt::Horizontal).toString(), QStringLiteral("請求上の力率（％）"));
    QCOMPARE(model.headerData(model.columnCount() - 1, Qt::Horizontal).toString(), QStringLiteral("基本料金（％）"));

    QVERIFY(model.flags(model.index(0, Kwh)) & Qt::ItemIsEditable);
    QVERIFY(model.flags(model.index(0, Figures)) & Qt::ItemIsEditable);
    QVERIFY(!(model.flags(model.index(0, billedColumn(model))) & Qt::ItemIsEditable));
    QCOMPARE(text(model, 0, billedColumn(model)), QStringLiteral("80"));
    QVERIFY(!model.setData(model.index(0, billedColumn(model)), QStringLiteral("95")));
    QCOMPARE(text(model, 0, billedColumn(model)), QStringLiteral("80"));
    QCOMPARE(model.undoStack().count(), 0);

    QVERIFY(model.setData(model.index(0, Kvarh), QStringLiteral("500")));
    QVERIFY(model.setData(model.index(0, Kwh), QStringLiteral("1200")));
    QCOMPARE(text(model, 0, billedColumn(model)), QStringLiteral("92"));
    QCOMPARE(model.result().rows.size(), std::size_t(1));
    QCOMPARE(model.result().rows[0].billedPf, 92.0);
    QCOMPARE(text(model, 0, Figures), QStringLiteral("検針員A"));
}

Q_DECLARE_METATYPE(std::function<void(MonthsModel&)>)

void TestMonthsModel::stepUndoneAndRedone_data()
{
    using Step = std::function<void(MonthsModel&)>;
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("months"); // 年月 of each row typed after the step
    QTest::addColumn<QStringList>("billed"); // the billed power factor of each
    QTest::newRow("an edit") << Step([](MonthsModel& model) {
        model.setData(model.index(1, Kvarh), QStringLiteral("3000"));
    }) << QStringList{"4月", "5月"} << QStringList{"80", "37"};
    QTest::newRow("a paste over a month and under it")
        << Step([](MonthsModel& model) { model.paste("6月\t30\t\t4000\t3000\n7月\t30\t\t1200\t500\n", 1, 0); })
        << QStringList{"4月", "6月", "7月"} << QStringList{"80", "80", "92"};
    QTest::newRow("a delete of cells chosen")
        << Step([](MonthsModel& model) { model.clear({model.index(0, Label), model.index(0, Kwh), model.index(0, Kvarh)}); })
        << QStringList{"", "5月"} << QStringList{"", "92"};
}

// An edit, a paste and a delete are each one step: undone, every cell and
// the result are as before; done again, as after.
void TestMonthsModel::stepUndoneAndRedone()
{
    QFETCH(std::function<void(MonthsModel&)>, step);
    QFETCH(QStringList, months);
    QFETCH(QStringList, billed);
    MonthsModel model;
    QCOMPARE(model.paste(TwoMonths, 0, 0), MonthsModel::Paste::Placed);
    const QStringList before = shown(model);
    const int steps = model.undoStack().count();
    QSignalSpy edited(&model, &MonthsModel::edited);

    step(model);
    QCOMPARE(model.undoStack().count(), steps + 1);
    QCOMPARE(int(model.months().size()), int(months.size()));
    for (qsizetype row = 0; row < months.size(); ++row) {
        QCOMPARE(text(model, int(row), Label), months[row]);
        QCOMPARE(text(model, int(row), billedColumn(model)), billed[row]);
    }
    const QStringList after = shown(model);

    model.undoStack().undo();
    QCOMPARE(shown(model).mid(0, before.size()), before);
    QCOMPARE(model.months().size(), std::size_t(2));
    QCOMPARE(text(model, 1, billedColumn(model)), QStringLiteral("92"));
    model.undoStack().redo();
    QCOMPARE(shown(model), after);
    QCOMPARE(edited.size(), 3);
}

// A year's rows however few months are typed, and one row past the last
// month for the next, up to the starting point and 36 months.
void TestMonthsModel::rowsFollowTheMonths()
{
    MonthsModel model;
    QCOMPARE(model.rowCount(), 12);
    model.setData(model.index(11, Label), QStringLiteral("3月"));
    QCOMPARE(model.rowCount(), 13);
    QVERIFY(model.paste("2028年3月\n", 36, 0) == MonthsModel::Paste::Placed);
    QCOMPARE(model.rowCount(), 37);
    QCOMPARE(text(model, 36, Label), QStringLiteral("2028年3月"));
    QCOMPARE(int(model.months().size()), 37);
}

// A block that would run past the table's last row is refused whole: no
// cell changes, no step to undo.
void TestMonthsModel::tooManyMonthsPlaceNothing()
{
    MonthsModel model;
    model.paste(TwoMonths, 0, 0);
    const QStringList before = shown(model);
    std::string block;
    for (int month = 1; month <= 36; ++month)
        block += std::to_string(month) + "\t30\t\t4000\t3000\n";
    QCOMPARE(model.paste(block, 2, 0), MonthsModel::Paste::TooManyMonths);
    QCOMPARE(shown(model), before);
    QCOMPARE(model.undoStack().count(), 1);
    QCOMPARE(model.paste("\n\n", 0, 0), MonthsModel::Paste::Nothing);
    QCOMPARE(model.undoStack().count(), 1);
}

// Qt's own checks of a model hold through every kind of change: a file
// loaded, edits, a paste that adds rows, a delete, undo and redo.
void TestMonthsModel::consistentForViews()
{
    MonthsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.reset({{"4月", "30", "", "4000", "3000", "", "", "", "", "", "", "x"}}, {"備考"}, {});
    model.setData(model.index(0, Kwh), QStringLiteral("1200"));
    std::string year;
    for (int month = 1; month <= 20; ++month)
        year += std::to_string(month) + "月\t30\t\t1200\t500\n";
    model.paste(year, 1, 0);
    QCOMPARE(model.rowCount(), 22);
    model.clear({model.index(3, Label), model.index(3, billedColumn(model))});
    while (model.undoStack().canUndo())
        model.undoStack().undo();
    while (model.undoStack().canRedo())
        model.undoStack().redo();
    model.reset({}, {}, {});
    QCOMPARE(model.rowCount(), 12);
    QCOMPARE(model.columnCount(), Figures + int(months::ComputedCount) + 1);
}

// The document is changed by a step of the user's, done or undone, and is
// not by a file loaded, which starts a history of its own.
void TestMonthsModel::documentChangedByEverySteps()
{
    months::MonthsDocument document;
    QVERIFY(!document.isModified());
    document.model().paste(TwoMonths, 0, 0);
    QVERIFY(document.isModified());
    document.saved(QStringLiteral("a.csv"), files::Encoding::Utf8);
    QVERIFY(!document.isModified());
    document.model().undoStack().undo();
    QVERIFY(document.isModified());
    QVERIFY(document.sheet().rows.empty());

    document.load(months::standardSheet(), QStringLiteral("b.csv"));
    QVERIFY(!document.isModified());
    QCOMPARE(document.model().undoStack().count(), 0);
    QCOMPARE(document.path(), QStringLiteral("b.csv"));
}

QTEST_MAIN(TestMonthsModel)
#include "test_months_model.moc"
