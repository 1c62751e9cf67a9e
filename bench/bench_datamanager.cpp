// A 24-hour test on all four channels: one test-data reply per channel per second
// through DataManager, with the remote-control full-record history on as well. Reports
// the time per reply and the bytes each history spends per stored record, in all; a
// second benchmark shows that a reply late in a long test costs what an early one does,
// and a third that the PC link answers a poll at the end of a day's history as fast as
// at its start.
//
// The replies come on the benchmark's own clock, a second a reply, as the controllers give
// them: the live data judges a count against the time since the start, and a day fed in a
// fraction of a second would time the refusal of replies, not their taking. A benchmark
// fails where a reply it fed was not taken.
#include "BenchRun.h"
#include "DataManager.h"
#include "DorvalenPacket.h"
#include "InfusionPumpPowerBoardManager.h"
#include "PcRequestDispatcher.h"
#include "WarningWatch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVector>

#include <climits>

namespace {

constexpr quint32 kSecondsPerDay = 86400;
constexpr int kChannels = DataManager::CHANNEL_COUNT;

// The volume delivered by the given second, µl: 100.8 ml/h.
quint32 volumeUl(quint32 second)
{
    return second * 28;
}

// A flow-test reply for the given second, as the link delivers it.
QByteArray reply(quint32 second)
{
    QByteArray b("\x02\x1e\x00EPS", 6);
    const auto le = [&b](quint64 v, int n) {
        for (int i = 0; i < n; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    le(0, 1);                       // flow test
    le(3, 1);                       // controller measuring flow
    le(quint16(250 + second % 7), 2); // pressure, 0.1 mmHg
    le(second, 4);
    le(volumeUl(second), 4);
    le(second % 65536, 2);
    le(100000 + second % 500, 4);   // instantaneous flow, 0.001 ml/h
    le(100800, 4);                  // average flow
    le(300, 2);
    le(0, 1);
    le(0, 2);
    le(PowerBoardManager::checksum(2, b.mid(1)), 2);
    return b;
}

const QVector<QByteArray> &dayOfReplies()
{
    static const QVector<QByteArray> replies = [] {
        QVector<QByteArray> r;
        r.reserve(int(kSecondsPerDay));
        for (quint32 s = 1; s <= kSecondsPerDay; ++s)
            r.append(reply(s));
        return r;
    }();
    return replies;
}

// The volume the live data takes from the reply of the second.
float volumeOf(quint32 second)
{
    return float(volumeUl(second)) / 1000.0f;
}

// Starts the tests at 0 ms of the clock nowMs, which the caller moves on.
void startDayLongTests(DataManager &dm, const qint64 &nowMs)
{
    dm.setClock([&nowMs] { return nowMs; });
    dm.setRemoteControl(1);
    for (unsigned short ch = 0; ch < kChannels; ++ch) {
        dm.vSetTestSetting_ElapseTime(ch, INT_MAX);
        dm.vSetTestRunningFlag(PicRunningData(ch, 1));
    }
}

// Feeds the replies of seconds first .. last to the channels 0 .. channels - 1, each second
// at its time on the clock.
void feed(DataManager &dm, qint64 &nowMs, quint32 first, quint32 last, int channels)
{
    const QVector<QByteArray> &replies = dayOfReplies();
    for (quint32 s = first; s <= last; ++s) {
        nowMs = qint64(s) * 1000;
        const QByteArray &bytes = replies.at(int(s - 1));
        for (int ch = 0; ch < channels; ++ch)
            dm.vStoreTestData(TestData(ch, bytes));
    }
}

// Whether every reply of seconds 1 .. seconds fed to the channel was taken: its test
// still runs, and its history holds each second with that second's own volume (a second
// filled in for a reply not taken carries the figures of a later one).
bool everyReplyTaken(const DataManager &dm, int ch, quint32 seconds)
{
    const QVector<INFUSION_PUMP_TEST_DATA> &history = dm.m_vecFullTestData[ch];
    if (dm.vGetTestRunningFlag(quint16(ch)) != 1 || history.size() != int(seconds))
        return false;
    for (quint32 s = 1; s <= seconds; ++s) {
        const INFUSION_PUMP_TEST_DATA &record = history.at(int(s - 1));
        if (record.u32ElapseTime != s || record.fVolume != volumeOf(s))
            return false;
    }
    return true;
}

// Fails the benchmark when a reply fed to the channels was not taken; false then.
bool checkTaken(benchmark::State &state, const WarningWatch &watch, const DataManager &dm,
                int channels, quint32 seconds)
{
    if (watch.count() > 0) {
        state.SkipWithError(watch.first().constData());
        return false;
    }
    for (int ch = 0; ch < channels; ++ch) {
        if (!everyReplyTaken(dm, ch, seconds)) {
            state.SkipWithError("a reply fed was not taken");
            return false;
        }
    }
    return true;
}

template <class T> double bytesPerRecord(const QVector<T> &history)
{
    return history.isEmpty() ? 0.0 : double(history.capacity()) * sizeof(T) / history.size();
}

void BM_DayOfRepliesOnFourChannels(benchmark::State &state)
{
    dayOfReplies();
    WarningWatch watch;
    double sampleBytes = 0, fullBytes = 0, fullTotalBytes = 0;
    for (auto _ : state) {
        {
            DataManager dm;
            qint64 nowMs = 0;
            startDayLongTests(dm, nowMs);
            feed(dm, nowMs, 1, kSecondsPerDay, kChannels);
            benchmark::DoNotOptimize(dm.m_vecRealTimeData[0].size());
            // Checking and releasing the histories are not part of the day.
            state.PauseTiming();
            checkTaken(state, watch, dm, kChannels, kSecondsPerDay);
            sampleBytes = bytesPerRecord(dm.m_vecRealTimeData[0]);
            fullBytes = bytesPerRecord(dm.m_vecFullTestData[0]);
            fullTotalBytes = 0;
            for (const auto &history : dm.m_vecFullTestData)
                fullTotalBytes += double(history.capacity()) * sizeof(INFUSION_PUMP_TEST_DATA);
        }
        if (state.error_occurred())
            break;
        state.ResumeTiming();
    }
    const double repliesPerIteration = double(kSecondsPerDay) * kChannels;
    state.SetItemsProcessed(int64_t(state.iterations() * repliesPerIteration));
    state.counters["time_per_reply"] = benchmark::Counter(
        repliesPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["sample_bytes_per_record"] = sampleBytes;
    state.counters["full_record_bytes_per_record"] = fullBytes;
    state.counters["full_record_MB_four_channels"] = fullTotalBytes / 1e6;
    state.counters["record_size_bytes"] = double(sizeof(INFUSION_PUMP_TEST_DATA));
}
BENCHMARK(BM_DayOfRepliesOnFourChannels)->Unit(benchmark::kMillisecond)->Iterations(1);

// One second (four replies) after state.range(0) seconds of history already stored.
void BM_ReplyAfterLongHistory(benchmark::State &state)
{
    const QVector<QByteArray> &replies = dayOfReplies();
    const quint32 stored = quint32(state.range(0));
    WarningWatch watch;
    DataManager dm;
    qint64 nowMs = 0;
    startDayLongTests(dm, nowMs);
    feed(dm, nowMs, 1, stored, kChannels);
    quint32 last = stored;
    for (auto _ : state) {
        if (last == kSecondsPerDay) {
            state.SkipWithError("more seconds asked for than a day has");
            break;
        }
        nowMs = qint64(++last) * 1000;
        const QByteArray &bytes = replies.at(int(last - 1));
        for (int ch = 0; ch < kChannels; ++ch)
            dm.vStoreTestData(TestData(ch, bytes));
    }
    checkTaken(state, watch, dm, kChannels, last);
    state.SetItemsProcessed(state.iterations() * kChannels);
}
BENCHMARK(BM_ReplyAfterLongHistory)->Arg(0)->Arg(43200)->Arg(86000)->Iterations(300);

// The PC link answering one Poll for the newest of state.range(0) records: the frame
// goes through reassembly, CRC check and dispatch, and the Data reply is built (no port is
// open, so it is not written out).
void BM_PollAtEndOfHistory(benchmark::State &state)
{
    const quint32 stored = quint32(state.range(0));
    InfusionPumpPowerBoardManager board(QStringLiteral("/dev/ttyAPP1"));
    DataManager &dm = board.m_DataManager;
    WarningWatch watch;
    qint64 nowMs = 0;
    startDayLongTests(dm, nowMs);
    feed(dm, nowMs, 1, stored, 1);
    if (!checkTaken(state, watch, dm, 1, stored))
        return;
    PcRequestDispatcher dispatcher(board);
    DorvalenPacket poll;
    poll.poll(0, qMax(1u, stored - 1));
    const QByteArray frame = poll.getFrame();
    for (auto _ : state)
        dispatcher.receiveBytes(frame.constData(), frame.size());
    // Each frame was taken whole as a poll of a stored record: none waits for more bytes.
    if (watch.count() > 0)
        state.SkipWithError(watch.first().constData());
    else if (dispatcher.receivedCount() != 0)
        state.SkipWithError("a poll frame fed was not taken whole");
    state.counters["records"] = double(dm.m_vecFullTestData[0].size());
}
BENCHMARK(BM_PollAtEndOfHistory)->Arg(2)->Arg(43200)->Arg(86400)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The board manager's timers want an application object; none of them fires here.
    QCoreApplication app(argc, argv);
    // Keep the settings file of the data manager away from the host's /mnt/data.
    QTemporaryDir root;
    qputenv("INSTRUMENT_ROOT", root.path().toLocal8Bit());
    return runBenchmarks(argc, argv);
}
