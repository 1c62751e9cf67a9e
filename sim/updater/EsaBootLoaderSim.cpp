/*
 * Plays the two boot loaders at the far end of a pseudo-terminal. Bytes read from the line go
 * through take() into the state of whichever board the board-select pin reads as chosen, and the
 * replies go back on the same line. take() is a per-board state machine: a board stays idle until
 * woken, a request byte then starts a transfer, and the transfer collects fixed 133-byte blocks
 * until EOT. When the select pin changes, the pin-page observer first drains any bytes still
 * queued into the board chosen before, and only then records the new choice. The fault settings
 * are read each time a block or an EOT arrives, so they can be changed in the middle of a
 * transfer.
 */
#include "EsaBootLoaderSim.h"

#include "HostPinPage.h"
#include "PinLines.h"
#include "PtyPair.h"

#include <QTimer>

#include <cerrno>
#include <unistd.h>

namespace {
// CRC-16, polynomial 0x1021, initial 0, written out apart from the updater's own so that
// a fault there shows here.
quint16 crc16(const QByteArray &data)
{
    // Held in 32 bits but masked to 16 after every shift, so the return cast loses nothing.
    quint32 crc = 0;
    for (char c : data) {
        for (int bit = 7; bit >= 0; --bit) {
            // Decides the XOR from the CRC's top bit compared with the data bit, most significant
            // bit of each byte first.
            const bool top = ((crc >> 15) & 1) != (((quint8(c) >> bit) & 1) != 0);
            crc = ((crc << 1) & 0xFFFF) ^ (top ? 0x1021 : 0);
        }
    }
    return quint16(crc);
}
} // namespace

EsaBootLoaderSim::EsaBootLoaderSim(PtyPair *line, std::shared_ptr<HostPinPage> page, QObject *parent)
    : QObject(parent), m_line(line), m_page(std::move(page))
{
    // Seeded here so that the first pin change is compared against the real starting selection.
    m_lastSelected = selected();
    connect(m_line, &PtyPair::bytesReceived, this, [this](const QByteArray &b) { take(b, selected()); });
    // Bytes already on the line when the select line changes belong to the board chosen
    // before the change.
    m_page->addObserver([this](unsigned, quint32, quint32) {
        const BoardId now = selected();
        if (now != m_lastSelected)
            drainLine(m_lastSelected);
        m_lastSelected = now;
    });
}

EsaBootLoaderSim::BoardId EsaBootLoaderSim::selected() const
{
    const PinLines::Line &s = PinLines::EsaBoardSelect;
    const bool driven = m_page->read(s.doe) & s.mask;
    // A select line that is not driven counts as high, so an untouched pin page picks Measurement.
    const bool high = !driven || (m_page->read(s.dout) & s.mask);
    return high ? Measurement : Io;
}

void EsaBootLoaderSim::drainLine(BoardId b)
{
    char buf[4096];
    for (;;) {
        // Reads the master side directly, bypassing bytesReceived, and stops at the first read
        // that returns 0 or an error.
        const ssize_t n = ::read(m_line->masterFd(), buf, sizeof buf);
        if (n <= 0)
            return;
        take(QByteArray(buf, int(n)), b);
    }
}

void EsaBootLoaderSim::answer(char byte)
{
    // The silent setting mutes only these single-byte replies; sendUnasked() and the babble writes
    // below check it separately or not at all.
    if (!m_silent)
        m_line->write(QByteArray(1, byte));
}

void EsaBootLoaderSim::sendUnasked(const QByteArray &bytes)
{
    m_line->write(bytes);
}

void EsaBootLoaderSim::take(const QByteArray &bytes, BoardId id)
{
    Board &b = m_boards[id];
    b.heard += bytes;
    for (char c : bytes) {
        if (!b.receiving) {
            if (c == 'B') {
                b.awake = true;
                ++b.wakeUps;
            } else if (b.awake && (c == '2' || c == '3')) {
                b.kind = c;
                b.receiving = true;
                b.expected = 0;
                b.index = 0;
                b.ended = false;
                b.image.clear();
                b.numbers.clear();
                answer('C');
            }
            continue;
        }
        // EOT counts only between blocks, so a 0x04 byte inside a block is kept as data.
        if (b.pending.isEmpty() && c == 0x04) {
            b.receiving = false;
            b.ended = true;
            if (m_endAnswer != EndSilent)
                answer(m_endAnswer == EndAck ? 0x06 : 0x15);
            if (m_requestAgain)
                answer('C');
            continue;
        }
        b.pending.append(c);
        // 133 bytes is one each of start, number and complement, then 128 data bytes and a
        // two-byte CRC.
        if (b.pending.size() < 133)
            continue;
        const QByteArray block = b.pending;
        b.pending.clear();
        const quint8 number = quint8(block.at(1));
        // The CRC is taken high byte first.
        const quint16 crc = quint16(quint8(block.at(131)) << 8 | quint8(block.at(132)));
        const bool good = block.at(0) == 0x01 && number == quint8(b.expected)
            && quint8(block.at(2)) == quint8(255 - number)
            && crc == crc16(block.mid(3, 128)) && b.index != m_refuse;
        // index counts every block, refused ones included, which is what refuseBlock() matches;
        // expected moves on only for good blocks.
        ++b.index;
        if (!good) {
            answer(0x15);
            continue;
        }
        b.numbers << number;
        b.image += block.mid(3, 128);
        ++b.expected;
        // numbers already holds this block, so with m_babbleAfter 2 blocks one and two get a plain
        // ACK and the third one babbles.
        if (m_babbleAfter >= 0 && b.numbers.size() > m_babbleAfter) {
            if (!m_silent)
                m_line->write(m_babble);
            if (!m_silent && !m_babbleLate.isEmpty())
                QTimer::singleShot(50, this, [this] { m_line->write(m_babbleLate); });
        } else if (!m_noAck) {
            if (m_requestBeside && !m_silent)
                m_line->write(QByteArray("C\x06", 2));
            else
                answer(0x06);
        }
    }
}
