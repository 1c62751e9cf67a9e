/*
 * Tests the data-transfer screen from key press to file. It covers choosing port and operation
 * with the soft keys; exporting results, CSV summaries and sequences to the PC drive or a memory
 * stick; importing them back; and the boxes shown for failing commands, wrong or oversized files,
 * a full data partition and a stick that goes away. Each test builds a TransferBench on a fresh
 * ScreenArea and writes stored results under the root before opening the screen. It then picks
 * port and operation and presses F4 through start, which collects every box. Box callbacks act for
 * the PC or the stick: while the import prompt is up they write onto the drive or change the
 * command script.
 */
#include "BoxLog.h"
#include "DataTransfer.h"
#include "ExchangeImport.h"
#include "GuiTest.h"
#include "ImportWarning.h"
#include "MedicalApplianceResult.h"
#include "ScreenArea.h"
#include "SmallPartition.h"
#include "StartupWiring.h"
#include "StoredSequence.h"
#include "StreamHelper.h"
#include "TestRegistry.h"
#include "TestResultElementFlowTest.h"
#include "TestResultElementOccTest.h"
#include "TestResultElementPCATest.h"
#include "TestResultElementUserTest.h"
#include "TestResultFactory.h"
#include "TestResultManager.h"
#include "TestSequenceElement.h"
#include "TestSequenceManager.h"
#include "UsbDriveController.h"

#include <QDataStream>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <sys/mount.h>
#include <sys/stat.h>

using GuiTest::key;

namespace
{

// These device paths are passed as they stand to the root's writeFile, readFile and path.
const QString resultsDir = "/mnt/data/testResults/";
const QString sequencesDir = "/mnt/data/testSequences/";

// A stored result as the instrument writes it: the file header, then the record.
QByteArray resultFile(const QString &asset, bool withUserTest)
{
    // Every record gets the same date and sequence name, so two files made here differ only in
    // asset name and in whether a user test is attached.
    MedicalApplianceResult r;
    r.overallResult = TEST_PASS;
    r.testDate = QDateTime(QDate(2024, 3, 5), QTime(9, 4, 30));
    r.applianceName = asset;
    r.testSequenceName = "Ward1";
    QList<TestResultElement *> results;
    if (withUserTest) {
        auto *user = new TestResultElementUserTest;
        user->testName = "Alarm";
        user->status = TEST_PASS;
        results << user;
    }
    // The elements are serialized here and deleted straight after; the record keeps only the
    // bytes.
    r.testResultsData = TestResultFactory::toByteArray(results);
    qDeleteAll(results);
    // The fixed header bytes come first. The stream appends the record after them, using the
    // settings StreamHelper::setup applies, so every file made here starts with the same four
    // bytes.
    QByteArray bytes = QByteArray::fromHex("01000000");
    QDataStream out(&bytes, QIODevice::Append);
    StreamHelper::setup(out);
    out << r;
    return bytes;
}

// The screen on the screen area, as the data menu opens it with every stored result;
// the transfer drive at "/mnt/update" under the root and the USB port with the PC.
struct TransferBench {
    ScreenArea area;
    DataTransfer *screen = nullptr;

