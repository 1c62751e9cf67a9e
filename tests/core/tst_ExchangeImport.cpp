#include "ExchangeImport.h"
#include "ImportSummary.h"
#include "ImportWarning.h"
#include "StreamHelper.h"
#include "TempRoot.h"
#include "TestRegistry.h"
#include "TestResultManager.h"
#include "TestSequenceManager.h"

#include "WheelDelivery.h"

#include <algorithm>

#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace
{
// A results exchange file of one record per asset, all of one date.
QByteArray resultsExchange(const QStringList &assets)
{
    QByteArray bytes = QByteArray::fromHex("01000000");
    QDataStream out(&bytes, QIODevice::Append);
    StreamHelper::setup(out);
    for (const QString &asset : assets) {
        MedicalApplianceResult r;
        r.overallResult = TEST_PASS;
        r.testDate = QDateTime(QDate(2024, 3, 5), QTime(9, 4, 30));
        r.applianceName = asset;
        out << r;
    }
    return bytes;
}

// Counts the keys and turns that reach it.
class InputCounter : public QWidget
{
public:
    int keys = 0;
    int turns = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keys; }
    void wheelEvent(QWheelEvent *event) override
    {
        ++turns;
        event->accept();
    }
};
} // namespace

class TestExchangeImport : public QObject
{
    Q_OBJECT
private slots:
    // The work cannot end unless this thread's timers are served while it runs.
    void runAsideServesTheEventLoopMeanwhile()
    {
        QSemaphore served;
        bool released = false;
        QTimer::singleShot(50, [&] { served.release(); });
        ExchangeImport::runAside([&] { released = served.tryAcquire(1, 10000); });
        QVERIFY(released);
    }

    // Between two slices the event loop runs: an event posted and a timer started by a
    // slice are served before the work goes on, and a slice that runs the event loop itself
    // is not entered again from within. The slices go on until both have been served, so
    // nothing here hangs on how fast the machine is; one that never returned to the event
    // loop would run them all.
    void runInSlicesServesTheEventLoopBetweenSlices()
    {
        constexpr int most = 10000;
        QObject receiver;
        QTimer timer;
        timer.setSingleShot(true);
        int slices = 0, inside = 0, deepest = 0;
        int eventServedAfter = -1, timerServedAfter = -1; // the slices run when each was served
        bool servedInside = false;
        QObject::connect(&timer, &QTimer::timeout, &receiver, [&] {
            timerServedAfter = slices;
            servedInside = servedInside || inside != 0;
        });
        ExchangeImport::runInSlices([&] {
            deepest = std::max(deepest, ++inside);
            ++slices;
            if (slices == 1) {
                // The first slice waits on a worker, as an export's write does, then asks
                // for the event loop.
                ExchangeImport::runAside([] { QThread::msleep(10); });
                QMetaObject::invokeMethod(
                    &receiver,
                    [&] {
                        eventServedAfter = slices;
                        servedInside = servedInside || inside != 0;
                    },
                    Qt::QueuedConnection);
                timer.start(0);
            }
            --inside;
            return (eventServedAfter < 0 || timerServedAfter < 0) && slices < most;
        });
        QVERIFY2(eventServedAfter >= 1 && timerServedAfter >= 1,
                 qPrintable(QString("%1 slices ran, the event served after %2, the timer after %3")
                                .arg(slices)
                                .arg(eventServedAfter)
                                .arg(timerServedAfter)));
        QVERIFY(!servedInside);
        QCOMPARE(slices, std::max(eventServedAfter, timerServedAfter) + 1);
        QVERIFY(slices < most);
        QCOMPARE(deepest, 1);
    }

    // Keys and turns that come while the work runs neither act then nor wait to act when
    // it ends (they could dismiss the box that tells what the import or export did);
    // afterwards they act again.
    void inputMeanwhileIsDropped_data()
    {
        QTest::addColumn<bool>("inSlices");
        QTest::newRow("work aside") << false;
        QTest::newRow("work in slices") << true;
    }
    void inputMeanwhileIsDropped()
    {
        QFETCH(bool, inSlices);
        InputCounter widget;
        QSemaphore pressed;
        QTimer::singleShot(50, [&] {
            QCoreApplication::postEvent(
                &widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier));
            QTest::keyClick(&widget, Qt::Key_Escape);
            WheelDelivery::deliver(&widget, 120);
            pressed.release();
        });
        bool released = false;
        if (inSlices) {
            QElapsedTimer waited;
            waited.start();
            ExchangeImport::runInSlices([&] {
                released = pressed.tryAcquire();
                return !released && !waited.hasExpired(10000);
            });
        } else {
            ExchangeImport::runAside([&] { released = pressed.tryAcquire(1, 10000); });
        }
        QVERIFY(released);
        const int keysMeanwhile = widget.keys;
        const int turnsMeanwhile = widget.turns;
        QCoreApplication::processEvents();
        QCOMPARE(keysMeanwhile, 0);
        QCOMPARE(turnsMeanwhile, 0);
        QCOMPARE(widget.keys, 0);

