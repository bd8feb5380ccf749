#include "support/offscreen.h"
#include "support/session.h"
#include "support/texts.h"

#include <QApplication>
#include <QtTest>

namespace {

using namespace texts;

// Notes each window of the program that went while no other of its windows
// was on the screen and active: a moment in which the keyboard belongs to
// no window of the program, and another program's window may take it.
class HandOverWatch : public QObject {
public:
    HandOverWatch() { qApp->installEventFilter(this); }
    ~HandOverWatch() override { qApp->removeEventFilter(this); }

    QStringList gaps;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* gone = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Hide || !gone || !gone->isWindow() || event->spontaneous()
            || gone->windowType() == Qt::ToolTip || gone->windowType() == Qt::Popup)
            return false;
        const QWidget* active = QApplication::activeWindow();
        if (!active || active == gone || !active->isVisible())
            gaps << gone->objectName();
        return false;
    }
};

// The windows of the program on the screen.
QStringList shownWindows()
{
    QStringList shown;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown << window->objectName();
    return shown;
}

QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Keys pressed where the keyboard is at that moment, with no wait before them.
void press(Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no window of the program has the keyboard");
    QTest::keyClick(focus, key);
}

void type(const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no window of the program has the keyboard");
    QTest::keyClicks(focus, text);
}

} // namespace

class TestHandOver : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void keysFollowEveryHandOver();
    void onlyTheNextWindowStays();
};

void TestHandOver::initTestCase()
{
    // What the window system does arrives at once: a window is active the
    // moment it is shown, as on Windows.
    if (!configureOffscreen({OffscreenScreen{}}, true))
        QSKIP("The hand-over is watched on the offscreen platform");
}

void TestHandOver::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// From one window to the next (力率改善, 戻　る, 再計算, and each OK of the
// dialog), the next window is on the screen and active before the one before
// it goes, and keys typed at once go to it.
void TestHandOver::keysFollowEveryHandOver()
{
    Session s;
    HandOverWatch watch;
    QVERIFY(s.reachPowerFactor("100000", "48430"));
    QCOMPARE(focusName(), QStringLiteral("Command2"));

    // 力率改善, pressed with the keyboard, and the hours typed at once.
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    QCOMPARE(focusName(), QStringLiteral("cmdImprove"));
    press(Qt::Key_Return);
    type("392");
    QVERIFY(s.showsPrompt(HoursPrompt));
    QCOMPARE(s.text1()->text(), QStringLiteral("392"));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    type("95");
    QTRY_VERIFY(s.showsPrompt(TargetPrompt));
    QTRY_COMPARE(s.text1()->text(), QStringLiteral("95"));
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QVERIFY(s.scScreen() && s.scScreen()->isVisible());

    // 戻　る, and at once the way to the sizing again on the power-factor screen.
    while (focusName() != QStringLiteral("Command2"))
        press(Qt::Key_Tab);
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    QVERIFY(s.pfScreen() && s.pfScreen()->isVisible());
    QCOMPARE(s.openForms(), (QStringList{"frmPf", "frmTimer"}));
    QCOMPARE(focusName(), QStringLiteral("cmdImprove"));

    // 再計算, and the next active energy typed at once.
    while (focusName() != QStringLiteral("Command2"))
        press(Qt::Key_Tab);
    press(Qt::Key_Space);
    type("1000");
    QVERIFY(s.showsPrompt(KwhPrompt));
    QCOMPARE(s.text1()->text(), QStringLiteral("1000"));

    QVERIFY2(watch.gaps.isEmpty(), qPrintable(watch.gaps.join(u' ')));
    QVERIFY(s.messages.texts.isEmpty());
}

// Once the dialog has come back for the next figure, the window that stood
// in for it meanwhile is gone from the screen, however soon OK is pressed.
void TestHandOver::onlyTheNextWindowStays()
{
    Session s;
    QVERIFY(s.reachSizing("100000", "48430", "392", "95"));
    QCOMPARE(shownWindows(), QStringList{"frmSc"});
}

QTEST_MAIN(TestHandOver)
#include "test_hand_over.moc"