    // Each bench creates the drive folder and sets USB mode 1. roundTripThroughThePc expects the
    // mode to still be 1 after a results export to the PC and to be 0 after an import.
    TransferBench()
    {
        QDir().mkpath(area.root().path("/mnt/update"));
        UsbDriveController::getInstance()->setMode(1);
        screen = new DataTransfer(nullptr, nullptr);
    }
    bool open()
    {
        // The file list is read from the result manager when open() runs, so results must already
        // be written under the root by then.
        screen->setFileList(TestResultManager::getInstance()->getApplianceResultList().keys());
        screen->showScreen(true);
        return area.activate();
    }
    // Chooses port and operation with F3 and F2 as the operator does.
    bool choose(int port, int operation)
    {
        // F3 cycles three ports and F2 five operations, so each loop stops after one full turn. A
        // false return means the wanted value never showed.
        for (int i = 0; i < 3 && screen->getCurrentPort() != port; ++i)
            key(Qt::Key_F3);
        for (int i = 0; i < 5 && screen->getCurrentOperation() != operation; ++i)
            key(Qt::Key_F2);
        return screen->getCurrentPort() == port && screen->getCurrentOperation() == operation;
    }
    // F4, every box answered with Ok; what the boxes said.
    QStringList start(const std::function<void(const QString &)> &onBox = {})
    {
        // BoxLog collects each box's text and runs onBox while that box is up; the callbacks act
        // for the PC or the stick at that moment.
        BoxLog boxes(onBox);
        key(Qt::Key_F4);
        // The window system hands the keys back to the screen once the boxes are gone.
        area.activate();
        return boxes.boxes();
    }
    QString drive(const QString &name = QString())
    {
        // With no name this is the drive folder itself; with a name it is that file's path inside
        // the folder.
        return area.root().path("/mnt/update") + (name.isEmpty() ? "" : "/" + name);
    }
    QStringList driveFiles()
    {
        // Hidden files are listed too, so a stray dot-file left on the drive shows up in the
        // count.
        return QDir(drive()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QByteArray driveFile(const QString &pattern)
    {
        const QStringList names = QDir(drive()).entryList({pattern}, QDir::Files);
        // Returns empty when no file or more than one file matches, so a non-empty result also
        // proves the match was unique.
        return names.size() == 1 ? area.root().readFile("/mnt/update/" + names.first())
                                 : QByteArray();
    }
    QMap<QString, QByteArray> stored(const QString &dir)
    {
        QMap<QString, QByteArray> files;
        // Keys are bare file names and values are whole file contents. Tests compare these maps
        // before and after a transfer.
        for (const QString &name : QDir(area.root().path(dir)).entryList(QDir::Files))
            files.insert(name, area.root().readFile(dir + name));
        return files;
    }
};

// A small store of every kind of result the CSV summary writes, and the summary of it
// written out byte for byte: quoting, a formula kept text, a name in UTF-8, pressures in
// the operator's unit, boluses, and a stored file that cannot be read (left out).
struct CsvStore {
    static MedicalApplianceResult record(const QString &asset, int second,
                                         const QList<TestResultElement *> &results)
    {
        MedicalApplianceResult r;
        r.overallResult = TEST_PASS;
        // Only the seconds differ between records (30, 31, 32), and the summary's "Tested on"
        // lines show them.
        r.testDate = QDateTime(QDate(2024, 3, 5), QTime(9, 4, second));
        r.applianceName = asset;
        r.testSequenceName = "Ward1";
        r.testResultsData = TestResultFactory::toByteArray(results);
        return r;
    }
    static TestResultElementUserTest *user(const QString &text, const QString &units, float value,
                                           TEST_RESULT_STATUS status)
    {
        auto *user = new TestResultElementUserTest;
        user->testName = text;
        user->testUnits = units;
        user->result = value;
        user->status = status;
        return user;
    }
    // Stores the results; the names in the order the data menu lists them.
    static QStringList fill(TempRoot &root)
    {
        // First record: a flow test and two user tests. The failed user test has no units and
        // value 0, and the summary writes it with empty fields after the text.
        auto *flow = new TestResultElementFlowTest;
        flow->status = TEST_PASS;
        flow->testData.fFlowRate_Ave = 5.5f;
        flow->testData.fFlowRate_Peak = 6.25f;
        flow->testData.fFlowRate_Min = 4;
        flow->testData.fVolume = 12.5f;
        // 900 seconds appear in the summary as "00:15:00".
        flow->testData.u32ElapseTime = 900;
        QList<TestResultElement *> first{flow, user("Weight", "g", 1.5f, TEST_INFORMATION_ONLY),
                                         user("Check alarm", "", 0, TEST_FAIL)};
        // Occlusion pressures are given in mmHg. Under InPsi, 100 and -50 come out as 1.93 and
        // -0.97 PSI.
        auto *occ = new TestResultElementOccTest;
        occ->pumpType = 1;
        occ->status = TEST_FAIL;
        occ->testData.s16Pressure_Peak = 100;
        occ->testData.s16Pressure_BackOff = -50;
        occ->testData.fVolume = 0.25f;
        auto *pca = new TestResultElementPCATest;
        pca->status = TEST_PASS;
        pca->testData.fVolume = 20;
        // The PCA test's 61 seconds appear as "00:01:01", and its two identical boluses become the
        // rows "Bolus 0" and "Bolus 1".
        pca->testData.u32ElapseTime = 61;
        PCA_TEST_DATA bolus;
        bolus.fVolume_Bolus = 0.5f;
        bolus.fFlowRate_Bolus = 360;
        bolus.u32BolusDuration = 5;
        pca->boluses << bolus << bolus;
        QList<TestResultElement *> second{occ, pca};
        // The asset name holds a comma and a non-ASCII letter; the summary quotes the name and
        // keeps it in UTF-8.
        MedicalApplianceResult failed = record(QString::fromUtf8("P\xc3\xb6mpe, 2"), 31, second);
        failed.overallResult = TEST_FAIL;
        // The file names fix the order in which the manager lists the records. The third asset
        // starts with "=", and the summary writes it with a leading quote.
        const QList<QPair<QString, MedicalApplianceResult>> stored = {
            {"PUMP17_05032024_090430", record("PUMP 17", 30, first)},
            {QString::fromUtf8("P\xc3\xb6mpe2_05032024_090431"), failed},
            {"cmd_05032024_090432", record("=cmd", 32, {})}};
        // By this point the records hold only serialized bytes, so the elements can be deleted.
        qDeleteAll(first);
        qDeleteAll(second);
        for (const auto &file : stored) {
            QByteArray bytes = QByteArray::fromHex("01000000");
            QDataStream out(&bytes, QIODevice::Append);
            StreamHelper::setup(out);
            out << file.second;
            if (!root.writeFile(resultsDir + file.first, bytes))
                return {};
        }
        // This file holds two bytes that are no record. The summary leaves it out, and the box
        // reports "Left out, could not be read: 1".
        if (!root.writeFile(resultsDir + "broken_05032024_090433", "xx"))
            return {};
        // Returns the manager's list of four names, the unreadable file included. An empty list
        // means a write failed.
        return TestResultManager::getInstance()->getApplianceResultList().keys();
    }
    static QByteArray summary()
    {
        // Each result becomes one block ending in an empty line, and the unreadable file has no
        // block at all.
        return "Tested on,Tue Mar 5 09:04:30 2024\n"
               "Asset ID,PUMP 17\n"
               "Test Sequence,Ward1\n"
               "Overall Result,Pass\n"
               "Results:\n"
               "Flow Rate Test,Status:,Pass,Flow Avg:,5.50,Flow Peak:,6.25,Flow Min:,4.00,"
               "Volume:,12.50,Duration:,00:15:00,Limit Type:,Average Flow,Target:,100.00,"
               "Upper % Limit:,10.00,Lower % Limit:,10.00\n"
               "User Test,Status:,Information Only,Text:,Weight,Result:,1.50,g\n"
               "User Test,Status:,Fail,Text:,Check alarm,,,\n"
               "\n"
               "Tested on,Tue Mar 5 09:04:31 2024\n"
               "Asset ID,\"P\xc3\xb6mpe, 2\"\n"
               "Test Sequence,Ward1\n"
               "Overall Result,Fail\n"
               "Results:\n"
               "Occlusion Test,Status:,Fail,Pump Type:,Auto-Reverse,Peak Pressure:,1.93,PSI,"
               "Back-Off Pressure:,-0.97,PSI,Volume:,0.25,Upper Pressure Limit:,0.19,PSI,"
               "Lower Pressure Limit:,0.19,PSI\n"
               "PCA Test,Status:,Pass,Volume:,20.00,Duration:,00:01:01,"
               "Bolus Volume Target:,100.00,Upper % Limit:,10.00,Lower % Limit:,10.00\n"
               ",Bolus 0,Bolus Volume:,0.50,Bolus Flow Rate:,360.00,Bolus Duration:,00:00:05\n"
               ",Bolus 1,Bolus Volume:,0.50,Bolus Flow Rate:,360.00,Bolus Duration:,00:00:05\n"
               "\n"
               "Tested on,Tue Mar 5 09:04:32 2024\n"
               "Asset ID,'=cmd\n"
               "Test Sequence,Ward1\n"
               "Overall Result,Pass\n"
               "Results:\n"
               "\n";
    }
    // Pressures go out in PSI while it lives.
    struct InPsi {
        InPsi()
        {
            // Converts at 0.0193367747 per mmHg, so 100 mmHg reads 1.93 PSI.
            TestResultManager::setPressureDisplay(
                [](float mmHg) { return float(mmHg * 0.0193367747); },
                [] { return QString("PSI"); });
        }
        // The display functions are cleared whenever the object goes, on every exit from the test.
        ~InPsi() { TestResultManager::setPressureDisplay({}, {}); }
    };
};

// This text is compared character for character with the box, so case and spacing must match
// exactly. The CSV export's box is this text plus a full stop.
const QString transferReady = "Transfer Ready: Results ready for copying.\nAttach the unit to a Pc "
                              "via a USB cable and copy the results file from the removable drive "
                              "that appears";
// The double space before the line break is part of the exact text the prompt box must show.
const QString importPrompt = "Import Data: Attach the unit to a PC via a USB cable and copy the "
                             "data file to the removable drive that appears.  \n Then press Ok";

} // namespace

class TestDataTransfer : public QObject
{
    Q_OBJECT
private slots:
    // Date separators are dropped from the date while dashes stay. For 7 Dec 2026, "yyyy,MM:dd."
    // gives 20261207 and "yyyy-MM-dd" gives 2026-12-07. The time always follows as 153012.
    void exportFileNames_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("dateFormat");
        QTest::addColumn<QString>("name");
        QTest::newRow("results") << 0 << "dd.MM.yyyy"
                                 << "Results_07122026_153012.vexd";
        QTest::newRow("month first") << 0 << "MM.dd.yyyy"
                                     << "Results_12072026_153012.vexd";
        QTest::newRow("csv, slashes") << 1 << "dd/MM/yyyy"
                                      << "CSV_Export_07122026_153012.csv";
        QTest::newRow("sequences, every separator") << 2 << "yyyy,MM:dd."
                                                    << "Sequences_20261207_153012.vexd";
        QTest::newRow("a dash stays") << 2 << "yyyy-MM-dd"
                                      << "Sequences_2026-12-07_153012.vexd";
    }
    void exportFileNames()
    {
        QFETCH(int, operation);
        QFETCH(QString, dateFormat);
        const QDateTime when(QDate(2026, 12, 7), QTime(15, 30, 12));
        // QTEST compares the result with the row's "name" column.
        QTEST(DataTransfer::exportFileName(operation, dateFormat, when), "name");
    }

