#include "ExchangeExport.h"

#include "AtomicFile.h"
#include "ExchangeImport.h"
#include "TestResultManager.h"

#include <QIODevice>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace ExchangeExport
{

namespace
{
// Keeps what is written until it is taken to the drive.
class PendingBytes : public QIODevice
{
public:
    PendingBytes() { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    int pendingBytes() const { return m_bytes.size(); }
    QByteArray take()
    {
        QByteArray bytes;
        bytes.swap(m_bytes);
        return bytes;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        m_bytes.append(data, int(size));
        return size;
    }

private:
    QByteArray m_bytes;
};

// How an export writes: the stored result of a name into what is pending (false when it
// cannot be read: left out), and what it still holds back into what is pending.
struct Writer {
    std::function<bool(const QString &fileName)> result;
    std::function<void()> flush = [] {};
};

// The file is made, written, synced and dropped off this thread: the drive may be slow,
// or gone.
int exportEach(const QString &path, const QStringList &fileNames, PendingBytes &pending,
               const Writer &writer, const Progress &progress)
{
    using ExchangeImport::runAside;
    auto file = std::make_unique<AtomicFile>(path);
    const auto dropAside = [&file] { runAside([&file] { file.reset(); }); };
    bool opened = false;
    runAside([&] { opened = file->open(); });
    if (!opened) {
        dropAside();
        return -1;
    }
    const auto writeOut = [&] {
        writer.flush();
        const QByteArray bytes = pending.take();
        bool written = false;
        runAside([&] { written = file->device().write(bytes) == bytes.size(); });
        return written;
    };

    int done = 0, exported = 0;
    bool failed = false;
    int told = -1;
    const auto tell = [&] {
        if (progress && done != told)
            progress(told = done);
    };
    QTimer teller;
    QObject::connect(&teller, &QTimer::timeout, tell);
    tell();
    if (progress)
        teller.start(PROGRESS_INTERVAL_MS);
    ExchangeImport::runInSlices([&] {
        if (done >= fileNames.size())
            return false;
        if (writer.result(fileNames.at(done)))
            ++exported;
        ++done;
        if (pending.pendingBytes() >= CHUNK_BYTES && !writeOut()) {
            failed = true;
            return false;
        }
        return true;
    });
    teller.stop();
    tell();
    bool committed = false;
    if (!failed && writeOut())
        runAside([&] { committed = file->commit(); });
    dropAside();
    return committed ? exported : -1;
}
} // namespace

int exportResults(const QString &path, const QStringList &fileNames, const Progress &progress)
{
    TestResultManager *results = TestResultManager::getInstance();
    PendingBytes pending;
    results->addFileHeader(pending);
    Writer writer;
    writer.result = [&](const QString &fileName) {
        return results->openApplianceResult(fileName, true) &&
               results->appendCurrentApplianceResultToFile(pending);
    };
    return exportEach(path, fileNames, pending, writer, progress);
}

int exportResultsCsv(const QString &path, const QStringList &fileNames, const Progress &progress)
{
    TestResultManager *results = TestResultManager::getInstance();
    PendingBytes pending;
    QTextStream out(&pending);
    out.setCodec("UTF-8");
    Writer writer;
    writer.result = [&](const QString &fileName) {
        return results->sendApplianceCSVToStream(fileName, out);
    };
    // The text stream hands on its text in blocks; the rest on a flush.
    writer.flush = [&] { out.flush(); };
    return exportEach(path, fileNames, pending, writer, progress);
}

} // namespace ExchangeExport
