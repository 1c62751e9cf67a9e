#include "GuiTest.h"
#include "TestRegistry.h"
#include "TopWindowActivation.h"

#include <QApplication>
#include <QDialog>
#include <QSplashScreen>
#include <QTest>
#include <QWidget>

// An X server without a window manager activates no window as it is shown and none when the
// active window closes. The offscreen platform activates a window as it is shown and, when a
// dialog closes, gives the keys back to its parent only at times: with a dialog over a
// dialog, or a splash screen up, nothing is active afterwards without the filter. The
// dialogs are shown as exec() shows them (application modal), as the program's message
// boxes and keyboard are.
namespace
{
void showModal(QDialog *dialog)
{
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}
} // namespace

class TestTopWindowActivation : public QObject
{
    Q_OBJECT
private slots:
    void init() { qApp->installEventFilter(&m_filter); }
    void cleanup()
    {
        qApp->removeEventFilter(&m_filter);
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    }

    // A message box closes over the screen: the screen is active again, so the soft keys
    // (shortcuts) fire.
    void theScreenIsActiveAgainWhenADialogCloses()
    {
        QWidget screen;
        QVERIFY(GuiTest::showActive(&screen));
        QDialog dialog(&screen);
        showModal(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.accept();
        QTRY_COMPARE(QApplication::activeWindow(), &screen);
    }

    // Dialogs over dialogs (the on-screen keyboard over a message box): each close gives
    // the keys to the one below it.
    void eachCloseActivatesTheWindowBelow()
    {
        QWidget screen;
        QVERIFY(GuiTest::showActive(&screen));
        QDialog box(&screen);
        showModal(&box);
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QDialog keyboard(&box);
        showModal(&keyboard);
        QVERIFY(QTest::qWaitForWindowActive(&keyboard));
        keyboard.accept();
        QTRY_COMPARE(QApplication::activeWindow(), &box);
        box.accept();
        QTRY_COMPARE(QApplication::activeWindow(), &screen);
    }

    // A splash screen shown over the screen is never given the keys back.
    void aSplashScreenIsPassedOver()
    {
        QWidget screen;
        QVERIFY(GuiTest::showActive(&screen));
        QPixmap picture(32, 32);
        picture.fill(Qt::gray);
        QSplashScreen splash(picture);
        splash.show();
        QDialog dialog(&screen);
        showModal(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.accept();
        QTRY_COMPARE(QApplication::activeWindow(), &screen);
        QVERIFY(splash.isVisible());
    }

    // A window that closes without the keys (another window of the program has them)
    // leaves them where they are.
    void aWindowClosingWithoutTheKeysLeavesThem()
    {
        QWidget screen;
        QVERIFY(GuiTest::showActive(&screen));
        QWidget other;
        QVERIFY(GuiTest::showActive(&other));
        GuiTest::reactivate(&screen);
        QTRY_COMPARE(QApplication::activeWindow(), &screen);
        other.hide();
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), &screen);
    }

private:
    TopWindowActivation m_filter;
};

RONDIX_TEST(TestTopWindowActivation)
#include "tst_TopWindowActivation.moc"