    // F2 and F3 step through the operations and ports, wrapping; nothing else takes focus.
    void keysChooseOperationAndPort()
    {
        TransferBench bench;
        QVERIFY(
            bench.area.root().writeFile(resultsDir + "A_05032024_090430", resultFile("A", false)));
        QVERIFY(bench.open());
        const auto value = [&bench](const char *name) {
            return bench.screen->findChild<QLabel *>(name)->text();
        };
        QCOMPARE(value("label_NumAssets"), QString("1"));
        QCOMPARE(value("label_Status"), QString());
        // A screenshot is saved only when RONDIX_PNG_DIR is set; no check depends on it.
        if (qEnvironmentVariableIsSet("RONDIX_PNG_DIR"))
            bench.area.savePng(qEnvironmentVariable("RONDIX_PNG_DIR") + "/DataTransfer.png");
        QStringList operations, ports;
        // Six F2 presses over five operations show the wrap back to the first; four F3 presses
        // over three ports do the same.
        for (int i = 0; i < 6; ++i) {
            operations << value("label_Operation");
            key(Qt::Key_F2);
        }
        for (int i = 0; i < 4; ++i) {
            ports << value("label_Port");
            key(Qt::Key_F3);
        }
        QCOMPARE(operations,
                 QStringList({"Export Results", "Export CSV Summary", "Export Test Sequences",
                              "Import Results", "Import Test Sequences", "Export Results"}));
        QCOMPARE(ports, QStringList({"USB PC Connection", "USB Memory Stick", "Bluetooth",
                                     "USB PC Connection"}));
        // After all the key presses, focus is still on the screen itself.
        QCOMPARE(QApplication::focusWidget(), bench.screen);
        if (qEnvironmentVariableIsSet("RONDIX_PNG_DIR")) {
            QVERIFY(bench.choose(1, 2));
            bench.area.savePng(qEnvironmentVariable("RONDIX_PNG_DIR") + "/DataTransfer-long.png");
        }
    }

