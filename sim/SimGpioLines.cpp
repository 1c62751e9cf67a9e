/*
 * Fakes the sysfs GPIO tree for the four chip-select and four reset lines under a device root, and
 * follows the writes made to it. create lays out the export, unexport, direction and value files,
 * puts an inotify watch on each line's two files, and hands the inotify descriptor to a socket
 * notifier so that update runs whenever a write closes. update drains the queued events and
 * rereads each written file to set the line's level. It also notes on the shared elapsed timer
 * when a chip-select goes low, then signals each channel whose reset was seen.
 */
#include "SimGpioLines.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

const int SimGpioLines::chipSelectLines[channels] = {137, 84, 78, 82};
const int SimGpioLines::resetLines[channels] = {138, 85, 79, 81};

namespace {
bool writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}
QByteArray readText(const QString &path)
{
    QFile f(path);
    // Reads at most 16 bytes, which is room for "in", "out", "high", "low" or a digit. A file that
    // cannot be opened reads as empty, and update then leaves the line's level as it was.
    return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
}
} // namespace

SimGpioLines::SimGpioLines(QObject *parent) : QObject(parent)
{
    // Every line starts high, with chip-selects deselected and resets released, matching the "1"
    // that create writes to each value file.
    for (bool &l : m_level)
        l = true;
    m_clock.start();
}

SimGpioLines::~SimGpioLines()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

int SimGpioLines::gpioOf(int line)
{
    return line < channels ? chipSelectLines[line] : resetLines[line - channels];
}

QString SimGpioLines::valueFile(int gpio) const
{
    return m_root + QString("/sys/class/gpio/gpio%1/value").arg(gpio);
}

QString SimGpioLines::directionFile(int gpio) const
{
    return m_root + QString("/sys/class/gpio/gpio%1/direction").arg(gpio);
}

bool SimGpioLines::create(const QString &root)
{
    m_root = root;
    const QString base = root + "/sys/class/gpio";
    if (!QDir().mkpath(base) || !writeText(base + "/export", "") || !writeText(base + "/unexport", ""))
        return false;
    for (int line = 0; line < 2 * channels; ++line) {
        const int gpio = gpioOf(line);
        QDir().mkpath(base + QString("/gpio%1").arg(gpio));
        if (!writeText(directionFile(gpio), "in") || !writeText(valueFile(gpio), "1"))
            return false;
        m_level[line] = true;
    }
    // The descriptor is non-blocking so that update's read loop ends once the queue is empty
    // instead of waiting for the next write.
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return false;
    for (int line = 0; line < 2 * channels; ++line) {
        // Each line gets two watches, direction first, then value, so m_wd and m_watch grow in
        // step and a watch descriptor's index in m_wd finds its Watch.
        for (bool direction : {true, false}) {
            const QString file = direction ? directionFile(gpioOf(line)) : valueFile(gpioOf(line));
            // Only closed writes are reported, so by the time the file is reread its writer has
            // finished with it.
            const int wd = ::inotify_add_watch(m_fd, QFile::encodeName(file).constData(), IN_CLOSE_WRITE);
            if (wd < 0)
                return false;
            m_wd.append(wd);
            m_watch.append({line, direction});
        }
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { update(); });
    return true;
}

void SimGpioLines::update()
{
    if (m_fd < 0)
        return;
    alignas(inotify_event) char buf[4096];
    bool resetSeen[channels] = {};
    int valueWrites[channels] = {};
    // Reads until the queue is empty; a read returning 0, or -1 on the non-blocking descriptor,
    // ends the loop.
    for (;;) {
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n <= 0)
            break;
        for (ssize_t off = 0; off < n;) {
            const auto *ev = reinterpret_cast<const inotify_event *>(buf + off);
            // Each event is a fixed header followed by ev->len bytes of name, so the next event
            // starts after both.
            off += ssize_t(sizeof(inotify_event) + ev->len);
            const int idx = m_wd.indexOf(ev->wd);
            if (idx < 0)
                continue;
            const Watch w = m_watch.at(idx);
            const int gpio = gpioOf(w.line);
            const bool wasLevel = m_level[w.line];
            // The file is read now, not when it was written, so several writes between two looks
            // all read the last text, and m_writes logs that last text once for each of them.
            const QByteArray text = readText(w.direction ? directionFile(gpio) : valueFile(gpio));
            m_writes << QString("%1 %2 %3").arg(gpio).arg(w.direction ? "direction" : "value")
                            .arg(QString::fromLatin1(text));
            if (w.direction) {
                if (text.startsWith("high"))
                    m_level[w.line] = true;
                else if (text.startsWith("low"))
                    m_level[w.line] = false;
            } else if (text.startsWith('0') || text.startsWith('1')) {
                m_level[w.line] = text.startsWith('1');
            }
            // The select time is taken only on a high-to-low change, so a repeated write of low
            // keeps the earlier time.
            if (w.line < channels && wasLevel && !m_level[w.line])
                m_selectedAtNs[w.line] = m_clock.nsecsElapsed();
            if (w.line >= channels) {
                const int ch = w.line - channels;
                if (!w.direction)
                    ++valueWrites[ch];
                // The file is read after the fact: two writes to a reset value file
                // between looks can only have been a pulse.
                if (!m_level[w.line] || valueWrites[ch] > 1)
                    resetSeen[ch] = true;
            }
        }
    }
    // Signals are sent only after every event has been read, at most one per channel per call, in
    // channel order.
    for (int ch = 0; ch < channels; ++ch)
        if (resetSeen[ch])
            emit controllerReset(ch);
}

qint64 SimGpioLines::selectedForNs(int channel) const
{
    // For example, a chip-select seen low at 2 000 000 ns on the timer and asked about at 5 000
    // 000 ns gives 3 000 000.
    return chipSelectLow(channel) ? m_clock.nsecsElapsed() - m_selectedAtNs[channel] : -1;
}

// The loop stops at the second match, so -2 says only that two or more controllers are listening.
int SimGpioLines::listeningChannel() const
{
    int found = -1;
    for (int ch = 0; ch < channels; ++ch) {
        if (chipSelectLow(ch) && resetHigh(ch)) {
            if (found != -1)
                return -2;
            found = ch;
        }
    }
    return found;
}
