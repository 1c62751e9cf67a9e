/*
 * Checks the binary form of test sequence steps and test results: the default bytes of each step
 * type, where each limit sits, round trips through the list factories, refusal of data they cannot
 * read, and the table of test type details. Elements are written by their serialize method on a
 * QDataStream prepared by StreamHelper::setup, and the factories turn lists into one byte array of
 * type-prefixed elements and back. The expected bytes show strings as a 32-bit byte length plus
 * UTF-16 code units, with 0xFFFFFFFF for a null string, multi-byte numbers as little-endian, and
 * float members in eight bytes.
 */
#include "StreamHelper.h"
#include "TestElementDetails.h"
#include "TestRegistry.h"
#include "TestResultElementFlowTest.h"
#include "TestResultElementOccTest.h"
#include "TestResultElementPCATest.h"
#include "TestResultElementUserTest.h"
#include "TestResultFactory.h"
#include "TestSequenceElementFlowTest.h"
#include "TestSequenceElementOccTest.h"
#include "TestSequenceElementPCATest.h"
#include "TestSequenceElementUserTest.h"
#include "TestSequenceFactory.h"

#include <QTest>

namespace {
// Turns spaced hex text into bytes; QByteArray::fromHex skips the blanks, so fields can be grouped
// for reading.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// Serializes one element into a fresh byte array; with withType set the type byte comes first,
// without it the same bytes follow minus that byte.
template <typename Element>
QByteArray streamed(const Element &element, bool withType)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    StreamHelper::setup(out);
    element.serialize(out, withType);
    return bytes;
}

// The limits of a default flow, PCA or occlusion step, after the type byte.
const char *const MEASURED_LIMITS = "01 0000000000005940 0a 0a 0000000000002440 0000000000002440"
                                    " 0000000000005940 0a 0a";
} // namespace

class TestTestElements : public QObject
{
    Q_OBJECT
private slots:
    // Each id from 0 to 3 has a name and flags in the registry, and unknown ids give null.
    void registryTable()
    {
        auto *registry = TestElementDetails::getInstance();
        const struct { unsigned char id; const char *name; int flags; } table[] = {
            {0, "User Test", 0x3F}, {1, "Flow Rate Test", 0x20},
            {2, "PCA Test", 0x20}, {3, "Occlusion Test", 0x20}};
        for (const auto &row : table) {
            const auto *details = registry->getDetails(row.id);
            QVERIFY(details);
            QCOMPARE(details->id, row.id);
            QCOMPARE(details->name(), QString(row.name));
            QCOMPARE(details->flags, row.flags);
        }
        QVERIFY(!registry->getDetails(4));
        QVERIFY(!registry->getDetails(255));
        // Channel setting type (0 flow, 1 occlusion, 2 PCA, 3 user) <-> element type.
        const unsigned char elementOfSetting[] = {1, 3, 2, 0};
        for (unsigned char s = 0; s < 4; ++s) {
            QCOMPARE(TestElementDetails::elementTypeFromSettingType(s), elementOfSetting[s]);
            QCOMPARE(TestElementDetails::settingTypeFromElementType(elementOfSetting[s]), s);
        }
        // A setting type outside 0 to 3 maps to 0xFF rather than to an element type.
        QCOMPARE(TestElementDetails::elementTypeFromSettingType(4), (unsigned char)0xFF);
    }