    // Results and sequences go to the PC and come back equal, byte for byte; the CSV
    // summary holds each result's block.
    void roundTripThroughThePc()
    {
        TransferBench bench;
        TempRoot &root = bench.area.root();
        QVERIFY(root.writeFile(resultsDir + "A_05032024_090430", resultFile("A", true)));
        QVERIFY(root.writeFile(resultsDir + "B_05032024_090430", resultFile("B", false)));
        // Two sequences are stored; the empty callback leaves each element as storeSequence made
        // it.
        QVERIFY(storeSequence("Ward1", {0, 3}, [](int, TestSequenceElement *) {}));
        QVERIFY(storeSequence("ICU-2", {1}, [](int, TestSequenceElement *) {}));
        // These snapshots, taken before any export, are the reference for the byte-for-byte
        // comparison after the imports.
        const QMap<QString, QByteArray> results = bench.stored(resultsDir);
        const QMap<QString, QByteArray> sequences = bench.stored(sequencesDir);
        QVERIFY(bench.open());
        UsbDriveController *usb = UsbDriveController::getInstance();

        // Left on the drive from before: emptied by every export.
        QVERIFY(root.writeFile("/mnt/update/old.vexd", "old"));
        // An export to the PC shows only the ready box and leaves USB mode 1. The drive holds
        // exactly one file, so the old file is gone.
        QCOMPARE(bench.start(), QStringList{transferReady});
        QCOMPARE(usb->getMode(), 1);
        QCOMPARE(bench.driveFiles().size(), 1);
        const QByteArray resultsExport = bench.driveFile("Results_*.vexd");
        // The export is one header followed by each stored file minus its first four bytes, in
        // list order: A, then B.
        QCOMPARE(resultsExport, QByteArray::fromHex("01000000") +
                                    results.value("A_05032024_090430").mid(4) +
                                    results.value("B_05032024_090430").mid(4));

        QVERIFY(bench.choose(0, 1));
        QCOMPARE(bench.start(), QStringList{transferReady + "."});
        QCOMPARE(QString::fromUtf8(bench.driveFile("CSV_Export_*.csv")),
                 QString("Tested on,Tue Mar 5 09:04:30 2024\nAsset ID,A\nTest Sequence,Ward1\n"
                         "Overall Result,Pass\nResults:\nUser Test,Status:,Pass,Text:,Alarm,,,\n\n"
                         "Tested on,Tue Mar 5 09:04:30 2024\nAsset ID,B\nTest Sequence,Ward1\n"
                         "Overall Result,Pass\nResults:\n\n"));

        QVERIFY(bench.choose(0, 2));
        QCOMPARE(
            bench.start(),
            QStringList{"Transfer Ready: Sequences ready for copying.\nAttach the unit to a Pc "
                        "via a USB cable and copy the sequences file from the removable "
                        "drive that appears."});
        const QByteArray sequencesExport = bench.driveFile("Sequences_*.vexd");
        // Only the sequences file's opening bytes are checked here; its body is proved by the
        // round trip below.
        QVERIFY(sequencesExport.startsWith(QByteArray::fromHex("01000100")));

        // Everything gone from the instrument, then the PC copies the files back.
        for (const QString &name : results.keys())
            QVERIFY(TestResultManager::getInstance()->removeApplianceResult(name));
        for (const QString &name : sequences.keys())
            QVERIFY(TestSequenceManager::getInstance()->removeTestSequence(name));
        // Returns a box callback that writes the file only while the import prompt is up, when the
        // PC holds the drive. The upper-case name "RESULTS.VEXD" is still imported.
        const auto pcCopies = [&](const QString &name, const QByteArray &content) {
            return [&root, name, content](const QString &box) {
                if (box.startsWith("Import Data"))
                    QVERIFY(root.writeFile("/mnt/update/" + name, content));
            };
        };
        QVERIFY(bench.choose(0, 3));
        QCOMPARE(bench.start(pcCopies("RESULTS.VEXD", resultsExport)),
                 QStringList({importPrompt, "Import Complete: Results import completed"}));
        QCOMPARE(bench.stored(resultsDir), results);
        // After an import, the USB mode is 0.
        QCOMPARE(usb->getMode(), 0);

        QVERIFY(bench.choose(0, 4));
        QCOMPARE(bench.start(pcCopies("seq.vexd", sequencesExport)),
                 QStringList({importPrompt, "Import Complete: Sequences import completed"}));
        QCOMPARE(bench.stored(sequencesDir), sequences);
    }

