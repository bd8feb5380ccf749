#include "program/version.h"
#include "forms/ui/desktop.h"
#include "forms/ui/form_runtime.h"
#include "forms/ui/message_box.h"
#include "support/texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace kandelo::forms;

class TestMessageBox : public QObject {
    Q_OBJECT

private slots:
    void blocksItsHandlerUntilClosed();
    void noteStaysUntilTheNextAction_data();
    void noteStaysUntilTheNextAction();
};

namespace {

// The note on the screen that says `text`, or nothing.
QLabel* noteSaying(const QString& text)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* label = qobject_cast<QLabel*>(window); label && label->isVisible() && label->text() == text)
            return label;
    return nullptr;
}

} // namespace

void TestMessageBox::blocksItsHandlerUntilClosed()
{
    ModalMessageBox messageBox(QString::fromUtf8(kandelo::program::ApplicationTitle));
    FormRuntime runtime(messageBox);
    QSignalSpy ended(&runtime, &FormRuntime::ended);

    bool handlerReturned = false;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen = true;
        QCOMPARE(box->windowTitle(), texts::Title);
        QCOMPARE(box->text(), texts::Failure);
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        QVERIFY(box->isModal());
        QVERIFY(!handlerReturned);
        QCOMPARE(ended.count(), 0); // the box's own event loop does not end the program
        box->button(QMessageBox::Ok)->click();
    });

    runtime.run([&] {
        messageBox.show(texts::Failure);
        handlerReturned = true;
    });

    QVERIFY(seen);
    QVERIFY(handlerReturned);
    // No form was loaded, so the program ends once the handler has returned.
    QCOMPARE(ended.count(), 1);
}

void TestMessageBox::noteStaysUntilTheNextAction_data()
{
    QTest::addColumn<QString>("action");
    for (const char* action : {"key", "click", "wheel", "window closed"})
        QTest::newRow(action) << action;
}

// What was done (a PDF saved) is said in a note under the window, which the
// save dialog's closing and the window's activation leave standing, and
// which the user's next action takes away.
void TestMessageBox::noteStaysUntilTheNextAction()
{
    QFETCH(QString, action);
    QWidget window;
    window.resize(400, 300);
    window.show();
    QWidget dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowExposed(&dialog));
    SystemDesktop desktop;
    const QString said = QStringLiteral("PDFを保存しました：C:\\Users\\山田\\Documents\\報告.pdf");
    desktop.tell(&window, said);
    QLabel* note = noteSaying(said);
    QVERIFY(note);
    QVERIFY(note->geometry().top() > window.geometry().bottom());
    QVERIFY(window.screen()->availableGeometry().contains(note->frameGeometry()));
    // The save dialog goes and the window is active again; time passes.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.close();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::qWait(200);
    QVERIFY2(noteSaying(said) == note, "the note went before the next action");

    if (action == u"key") {
        QTest::keyClick(&window, Qt::Key_Tab);
    } else if (action == u"click") {
        QTest::mouseClick(&window, Qt::LeftButton);
    } else if (action == u"wheel") {
        QWheelEvent wheel(QPointF(10, 10), window.mapToGlobal(QPointF(10, 10)), {}, {0, -120}, Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&window, &wheel);
    } else {
        window.close();
    }
    QTRY_VERIFY(!noteSaying(said));
}

QTEST_MAIN(TestMessageBox)
#include "test_message_box.moc"
