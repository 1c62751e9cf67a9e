/*
 * Tests AtomicFile::write and the FileUtils helpers, each slot building its fixture inside its own
 * QTemporaryDir so nothing outlives the slot. The atomic-write slots check that a save is staged
 * under a hidden ".part" sibling, which is replaced rather than written through and gone
 * afterwards, and that a write cut short leaves the old file whole. The removal slots check hidden
 * and nested entries, links that are removed but never followed, a missing path counting as done,
 * and stopping at the first failure. Further slots compare dirUsage with QStorageInfo, table the
 * refusals of readBounded, and table the names makeValidName produces.
 */
#include "AtomicFile.h"
#include "FileUtils.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Creates missing parent folders first. A failed QVERIFY here only returns from this helper: the
// slot is marked failed but carries on.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}
} // namespace

class TestFileUtils : public QObject
{
    Q_OBJECT
private slots:
    // Whatever stands under a save's temporary name is replaced, never written through.
    void atomicWriteNeverGoesThroughWhatStandsUnderTheTemporaryName_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("leftover of a cut save") << false;
        QTest::newRow("link to another file") << true;
    }

    void atomicWriteNeverGoesThroughWhatStandsUnderTheTemporaryName()
    {
        QFETCH(bool, link);
        QTemporaryDir tmp;
        const QString target = tmp.path() + "/result";
        // The temporary name the test expects AtomicFile to stage under; the fixtures below plant
        // something at exactly this path.
        const QString temp = tmp.path() + "/.result.part";
        const QString outside = tmp.path() + "/outside";
        writeFile(outside, "keep");
        // The link leads to "keep", so a write that opened through it would overwrite that file.
        // The leftover is longer than "new", so a write into it without truncating would leave
        // trailing bytes in the result.
        if (link)
            QVERIFY(QFile::link(outside, temp));
        else
            writeFile(temp, "leftover bytes, longer than the new content");

        QVERIFY(AtomicFile::write(target, "new"));
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("new"));
        QVERIFY(!QFileInfo(target).isSymLink());
        // QFileInfo::exists follows links and is false for a dangling one, so isSymLink is checked
        // as well to prove no link was left behind.
        QVERIFY(!QFileInfo::exists(temp) && !QFileInfo(temp).isSymLink());
        QFile o(outside);
        QVERIFY(o.open(QIODevice::ReadOnly));
        QCOMPARE(o.readAll(), QByteArray("keep"));
    }

    // A write the file system cuts short (here the process's file size limit, as a full
    // partition would) leaves the file it was to replace whole.
    void atomicWriteCutShortKeepsTheOldFile()
    {
        QTemporaryDir tmp;
        const QString target = tmp.path() + "/result";
        writeFile(target, "old");
        // Past the device's own buffer, so the bytes go to the file at once.
        const QByteArray data(64 * 1024, 'x');
        rlimit before{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
        rlimit cut = before;
        // 10000 bytes is below the 64 KiB written, so the write must be cut short partway through.
        cut.rlim_cur = 10000;
        // SIGXFSZ terminates the process by default when a write passes RLIMIT_FSIZE; ignoring it
        // makes the write fail with an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &cut) == 0);
        // The limit and the handler are restored before any QVERIFY, so a failure cannot leave the
        // rest of the test run under the limit.
        const bool written = AtomicFile::write(target, data);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!written);
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
        // The failed write must not leave its partial temporary file behind.
        QVERIFY(!QFileInfo::exists(tmp.path() + "/.result.part"));
    }

    void removeDirRemovesHiddenAndNestedButNeverFollowsLinks()
    {
        QTemporaryDir tmp;
        const QString tree = tmp.path() + "/tree";
        const QString outside = tmp.path() + "/outside";
        writeFile(tree + "/.hidden", "h");
        writeFile(tree + "/a/b/deep.txt", "deep");
        writeFile(tree + "/a/.hiddenDir/x", "x");
        writeFile(outside + "/keep.txt", "keep");
        QVERIFY(QFile::link(outside, tree + "/linkToOutside"));
        QVERIFY(QFile::link(tmp.path() + "/nowhere", tree + "/dangling"));

        // 1 + 4 + 1 are the bytes of ".hidden", "deep.txt" and "x". The 4 bytes of keep.txt behind
        // the link, and the dangling link, add nothing.
        QCOMPARE(FileUtils::dirSize(tree), quint64(1 + 4 + 1));
        QVERIFY(FileUtils::removeDir(tree));
        QVERIFY(!QFileInfo::exists(tree));
        QVERIFY(QFileInfo::exists(outside + "/keep.txt"));

        // A link given as the tree itself goes, its target stays.
        QVERIFY(QFile::link(outside, tmp.path() + "/topLink"));
        // A link given as the tree is removed as a link. isSymLink is checked below because exists
        // would follow the link to its target.
        QVERIFY(FileUtils::removeDir(tmp.path() + "/topLink"));
        QVERIFY(!QFileInfo(tmp.path() + "/topLink").isSymLink());
        QVERIFY(QFileInfo::exists(outside + "/keep.txt"));
    }

    void removeDirContentsKeepsTheDirectory()
    {
        QTemporaryDir tmp;
        writeFile(tmp.path() + "/d/.h", "1");
        writeFile(tmp.path() + "/d/sub/f", "2");
        QVERIFY(FileUtils::removeDirContents(tmp.path() + "/d"));
        QVERIFY(QDir(tmp.path() + "/d").exists());
        QVERIFY(QDir(tmp.path() + "/d").isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System
                                                | QDir::NoDotAndDotDot));

        // A missing folder counts as success for both removals and has size 0.
        QVERIFY(FileUtils::removeDirContents(tmp.path() + "/missing"));
        QVERIFY(FileUtils::removeDir(tmp.path() + "/missing"));
        QVERIFY(!QFileInfo::exists(tmp.path() + "/missing"));
        QCOMPARE(FileUtils::dirSize(tmp.path() + "/missing"), quint64(0));
    }

    void removeStopsAtTheFirstFailure()
    {
        // Permission bits do not restrict root, so the locked folder would be emptied and the
        // failure could not be shown.
        if (::geteuid() == 0)
            QSKIP("permissions do not stop root");
        QTemporaryDir tmp;
        const QString locked = tmp.path() + "/d/locked";
        writeFile(locked + "/f", "1");
        // Without write permission on "locked", its entry "f" cannot be unlinked, so removeDir
        // must report false and leave "f" in place.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(!FileUtils::removeDir(tmp.path() + "/d"));
        QVERIFY(QFileInfo::exists(locked + "/f"));
        // Write permission is given back so that QTemporaryDir can delete the tree at the end of
        // the slot.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void dirUsageReportsTheFileSystem()
    {
        QTemporaryDir tmp;
        double total = -1, available = -1;
        QVERIFY(FileUtils::dirUsage(tmp.path(), total, available));
        const QStorageInfo info(tmp.path());
        QCOMPARE(total, double(info.bytesTotal()));
        QVERIFY(available > 0 && available <= total);

        // Sentinel values: a failed call must leave both outputs untouched.
        total = available = -7;
        QVERIFY(!FileUtils::dirUsage(tmp.path() + "/missing", total, available));
        QCOMPARE(total, -7.0);
        QCOMPARE(available, -7.0);
    }

    // Only a regular file, and only up to the bound: a link (whatever it leads to), a
    // FIFO (whose open would wait for a writer), a device or a folder is refused without
    // being read, and so is a file one byte over.
    void readBoundedReadsRegularFilesWithinTheBound_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("refusal");
        const int none = int(FileUtils::ReadRefusal::None);
        const int notRegular = int(FileUtils::ReadRefusal::NotRegular);
        QTest::newRow("regular") << "regular" << true << none;
        QTest::newRow("exactly the bound") << "bound" << true << none;
        QTest::newRow("empty") << "empty" << true << none;
        QTest::newRow("one byte over") << "over" << false << int(FileUtils::ReadRefusal::TooLarge);
        QTest::newRow("link to a regular file") << "link" << false << notRegular;
        QTest::newRow("link to /dev/zero") << "zero" << false << notRegular;
        QTest::newRow("dangling link") << "dangling" << false << notRegular;
        QTest::newRow("FIFO") << "fifo" << false << notRegular;
        QTest::newRow("folder") << "folder" << false << notRegular;
        QTest::newRow("device") << "device" << false << notRegular;
        QTest::newRow("missing") << "missing" << false << int(FileUtils::ReadRefusal::Unreadable);
    }
    void readBoundedReadsRegularFilesWithinTheBound()
    {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        QFETCH(int, refusal);
        // "full" holds exactly 100 bytes and "over" holds 101, one past the bound.
        constexpr qint64 bound = 100;
        QTemporaryDir tmp;
        const QByteArray content(bound, 'x');
        writeFile(tmp.path() + "/full", content);
        QString path = tmp.path() + "/f";
        QByteArray expected;
        if (kind == "regular") {
            expected = "abc";
            writeFile(path, expected);
        } else if (kind == "bound") {
            path = tmp.path() + "/full";
            expected = content;
        } else if (kind == "empty") {
            writeFile(path, QByteArray());
        } else if (kind == "over") {
            writeFile(path, content + 'y');
        } else if (kind == "link") {
            QVERIFY(QFile::link(tmp.path() + "/full", path));
        } else if (kind == "zero") {
            // /dev/zero never reaches an end, so reading through this link would not terminate by
            // itself.
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (kind == "dangling") {
            QVERIFY(QFile::link(tmp.path() + "/nowhere", path));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "device") {
            path = "/dev/zero";
        }
        // The output starts non-empty and the reason starts at Unreadable. The test then sees that
        // every refusal empties the output (expected stays empty) and that a successful read, even
        // of an empty file, sets the reason to None.
        QByteArray data = "left over";
        FileUtils::ReadRefusal why = FileUtils::ReadRefusal::Unreadable;
        QCOMPARE(FileUtils::readBounded(path, bound, data, &why), read);
        QCOMPARE(int(why), refusal);
        QCOMPARE(data, expected);
    }

    void makeValidName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("typical") << "ward 3/b (new)" << "ward_3b_new";
        QTest::newRow("all dropped") << "`~!@#$%^&*()+=|:;<>,?/{}'\"[]\\x" << "x";
        QTest::newRow("dots and hyphens stay") << "a.b-c d" << "a.b-c_d";
        // When nothing is left, or only "." remains, the result is "_". In "/..", the slash is
        // dropped and each dot of ".." becomes "_", giving "__", while "..." passes unchanged.
        QTest::newRow("nothing left") << "/?*" << "_";
        QTest::newRow("empty") << "" << "_";
        QTest::newRow("dot") << "." << "_";
        QTest::newRow("dot dot via slash") << "/.." << "__";
        QTest::newRow("three dots") << "..." << "...";
    }
    void makeValidName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // Rewrites the name in place.
        FileUtils::makeValidName(name);
        QCOMPARE(name, expected);
    }
};

RONDIX_TEST(TestFileUtils)
#include "tst_FileUtils.moc"