    // What the operator is told when a step fails, by port, operation and the commands
    // that fail; script takes effect before F4, promptScript while the import prompt is up
    // (when the PC has the drive), drive is what the PC leaves on it.
    void failures_data()
    {
        // Scripts go to TempRoot::setCommandScript exactly as written; each row's name says which
        // step they make fail.
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("promptScript");
        QTest::addColumn<QByteArray>("drive");
        QTest::addColumn<QStringList>("boxes");

        const QString copyError = "Warning: Error copying files";
        const QByteArray none;
        QTest::newRow("internal drive refused before an export")
            << 0 << 0 << "1 ^losetup"
            << "" << none << QStringList{"Warning: Error opening Internal Drive"};
        // A refused PC after an export gives two boxes: the external-drive error and then the copy
        // error.
        QTest::newRow("PC refused after the export")
            << 0 << 0 << "1 ^modprobe g_mass_storage"
            << "" << none << QStringList{"Warning: Error opening External Drive", copyError};
        QTest::newRow("PC refused before an import")
            << 0 << 3 << "1 ^modprobe g_mass_storage"
            << "" << none << QStringList{"Warning: Error opening External Drive"};
        // The script only takes effect once the prompt is up, so the prompt box comes first, then
        // the internal-drive error and the copy error.
        QTest::newRow("drive not back after the prompt")
            << 0 << 3 << ""
            << "1 ^losetup" << QByteArray("x")
            << QStringList{importPrompt, "Warning: Error opening Internal Drive", copyError};
        QTest::newRow("no results file") << 0 << 3 << ""
                                         << "" << none << QStringList{importPrompt, copyError};
        QTest::newRow("no sequences file") << 0 << 4 << ""
                                           << "" << none << QStringList{importPrompt, copyError};
        // A file the importer rejects by format gives the format warning before the copy error.
        QTest::newRow("a sequences file as results")
            << 0 << 3 << ""
            << "" << QByteArray::fromHex("01000100")
            << QStringList{importPrompt, "Warning: Incorrect File Format", copyError};
        // This row gives only the copy error, with no format warning in front of it.
        QTest::newRow("a results file cut short")
            << 0 << 3 << ""
            << "" << QByteArray::fromHex("0100000001") << QStringList{importPrompt, copyError};
        // The stick rows use port 1 and have no prompt box.
        QTest::newRow("no stick") << 1 << 0 << "1 ^mount /dev/sda"
                                  << "" << none
                                  << QStringList{"Warning: Error opening USB Memory Drive"};
        QTest::newRow("a stick that stays mounted after the export")
            << 1 << 0 << "1 ^umount"
            << "" << none << QStringList{copyError};
        QTest::newRow("no results file on the stick") << 1 << 3 << ""
                                                      << "" << none << QStringList{copyError};
    }
    void failures()
    {
        QFETCH(int, port);
        QFETCH(int, operation);
        QFETCH(QString, script);
        QFETCH(QString, promptScript);
        QFETCH(QByteArray, drive);
        TransferBench bench;
        TempRoot &root = bench.area.root();
        StartupWiring::connectCore(); // the format warning's box
        // A shared_ptr holding null works purely as a scope guard. Its deleter resets the
        // import-warning handler on every exit, including an early return from a failed QVERIFY.
        const std::shared_ptr<void> logWarningsAgain(nullptr,
                                                     [](void *) { ImportWarning::setHandler({}); });
        QVERIFY(root.writeFile(resultsDir + "A_05032024_090430", resultFile("A", false)));
        const QMap<QString, QByteArray> results = bench.stored(resultsDir);
        QVERIFY(bench.open());
        QVERIFY(bench.choose(port, operation));
        // On the stick the file must already be on the drive before F4; for the PC it is written
        // while the prompt is up.
        if (port == 1 && !drive.isEmpty())
            QVERIFY(root.writeFile("/mnt/update/in.vexd", drive));
        // The script is set only after open and choose, so showing the screen and the key presses
        // run without it.
        root.setCommandScript(script);
        const QStringList boxes = bench.start([&](const QString &box) {
            if (!box.startsWith("Import Data"))
                return;
            root.setCommandScript(promptScript);
            if (!drive.isEmpty())
                QVERIFY(root.writeFile("/mnt/update/in.vexd", drive));
        });
        QTEST(boxes, "boxes");
        // No failure may change the stored results.
        QCOMPARE(bench.stored(resultsDir), results);
        // The script is cleared so the bench's teardown runs without it.
        root.setCommandScript(QString());
    }

    // An import that stores only part of what it found says what was left out; hidden
    // files are not read at all.
    void partialImportIsReported()
    {
        TransferBench bench;
        TempRoot &root = bench.area.root();
        StartupWiring::connectCore();
        const std::shared_ptr<void> logWarningsAgain(nullptr,
                                                     [](void *) { ImportWarning::setHandler({}); });
        const QByteArray a = resultFile("A", true);
        const QByteArray b = resultFile("B", false);
        QVERIFY(root.writeFile("/mnt/update/a.vexd", a));
        // B.VEXD holds only the sequences header, so it is counted as a file of another kind.
        QVERIFY(root.writeFile("/mnt/update/B.VEXD", QByteArray::fromHex("01000100")));
        // B whole, then a record cut short.
        QVERIFY(root.writeFile("/mnt/update/c.vexd", b + QByteArray::fromHex("0100")));
        // A dot-file is never read, so its text counts neither as another kind nor as a failure.
        QVERIFY(root.writeFile("/mnt/update/.d.vexd", "not an exchange file"));
        QVERIFY(bench.open());
        QVERIFY(bench.choose(1, 3));
        // A comes from a.vexd and B from c.vexd. The record cut short in c.vexd is the one not
        // imported, and B.VEXD is the file of another kind.
        QCOMPARE(bench.start(),
                 QStringList({"Warning: Incorrect File Format",
                              "Import Incomplete: Results imported: 2\nNot imported: 1\n"
                              "Files of another kind: 1"}));
        QCOMPARE(bench.stored(resultsDir).keys(),
                 QStringList({"A_05032024_090430", "B_05032024_090430"}));
        QCOMPARE(bench.stored(resultsDir).value("A_05032024_090430"), a);
    }

