#include "forms/ui/screen_fit.h"
#include "months/ui/months_window.h"
#include "sc/ui/selection_window.h"
#include "support/offscreen.h"
#include "support/session.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QtTest>

using namespace kandelo;

namespace {

// A window's frame (title bar and borders) as Windows 10 draws it at 100 %.
const QMargins WindowsFrame(8, 31, 8, 8);

// A window, frame and all, within the available area of its screen, and
// what it shows whole or scrolling: a screen of the original design at its
// design size (`design`) or smaller with its controls in a scroll area; any
// other window at least as large as what it shows needs, or scrolling.
[[nodiscard]] bool onTheScreen(QWidget* window, QSize design = {})
{
    SESSION_VERIFY(window && QTest::qWaitForWindowExposed(window));
    const QRect area = window->screen()->availableGeometry();
    if (!area.contains(window->frameGeometry()))
        qWarning() << window->objectName() << window->frameGeometry() << "beyond" << area;
    SESSION_VERIFY(area.contains(window->frameGeometry()));
    const auto* scrolling = window->findChild<QScrollArea*>(QStringLiteral("windowScrollArea"));
    if (design.isValid()) {
        const bool whole = window->width() >= design.width() && window->height() >= design.height();
        SESSION_VERIFY(whole ? window->size() == design && !scrolling : scrolling && scrolling->widget()->size() == design);
        // Too tall alone, with width to spare, it scrolls up and down only:
        // its scroll bar stands beside what it shows, not over it.
        if (!whole && area.width() >= design.width() + 200)
            SESSION_VERIFY(scrolling->horizontalScrollBar()->maximum() == 0);
    } else {
        SESSION_VERIFY(scrolling || window->size() == window->size().expandedTo(window->minimumSizeHint()));
    }
    return true;
}

// Every window the program opens, each opened from the one before as a user
// opens them: the three screens, 標準容量の選定 and 月別の力率.
[[nodiscard]] bool everyWindowOpened()
{
    Session s;
    SESSION_VERIFY(onTheScreen(s.dialog(), {475, 137}));
    SESSION_VERIFY(s.reachTargetPrompt("100000", "48430", "392"));
    SESSION_VERIFY(onTheScreen(s.dialog(), {475, 137}));
    SESSION_VERIFY(s.enter("95"));
    SESSION_VERIFY(onTheScreen(s.scScreen(), {615, 491}));
    QTest::keyClick(s.scScreen(), Qt::Key_T, Qt::ControlModifier);
    QWidget* selection = s.app.frmSc().selectionWindow();
    SESSION_VERIFY(onTheScreen(selection));
    QTest::keyClick(selection, Qt::Key_M, Qt::ControlModifier);
    SESSION_VERIFY(onTheScreen(s.app.monthsWindow()));
    s.app.monthsWindow()->hide();

    Session pf;
    SESSION_VERIFY(pf.reachPowerFactor("100000", "48430"));
    SESSION_VERIFY(onTheScreen(pf.pfScreen(), {457, 342}));
    Session hours;
    SESSION_VERIFY(hours.reachPowerFactor("100000", "48430"));
    QTest::mouseClick(Session::control<QWidget>(hours.pfScreen(), "Option1"), Qt::LeftButton);
    QTest::mouseClick(Session::control<QWidget>(hours.pfScreen(), "cmdImprove"), Qt::LeftButton);
    SESSION_VERIFY(onTheScreen(hours.dialog(), {475, 207}));
    return true;
}

// 1366 × 768 at 150 %, above a taskbar of 40.
const OffscreenScreen LaptopAt150{"", 0, 0, 1366, 728, 144};

// The width a box gives its text, as the style lays the box out.
int textWidth(QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect area = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    return area.width() - margins.left() - margins.right() - 2 * 2; // QLineEdit keeps 2 clear on either side
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void fittedGeometry_data();
    void fittedGeometry();
    void everyWindowOnTheScreen_data();
    void everyWindowOnTheScreen();
    void onTheScreenOfItsParent();
    void monthsScrollRatherThanSqueeze();
    void selectionGrowsWhereItStands();
};

void TestScreenFit::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestScreenFit::fittedGeometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QPoint>("position"); // (-1, -1) for none
    QTest::addColumn<QRect>("fitted");
    const QRect laptop(0, 0, 1366, 728); // 1366 × 768, a taskbar of 40 at the bottom
    const QPoint none(-1, -1);
    // 400 × 300 and its frame, 416 × 339, centred on a parent's frame at 100, 100, 600 × 400: (100 + 92, 100 + 30.5).
    QTest::newRow("fits, centred on its parent") << QSize(400, 300) << laptop << QRect(100, 100, 600, 400) << none
                                                << QRect(200, 161, 400, 300);
    // 1208 × 780 wants 819 with its frame: 728 − 39 = 689 high, centred across: (1366 − 1224) / 2 = 71.
    QTest::newRow("too tall: as high as the area holds") << QSize(1208, 780) << laptop << laptop << none
                                                        << QRect(79, 31, 1208, 689);
    // 910 × 485 is 1366 × 728 at 150 %: 615 × 491 keeps its width and takes 485 − 39 = 446.
    QTest::newRow("at 150 %") << QSize(615, 491) << QRect(0, 0, 910, 485) << QRect(0, 0, 910, 485) << none
                             << QRect(147, 31, 615, 446);
    QTest::newRow("too wide and too tall") << QSize(2000, 1000) << laptop << laptop << none
                                          << QRect(8, 31, 1350, 689);
    // A parent near the bottom right corner: the window moves up and left into the area.
    QTest::newRow("parent at the corner") << QSize(400, 300) << laptop << QRect(1200, 600, 300, 200) << none
                                         << QRect(958, 420, 400, 300);
    QTest::newRow("where it stood, on the area") << QSize(400, 300) << laptop << laptop << QPoint(30, 60)
                                                << QRect(30, 60, 400, 300);
    QTest::newRow("where it stood, partly off the area") << QSize(400, 300) << laptop << laptop << QPoint(1200, -20)
                                                        << QRect(958, 31, 400, 300);
    // A second screen to the right, whose taskbar is at its top.
    QTest::newRow("a second screen") << QSize(400, 300) << QRect(1366, 40, 1920, 1040) << QRect(1366, 40, 1920, 1040)
                                    << none << QRect(2126, 421, 400, 300);
}

