// Folders and files: listing a folder, creating folders with and without their parents,
// recursive deletion, and what a path's information says about files, folders and links.
#include "Network/Brawn/util/Directory.h"
#include "Network/Brawn/util/FilePathInfo.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Brawn;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
  QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

QByteArray Bytes(const QString& s)
{
  return s.toUtf8();
}

// Every entry the listing yields from its current position on.
QStringList Listing(Directory& dir)
{
  QStringList names;
  for (const char* name; (name = dir.GetCurrentFileName()) != nullptr; dir++) {
    names << QString::fromUtf8(name);
  }
  return names;
}

// A small tree under root: files at two depths, an empty folder and a nested folder.
void MakeTree(const QString& root)
{
  QVERIFY(QDir().mkpath(root + "/sub/deeper"));
  QVERIFY(QDir().mkpath(root + "/empty"));
  WriteFile(root + "/top.txt", "top");
  WriteFile(root + "/sub/mid.txt", "mid");
  WriteFile(root + "/sub/deeper/low.bin", QByteArray(5000, 'x'));
}

} // namespace

class TestBrawnFiles : public QObject
{
  Q_OBJECT

private slots:
  void directoryListsEveryEntryAndRewinds_data()
  {
    QTest::addColumn<bool>("withSlash");
    QTest::newRow("path without slash") << false;
    QTest::newRow("path with slash") << true;
  }
  void directoryListsEveryEntryAndRewinds()
  {
    QFETCH(bool, withSlash);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    MakeTree(tmp.path());
    const QString given = tmp.path() + (withSlash ? "/" : "");

    Directory dir;
    QVERIFY(dir.SetDir(Bytes(given).constData()).IsOK());
    QVERIFY(dir.IsValid());
    QCOMPARE(QString::fromUtf8(dir.GetPath()), tmp.path() + "/");
    const QStringList first = Listing(dir);
    const QSet<QString> expected{".", "..", "sub", "empty", "top.txt"};
    QCOMPARE(QSet<QString>(first.begin(), first.end()), expected);
    QCOMPARE(first.size(), expected.size());

    // Past the end the name stays null.
    dir++;
    QVERIFY(dir.GetCurrentFileName() == nullptr);

    dir.Rewind();
    QCOMPARE(Listing(dir), first);

    dir.Reset();
    QVERIFY(!dir.IsValid());
    QVERIFY(dir.GetPath() == nullptr);
    QVERIFY(dir.GetCurrentFileName() == nullptr);
    dir++;
    dir.Rewind();
    QVERIFY(dir.GetCurrentFileName() == nullptr);
  }

  void directorySetDirFailuresLeaveItEmpty()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    WriteFile(tmp.filePath("file"), "x");

