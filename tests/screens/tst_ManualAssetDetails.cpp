/*
 * Drives the manual asset details screen from a bench that is fed measured channel data, then
 * checks what saving writes to the results directory and what the result manager reads back.
 * AssetBench puts a stopped test of a chosen type on a channel and opens the screen on it. Each
 * test then fills or scans the asset fields, confirms the message box and inspects the result
 * file, the current record and the embedded elements. Tests cover the verdict judged from manual
 * limits, refused and failed saves, asset-name cleaning, collisions with automatic runs, and
 * barcode input gathered across a timer gap.
 */
#include "AssetKeys.h"
#include "BluetoothFavourites.h"
#include "DataManager.h"
#include "GuiTest.h"
#include "LineEdit.h"
#include "ManualAssetDetails.h"
#include "ManualBench.h"
#include "RotaryEncoderComboBox.h"
#include "SummaryManualScreen.h"
#include "TestData.h"
#include "TestRegistry.h"
#include "TestResultElementFlowTest.h"
#include "TestResultElementOccTest.h"
#include "TestResultElementPCATest.h"
#include "TestResultManager.h"
#include "TestSequenceManager.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QtEndian>

using namespace GuiTest;
using namespace AssetKeys;

namespace {
// Channel test types as the settings number them.
enum { flowType = 0, occlusionType = 1, pcaType = 2, userType = 3 };

// Default settings plus a unit serial and one serial per channel, so rows that use them can expect
// "SN-0042" and "CH-000n" for channel index n-1 instead of "XXX-XXXX".
const QByteArray serialSettings = ScreenArea::defaultSettings()
    + "Serial_num=SN-0042\nSerialNumber_ch1=CH-0001\nSerialNumber_ch2=CH-0002\n"
      "SerialNumber_ch3=CH-0003\nSerialNumber_ch4=CH-0004\n";

// The channels are left unfitted, so the power board never writes over the data a test
// puts on them.
struct AssetBench : ManualBench
{
    // Every bench starts from the default settings unless a test passes its own, as the
    // serial-number rows do.
    explicit AssetBench(const QByteArray &settings = ScreenArea::defaultSettings())
        : ManualBench(settings, {0, 1, 2, 3})
    {
    }

    // A stopped test of the given type with one sample per second on the channel.
    void measure(unsigned short channel, int type, unsigned seconds)
    {
        // Both tables are indexed by the test type enum, so userType (3) reuses the flow entries
        // (0 and 3).
        static const int controllerType[] = {0, 1, 2, 0};
        static const int controllerStatus[] = {3, 5, 4, 3};
        // The type is set before the running flag so the stored samples belong to a test of that
        // type.
        data().vSetTestSetting_Type(channel, quint16(type));
        data().vSetTestRunningFlag(PicRunningData(channel, 1));
        ScreenArea::passSeconds(data(), int(seconds));
        // Sample s (1-based) is stored with elapsed-time argument s; the tests then expect sample
        // s to read elapsed time s, volume 0.1·s and pressure s, so after 5 samples the last is 5
        // s and 0.5.
        for (unsigned s = 1; s <= seconds; ++s)
            data().vStoreTestData(TestData(channel, testDataReply(controllerType[type], controllerStatus[type],
                                                                  int(10 * s), s, 100 * s, 6000, 5900)));
        // Clearing the flag after the samples leaves a finished test that still holds every
        // sample, which is what the screen saves.
        data().vSetTestRunningFlag(PicRunningData(channel, 0));
    }

    // The summary is shown first, then the channel is set before the asset screen is shown, so the
    // screen opens already bound to that channel and its verdict is judged from that channel's
    // data.
    ManualAssetDetails *open(unsigned short channel)
    {
        ManualAssetDetails *screen = summary->getManualAsssetScreen();
        summary->showScreen(true);
        screen->setChannel(channel);
        screen->showScreen(true);
        return screen;
    }
};

// Only plain files, sorted by name, so comparisons against a list of expected names do not depend
// on directory order.
QStringList resultFiles()
{
    return QDir(TestResultManager::directory()).entryList(QDir::Files, QDir::Name);
}

template<class T>
T *field(QWidget *screen, const char *name)
{
    // Looks the child up by object name; a missing name yields a null pointer, and the test then
    // crashes on use rather than failing cleanly.
    return screen->findChild<T *>(QLatin1String(name));
}

// Four little-endian bytes, e.g. 4 gives 04 00 00 00.
QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// A string as the result file holds it: byte length, then UTF-16 code units, low byte first.
QByteArray str(const QString &s)
{
    // The prefix counts bytes, not characters: "A1" gives le32(4), then 41 00 31 00.
    QByteArray b = le32(quint32(s.size() * 2));
    for (const QChar c : s)
        b.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    return b;
}
} // namespace