// Worked by hand with a frame of 8 at the sides and the bottom and 31 at the top.
void TestScreenFit::fittedGeometry()
{
    QFETCH(QSize, size);
    QFETCH(QRect, area);
    QFETCH(QRect, over);
    QFETCH(QPoint, position);
    QFETCH(QRect, fitted);
    const std::optional<QPoint> at = position == QPoint(-1, -1) ? std::nullopt : std::optional<QPoint>(position);
    const QRect result = forms::fittedGeometry(size, WindowsFrame, area, over, at);
    QCOMPARE(result, fitted);
    QVERIFY(area.contains(result.marginsAdded(WindowsFrame)));
}

void TestScreenFit::everyWindowOnTheScreen_data()
{
    QTest::addColumn<OffscreenScreen>("screen");
    QTest::newRow("1366 × 768 at 100 %") << OffscreenScreen{};
    // The area of 1366 × 768 above a taskbar of 40.
    QTest::newRow("1366 × 768 at 150 %, above its taskbar") << OffscreenScreen{"", 0, 0, 1366, 728, 144};
    QTest::newRow("1920 × 1080 at 150 %") << OffscreenScreen{"", 0, 0, 1920, 1080, 144};
    QTest::newRow("1280 × 720 at 200 %") << OffscreenScreen{"", 0, 0, 1280, 720, 192};
}