    Directory dir(Bytes(tmp.path()).constData());
    QVERIFY(dir.IsValid());
    for (const QString& bad : {tmp.filePath("missing"), tmp.filePath("file"), QString()}) {
      const QByteArray path = Bytes(bad);
      QVERIFY(dir.SetDir(path.constData()).IsError());
      QVERIFY(!dir.IsValid());
      QVERIFY(dir.GetPath() == nullptr);
      QVERIFY(dir.GetCurrentFileName() == nullptr);
      QVERIFY(dir.SetDir(Bytes(tmp.path()).constData()).IsOK());
    }
    // A null path closes the folder and is no error.
    QVERIFY(dir.SetDir(nullptr).IsOK());
    QVERIFY(!dir.IsValid());
    QVERIFY(dir.GetPath() == nullptr);
  }

  void exists_data()
  {
    QTest::addColumn<QString>("relPath");
    QTest::addColumn<bool>("expected");
    QTest::newRow("folder") << "dir" << true;
    QTest::newRow("folder with slash") << "dir/" << true;
    QTest::newRow("regular file") << "file" << false;
    QTest::newRow("missing") << "nothing" << false;
    QTest::newRow("link to folder") << "dirlink" << true;
    QTest::newRow("link to file") << "filelink" << false;
  }
  void exists()
  {
    QFETCH(QString, relPath);
    QFETCH(bool, expected);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(QDir(tmp.path()).mkdir("dir"));
    WriteFile(tmp.filePath("file"), "x");
    QVERIFY(QFile::link(tmp.filePath("dir"), tmp.filePath("dirlink")));
    QVERIFY(QFile::link(tmp.filePath("file"), tmp.filePath("filelink")));
    QCOMPARE(Directory::Exists(Bytes(tmp.filePath(relPath)).constData()), expected);
  }

  void existsEdgePaths()
  {
    QVERIFY(!Directory::Exists(nullptr));
    QVERIFY(!Directory::Exists(""));
    QVERIFY(Directory::Exists("/"));
  }

  void makeDirectory_data()
  {
    QTest::addColumn<QString>("relPath");
    QTest::addColumn<bool>("parents");
    QTest::addColumn<bool>("errorIfExists");
    QTest::addColumn<bool>("expectOK");
    QTest::addColumn<QStringList>("foldersAfter");
    // "have" already exists, "have/file" is a regular file.
    QTest::newRow("three levels with parents") << "a/b/c" << true << true << true << QStringList{"a", "a/b", "a/b/c"};
    QTest::newRow("missing parent without parents") << "a/b" << false << false << false << QStringList{};
    QTest::newRow("one level without parents") << "a" << false << true << true << QStringList{"a"};
    QTest::newRow("existing, tolerated") << "have" << false << false << true << QStringList{"have"};
    QTest::newRow("existing, with parents, tolerated") << "have" << true << false << true << QStringList{"have"};
    QTest::newRow("existing, refused") << "have" << true << true << false << QStringList{"have"};
    QTest::newRow("under an existing folder") << "have/x/y" << true << true << true << QStringList{"have/x/y"};
    QTest::newRow("trailing slash is the folder itself") << "p/q/" << true << true << true << QStringList{"p", "p/q"};
    QTest::newRow("doubled slashes") << "m//n" << true << true << true << QStringList{"m", "m/n"};
    QTest::newRow("a file of that name is no folder") << "have/file" << false << false << false << QStringList{};
    QTest::newRow("parent is a file") << "have/file/sub" << true << false << false << QStringList{};
  }
  void makeDirectory()
  {
    QFETCH(QString, relPath);
    QFETCH(bool, parents);
    QFETCH(bool, errorIfExists);
    QFETCH(bool, expectOK);
    QFETCH(QStringList, foldersAfter);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(QDir(tmp.path()).mkdir("have"));
    WriteFile(tmp.filePath("have/file"), "keep");

    QCOMPARE(Directory::MakeDirectory(Bytes(tmp.filePath(relPath)).constData(), parents, errorIfExists).IsOK(),
             expectOK);
    for (const QString& folder : foldersAfter) {
      QVERIFY2(QFileInfo(tmp.filePath(folder)).isDir(), qPrintable(folder));
    }
    if (!expectOK) {
      QVERIFY(!QFileInfo::exists(tmp.filePath("a")));
    }
    QVERIFY(QFileInfo(tmp.filePath("have/file")).isFile());
  }

  void makeDirectoryAgainAndRoot()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QByteArray path = Bytes(tmp.filePath("a/b/c"));
    QVERIFY(Directory::MakeDirectory(path.constData(), true, false).IsOK());
    QVERIFY(Directory::MakeDirectory(path.constData(), true, false).IsOK());
    QVERIFY(Directory::MakeDirectory(path.constData(), true, true).IsError());
    QVERIFY(Directory::MakeDirectory(nullptr, true, false).IsError());
    // The root is never created, only found.
    QVERIFY(Directory::MakeDirectory("/", true, false).IsOK());
    QVERIFY(Directory::MakeDirectory("/", true, true).IsError());
  }

  void makeDirectoryForFile_data()
  {
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<bool>("expectOK");
    QTest::addColumn<QString>("folderAfter");
    QTest::newRow("one folder") << "out/log.txt" << true << "out";
    QTest::newRow("bare name needs none") << "log.txt" << true << "";
    QTest::newRow("nested folders") << "x/y/z.txt" << true << "x/y";
    QTest::newRow("existing folder") << "have/f.txt" << true << "have";
    QTest::newRow("folder path is a file") << "have/file/f.txt" << false << "";
  }
  void makeDirectoryForFile()
  {
    QFETCH(QString, filePath);
    QFETCH(bool, expectOK);
    QFETCH(QString, folderAfter);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(QDir(tmp.path()).mkdir("have"));
    WriteFile(tmp.filePath("have/file"), "keep");
    // Relative paths, as a program started in that folder would give them.
    const QString oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(tmp.path()));
    const bool ok = Directory::MakeDirectoryForFile(Bytes(filePath).constData()).IsOK();
    const QStringList after = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY(QDir::setCurrent(oldCwd));

    QCOMPARE(ok, expectOK);
    if (!folderAfter.isEmpty()) {
      QVERIFY(QFileInfo(tmp.filePath(folderAfter)).isDir());
    }
    QVERIFY(!QFileInfo::exists(tmp.filePath(filePath)));
    const QString firstFolder = folderAfter.section('/', 0, 0);
    QStringList expected{"have"};
    if (!firstFolder.isEmpty() && firstFolder != "have") {
      expected << firstFolder;
    }
    expected.sort();
    QCOMPARE(after, expected);
  }

  void makeDirectoryForFileEdgePaths()
  {
    QVERIFY(Directory::MakeDirectoryForFile(nullptr).IsError());
    // A file directly under the root needs the root, which is there.
    QVERIFY(Directory::MakeDirectoryForFile("/some-file").IsOK());
  }

  void deleteDirectoryRecursiveRemovesTheTree()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString root = tmp.filePath("tree");
    MakeTree(root);
    // Without recursion a folder with contents stays whole.
    QVERIFY(Directory::DeleteDirectory(Bytes(root).constData(), false).IsError());
    QVERIFY(QFileInfo(root + "/sub/deeper/low.bin").isFile());

    QVERIFY(Directory::DeleteDirectory(Bytes(root + "/").constData(), true).IsOK());
    QVERIFY(!QFileInfo::exists(root));
    QVERIFY(QFileInfo(tmp.path()).isDir());
  }

  void deleteDirectoryEdges()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(QDir(tmp.path()).mkdir("empty"));
    WriteFile(tmp.filePath("file"), "keep");

    QVERIFY(Directory::DeleteDirectory(Bytes(tmp.filePath("empty")).constData(), false).IsOK());
    QVERIFY(!QFileInfo::exists(tmp.filePath("empty")));
    for (bool recursive : {false, true}) {
      QVERIFY(Directory::DeleteDirectory(Bytes(tmp.filePath("missing")).constData(), recursive).IsError());
      QVERIFY(Directory::DeleteDirectory(Bytes(tmp.filePath("file")).constData(), recursive).IsError());
      QVERIFY(Directory::DeleteDirectory(nullptr, recursive).IsError());
    }
    QVERIFY(QFileInfo(tmp.filePath("file")).isFile());
  }

  void deleteDirectoryNeverFollowsLinks()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString outside = tmp.filePath("outside");
    MakeTree(outside);
    const QString tree = tmp.filePath("tree");
    MakeTree(tree);
    QVERIFY(QFile::link(outside, tree + "/sub/link-out"));
    QVERIFY(QFile::link(outside, tmp.filePath("toplink")));

    // Deleting through a link to a folder would empty the folder it points at.
    for (const QString& link : {tmp.filePath("toplink"), tmp.filePath("toplink/")}) {
      QVERIFY(Directory::DeleteDirectory(Bytes(link).constData(), true).IsError());
      QVERIFY(QFileInfo(tmp.filePath("toplink")).isSymLink());
      QVERIFY(QFileInfo(outside + "/sub/deeper/low.bin").isFile());
    }

    // A link inside the tree goes; what it points at stays.
    QVERIFY(Directory::DeleteDirectory(Bytes(tree).constData(), true).IsOK());
    QVERIFY(!QFileInfo::exists(tree));
    QVERIFY(QFileInfo(outside + "/sub/deeper/low.bin").isFile());
    QVERIFY(QFileInfo(outside + "/top.txt").isFile());
  }

  void filePathInfo_data()
  {
    QTest::addColumn<QString>("relPath");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<qulonglong>("size");
    const uint e = FilePathInfo::FLAG_EXISTS;
    const uint f = FilePathInfo::FLAG_REGULAR_FILE;
    const uint d = FilePathInfo::FLAG_DIRECTORY;
    const uint l = FilePathInfo::FLAG_SYMLINK;
    QTest::newRow("regular file") << "file" << (e | f) << qulonglong(1234);
    QTest::newRow("empty file") << "empty" << (e | f) << qulonglong(0);
    QTest::newRow("folder") << "dir" << (e | d) << qulonglong(0);
    QTest::newRow("folder with doubled slash") << "dir//" << (e | d) << qulonglong(0);
    QTest::newRow("link to file") << "filelink" << (e | f | l) << qulonglong(1234);
    QTest::newRow("link to folder") << "dirlink" << (e | d | l) << qulonglong(0);
    QTest::newRow("dangling link") << "dangling" << 0u << qulonglong(0);
    QTest::newRow("missing") << "missing" << 0u << qulonglong(0);
    QTest::newRow("trailing slash after a file") << "file/" << (e | f) << qulonglong(1234);
  }
  void filePathInfo()
  {
    QFETCH(QString, relPath);
    QFETCH(uint, flags);
    QFETCH(qulonglong, size);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    WriteFile(tmp.filePath("file"), QByteArray(1234, 'z'));
    WriteFile(tmp.filePath("empty"), QByteArray());
    QVERIFY(QDir(tmp.path()).mkdir("dir"));
    QVERIFY(QFile::link(tmp.filePath("file"), tmp.filePath("filelink")));
    QVERIFY(QFile::link(tmp.filePath("dir"), tmp.filePath("dirlink")));
    QVERIFY(QFile::link(tmp.filePath("gone"), tmp.filePath("dangling")));

    const FilePathInfo info(Bytes(tmp.filePath(relPath)).constData());
    QCOMPARE(info.GetFlags(), flags);
    QCOMPARE(info.Exists(), (flags & FilePathInfo::FLAG_EXISTS) != 0);
    QCOMPARE(info.IsRegularFile(), (flags & FilePathInfo::FLAG_REGULAR_FILE) != 0);
    QCOMPARE(info.IsDirectory(), (flags & FilePathInfo::FLAG_DIRECTORY) != 0);
    QCOMPARE(info.IsSymLink(), (flags & FilePathInfo::FLAG_SYMLINK) != 0);
    if (!info.IsDirectory()) {
      QCOMPARE(qulonglong(info.GetFileSize()), size);
    }
    if (flags == 0) {
      QCOMPARE(info.GetAccessTime(), uint64_t(0));
      QCOMPARE(info.GetCreationTime(), uint64_t(0));
      QCOMPARE(info.GetModificationTime(), uint64_t(0));
    } else {
      QVERIFY(info.GetModificationTime() > 0);
    }
  }

  void filePathInfoTimesInMicroseconds()
  {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString path = tmp.filePath("timed");
    WriteFile(path, "t");
    const timespec times[2] = {{1000000000, 987654321}, {1234567890, 123456789}};
    QCOMPARE(utimensat(AT_FDCWD, Bytes(path).constData(), times, 0), 0);

    FilePathInfo info;
    info.SetFilePath(Bytes(path).constData());
    QCOMPARE(info.GetAccessTime(), uint64_t(1000000000987654ull));
    QCOMPARE(info.GetModificationTime(), uint64_t(1234567890123456ull));
    // A birth time, where kept, is when the file was made: after the times set back above.
    if (info.GetCreationTime() != 0) {
      QVERIFY(info.GetCreationTime() > info.GetModificationTime());
    }

    info.Reset();
    QCOMPARE(info.GetFlags(), 0u);
    QCOMPARE(info.GetModificationTime(), uint64_t(0));
    info.SetFilePath(Bytes(path).constData());
    QVERIFY(info.Exists());
    info.SetFilePath(nullptr);
    QCOMPARE(info.GetFlags(), 0u);
    QCOMPARE(info.GetFileSize(), uint64_t(0));
    QCOMPARE(info.GetAccessTime(), uint64_t(0));
  }

  void filePathInfoRootIsTheRootFolder()
  {
    for (const char* root : {"/", "//", "///"}) {
      const FilePathInfo info(root);
      QVERIFY2(info.Exists(), root);
      QVERIFY2(info.IsDirectory(), root);
      QVERIFY2(!info.IsSymLink(), root);
    }
    QVERIFY(!FilePathInfo("").Exists());
  }

  void filePathInfoConstructorSumsFlags_data()
  {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("file");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("link");
    QTest::addColumn<uint>("flags");
    QTest::newRow("none") << false << false << false << false << 0u;
    QTest::newRow("file") << true << true << false << false << 3u;
    QTest::newRow("folder") << true << false << true << false << 5u;
    QTest::newRow("linked file") << true << true << false << true << 11u;
    QTest::newRow("all") << true << true << true << true << 15u;
  }
  void filePathInfoConstructorSumsFlags()
  {
    QFETCH(bool, exists);
    QFETCH(bool, file);
    QFETCH(bool, folder);
    QFETCH(bool, link);
    QFETCH(uint, flags);
    const FilePathInfo info(exists, file, folder, link, 7, 11, 13, 17);
    QCOMPARE(info.GetFlags(), flags);
    QCOMPARE(info.GetFileSize(), uint64_t(7));
    QCOMPARE(info.GetAccessTime(), uint64_t(11));
    QCOMPARE(info.GetCreationTime(), uint64_t(13));
    QCOMPARE(info.GetModificationTime(), uint64_t(17));
  }
};

QTEST_GUILESS_MAIN(TestBrawnFiles)
#include "tst_brawn_files.moc"
