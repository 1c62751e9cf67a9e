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
// Keeps what a text stream writes until it is taken to the drive.
class PendingText : public QIODevice
{
public:
    PendingText() { open(QIODevice::WriteOnly); }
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
} // namespace

int exportResultsCsv(const QString &path, const QStringList &fileNames, const Progress &progress)
{
    using ExchangeImport::runAside;
    // Made, written, synced and dropped off this thread: the drive may be slow or gone.
    auto file = std::make_unique<AtomicFile>(path);
    const auto dropAside = [&file] { runAside([&file] { file.reset(); }); };
    bool opened = false;
    runAside([&] { opened = file->open(); });
    if (!opened) {
        dropAside();
        return -1;
    }
    PendingText pending;
    QTextStream out(&pending);
    out.setCodec("UTF-8");
    const auto writeOut = [&] {
        out.flush();
        const QByteArray bytes = pending.take();
        bool written = false;
        runAside([&] { written = file->device().write(bytes) == bytes.size(); });
        return written;
    };

    TestResultManager *results = TestResultManager::getInstance();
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
        if (results->sendApplianceCSVToStream(fileNames.at(done), out))
            ++exported;
        ++done;
        // The text stream hands on its text in blocks: counted once they are pending.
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

} // namespace ExchangeExport