// Every window opens wholly on the screen, at its own size where the screen
// holds it, smaller and scrolling where it does not.
void TestScreenFit::everyWindowOnTheScreen()
{
    QFETCH(OffscreenScreen, screen);
    if (!configureOffscreen({screen}))
        QSKIP("The screens are set on the offscreen platform");
    const auto restore = qScopeGuard([] { (void)configureOffscreen({OffscreenScreen{"", 0, 0, 800, 800, 96}}); });
    QVERIFY(everyWindowOpened());
}

// A window opens on the screen that holds the window it is opened from.
void TestScreenFit::onTheScreenOfItsParent()
{
    const OffscreenScreen left{"left", 0, 0, 1366, 768, 96};
    const OffscreenScreen right{"right", 1366, 0, 1920, 1080, 96};
    if (!configureOffscreen({left, right}))
        QSKIP("The screens are set on the offscreen platform");
    const auto restore = qScopeGuard([] { (void)configureOffscreen({OffscreenScreen{"", 0, 0, 800, 800, 96}}); });
    Session s;
    QVERIFY(s.reachSizing("100000", "48430", "392", "95"));
    QWidget* sc = s.scScreen();
    sc->move(2000, 300);
    QTRY_COMPARE(sc->screen()->name(), QStringLiteral("right"));
    QTest::keyClick(sc, Qt::Key_T, Qt::ControlModifier);
    QWidget* selection = s.app.frmSc().selectionWindow();
    QVERIFY(selection && QTest::qWaitForWindowExposed(selection));
    QCOMPARE(selection->screen()->name(), QStringLiteral("right"));
    QVERIFY(selection->screen()->availableGeometry().contains(selection->frameGeometry()));
    // Back to the other screen, it opens there again.
    selection->close();
    sc->move(100, 100);
    QTRY_COMPARE(sc->screen()->name(), QStringLiteral("left"));
    sc->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(sc));
    QTest::keyClick(sc, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(selection));
    QCOMPARE(selection->screen()->name(), QStringLiteral("left"));
    QVERIFY(selection->screen()->availableGeometry().contains(selection->frameGeometry()));
}

// 月別の力率, too tall for the screen, scrolls up and down rather than
// squeeze what it shows: the table of months shows half a year whole, each
// box a name of nine characters or a cost of seven figures.
void TestScreenFit::monthsScrollRatherThanSqueeze()
{
    if (!configureOffscreen({LaptopAt150}))
        QSKIP("The screens are set on the offscreen platform");
    const auto restore = qScopeGuard([] { (void)configureOffscreen({OffscreenScreen{"", 0, 0, 800, 800, 96}}); });
    Session s;
    QVERIFY(s.reachSizing("100000", "48430", "392", "95"));
    QTest::keyClick(s.scScreen(), Qt::Key_T, Qt::ControlModifier);
    QWidget* selection = s.app.frmSc().selectionWindow();
    QVERIFY(selection && QTest::qWaitForWindowExposed(selection));
    QTest::keyClick(selection, Qt::Key_M, Qt::ControlModifier);
    months::MonthsWindow* window = s.app.monthsWindow();
    QVERIFY(onTheScreen(window));
    QVERIFY(window->openFile(QStringLiteral(KANDELO_MONTHS_YEAR)));
    QCoreApplication::processEvents();
    const auto* scrolling = window->findChild<QScrollArea*>(QStringLiteral("windowScrollArea"));
    QVERIFY(scrolling);
    QCOMPARE(scrolling->horizontalScrollBar()->maximum(), 0);

    const auto* table = window->findChild<QTableView*>(QStringLiteral("tblMonths"));
    QVERIFY(table && table->model()->rowCount() >= 12);
    int whole = 0;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        whole += table->viewport()->rect().contains(table->visualRect(table->model()->index(row, 0))) ? 1 : 0;
    QVERIFY2(whole >= 6, qPrintable(QStringLiteral("%1 months shown whole").arg(whole)));

    const QString name = QStringLiteral("株式会社髙橋製作所");
    const QString cost = QStringLiteral("1,234,567");
    const QList<std::pair<const char*, QString>> boxes{{"txtCustomer", name}, {"txtSite", name},
        {"txtPerson", name}, {"txtTarget", cost}, {"txtBasis", cost}, {"txtStep", cost},
        {"txtFixedOnlyCost", cost}, {"txtFixedAutoCost", cost}};
    for (const auto& [object, text] : boxes) {
        auto* box = window->findChild<QLineEdit*>(QLatin1String(object));
        QVERIFY2(box, object);
        QVERIFY2(box->fontMetrics().horizontalAdvance(text) <= textWidth(box),
            qPrintable(QStringLiteral("%1 gives its text %2").arg(QLatin1String(object)).arg(textWidth(box))));
    }
}