        QCoreApplication::postEvent(&widget,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier));
        QCoreApplication::processEvents();
        WheelDelivery::deliver(&widget, 120);
        QCOMPARE(widget.keys, 1);
        QCOMPARE(widget.turns, 1);
    }

    // The count of records gone through is told on this thread, last of all the whole.
    void progressIsToldOnThisThread()
    {
        TempRoot root;
        QStringList assets;
        for (int i = 0; i < 50; ++i)
            assets << QString("P%1").arg(i);
        QVERIFY(root.writeFile("/mnt/update/r.vexd", resultsExchange(assets)));
        QList<int> told;
        bool elsewhere = false;
        const ExchangeImport::Outcome outcome = ExchangeImport::importFile(
            root.path("/mnt/update/r.vexd"), ExchangeImport::Kind::Results, [&](int done) {
                told << done;
                elsewhere = elsewhere || QThread::currentThread() != qApp->thread();
            });
        QCOMPARE(outcome.report.stored, 50);
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.last(), 50);
        QVERIFY(std::is_sorted(told.cbegin(), told.cend()));
        QVERIFY(!elsewhere);
    }

    // A file the bounded reader refuses is refused, with why, and is never taken for an
    // empty one: no format warning, nothing gone through, nothing stored. The bound is
    // written out here, not taken from the code.
    void refusedFilesImportNothing_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("refusal");
        const int results = int(ExchangeImport::Kind::Results);
        const int sequences = int(ExchangeImport::Kind::Sequences);
        const int notRegular = int(FileUtils::ReadRefusal::NotRegular);
        const int tooLarge = int(FileUtils::ReadRefusal::TooLarge);
        QTest::newRow("results, one byte over 64 MiB") << "over" << results << tooLarge;
        QTest::newRow("sequences, one byte over 64 MiB") << "over" << sequences << tooLarge;
        QTest::newRow("results, link to a whole file") << "link" << results << notRegular;
        QTest::newRow("sequences, FIFO") << "fifo" << sequences << notRegular;
        QTest::newRow("results, folder") << "folder" << results << notRegular;
    }
    void refusedFilesImportNothing()
    {
        QFETCH(QString, fixture);
        QFETCH(int, kind);
        QFETCH(int, refusal);
        TempRoot root;
        int warnings = 0;
        ImportWarning::setHandler([&](const QString &, const QString &) { ++warnings; });
        const std::shared_ptr<void> logWarningsAgain(nullptr,
                                                     [](void *) { ImportWarning::setHandler({}); });
        const QByteArray whole = resultsExchange({"A"});
        QVERIFY(root.writeFile("/mnt/update/whole.vexd", whole));
        const QString path = root.path("/mnt/update/m.vexd");
        const qint64 bound = 64 * 1024 * 1024;
        if (fixture == "over") {
            // A header of no version: a read it should never have had ends at once.
            QVERIFY(root.writeFile("/mnt/update/m.vexd", QByteArray::fromHex("ffffffff")));
            QVERIFY(QFile::resize(path, bound + 1));
        } else if (fixture == "link") {
            QVERIFY(QFile::link(root.path("/mnt/update/whole.vexd"), path));
        } else if (fixture == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkpath(path));
        }
        QList<int> told;
        const ExchangeImport::Outcome outcome = ExchangeImport::importFile(
            path, ExchangeImport::Kind(kind), [&](int done) { told << done; });
        QCOMPARE(int(outcome.refusal), refusal);
        QCOMPARE(importSummary(outcome.report), QString("stored 0 renamed 0 damaged 0 skipped 0"));
        QVERIFY(!outcome.report.wrongKind);
        QCOMPARE(warnings, 0);
        QCOMPARE(told, QList<int>());
        QVERIFY(TestResultManager::getInstance()->getApplianceResultList().isEmpty());
        QVERIFY(TestSequenceManager::getInstance()->getTestSequenceList().isEmpty());
    }

    // Records are stored off this thread; the current record and the format warning stay
    // on it (a box shown from a worker would bring the program down).
    void importsAsTheStoreWouldAndWarnsOnThisThread()
    {
        TempRoot root;
        QThread *warnedOn = nullptr;
        ImportWarning::setHandler(
            [&](const QString &, const QString &) { warnedOn = QThread::currentThread(); });
        const std::shared_ptr<void> logWarningsAgain(nullptr,
                                                     [](void *) { ImportWarning::setHandler({}); });
        QVERIFY(root.writeFile("/mnt/update/r.vexd", resultsExchange({"A", "B"})));
        const ExchangeImport::Outcome results = ExchangeImport::importFile(
            root.path("/mnt/update/r.vexd"), ExchangeImport::Kind::Results);
        QCOMPARE(int(results.refusal), int(FileUtils::ReadRefusal::None));
        QCOMPARE(importSummary(results.report), QString("stored 2 renamed 0 damaged 0 skipped 0"));
        QCOMPARE(TestResultManager::getInstance()->getApplianceResultList().keys(),
                 QStringList({"A_05032024_090430", "B_05032024_090430"}));
        QCOMPARE(TestResultManager::getInstance()->getCurrentAssetId(), QString("B"));

        const ExchangeImport::Outcome sequences = ExchangeImport::importFile(
            root.path("/mnt/update/r.vexd"), ExchangeImport::Kind::Sequences);
        QVERIFY(sequences.report.wrongKind);
        QCOMPARE(warnedOn, QThread::currentThread());
        QVERIFY(TestSequenceManager::getInstance()->getTestSequenceList().isEmpty());
    }
};

RONDIX_TEST(TestExchangeImport)
#include "tst_ExchangeImport.moc"