class TestManualAssetDetails : public QObject
{
    Q_OBJECT
private slots:
    // Channel index 2 is shown to the operator as "3", while getChannel keeps the zero-based
    // index.
    void form()
    {
        AssetBench bench;
        ManualAssetDetails *screen = bench.open(2);
        QVERIFY(bench.area.activate());
        QCOMPARE(field<QLabel>(screen, "label_MSG_Prime")->text(), QStringLiteral("Manual Asset Details"));
        QCOMPARE(field<QLabel>(screen, "selectedChannel")->text(), QStringLiteral("3"));
        QCOMPARE(screen->getChannel(), quint16(2));
        auto *status = field<RotaryEncoderComboBox>(screen, "comboBox_status");
        // Three verdict rows; the save tests map row 0 to status 1, row 1 to status 0 and row 2 to
        // status 2.
        QCOMPARE(status->count(), 3);
        QCOMPARE(status->itemText(2), QStringLiteral("Information Only"));
        QTRY_VERIFY(field<LineEdit>(screen, "assetLineEdit")->hasFocus());
        // Also writes a screenshot of the form to the temporary directory.
        QVERIFY(bench.area.savePng(QDir::temp().filePath("ManualAssetDetails.png")));
    }

    void savesTheChannelsTest_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("serials");
        // Columns: channel index, test type, verdict row chosen, status expected in the record and
        // element, and whether the serial settings are loaded.
        QTest::newRow("flow, channel 1, pass, no serial numbers") << 0 << int(flowType) << 0 << 1 << false;
        QTest::newRow("occlusion, channel 2, fail") << 1 << int(occlusionType) << 1 << 0 << true;
        QTest::newRow("PCA, channel 4, information only") << 3 << int(pcaType) << 2 << 2 << true;
        QTest::newRow("flow, channel 4, fail, no serial numbers") << 3 << int(flowType) << 1 << 0 << false;
    }
    void savesTheChannelsTest()
    {
        QFETCH(int, channel);
        QFETCH(int, type);
        QFETCH(int, row);
        QFETCH(int, status);
        QFETCH(bool, serials);
        // Without the serial settings every serial field falls back to "XXX-XXXX".
        AssetBench bench(serials ? serialSettings : ScreenArea::defaultSettings());
        bench.measure(quint16(channel), type, 5);
        const PCA_TEST_DATA bolus{1, 120.5f, 0.75f, 3};
        // Only PCA elements carry boluses, so the two bolus records are injected only for that
        // type.
        if (type == pcaType)
            bench.data().m_listPcaTestData[channel] = {bolus, PCA_TEST_DATA{2, 118.0f, 0.7f, 4}};
        ManualAssetDetails *screen = bench.open(quint16(channel));
        QVERIFY(bench.area.activate());
        screen->setAssetId(QStringLiteral("PUMP 17"));
        field<LineEdit>(screen, "makeLineEdit")->setText(QStringLiteral("Make A"));
        field<LineEdit>(screen, "modelLineEdit")->setText(QStringLiteral("M-2"));
        field<LineEdit>(screen, "serialLineEdit")->setText(QStringLiteral("E-77"));
        QTRY_VERIFY(field<LineEdit>(screen, "assetLineEdit")->hasFocus());
        // The row is chosen by the operator here; the comparison after it proves the box holds the
        // choice before saving.
        chooseVerdict(row, 0);
        QCOMPARE(field<RotaryEncoderComboBox>(screen, "comboBox_status")->currentIndex(), row);

        const Box box = confirm();
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("Save Asset"));
        QCOMPARE(box.text, QStringLiteral("Asset Saved Successfully"));
        QCOMPARE(box.icon, QMessageBox::Information);
        // Whether the save succeeds or not, confirming returns to the summary screen.
        QCOMPARE(bench.area.current(), bench.summary);

        const QStringList files = resultFiles();
        QCOMPARE(files.size(), 1);
        // The space in "PUMP 17" is dropped from the file name but kept in the stored
        // applianceName.
        QVERIFY(files.first().startsWith(QStringLiteral("PUMP17_")));
        TestResultManager *results = TestResultManager::getInstance();
        QVERIFY(results->openApplianceResult(files.first(), true));
        const MedicalApplianceResult record = results->currentApplianceResult();
        QCOMPARE(record.applianceName, QStringLiteral("PUMP 17"));
        QCOMPARE(int(record.overallResult), status);
        QCOMPARE(int(record.retestPeriod), 9);
        QCOMPARE(record.make, QStringLiteral("Make A"));
        QCOMPARE(record.model, QStringLiteral("M-2"));
        QCOMPARE(record.eut_serialNo, QStringLiteral("E-77"));
        // The unit serial goes to both the record and the element; the channel serial only to the
        // element.
        const QString serial = serials ? QStringLiteral("SN-0042") : QStringLiteral("XXX-XXXX");
        const QString channelSerial = serials ? QStringLiteral("CH-000%1").arg(channel + 1) : QStringLiteral("XXX-XXXX");
        QCOMPARE(record.serialNo, serial);
        QCOMPARE(record.testSequenceName, QString(""));
        // A manual save has no test sequence: empty name and null sequence data.
        QVERIFY(record.testSequenceData.isNull());

        // One element per manual save, whatever the test type.
        QCOMPARE(results->getCurrentTestResultSize(), 1);
        TestResultElement *element = results->getTestResultPtr(0);
        // Indexed by test type like the tables in measure; userType has no entry because user
        // tests are refused.
        static const int resultType[] = {1, 3, 2};
        QCOMPARE(int(element->id), resultType[type]);
        QCOMPARE(int(element->status), status);
        QCOMPARE(int(element->channelId), channel + 1);
        QCOMPARE(element->serialNumber, serial);
        QCOMPARE(element->channelSerialNumber, channelSerial);

        QVector<INFUSION_PUMP_REAL_TIME_DATA> samples;
        INFUSION_PUMP_TEST_DATA last;
        TestSequencePassFailLimits limits;
        // The three element classes share sample, last-data and limit members but no common
        // accessor, so each is cast in turn and a fourth class fails the test.
        if (auto *flow = dynamic_cast<TestResultElementFlowTest *>(element)) {
            samples = flow->samples;
            last = flow->testData;
            limits = flow->sequenceElement.limits;
        } else if (auto *occ = dynamic_cast<TestResultElementOccTest *>(element)) {
            samples = occ->samples;
            last = occ->testData;
            limits = occ->sequenceElement.limits;
            QCOMPARE(int(occ->pumpType), 0);
        } else if (auto *pca = dynamic_cast<TestResultElementPCATest *>(element)) {
            samples = pca->samples;
            last = pca->testData;
            limits = pca->sequenceElement.limits;
            QCOMPARE(pca->boluses.size(), 2);
            QCOMPARE(pca->boluses.first().u16BolusCount, bolus.u16BolusCount);
            QCOMPARE(pca->boluses.first().fVolume_Bolus, bolus.fVolume_Bolus);
            QCOMPARE(pca->boluses.last().u32BolusDuration, 4u);
        } else {
            QFAIL("element of an unexpected class");
        }
        // All five stored samples are copied into the element, in order, with no sample dropped or
        // merged.
        QCOMPARE(samples.size(), 5);
        for (int s = 0; s < 5; ++s) {
            QCOMPARE(samples.at(s).u32ElapseTime, quint32(s + 1));
            QCOMPARE(samples.at(s).fVolume, 0.1f * float(s + 1));
            QCOMPARE(int(samples.at(s).s16Pressure), s + 1);
        }
        QCOMPARE(last.u32ElapseTime, 5u);
        QCOMPARE(last.fVolume, 0.5f);
        // The limits this screen clears; the others keep a new element's defaults.
        if (type == flowType) {
            QCOMPARE(limits.flowTarget, 0.0f);
            QCOMPARE(int(limits.flowUpperPct), 0);
            QCOMPARE(int(limits.flowLowerPct), 0);
        } else if (type == occlusionType) {
            QCOMPARE(limits.upperPressure, 0.0f);
            QCOMPARE(limits.lowerPressure, 0.0f);
        } else {
            QCOMPARE(limits.bolusTarget, 0.0f);
            QCOMPARE(int(limits.bolusUpperPct), 0);
            QCOMPARE(int(limits.bolusLowerPct), 0);
        }
    }

    // Checks the saved file byte for byte up to the start of the results, using the date the
    // manager read back so the clock value need not be known in advance.
    void resultFileBytes()
    {
        AssetBench bench(serialSettings);
        bench.measure(1, flowType, 2);
        ManualAssetDetails *screen = bench.open(1);
        QVERIFY(bench.area.activate());
        screen->setAssetId(QStringLiteral("A1"));
        field<LineEdit>(screen, "makeLineEdit")->setText(QStringLiteral("Mk"));
        QCOMPARE(confirm().text, QStringLiteral("Asset Saved Successfully"));
        const QStringList files = resultFiles();
        QCOMPARE(files.size(), 1);
        // The file is read raw before openApplianceResult, so the bytes are exactly what the save
        // wrote.
        QFile file(TestResultManager::directory() + QLatin1Char('/') + files.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(TestResultManager::getInstance()->openApplianceResult(files.first(), false));
        const QDateTime saved = TestResultManager::getInstance()->getCurrentAssetDateTime();
        // The name is the asset, the date as ddMMyyyy and the time as hhmmss, which is why the
        // other tests expect the prefix plus 15 characters.
        QCOMPARE(files.first(), saved.toString(QStringLiteral("'A1_'ddMMyyyy'_'hhmmss")));

        // Fixed leading bytes that every save in this test writes before the date.
        QByteArray expected = QByteArray::fromHex("01000000" "01");
        // The date as a Julian day and the time as milliseconds since midnight, each as four
        // little-endian bytes.
        expected += le32(quint32(saved.date().toJulianDay())) + le32(quint32(saved.time().msecsSinceStartOfDay()));
        // One byte for daylight saving at the saved time, so the expected bytes hold in any
        // season.
        expected += char(saved.isDaylightTime() ? 1 : 0);
        expected += char(9);
        // Twelve strings in file order: the asset name first, the unit serial seventh and the make
        // ninth, the rest empty because the test left those fields blank.
        expected += str("A1") + str("") + str("") + str("") + str("") + str("") + str("SN-0042") + str("")
            + str("Mk") + str("") + str("") + str("");
        expected += QByteArray::fromHex("ffffffff"); // no sequence
        QCOMPARE(bytes.left(expected.size()).toHex(' '), expected.toHex(' '));
        // Then the one flow element as the results' byte array, to the end of the file.
        const QByteArray results = bytes.mid(expected.size());
        // The results block starts with its own byte count excluding these four bytes, so it must
        // run exactly to the end of the file.
        QCOMPARE(results.left(4), le32(quint32(results.size() - 4)));
        QCOMPARE(int(results.at(4)), 1);
    }

    // A user test has no result element class, so the save is refused with a reason rather than
    // written.
    void userTestIsRefused()
    {
        AssetBench bench;
        bench.measure(0, userType, 3);
        bench.open(0)->setAssetId(QStringLiteral("U1"));
        QVERIFY(bench.area.activate());
        const Box box = confirm();
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("Save Asset"));
        QCOMPARE(box.text, QStringLiteral("Asset Failed to Save"));
        QCOMPARE(box.reason, QStringLiteral("A user test has no measurement to save."));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(bench.area.current(), bench.summary);
        // A refused save writes no file at all.
        QVERIFY(resultFiles().isEmpty());
        // The current record was reset all the same.
        QCOMPARE(TestResultManager::getInstance()->getCurrentAssetId(), QStringLiteral("U1"));
        QCOMPARE(TestResultManager::getInstance()->getCurrentTestResultSize(), 0);
    }

    // Unlike the refused user test, a failed write leaves the element in the current record, so
    // the data is not lost from memory.
    void failedWriteIsReported()
    {
        AssetBench bench;
        bench.measure(2, flowType, 3);
        // Where the results directory should be there is a file: nothing can be written.
        QVERIFY(QDir(TestResultManager::directory()).removeRecursively());
        bench.area.root().writeFile("/mnt/data/testResults", "not a directory");
        bench.open(2)->setAssetId(QStringLiteral("W1"));
        QVERIFY(bench.area.activate());
        const Box box = confirm();
        QCOMPARE(box.text, QStringLiteral("Asset Failed to Save"));
        QCOMPARE(box.reason, QStringLiteral("The result could not be written. The data memory may be full."));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(bench.area.current(), bench.summary);
        // The element stays in the current record.
        QCOMPARE(TestResultManager::getInstance()->getCurrentTestResultSize(), 1);
    }

    // Columns: what is typed, what the record stores as the asset, and the file name prefix
    // expected from it.
    void assetIdentityIsCleaned_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("filePrefix");
        QTest::newRow("scanner line end") << "PUMP 17\r\n" << "PUMP 17" << "PUMP17_";
        QTest::newRow("blanks and a tab around") << "  \tICU_12 " << "ICU_12" << "ICU_12_";
        // Dots and slashes are dropped from the file name, so a typed path cannot leave the
        // results directory, while the stored asset keeps them.
        QTest::newRow("path") << "../../etc/x" << "../../etc/x" << "etcx_";
        QTest::newRow("leading dot") << ".P1" << ".P1" << "P1_";
        QTest::newRow("control character inside") << QString("A\x01" "B") << "AB" << "AB_";
        // When nothing usable is left for the file name, the prefix is the separator alone.
        QTest::newRow("parent directory") << ".." << ".." << "_";
        QTest::newRow("only a line end") << "\r\n" << "" << "_";
        QTest::newRow("empty") << "" << "" << "_";
        // The field holds no more than a file name can: three bytes a character here.
        const QString euros(TestResultManager::maxAssetIdLength, QChar(0x20AC));
        QTest::newRow("too long") << euros + "XYZ" << euros << euros + "_";
    }
    // Each row saves a two-second flow test on channel 0 and reads the asset back from the written
    // file.
    void assetIdentityIsCleaned()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, filePrefix);
        AssetBench bench;
        bench.measure(0, flowType, 2);
        bench.open(0)->setAssetId(typed);
        QVERIFY(bench.area.activate());
        const Box box = confirm();
        const QStringList files = resultFiles();
        QCOMPARE(box.text, QStringLiteral("Asset Saved Successfully"));
        QCOMPARE(files.size(), 1);
        QVERIFY2(files.first().startsWith(filePrefix), qPrintable(files.first()));
        // 15 is the ddMMyyyy_hhmmss stamp after the prefix.
        QCOMPARE(files.first().size(), filePrefix.size() + 15);
        QVERIFY(TestResultManager::getInstance()->openApplianceResult(files.first(), false));
        QCOMPARE(TestResultManager::getInstance()->getCurrentAssetId(), stored);
    }

    // Checks that a manual save on channel 0 neither overwrites files nor disturbs the record or
    // sequence of an automatic run on channel index 1.
    void automaticRunsAreLeftAlone()
    {
        AssetBench bench;
        bench.measure(0, flowType, 2);
        // Channel 2 is in the middle of an automatic run of asset AUTO1: its sequence,
        // its record and one finished step.
        TestSequenceManager *sequences = TestSequenceManager::getInstance();
        QVERIFY(sequences->createNewTestSequence(QStringLiteral("Ward")));
        QVERIFY(sequences->openTestSequence(QStringLiteral("Ward")));
        sequences->insertTestElement(1, 0);
        QVERIFY(sequences->saveCurrentTestSequence());
        QVERIFY(sequences->openTestSequence(QStringLiteral("Ward"), 1));
        TestResultManager *results = TestResultManager::getInstance();
        results->deleteAllTestResults(1);
        results->setAssetId(QStringLiteral("AUTO1"), 1);
        results->setCurrentOverallStatus(TEST_PASS, 1);
        results->setApplianceData(QStringLiteral("Mk"), QStringLiteral("Md"), QStringLiteral("S"), 1);
        results->addTestResult(new TestResultElementFlowTest, 1);
        const MedicalApplianceResult autoRecord = results->currentApplianceResult(1);
        QByteArray autoSequence;
        sequences->copyTestDataIntoByteArray(autoSequence, 1);
        QVERIFY(!autoSequence.isEmpty());
        // Its earlier save of the same asset in this very second, and the next two.
        const QDateTime now = QDateTime::currentDateTime();
        QStringList autoFiles;
        // Files for this second and the next two keep the name collision in place even if the
        // clock ticks over before the manual save runs.
        for (int s = 0; s < 3; ++s) {
            MedicalApplianceResult r;
            r.applianceName = QStringLiteral("AUTO1");
            r.testDate = now.addSecs(s);
            autoFiles << TestResultManager::fileNameFor(r);
            bench.area.root().writeFile("/mnt/data/testResults/" + autoFiles.last(), "automatic run");
        }

        bench.open(0)->setAssetId(QStringLiteral("AUTO1"));
        QVERIFY(bench.area.activate());
        // Same asset, same second: the save is refused rather than writing over the automatic
        // file.
        const Box refused = confirm();
        QCOMPARE(refused.text, QStringLiteral("Asset Failed to Save"));
        QCOMPARE(refused.reason, QStringLiteral("This asset already has a result saved in this second. Save again."));
        // The directory still holds exactly the three automatic files, each with its original
        // content.
        QCOMPARE(resultFiles(), autoFiles);
        for (const QString &name : autoFiles) {
            QFile file(TestResultManager::directory() + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("automatic run"));
        }
        // The automatic record, its element count and its sequence bytes on channel index 1 are
        // unchanged by the refused save.
        QCOMPARE(results->currentApplianceResult(1), autoRecord);
        QCOMPARE(results->getCurrentTestResultSize(1), 1);
        QByteArray sequenceNow;
        sequences->copyTestDataIntoByteArray(sequenceNow, 1);
        QCOMPARE(sequenceNow, autoSequence);
        QCOMPARE(sequences->getCurrentTestSequenceName(1), QStringLiteral("Ward"));

        // A second later the manual save goes through, beside the automatic files.
        bench.summary->getManualAsssetScreen()->setAssetId(QStringLiteral("MAN1"));
        // The asset is changed before the screen reopens, and the new name does not collide with
        // any existing file.
        bench.open(0);
        QCOMPARE(confirm().text, QStringLiteral("Asset Saved Successfully"));
        // Three automatic files plus the one manual save.
        QCOMPARE(resultFiles().size(), 4);
        QCOMPARE(results->currentApplianceResult(1), autoRecord);
    }

    // Checks that leaving with F1 saves nothing, that typed entries survive a return to the
    // screen, and that a chosen verdict does not.
    void entriesStayAndBackSavesNothing()
    {
        AssetBench bench;
        bench.measure(1, flowType, 2);
        ManualAssetDetails *screen = bench.open(1);
        QVERIFY(bench.area.activate());
        QTRY_VERIFY(field<LineEdit>(screen, "assetLineEdit")->hasFocus());
        // Typing lands in the asset field because it has focus on opening.
        QVERIFY(typeIntoFocusedField(QStringLiteral("B7")));
        // One turn moves focus on, so ACME goes into the make field, as the later check on
        // makeLineEdit shows.
        turn(1);
        QVERIFY(typeIntoFocusedField(QStringLiteral("ACME")));
        chooseVerdict(2, 0, 3);
        QCOMPARE(screen->getAssetId(), QStringLiteral("B7"));
        // F1 leaves to the summary without a save.
        key(Qt::Key_F1);
        QCOMPARE(bench.area.current(), bench.summary);
        QVERIFY(resultFiles().isEmpty());

        // The entries stay; the verdict box opens again on what the limits make of the
        // test, here none: Pass.
        bench.open(1);
        // The entries survive both going back and a successful save.
        QCOMPARE(screen->getAssetId(), QStringLiteral("B7"));
        QCOMPARE(field<LineEdit>(screen, "makeLineEdit")->text(), QStringLiteral("ACME"));
        QCOMPARE(field<RotaryEncoderComboBox>(screen, "comboBox_status")->currentIndex(), 0);
        // Confirming without choosing saves the judged Pass, not the row picked before F1.
        QCOMPARE(confirm().text, QStringLiteral("Asset Saved Successfully"));
        bench.open(1);
        QCOMPARE(screen->getAssetId(), QStringLiteral("B7"));
        QCOMPARE(field<LineEdit>(screen, "makeLineEdit")->text(), QStringLiteral("ACME"));
        QCOMPARE(field<RotaryEncoderComboBox>(screen, "comboBox_status")->currentIndex(), 0);
    }

    // The verdict box opens on the verdict of the channel's manual limits for the test
    // measured (6.0 ml/h instantaneous, 5.9 average, 0.5 ml after 5 s of a 900 s test,
    // peak 0 mmHg; boluses of 0.75 and 0.7 ml); unconfirmed, that is what is saved.
    void verdictBoxOpensOnTheJudgedVerdict_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("limitType");
        QTest::addColumn<float>("target"); // flow, bolus or upper pressure
        QTest::addColumn<int>("upperPct");
        QTest::addColumn<int>("lowerPct"); // or the lower pressure
        QTest::addColumn<int>("row");
        // Columns: test type, limitType, target, upper percent, lower percent or lower pressure,
        // and the row the box should open on.
        QTest::newRow("flow without limits") << int(flowType) << 0u << 0.0f << 0 << 0 << 0;
        // Target 6.0 ±5% gives 5.7 to 6.3, and 6.0 ml/h lies inside: Pass.
        QTest::newRow("instant in band") << int(flowType) << 0u << 6.0f << 5 << 5 << 0;
        // Target 5.0 ±10% gives 4.5 to 5.5; 6.0 is above: Fail.
        QTest::newRow("instant out of band") << int(flowType) << 0u << 5.0f << 10 << 10 << 1;
        // 5.0 +20% is exactly 6.0, so a value on the bound still passes.
        QTest::newRow("instant on the upper bound") << int(flowType) << 0u << 5.0f << 20 << 0 << 0;
        // limitType 1 judges the average: 6.5 ±5% gives about 6.18 to 6.83, and 5.9 is below.
        QTest::newRow("average out of band") << int(flowType) << 1u << 6.5f << 5 << 5 << 1;
        // limitType 2 judges volume: 90 ml over the 900 s test is 0.5 ml by 5 s, matching the 0.5
        // ml measured.
        QTest::newRow("volume as expected by 5 s") << int(flowType) << 2u << 90.0f << 5 << 5 << 0;
        // 180 ml over 900 s would be 1.0 ml by 5 s, so 0.5 ml falls short.
        QTest::newRow("volume short of 5 s") << int(flowType) << 2u << 180.0f << 5 << 5 << 1;
        QTest::newRow("occlusion peak in") << int(occlusionType) << 0u << 300.0f << 0 << 0 << 0;
        // A peak of 0 mmHg is below the lower pressure of 100: Fail.
        QTest::newRow("occlusion peak below lower") << int(occlusionType) << 0u << 300.0f << 0 << 100 << 1;
        // With no upper pressure the occlusion counts as without limits, and the lower pressure of
        // 100 is ignored.
        QTest::newRow("occlusion without limits") << int(occlusionType) << 0u << 0.0f << 0 << 100 << 0;
        // 0.75 ±10% gives 0.675 to 0.825; both boluses, 0.75 and 0.7, lie inside.
        QTest::newRow("boluses in band") << int(pcaType) << 0u << 0.75f << 10 << 10 << 0;
        // 0.5 ±10% gives 0.45 to 0.55; a bolus outside the band fails the test.
        QTest::newRow("a bolus out of band") << int(pcaType) << 0u << 0.5f << 10 << 10 << 1;
        QTest::newRow("boluses without limits") << int(pcaType) << 0u << 0.0f << 10 << 10 << 0;
    }
    void verdictBoxOpensOnTheJudgedVerdict()
    {
        QFETCH(int, type);
        QFETCH(quint32, limitType);
        QFETCH(float, target);
        QFETCH(int, upperPct);
        QFETCH(int, lowerPct);
        QFETCH(int, row);
        AssetBench bench;
        const unsigned short channel = 2;
        // A 900 s test length is what the volume rows scale their target against.
        bench.data().vSetTestSetting_ElapseTime(channel, 900);
        bench.measure(channel, type, 5);
        // Boluses are set for every row; only the PCA rows judge them.
        bench.data().m_listPcaTestData[channel] = {PCA_TEST_DATA{1, 120.5f, 0.75f, 3},
                                                   PCA_TEST_DATA{2, 118.0f, 0.7f, 4}};
        // Starts from the channel's current manual limits so only the fields under test change.
        TestSequencePassFailLimits limits = bench.data().getManualPassFailLimits(channel);
        limits.limitType = limitType;
        if (type == flowType) {
            limits.flowTarget = target;
            limits.flowUpperPct = quint8(upperPct);
            limits.flowLowerPct = quint8(lowerPct);
        } else if (type == occlusionType) {
            limits.upperPressure = target;
            limits.lowerPressure = float(lowerPct);
        } else {
            limits.bolusTarget = target;
            limits.bolusUpperPct = quint8(upperPct);
            limits.bolusLowerPct = quint8(lowerPct);
        }
        // Limits are stored before the screen opens, since the verdict is judged on opening.
        bench.data().setManualPassFailLimits(channel, limits);
        ManualAssetDetails *screen = bench.open(channel);
        QVERIFY(bench.area.activate());
        screen->setAssetId(QStringLiteral("V1"));
        QCOMPARE(field<RotaryEncoderComboBox>(screen, "comboBox_status")->currentIndex(), row);
        QCOMPARE(confirm().text, QStringLiteral("Asset Saved Successfully"));
        // Unconfirmed, the judged row is what is saved: row 0 stores status 1, row 1 stores status
        // 0.
        QCOMPARE(int(TestResultManager::getInstance()->currentApplianceResult().overallResult),
                 row == 0 ? 1 : 0);
    }

    // The operator keeps the choice: a test its limits fail is saved as passed when the
    // operator says so, and the next visit opens on the limits' verdict again.
    void operatorOverridesTheJudgedVerdict()
    {
        AssetBench bench;
        bench.measure(0, flowType, 5);
        TestSequencePassFailLimits limits = bench.data().getManualPassFailLimits(0);
        limits.limitType = 0;
        // 5.0 ±10% gives 4.5 to 5.5, and the 6.0 ml/h measured fails.
        limits.flowTarget = 5.0f;
        limits.flowUpperPct = 10;
        limits.flowLowerPct = 10;
        bench.data().setManualPassFailLimits(0, limits);
        ManualAssetDetails *screen = bench.open(0);
        QVERIFY(bench.area.activate());
        screen->setAssetId(QStringLiteral("O1"));
        QTRY_VERIFY(field<LineEdit>(screen, "assetLineEdit")->hasFocus());
        // Opens on the judged Fail before the operator changes it.
        QCOMPARE(field<RotaryEncoderComboBox>(screen, "comboBox_status")->currentIndex(), 1);
        chooseVerdict(0, 1);
        QCOMPARE(confirm().text, QStringLiteral("Asset Saved Successfully"));
        TestResultManager *results = TestResultManager::getInstance();
        QCOMPARE(int(results->currentApplianceResult().overallResult), 1);
        // The override reaches both the record and the single element.
        QCOMPARE(int(results->getTestResultPtr(0)->status), 1);
        bench.open(0);
        // The next visit judges again and opens on Fail, not on the override.
        QCOMPARE(field<RotaryEncoderComboBox>(screen, "comboBox_status")->currentIndex(), 1);
    }

    // An occlusion test is stored with the pump type the channel was set up with, and
    // reads back so from the file.
    void occlusionKeepsItsPumpType_data()
    {
        QTest::addColumn<int>("setUp");
        QTest::addColumn<int>("stored");
        QTest::newRow("Manual") << 0 << 0;
        QTest::newRow("Auto Reverse") << 1 << 1;
    }
    // The pump type set on channel index 1 before measuring is what the saved element carries.
    void occlusionKeepsItsPumpType()
    {
        QFETCH(int, setUp);
        QFETCH(int, stored);
        AssetBench bench;
        bench.data().vSetOcclusionInfusionPumpType(1, quint8(setUp));
        bench.measure(1, occlusionType, 3);
        bench.open(1)->setAssetId(QStringLiteral("P1"));
        QVERIFY(bench.area.activate());
        QCOMPARE(confirm().text, QStringLiteral("Asset Saved Successfully"));
        const QStringList files = resultFiles();
        QCOMPARE(files.size(), 1);
        TestResultManager *results = TestResultManager::getInstance();
        // Clearing the results first means the element checked comes from the file, not from
        // memory.
        results->deleteAllTestResults();
        QVERIFY(results->openApplianceResult(files.first(), true));
        auto *occ = dynamic_cast<TestResultElementOccTest *>(results->getTestResultPtr(0));
        QVERIFY(occ);
        QCOMPARE(int(occ->pumpType), stored);
        // Only the byte: the embedded step keeps a new step's defaults.
        QCOMPARE(int(occ->sequenceElement.setting.u8InfusionPumpType), 0);
    }

    // A language change drops the channel binding and resets the verdict, but keeps the typed
    // asset.
    void languageChangeEmptiesTheChannel()
    {
        AssetBench bench;
        bench.measure(0, flowType, 2);
        ManualAssetDetails *screen = bench.open(0);
        QVERIFY(bench.area.activate());
        screen->setAssetId(QStringLiteral("L1"));
        chooseVerdict(1, 0);
        QEvent change(QEvent::LanguageChange);
        // Sent synchronously, so the screen has handled the event before the checks.
        QCoreApplication::sendEvent(screen, &change);
        QCOMPARE(field<QLabel>(screen, "selectedChannel")->text(), QString());
        // The verdict row returns to 0 even though row 1 was chosen.
        QCOMPARE(field<RotaryEncoderComboBox>(screen, "comboBox_status")->currentIndex(), 0);
        QCOMPARE(screen->getAssetId(), QStringLiteral("L1"));
        // Without a channel nothing is saved, and the operator is told so.
        QCOMPARE(confirm().text, QStringLiteral("Asset Failed to Save"));
        QVERIFY(resultFiles().isEmpty());
    }

    // Each piece is emitted as scanner data; an empty piece stands for the gap timer running out,
    // which lands what has been gathered.
    void barcode_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces"); // an empty piece: the gap runs out
        QTest::addColumn<QString>("asset");
        QTest::newRow("two pieces within the gap") << QList<QByteArray>{"PU", "MP9", ""} << "PUMP9";
        // The first gap lands OLD; NEW is then gathered separately and replaces it at the second
        // gap.
        QTest::newRow("two pieces with a gap between") << QList<QByteArray>{"OLD", "", "NEW", ""} << "NEW";
        // Bytes after a zero byte are dropped, so "XY" never reaches the field.
        QTest::newRow("a zero byte ends the code") << QList<QByteArray>{QByteArray("AB\0XY", 5), ""} << "AB";
        QTest::newRow("line end of the scanner") << QList<QByteArray>{"X12\r\n", ""} << "X12";
        // Bytes are read as Latin-1, so 0xC4 becomes one character.
        QTest::newRow("8-bit characters") << QList<QByteArray>{"\xc4" "1", ""} << QString::fromLatin1("\xc4" "1");
        // A scanner that never pauses: the field's longest identity is kept, the rest dropped.
        QTest::newRow("longer than the field")
            << QList<QByteArray>{QByteArray(70, 'A'), "0123456789", QByteArray(1 << 20, 'Z'), ""}
            << QString(70, QLatin1Char('A')) + QStringLiteral("0123456");
    }
    // The asset starts as "typed" so each row also proves a landed scan replaces what was typed.
    void barcode()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QString, asset);
        AssetBench bench;
        ManualAssetDetails *screen = bench.summary->getManualAsssetScreen();
        screen->setAssetId(QStringLiteral("typed"));
        // The screen's only timer is the gap: single-shot and 200 ms.
        auto *gap = screen->findChild<QTimer *>();
        QVERIFY(gap);
        QVERIFY(gap->isSingleShot());
        QCOMPARE(gap->interval(), 200);
        BluetoothFavourites *bt = BluetoothFavourites::getInstance();
        for (const QByteArray &piece : pieces) {
            if (piece.isEmpty()) {
                QVERIFY(gap->isActive());
                // The slot is called directly instead of waiting for the timer, and the timer is
                // then stopped so it cannot land the data a second time.
                screen->btDataTimeout(); // what the timer does when the gap has run out
                gap->stop();
            } else {
                const QString before = screen->getAssetId();
                emit bt->btBarcodeDataReceived(piece);
                // Data only lands when the gap runs out, never while a piece arrives.
                QCOMPARE(screen->getAssetId(), before); // nothing lands before the gap
            }
        }
        // In the long row only the first 77 characters are kept: 70 A's and "0123456"; the later
        // megabyte is dropped.
        QCOMPARE(screen->getAssetId(), asset);
    }

    // Checks that a scan lands through the real 200 ms timer even while another screen is shown.
    void barcodeLandsAfterTheGap()
    {
        AssetBench bench;
        ManualAssetDetails *screen = bench.summary->getManualAsssetScreen();
        // The asset screen is created but not shown; the scan still reaches it.
        bench.summary->showScreen(true); // another screen is shown
        emit BluetoothFavourites::getInstance()->btBarcodeDataReceived("S-1");
        QCOMPARE(screen->getAssetId(), QString());
        // The wait allows 5 s so a slow event loop still lets the 200 ms timer fire.
        QTRY_COMPARE_WITH_TIMEOUT(screen->getAssetId(), QStringLiteral("S-1"), 5000);
    }
};

// Registers the test class with the program's test runner.
RONDIX_TEST(TestManualAssetDetails)
#include "tst_ManualAssetDetails.moc"