    // Flow, PCA and occlusion steps share the limits block MEASURED_LIMITS right after their type
    // byte; the user step has the same layout filled with zeros.
    void defaultSequenceElementBytes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("user") << 0
                              << hex("00 01 0000000000000000 00 00 0000000000000000 0000000000000000"
                                     " 0000000000000000 00 00  00000000 00000000");
        QTest::newRow("flow") << 1
                              << hex("01") + hex(MEASURED_LIMITS)
                                     + hex("0000000000005940 0000 1e00 84030000 00 00");
        QTest::newRow("pca") << 2
                             << hex("02") + hex(MEASURED_LIMITS)
                                    + hex("0000000000002440 0000000000000000 0000000000000000"
                                          " 0000000000000000 1e00 84030000");
        QTest::newRow("occlusion") << 3 << hex("03") + hex(MEASURED_LIMITS) + hex("00");
    }

    void defaultSequenceElementBytes()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, bytes);
        std::unique_ptr<TestSequenceElement> element(TestSequenceFactory::createElement(type));
        QVERIFY(element);
        QCOMPARE(int(element->id), type);
        // Comparing toHex(' ') makes a mismatch print as spaced hex instead of raw bytes.
        QCOMPARE(streamed(*element, true).toHex(' '), bytes.toHex(' '));
        QCOMPARE(streamed(*element, false), bytes.mid(1));

        // Reading the list stream gives back the same element, byte for byte.
        QList<TestSequenceElement *> list;
        // fromByteArray reads type-prefixed elements until the data ends, so one element's bytes
        // give a list of one.
        QVERIFY(TestSequenceFactory::fromByteArray(bytes, list));
        QCOMPARE(list.size(), 1);
        // Writing the read element again gives the input back, so no field is lost or reordered on
        // the way.
        QCOMPARE(streamed(*list.first(), true), bytes);
        // fromByteArray allocates the elements and the caller frees them.
        qDeleteAll(list);
    }

    // Defaults have equal upper and lower limits, so only unequal ones show that each limit
    // sits in its own place in the stored bytes and is read back into its own member.
    void unequalLimitsKeepTheirPlaces()
    {
        TestSequenceElementFlowTest flow;
        flow.limits.flowTarget = 80.0f;
        flow.limits.flowUpperPct = 15;
        flow.limits.flowLowerPct = 5;
        flow.limits.upperPressure = 12.5f;
        flow.limits.lowerPressure = 7.5f;
        flow.limits.bolusTarget = 250.0f;
        flow.limits.bolusUpperPct = 20;
        flow.limits.bolusLowerPct = 3;
        // Traced: type 01, a byte 01, flowTarget 80 as 0000000000005440, flowUpperPct 15 as 0f,
        // flowLowerPct 5, upperPressure 12.5, lowerPressure 7.5, bolusTarget 250 as
        // 0000000000406f40, bolusUpperPct 20 as 14 and bolusLowerPct 3.
        const QByteArray limits = hex("01 01 0000000000005440 0f 05 0000000000002940"
                                      " 0000000000001e40 0000000000406f40 14 03");
        const QByteArray bytes = streamed(flow, true);
        // Only the start of the bytes is compared; the flow setting behind the limits keeps its
        // defaults.
        QCOMPARE(bytes.left(limits.size()).toHex(' '), limits.toHex(' '));

        QList<TestSequenceElement *> list;
        QVERIFY(TestSequenceFactory::fromByteArray(bytes, list));
        QCOMPARE(list.size(), 1);
        // Read through the base pointer, since the limits are a member of TestSequenceElement
        // itself.
        const TestSequencePassFailLimits &read = list.first()->limits;
        QCOMPARE(int(read.flowUpperPct), 15);
        QCOMPARE(int(read.flowLowerPct), 5);
        QCOMPARE(read.upperPressure, 12.5f);
        QCOMPARE(read.lowerPressure, 7.5f);
        QCOMPARE(int(read.bolusUpperPct), 20);
        QCOMPARE(int(read.bolusLowerPct), 3);
        qDeleteAll(list);
    }

    void userStepKeepsEmptyTextsEmpty()
    {
        TestSequenceElementUserTest step;
        // A default user step holds an empty, non-null units string; QDataStream writes it as
        // length 0, whereas a null string is written as 0xFFFFFFFF, and the round trip must keep
        // that difference.
        QVERIFY(!step.units.isNull());
        QList<TestSequenceElement *> in{&step};
        QList<TestSequenceElement *> out;
        QVERIFY(TestSequenceFactory::fromByteArray(TestSequenceFactory::toByteArray(in), out));
        const auto *read = static_cast<TestSequenceElementUserTest *>(out.first());
        QVERIFY(read->units.isEmpty());
        QVERIFY(!read->units.isNull());
        qDeleteAll(out);
    }

    void copiesKeepTheirOwnType()
    {
        TestSequenceElementFlowTest flow;
        flow.limits.flowTarget = 42.5f;
        flow.setting.u32ElapseTimeSetting = 60;
        // The constructor taking a pointer copies limits and setting from the given step.
        TestSequenceElementFlowTest copy(&flow);
        QCOMPARE(copy.limits.flowTarget, 42.5f);
        QCOMPARE(copy.setting.u32ElapseTimeSetting, 60);
        // Equal bytes include the type byte 01 and the flow-only fields, so the clone made through
        // the base class is a flow step.
        std::unique_ptr<TestSequenceElement> clone(flow.clone());
        QCOMPARE(streamed(*clone, true), streamed(flow, true));
    }

    void listStreamRefusesWhatItCannotRead_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray occlusion = hex("03") + hex(MEASURED_LIMITS) + hex("00");
        // Rows: type 04 between two whole occlusion steps, type 04 as the last byte, a second step
        // cut after 20 bytes, and a flow type byte with nothing behind it.
        QTest::newRow("unknown type") << occlusion + hex("04") + occlusion;
        QTest::newRow("unknown type at the end") << occlusion + hex("04");
        QTest::newRow("cut inside an element") << occlusion + occlusion.left(20);
        QTest::newRow("only a type byte") << hex("01");
    }

    void listStreamRefusesWhatItCannotRead()
    {
        QFETCH(QByteArray, data);
        QList<TestSequenceElement *> sequence;
        // A refusal leaves the list empty even when whole elements came before the bad one, so the
        // caller gets all elements or none.
        QVERIFY(!TestSequenceFactory::fromByteArray(data, sequence));
        QVERIFY(sequence.isEmpty());
        QList<TestResultElement *> results;
        // The same data is refused by the result factory too, with its list also left empty.
        QVERIFY(!TestResultFactory::fromByteArray(data, results));
        QVERIFY(results.isEmpty());
    }

    void emptyListsStreamAsNothing()
    {
        // An empty list streams as a null byte array, and an empty byte array reads as success
        // with no elements.
        QVERIFY(TestSequenceFactory::toByteArray({}).isNull());
        QList<TestSequenceElement *> list;
        QVERIFY(TestSequenceFactory::fromByteArray(QByteArray(), list));
        QVERIFY(list.isEmpty());
        // Type 4 has no step or result class, so both factories return null.
        QVERIFY(!TestSequenceFactory::createElement(4));
        QVERIFY(!TestResultFactory::createElement(4));
    }

    void userResultBytes()
    {
        TestResultElementUserTest result;
        result.status = TEST_PASS;
        result.channelId = 2;
        result.serialNumber = "S";
        result.testName = "T";
        // QLatin1String("") gives an empty but non-null string, written as 00000000, while the
        // board serial left null is written as ffffffff.
        result.testUnits = QLatin1String("");
        result.result = 1.5f;
        // type, status, channel, null board serial, "S", "T", "" , 1.5
        QCOMPARE(streamed(result, true).toHex(' '),
                 hex("00 01 0200 ffffffff 02000000 5300 02000000 5400 00000000 000000000000f83f")
                     .toHex(' '));
        // For a user result, getResult gives the stored value and getCustomName gives the test
        // text.
        QCOMPARE(result.getResult(), 1.5f);
        QCOMPARE(result.getCustomName(), QString("T"));
    }

    void occlusionResultStreamsPumpTypeFirst()
    {
        TestResultElementOccTest result;
        result.channelId = 4;
        result.pumpType = 1;
        result.testData.u8TestType = 1;
        INFUSION_PUMP_REAL_TIME_DATA sample;
        sample.s16Pressure = 300;
        sample.u32ElapseTime = 7;
        result.samples.append(sample);
        // Traced: type 03, status 00, channel 4 as 0400, two null strings, pumpType 01, testData
        // as 102 zero bytes then u8TestType, a sample count of 1, the sample's zero fields,
        // pressure 300 as 2c01 and elapsed time 7 as 07000000, and last a default occlusion step
        // with its own type byte.
        const QByteArray expected = hex("03 00 0400 ffffffff ffffffff 01") + QByteArray(102, 0)
            + hex("01") // testData: last byte u8TestType
            + hex("01000000") + QByteArray(24, 0) + hex("2c01 07000000")
            + hex("03") + hex(MEASURED_LIMITS) + hex("00");
        QCOMPARE(streamed(result, true).toHex(' '), expected.toHex(' '));
        // A result type without a value or a text gives 0 and a null name.
        QCOMPARE(result.getResult(), 0.0f);
        QVERIFY(result.getCustomName().isNull());
    }

    void resultsReadBackWhole()
    {
        // One PCA result with 900 samples and two boluses and one user result; the list must come
        // back byte for byte with its counts.
        auto *pca = new TestResultElementPCATest;
        pca->status = TEST_INFORMATION_ONLY;
        pca->channelSerialNumber = "CH-9";
        for (int i = 0; i < 900; ++i) {
            INFUSION_PUMP_REAL_TIME_DATA s;
            s.u32ElapseTime = quint32(i);
            s.fVolume = i / 10.0f;
            pca->samples.append(s);
        }
        PCA_TEST_DATA bolus;
        bolus.u16BolusCount = 1;
        bolus.fVolume_Bolus = 0.5f;
        pca->boluses << bolus << bolus;
        // The step stored inside the result is streamed with it, so its bolus target comes back on
        // reading.
        pca->sequenceElement.limits.bolusTarget = 0.5f;
        auto *user = new TestResultElementUserTest;
        user->testName = "Alarm sounds";
        QList<TestResultElement *> list{pca, user};
        const QByteArray data = TestResultFactory::toByteArray(list);

        QList<TestResultElement *> back;
        QVERIFY(TestResultFactory::fromByteArray(data, back));
        QCOMPARE(back.size(), 2);
        QCOMPARE(TestResultFactory::toByteArray(back), data);
        const auto *readPca = static_cast<TestResultElementPCATest *>(back.first());
        QCOMPARE(readPca->samples.size(), 900);
        QCOMPARE(readPca->samples.last().u32ElapseTime, 899u);
        QCOMPARE(readPca->boluses.size(), 2);
        QCOMPARE(readPca->sequenceElement.limits.bolusTarget, 0.5f);
        // Deleting through the base pointer frees each element whole (checked under ASan).
        qDeleteAll(list);
        qDeleteAll(back);
    }

    void hostileCountsEndTheRead_data()
    {
        QTest::addColumn<QByteArray>("data");
        // A flow result's fixed fields: type 01, status 01, channel 1, two null strings and zero
        // bytes up to the 32-bit count that the rows vary.
        const QByteArray head = hex("01 01 0100 ffffffff ffffffff") + QByteArray(103, 0);
        // A count of 0x7FFFFFFF with only 30 bytes behind it: the read must stop at the end of the
        // data instead of filling the count.
        QTest::newRow("count far past the data") << head + hex("ffffff7f") + QByteArray(30, 0);
        // ffffffff is −1 as a signed 32-bit count.
        QTest::newRow("negative count") << head + hex("ffffffff");
        // After an empty sample list this flow result carries an occlusion step, and the whole
        // read fails.
        QTest::newRow("embedded step of another type")
            << head + hex("00000000") + hex("03") + hex(MEASURED_LIMITS) + hex("00");
    }

    void hostileCountsEndTheRead()
    {
        QFETCH(QByteArray, data);
        QList<TestResultElement *> list;
        QVERIFY(!TestResultFactory::fromByteArray(data, list));
        QVERIFY(list.isEmpty());
    }
};

RONDIX_TEST(TestTestElements)
#include "tst_TestElements.moc"
