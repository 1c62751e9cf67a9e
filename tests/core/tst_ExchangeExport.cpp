#include "ExchangeExport.h"
#include "StreamHelper.h"
#include "TempRoot.h"
#include "TestRegistry.h"
#include "TestResultElementUserTest.h"
#include "TestResultFactory.h"
#include "TestResultManager.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

namespace
{
const QString DIR = "/mnt/data/testResults/";

// Stores count results whose texts hold characters of two, three and four bytes in
// UTF-8, so that the summary's blocks of text and the chunks written cut through them.
QStringList storeResults(TempRoot &root, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        auto *user = new TestResultElementUserTest;
        user->testName = QString::fromUtf8("Gr\xc3\xb6\xc3\x9f"
                                           "e \xe2\x82\xac \xf0\x9f\x92\xa7 ")
                             .repeated(1 + i % 40);
        user->testUnits = "ml";
        user->result = float(i);
        user->status = TEST_PASS;
        const QList<TestResultElement *> results{user};
        MedicalApplianceResult r;
        r.overallResult = i % 3 ? TEST_PASS : TEST_FAIL;
        r.testDate = QDateTime(QDate(2024, 3, 5), QTime(9, 0)).addSecs(i);
        r.applianceName = QString::fromUtf8("Pumpe \xc3\xa4 %1").arg(i);
        r.testSequenceName = "Ward1";
        r.testResultsData = TestResultFactory::toByteArray(results);
        qDeleteAll(results);
        QByteArray bytes = QByteArray::fromHex("01000000");
        QDataStream out(&bytes, QIODevice::Append);
        StreamHelper::setup(out);
        out << r;
        const QString name = TestResultManager::fileNameFor(r);
        if (!root.writeFile(DIR + name, bytes))
            return {};
        names << name;
    }
    return names;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestExchangeExport : public QObject
{
    Q_OBJECT
private slots:
    // Each export that shares its thread writes what its one-call export writes, over a
    // file of several chunks, and tells its progress on this thread, last the whole.
    void writesWhatTheOneCallExportWrites_data()
    {
        QTest::addColumn<bool>("csv");
        QTest::newRow("results") << false;
        QTest::newRow("CSV summary") << true;
    }
    void writesWhatTheOneCallExportWrites()
    {
        QFETCH(bool, csv);
        TempRoot root;
        QStringList names = storeResults(root, 1200);
        QCOMPARE(names.size(), 1200);
        names.insert(7, "gone_05032024_090000");
        TestResultManager *results = TestResultManager::getInstance();
        const QString once = root.path("/mnt/update/once");
        const QString sliced = root.path("/mnt/update/sliced");
        QVERIFY(QDir().mkpath(root.path("/mnt/update")));
        QCOMPARE(csv ? results->exportApplianceResultsCSV(once, names)
                     : results->exportApplianceResults(once, names),
                 1200);
        QList<int> told;
        bool elsewhere = false;
        const ExchangeExport::Progress progress = [&](int done) {
            told << done;
            elsewhere = elsewhere || QThread::currentThread() != qApp->thread();
        };
        QCOMPARE(csv ? ExchangeExport::exportResultsCsv(sliced, names, progress)
                     : ExchangeExport::exportResults(sliced, names, progress),
                 1200);
        const QByteArray expected = contentOf(once);
        QVERIFY2(expected.size() > 2 * ExchangeExport::CHUNK_BYTES,
                 QByteArray::number(expected.size()));
        QVERIFY(contentOf(sliced) == expected);
        QCOMPARE(told.first(), 0);
        QCOMPARE(told.last(), names.size());
        QVERIFY(std::is_sorted(told.cbegin(), told.cend()));
        QVERIFY(!elsewhere);
        // As the one-call export leaves it: the last result gone through is the current one.
        QCOMPARE(results->getCurrentAssetId(), QString::fromUtf8("Pumpe \xc3\xa4 1199"));
    }

    // A file that cannot be made is not written, and the export says so.
    void aFileThatCannotBeMadeIsNotWritten()
    {
        TempRoot root;
        const QStringList names = storeResults(root, 2);
        QCOMPARE(ExchangeExport::exportResults(root.path("/no/such/dir/x.vexd"), names), -1);
        QCOMPARE(ExchangeExport::exportResultsCsv(root.path("/no/such/dir/x.csv"), names), -1);
        QVERIFY(!QFile::exists(root.path("/no/such/dir")));
    }
};

RONDIX_TEST(TestExchangeExport)
#include "tst_ExchangeExport.moc"