// 標準容量の選定 at 150 %, too tall for the screen once its warnings
// appear, grows only, where it stands, and scrolls up and down only: the table, the warnings and
// the captions whole across it however the keyboard moves through it.
void TestScreenFit::selectionGrowsWhereItStands()
{
    if (!configureOffscreen({LaptopAt150}))
        QSKIP("The screens are set on the offscreen platform");
    const auto restore = qScopeGuard([] { (void)configureOffscreen({OffscreenScreen{"", 0, 0, 800, 800, 96}}); });
    Session s;
    QVERIFY(s.reachSizing("100000", "48430", "392", "95"));
    QTest::keyClick(s.scScreen(), Qt::Key_T, Qt::ControlModifier);
    QWidget* selection = s.app.frmSc().selectionWindow();
    QVERIFY(onTheScreen(selection));
    const QRect opened = selection->geometry();
    const auto type = [selection](const char* name, const QString& typed) {
        auto* box = Session::control<QLineEdit>(selection, name);
        QVERIFY(box);
        typeInto(box, typed);
    };
    type("lightKw", QStringLiteral("50"));
    type("lightKvar", QStringLiteral("10"));
    type("contractKw", QStringLiteral("200"));
    type("unitPrice", QStringLiteral("abc"));
    auto* warnings = Session::control<QLabel>(selection, "warnings");
    QVERIFY(warnings->isVisible() && Session::control<QLabel>(selection, "problems")->isVisible());
    const auto* scrolling = selection->findChild<QScrollArea*>(QStringLiteral("windowScrollArea"));
    QVERIFY(scrolling);
    // Where it stood, but moved up or left by no more than it grew, as far as
    // its new size needs to stay on the screen.
    const QPoint corner = selection->geometry().topLeft();
    QVERIFY2(corner.y() <= opened.y() && opened.y() - corner.y() <= selection->height() - opened.height(),
        qPrintable(QStringLiteral("from %1 to %2").arg(opened.y()).arg(corner.y())));
    QVERIFY2(corner.x() <= opened.x() && opened.x() - corner.x() <= selection->width() - opened.width(),
        qPrintable(QStringLiteral("from %1 to %2").arg(opened.x()).arg(corner.x())));
    QVERIFY(selection->width() >= opened.width() && selection->height() >= opened.height());
    QVERIFY(onTheScreen(selection));

    auto* table = selection->findChild<QWidget*>(QStringLiteral("results"));
    QVERIFY(table);
    const QRect viewport = scrolling->viewport()->rect();
    const auto wholeAcross = [&](const QWidget* shown) {
        const QRect where(shown->mapTo(scrolling->viewport(), QPoint()), shown->size());
        return where.left() >= viewport.left() && where.right() <= viewport.right();
    };
    for (int presses = 0; presses < 16; ++presses) {
        QCOMPARE(scrolling->horizontalScrollBar()->maximum(), 0);
        QVERIFY(wholeAcross(table));
        QVERIFY(wholeAcross(warnings));
        QVERIFY(warnings->height() >= warnings->heightForWidth(warnings->width()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

QTEST_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