    // An import that the data partition cannot take says so, whether part of it was
    // stored or none; a save that fails with room to spare says that it failed.
    void importOntoAFullDataPartition_data()
    {
        QTest::addColumn<int>("freePages"); // -1: room, but no results folder can be made
        QTest::addColumn<QString>("reason");
        const QString full = "Not imported, the data partition is full: %1";
        QTest::newRow("room for some") << 20 << full;
        QTest::newRow("full") << 0 << full;
        QTest::newRow("room, but the folder is a file")
            << -1 << "Not imported, could not be stored: %1";
    }
    void importOntoAFullDataPartition()
    {
        QFETCH(int, freePages);
        QFETCH(QString, reason);
        TransferBench bench;
        TempRoot &root = bench.area.root();
        // The test is skipped where SmallPartition cannot mount over the data folder.
        SmallPartition partition(root.path("/mnt/data"));
        if (!partition.mounted())
            QSKIP("mounting a tmpfs is not allowed here");
        constexpr int records = 60;
        QByteArray file = resultFile("R0", false);
        // 60 records follow a single header, because each later file has its first four bytes
        // dropped.
        for (int i = 1; i < records; ++i)
            file += resultFile(QStringLiteral("R%1").arg(i), false).mid(4);
        QVERIFY(root.writeFile("/mnt/update/r.vexd", file));
        // A plain file where the results folder belongs makes storing fail even though there is
        // room.
        if (freePages < 0)
            QVERIFY(root.writeFile("/mnt/data/testResults", "not a folder"));
        else
            QVERIFY(partition.leaveFree(freePages));
        QVERIFY(bench.open());
        QVERIFY(bench.choose(1, 3));
        const QStringList boxes = bench.start();
        const int stored = bench.stored(resultsDir).size();
        QVERIFY(stored < records);
        // With nothing stored, the box is the copy error plus the reason for all 60 records.
        // Otherwise it reports the stored count and the reason for the rest: 25 stored gives
        // "Results imported: 25" and the reason with 35.
        if (stored == 0)
            QCOMPARE(boxes,
                     QStringList({"Warning: Error copying files\n" + reason.arg(records)}));
        else
            QCOMPARE(boxes, QStringList({QStringLiteral("Import Incomplete: Results imported: %1\n")
                                             .arg(stored) +
                                         reason.arg(records - stored)}));
        // Records are stored exactly when pages were left free; the folder-is-a-file case and the
        // full case store nothing.
        QCOMPARE(stored > 0, freePages > 0);
    }

    // While an import runs the status tells how many records it has gone through, over
    // every file; once the operator has been told the outcome it is empty again.
    void importCountsItsRecords()
    {
        TransferBench bench;
        TempRoot &root = bench.area.root();
        StartupWiring::connectCore();
        const std::shared_ptr<void> logWarningsAgain(nullptr,
                                                     [](void *) { ImportWarning::setHandler({}); });
        // a.vexd holds A and B, b.vexd is of another kind, and c.vexd holds C: three records over
        // two result files.
        QVERIFY(root.writeFile("/mnt/update/a.vexd",
                               resultFile("A", true) + resultFile("B", false).mid(4)));
        QVERIFY(root.writeFile("/mnt/update/b.vexd", QByteArray::fromHex("01000100")));
        QVERIFY(root.writeFile("/mnt/update/c.vexd", resultFile("C", false)));
        QVERIFY(bench.open());
        QVERIFY(bench.choose(1, 3));
        const auto *status = bench.screen->findChild<QLabel *>("label_Status");
        QVERIFY(status);
        QStringList statusAtBox;
        // The status is read each time a box appears. At the format warning two records have been
        // gone through, at the final box three, and once the boxes are gone the status is empty.
        const QStringList boxes =
            bench.start([&](const QString &) { statusAtBox << status->text(); });
        QCOMPARE(boxes, QStringList({"Warning: Incorrect File Format",
                                     "Import Complete: Results import completed\n"
                                     "Files of another kind: 1"}));
        QCOMPARE(statusAtBox, QStringList({"Importing: 2", "Importing: 3"}));
        QCOMPARE(status->text(), QString());
        QCOMPARE(bench.stored(resultsDir).size(), 3);
    }

    // A link to /dev/zero, a FIFO or a file one byte larger than an exchange file can be,
    // from the PC or on a stick: not read, named to the operator, and the exchange files
    // beside it are imported all the same.
    void onlyRegularFilesWithinTheBoundAreImported_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<QStringList>("boxes");
        const QString done = "Import Complete: Results import completed\n";
        const QString notFile = "Not a regular file, not read: m.vexd";
        const QString tooLarge = "Too large for an exchange file, not read: m.vexd";
        // Each fixture runs from the PC (port 0), where the prompt box comes first, and from the
        // stick (port 1), which has no prompt.
        for (int port : {0, 1}) {
            const QStringList prompt = port == 0 ? QStringList{importPrompt} : QStringList();
            const QString on = port == 0 ? "PC: " : "stick: ";
            QTest::newRow(qPrintable(on + "link to /dev/zero"))
                << port << 3 << "zero" << true << prompt + QStringList{done + notFile};
            QTest::newRow(qPrintable(on + "FIFO"))
                << port << 3 << "fifo" << true << prompt + QStringList{done + notFile};
            QTest::newRow(qPrintable(on + "one byte over"))
                << port << 3 << "over" << true << prompt + QStringList{done + tooLarge};
        }
        // With no exchange file beside it, the rejected file turns the outcome into the copy error
        // with its reason appended.
        QTest::newRow("stick: only a file one byte over")
            << 1 << 3 << "over" << false
            << QStringList{"Warning: Error copying files\n" + tooLarge};
        QTest::newRow("stick: sequences, only a link to /dev/zero")
            << 1 << 4 << "zero" << false << QStringList{"Warning: Error copying files\n" + notFile};
    }
    void onlyRegularFilesWithinTheBoundAreImported()
    {
        QFETCH(int, port);
        QFETCH(int, operation);
        QFETCH(QString, fixture);
        QFETCH(bool, beside);
        TransferBench bench;
        TempRoot &root = bench.area.root();
        const QByteArray a = resultFile("A", true);
        const QByteArray b = resultFile("B", false);
        // The lambda is called before F4 for the stick, or from the prompt box for the PC, so the
        // drive is filled at the point where each port would have the files.
        const auto fillDrive = [&] {
            if (beside) {
                QVERIFY(root.writeFile("/mnt/update/a.vexd", a));
                QVERIFY(root.writeFile("/mnt/update/z.vexd", b));
            }
            const QString path = bench.drive("m.vexd");
            if (fixture == "zero") {
                // A link to /dev/zero, which yields bytes without end.
                QVERIFY(QFile::link("/dev/zero", path));
            } else if (fixture == "fifo") {
                // A named pipe, not a regular file; mkfifo returns 0 on success.
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            } else {
                QVERIFY(root.writeFile("/mnt/update/m.vexd", a));
                // A valid record, grown to one byte past ExchangeImport::MAX_FILE_BYTES.
                QVERIFY(QFile::resize(path, ExchangeImport::MAX_FILE_BYTES + 1));
            }
        };
        QVERIFY(bench.open());
        QVERIFY(bench.choose(port, operation));
        if (port == 1)
            fillDrive();
        const QStringList boxes = bench.start([&](const QString &box) {
            if (box.startsWith("Import Data"))
                fillDrive();
        });
        QTEST(boxes, "boxes");
        // z.vexd holds B, so both assets are stored whenever the exchange files are beside the
        // rejected one.
        QCOMPARE(bench.stored(resultsDir).keys(),
                 beside ? QStringList({"A_05032024_090430", "B_05032024_090430"}) : QStringList());
        if (beside)
            QCOMPARE(bench.stored(resultsDir).value("A_05032024_090430"), a);
    }

    // The CSV summary of every stored result, on each port: the file holds the blocks of
    // the results in the order listed, byte for byte, and says what it left out.
    void csvSummaryOfEveryStoredResult_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("box");
        // Both ports report the unreadable file as left out.
        const QString leftOut = "\nLeft out, could not be read: 1";
        QTest::newRow("PC") << 0
                            << "Transfer Ready: Results ready for copying.\nAttach the unit to a "
                               "Pc via a USB cable and copy the results file from the removable "
                               "drive that appears." +
                                   leftOut;
        QTest::newRow("memory stick") << 1
                                      << "Transfer Complete: The results have been successfully "
                                         "copied to the USB memory device" +
                                             leftOut;
    }
    void csvSummaryOfEveryStoredResult()
    {
        QFETCH(int, port);
        QFETCH(QString, box);
        TransferBench bench;
        // InPsi makes the occlusion pressures come out in PSI for this test only.
        const CsvStore::InPsi psi;
        const QStringList names = CsvStore::fill(bench.area.root());
        // Four names: three records and the unreadable file.
        QCOMPARE(names.size(), 4);
        QVERIFY(bench.open());
        QVERIFY(bench.choose(port, 1));
        QCOMPARE(bench.start(), QStringList{box});
        QCOMPARE(bench.driveFiles().size(), 1);
        QCOMPARE(bench.driveFile("CSV_Export_*.csv"), CsvStore::summary());
    }

    // Either export of the results goes through them one at a time, each between two turns
    // of the event loop (which polls the channels meanwhile), while the status counts
    // them; once the operator is told the outcome the status is empty again.
    void exportLetsTheEventLoopRun_data()
    {
        QTest::addColumn<int>("operation");
        QTest::newRow("results") << 0;
        QTest::newRow("CSV summary") << 1;
    }
    void exportLetsTheEventLoopRun()
    {
        QFETCH(int, operation);
        TransferBench bench;
        const CsvStore::InPsi psi;
        const QStringList names = CsvStore::fill(bench.area.root());
        QCOMPARE(names.size(), 4);
        QVERIFY(bench.open());
        QVERIFY(bench.choose(1, operation));
        const auto *status = bench.screen->findChild<QLabel *>("label_Status");
        QVERIFY(status);
        TestResultManager *results = TestResultManager::getInstance();
        QStringList statuses, assets;
        // A timer with a zero interval fires on each pass of the event loop, so it fires during
        // the export only if the export lets the loop run.
        QTimer turns;
        QObject::connect(&turns, &QTimer::timeout, [&] {
            // Passes where the status is empty, before and after the export, are ignored.
            if (status->text().isEmpty())
                return;
            if (!statuses.contains(status->text()))
                statuses << status->text();
            // Repeats of the same asset ID in a row are collapsed, which leaves the order in which
            // results were visited.
            if (assets.isEmpty() || assets.last() != results->getCurrentAssetId())
                assets << results->getCurrentAssetId();
            if (qEnvironmentVariableIsSet("RONDIX_PNG_DIR"))
                GuiTest::savePng(bench.screen,
                                 qEnvironmentVariable("RONDIX_PNG_DIR") + "/csv-export.png");
        });
        turns.start(0);
        QStringList statusAtBox;
        const QStringList boxes = bench.start([&](const QString &) {
            // The timer is stopped at the box, so the box's own event loop adds no samples.
            turns.stop();
            statusAtBox << status->text();
        });
        QCOMPARE(boxes, QStringList{"Transfer Complete: The results have been successfully "
                                    "copied to the USB memory device\nLeft out, could not be "
                                    "read: 1"});
        // By the time the box is up, the status is already empty.
        QCOMPARE(statusAtBox, QStringList{QString()});
        QVERIFY(statuses.contains("Exporting: 0"));
        // The count starts at "Exporting: 0" and ends at "Exporting: 4"; the unreadable file is
        // counted among the four.
        QCOMPARE(statuses.last(), QString("Exporting: 4"));
        QVERIFY(assets.size() >= 3);
        // The three readable records are the last assets visited, in list order.
        QCOMPARE(assets.mid(assets.size() - 3),
                 QStringList({"PUMP 17", QString::fromUtf8("P\xc3\xb6mpe, 2"), "=cmd"}));
        // The results exchange file: the stored records behind one header.
        QByteArray exchange = QByteArray::fromHex("01000000");
        // The unreadable file is skipped, and every other file loses its first four bytes behind
        // the single header.
        for (const QString &name : names)
            if (!name.startsWith("broken"))
                exchange += bench.area.root().readFile(resultsDir + name).mid(4);
        if (operation == 0)
            QCOMPARE(bench.driveFile("Results_*.vexd"), exchange);
        else
            QCOMPARE(bench.driveFile("CSV_Export_*.csv"), CsvStore::summary());
    }

    // A stick that fills up or is pulled out while either export of the results runs: the
    // operator is told the copy failed, no part of the file is left behind, and the screen
    // takes keys again. A store larger than what is gathered before a write ends at the
    // first write the stick refuses, before the last result.
    void exportOntoAStickThatGoesAway_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("how");
        // copies is the number of extra records added to the store.
        QTest::addColumn<int>("copies");
        for (int operation : {0, 1}) {
            const QString kind = operation == 0 ? "results: " : "CSV: ";
            QTest::newRow(qPrintable(kind + "stick fills up")) << operation << "full" << 0;
            QTest::newRow(qPrintable(kind + "stick pulled out")) << operation << "pulled" << 0;
            QTest::newRow(qPrintable(kind + "drive folder gone")) << operation << "gone" << 0;
            QTest::newRow(qPrintable(kind + "stick fills up, large store"))
                << operation << "full" << 1500;
        }
    }
    void exportOntoAStickThatGoesAway()
    {
        QFETCH(int, operation);
        QFETCH(QString, how);
        QFETCH(int, copies);
        TransferBench bench;
        TempRoot &root = bench.area.root();
        std::unique_ptr<SmallPartition> stick;
        if (how != "gone") {
            // For "full" and "pulled" the drive folder is a small mounted partition of size 1000.
            // "gone" needs no mount; it deletes the folder instead.
            stick = std::make_unique<SmallPartition>(bench.drive(), 1000);
            if (!stick->mounted())
                QSKIP("mounting a tmpfs is not allowed here");
        }
        const QStringList names = CsvStore::fill(root);
        QCOMPARE(names.size(), 4);
        const QByteArray stored = root.readFile(resultsDir + names.first());
        for (int i = 0; i < copies; ++i)
            QVERIFY(root.writeFile(
                resultsDir + QString("Z%1_05032024_090430").arg(i, 4, 10, QChar('0')), stored));
        QVERIFY(bench.open());
        QVERIFY(bench.choose(1, operation));
        const auto *status = bench.screen->findChild<QLabel *>("label_Status");
        bool away = false;
        QString lastStatus;
        QTimer turns;
        // On the first pass that shows an "Exporting" status, the stick is filled, detached or has
        // its folder removed. away makes sure this happens only once.
        QObject::connect(&turns, &QTimer::timeout, [&] {
            if (!status->text().isEmpty())
                lastStatus = status->text();
            if (away || !status->text().startsWith("Exporting"))
                return;
            away = true;
            if (how == "full")
                QVERIFY(stick->fillUp());
            else if (how == "pulled")
                QCOMPARE(::umount2(QFile::encodeName(bench.drive()).constData(), MNT_DETACH), 0);
            else
                QVERIFY(QDir(bench.drive()).removeRecursively());
        });
        turns.start(0);
        const QStringList boxes = bench.start([&](const QString &) { turns.stop(); });
        QVERIFY(away);
        QCOMPARE(boxes, QStringList{"Warning: Error copying files"});
        QCOMPARE(status->text(), QString());
        // After "full" only the fill-up file remains, so no part of the export file is left
        // behind.
        QCOMPARE(bench.driveFiles(), how == "full" ? QStringList{"fill-up"} : QStringList());
        // With copies, the last status seen must fall short of the full count; with 4 names and
        // 1500 copies, it must stop below "Exporting: 1504".
        const QString all = QString("Exporting: %1").arg(names.size() + copies);
        if (copies > 0)
            QVERIFY2(lastStatus.startsWith("Exporting: ") && lastStatus != all,
                     qPrintable(lastStatus));
        // Choosing again proves the screen takes keys after the failure.
        QVERIFY(bench.choose(1, 2));
    }

    // A stick: the export is told complete only once the stick is unmounted, and the
    // transfer drive is back at the mount point afterwards.
    void exportToAMemoryStick()
    {
        TransferBench bench;
        TempRoot &root = bench.area.root();
        QVERIFY(root.writeFile(resultsDir + "A_05032024_090430", resultFile("A", false)));
        QVERIFY(bench.open());
        UsbDriveController *usb = UsbDriveController::getInstance();
        // Mode 0 is set before the stick is chosen, and setMode must return 0.
        QCOMPARE(usb->setMode(0), 0);
        QVERIFY(bench.choose(1, 0));
        // Clearing the log first leaves only the commands the export runs.
        root.clearCommands();
        QStringList commandsAtBox;
        const QStringList boxes =
            bench.start([&](const QString &) { commandsAtBox = root.commands(); });
        QCOMPARE(boxes, QStringList{"Transfer Complete: The results have been successfully copied "
                                    "to the USB memory device"});
        // By the time the box appears, the transfer drive has been unmounted, the stick mounted
        // and unmounted again, and the transfer drive remounted from /dev/loop0.
        QCOMPARE(commandsAtBox,
                 QStringList({"umount /mnt/update", "mount /dev/sda /mnt/update",
                              "umount /mnt/update", "mount -t vfat /dev/loop0 /mnt/update"}));
        QVERIFY(!bench.driveFile("Results_*.vexd").isEmpty());
        QCOMPARE(usb->getMode(), 0);
        // Afterwards no stick path is kept, and the device path is the drive folder again.
        QCOMPARE(usb->getUsbStickDrivePath(), QString());
        QCOMPARE(usb->getUsbDeviceDrivePath(), bench.drive());
    }
};

RONDIX_TEST(TestDataTransfer)
#include "tst_DataTransfer.moc"
