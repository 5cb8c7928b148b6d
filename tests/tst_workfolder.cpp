/*
 * Checks how a work folder is chosen and filled from an installed program folder, on real files in
 * temporary folders. makeInstallation builds a small installation, seedWorkFolder copies its data,
 * and entriesUnder and fileBytes show what arrived. Seeding a second time has to keep the files
 * that belong to the user and renew the others. An empty string from seedWorkFolder means success;
 * otherwise it holds the message for the user.
 */
#include "base/workfolder.h"
#include "testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace stavex;
using test::fileBytes;
using test::writeFile;

namespace {

// The data files of the small installation below, each with its bytes.
const QList<QPair<QString, QByteArray>> kData = {
    {"hlp.htm", "help page"},      {"picture/icons/1K.ico", "icon"},
    {"picture/s_.jpg", "picture"}, {"stavex.ini", "installed settings"},
    {"stavex/sap.ini", "news"},    {"strmat stavex va-zere", "installed prices"},
};

// An installed program folder: the data above, the executable, a plug-in
// module, a link to a data file, a FIFO and a link to a folder elsewhere, none
// of which is data.
void makeInstallation(const QString &folder, const QString &elsewhere) {
    // The folders do not exist yet at this point, so this relies on writeFile making the parent
    // folders.
    for (const auto &[path, bytes] : kData)
        writeFile(folder + "/" + path, bytes);
    writeFile(folder + "/stavex-pro", "executable");
    // The bytes are plain text; it is the owner's execute permission that makes this file an
    // executable. A failing QVERIFY leaves just this helper with a bare return, which is why the
    // helper has to return void.
    QVERIFY(QFile::setPermissions(folder + "/stavex-pro",
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    writeFile(folder + "/libstavex-printing.so", "module");
    QVERIFY(QFile::link(folder + "/hlp.htm", folder + "/link.htm"));
    // Opening a FIFO for reading normally blocks until a writer appears, so a copy that tried to
    // read this entry would hang instead of failing.
    QCOMPARE(mkfifo(QFile::encodeName(folder + "/picture/pipe").constData(), 0600), 0);
    writeFile(elsewhere + "/outside.txt", "outside");
    // Following this link would bring linked/outside.txt into the work folder, where the
    // comparison with dataPaths would show it.
    QVERIFY(QFile::link(elsewhere, folder + "/linked"));
}

// Every entry under folder that is not a folder, links and special files
// included, by its path inside folder.
QStringList entriesUnder(const QString &folder) {
    QStringList paths;
    // System adds FIFOs and dangling links, which Files alone leaves out, and Hidden adds dot
    // files, so leftovers of that kind are noticed. Without FollowSymlinks the iterator does not
    // descend into linked folders.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, so the paths are sorted before they are compared with a
    // fixed list.
    paths.sort();
    return paths;
}

// Returns the paths in the order of kData, which has to stay sorted by character code to match
// entriesUnder. For example, "stavex.ini" comes before "stavex/sap.ini" because the dot sorts
// before the slash.
QStringList dataPaths() {
    QStringList paths;
    for (const auto &entry : kData)
        paths << entry.first;
    return paths;
}

// An installation and a work folder not made yet, in one temporary folder.
struct Folders {
    // Has to come first: members are initialised in the order of declaration, and the paths below
    // are built from dir. Its destructor removes the whole tree at the end of a test run.
    QTemporaryDir dir;
    QString program = dir.filePath("usr/share/stavex-pro");
    QString elsewhere = dir.filePath("elsewhere");
    QString work = dir.filePath("home/.local/share/stavex-pro");
};

} // namespace

// A test function runs once per row and makes its own temporary folder, so rows share no files and
// can run alone or in any order.
class TestWorkFolder : public QObject {
    Q_OBJECT
private slots:
    void choosesTheFolder_data();
    void choosesTheFolder();
    void probesWhetherAFolderIsWritable_data();
    void probesWhetherAFolderIsWritable();
    void seedsAFreshFolderWithTheDataOnly();
    void seedingAgainKeepsTheUsersFilesAndRenewsTheRest_data();
    void seedingAgainKeepsTheUsersFilesAndRenewsTheRest();
    void replacesWhatIsNotARegularFileWithoutFollowingIt_data();
    void replacesWhatIsNotARegularFileWithoutFollowingIt();
    void failureNamesTheFileInBothLanguages_data();
    void failureNamesTheFileInBothLanguages();
};

void TestWorkFolder::choosesTheFolder_data() {
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("expected");
    // A writable program folder serves as the work folder itself; otherwise the folder in the
    // user's home is taken.
    QTest::newRow("program folder writable") << true << "/opt/stavex-pro";
    QTest::newRow("program folder read-only") << false << "/home/u/.local/share/stavex-pro";
}

void TestWorkFolder::choosesTheFolder() {
    QFETCH(bool, writable);
    QFETCH(QString, expected);
    QStringList asked;
    // Stands in for the real probe, so the fixed paths are not touched on disk, and notes which
    // folders it was asked about.
    const auto mayWrite = [&](const QString &folder) {
        asked << folder;
        return writable;
    };
    QCOMPARE(chooseWorkFolder("/opt/stavex-pro", "/home/u/.local/share/stavex-pro", mayWrite),
             expected);
    // The question is asked once and about the program folder alone; the home folder is taken
    // without a probe.
    QCOMPARE(asked, QStringList{"/opt/stavex-pro"});
}

void TestWorkFolder::probesWhetherAFolderIsWritable_data() {
    QTest::addColumn<QString>("sub");
    QTest::addColumn<bool>("writable");
    QTest::newRow("existing folder") << "" << true;
    QTest::newRow("missing folder") << "/missing" << false;
    QTest::newRow("under a regular file") << "/file/sub" << false;
}

void TestWorkFolder::probesWhetherAFolderIsWritable() {
    QFETCH(QString, sub);
    QFETCH(bool, writable);
    QTemporaryDir dir;
    // Serves two purposes: it is the regular file that "/file/sub" runs into, and the one entry
    // expected to remain after the probe.
    writeFile(dir.filePath("file"), "x");
    QCOMPARE(mayWriteFolder(dir.path() + sub), writable);
    // The probe leaves nothing behind.
    QCOMPARE(entriesUnder(dir.path()), QStringList{"file"});
}

void TestWorkFolder::seedsAFreshFolderWithTheDataOnly() {
    Folders f;
    makeInstallation(f.program, f.elsewhere);

    // listSeedFiles marks the files that belong to the user. Just the settings and the prices
    // carry the mark, and it decides in later seedings whether a file is kept or renewed.
    QStringList usersOwn;
    for (const SeedFile &file : listSeedFiles(f.program))
        if (file.usersOwn)
            usersOwn << file.path;
    QCOMPARE(usersOwn, (QStringList{"stavex.ini", "strmat stavex va-zere"}));

    const QString error = seedWorkFolder(f.program, f.work);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Comparing the full listing, not just the expected files, also catches copied modules, links,
    // FIFOs and temporary files.
    QCOMPARE(entriesUnder(f.work), dataPaths());
    for (const auto &[path, bytes] : kData)
        QCOMPARE(fileBytes(f.work + "/" + path), bytes);
}

void TestWorkFolder::seedingAgainKeepsTheUsersFilesAndRenewsTheRest_data() {
    QTest::addColumn<QString>("file");
    // "work", "program", "gone" from work, "short" or "empty" in work
    QTest::addColumn<QString>("changedIn");
    QTest::addColumn<bool>("keepsWorkBytes");
    QTest::newRow("settings changed by the user") << "stavex.ini"
                                                  << "work" << true;
    QTest::newRow("prices changed by the user") << "strmat stavex va-zere"
                                                << "work" << true;
    // New settings in the program folder do not replace the user's copy, even though the user has
    // not changed it. For the help page below, the same upgrade does replace it.
    QTest::newRow("new installed settings") << "stavex.ini"
                                            << "program" << true;
    QTest::newRow("settings deleted by the user") << "stavex.ini"
                                                  << "gone" << false;
    QTest::newRow("damaged help page") << "hlp.htm"
                                       << "work" << false;
    QTest::newRow("new installed help page") << "hlp.htm"
                                             << "program" << false;
    QTest::newRow("new installed icon") << "picture/icons/1K.ico"
                                        << "program" << false;
    QTest::newRow("deleted news file") << "stavex/sap.ini"
                                       << "gone" << false;
    // One byte is enough for the settings to be kept, whereas the prices cut to one byte in the
    // last row are renewed. The two files of the user thus follow different rules for damage.
    QTest::newRow("settings shortened by the user") << "stavex.ini"
                                                    << "short" << true;
    QTest::newRow("settings left empty") << "stavex.ini"
                                         << "empty" << false;
    QTest::newRow("prices cut short") << "strmat stavex va-zere"
                                      << "short" << false;
}

void TestWorkFolder::seedingAgainKeepsTheUsersFilesAndRenewsTheRest() {
    QFETCH(QString, file);
    QFETCH(QString, changedIn);
    QFETCH(bool, keepsWorkBytes);
    Folders f;
    makeInstallation(f.program, f.elsewhere);
    // The first seeding gives the state that the change below starts from, so the second one meets
    // a folder already in use.
    QVERIFY(seedWorkFolder(f.program, f.work).isEmpty());

    const QString installed = f.program + "/" + file;
    const QString work = f.work + "/" + file;
    // This text is longer than any of the installed ones, so the prices are not taken for a file
    // that was cut short.
    if (changedIn == "work")
        writeFile(work, "changed by the user, and longer than before");
    else if (changedIn == "program")
        writeFile(installed, "upgraded");
    else if (changedIn == "short")
        writeFile(work, "x");
    else if (changedIn == "empty")
        writeFile(work, "");
    else
        QVERIFY(QFile::remove(work));
    // Has to be read after the change and before the second seeding. In the "gone" rows the file
    // is missing here, but those rows expect the installed bytes and do not use this value.
    const QByteArray workBefore = fileBytes(work);

    const QString error = seedWorkFolder(f.program, f.work);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // When the work copy is not kept, it has to match the program folder as it is now, so after an
    // upgrade the expected bytes are "upgraded".
    QCOMPARE(fileBytes(work), keepsWorkBytes ? workBefore : fileBytes(installed));
    QCOMPARE(entriesUnder(f.work), dataPaths());
}

void TestWorkFolder::replacesWhatIsNotARegularFileWithoutFollowingIt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("link under the help page") << "hlp.htm"
                                              << "link";
    QTest::newRow("link under the settings") << "stavex.ini"
                                             << "link";
    QTest::newRow("dangling link under the news file") << "stavex/sap.ini"
                                                       << "dangling";
    QTest::newRow("FIFO under a picture") << "picture/s_.jpg"
                                          << "fifo";
    // Here the link stands in for a whole sub-folder. Seeding has to put a real folder in its
    // place, or the pictures would be written into the target.
    QTest::newRow("link under a sub-folder") << "picture"
                                             << "folder link";
}

void TestWorkFolder::replacesWhatIsNotARegularFileWithoutFollowingIt() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    Folders f;
    makeInstallation(f.program, f.elsewhere);
    const QString target = f.dir.filePath("target");
    const QString entry = f.work + "/" + name;
    // Neither QFile::link nor mkfifo makes parent folders, so stavex/ or picture/ has to exist
    // before the entry is placed.
    QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
    // The target has known bytes, so a write through the link would show up as a change in them.
    if (kind == "link") {
        writeFile(target, "not to be touched");
        QVERIFY(QFile::link(target, entry));
    } else if (kind == "dangling") {
        // The target is deliberately not made; opening the link for writing would create it.
        QVERIFY(QFile::link(target, entry));
    } else if (kind == "fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
    } else {
        QVERIFY(QDir().mkpath(target));
        QVERIFY(QFile::link(target, entry));
    }
    // Taken before seeding and compared afterwards. In the dangling and FIFO rows there is no
    // target, so there the last check of this function, on existence, is the one that counts.
    const QStringList targetBefore = kind == "folder link"
                                         ? entriesUnder(target)
                                         : QStringList{QString::fromUtf8(fileBytes(target))};

    const QString error = seedWorkFolder(f.program, f.work);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(entriesUnder(f.work), dataPaths());
    // The listing shows paths and not kinds, so a link left in place would pass it. isSymLink
    // looks at the entry itself.
    QVERIFY(!QFileInfo(entry).isSymLink());
    for (const auto &[path, bytes] : kData)
        QCOMPARE(fileBytes(f.work + "/" + path), bytes);
    QCOMPARE(kind == "folder link" ? entriesUnder(target)
                                   : QStringList{QString::fromUtf8(fileBytes(target))},
             targetBefore);
    // Nothing was made where a dangling link pointed.
    QCOMPARE(QFileInfo::exists(target), kind == "link" || kind == "folder link");
}

void TestWorkFolder::failureNamesTheFileInBothLanguages_data() {
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("blocker"); // a folder made under a data file's name
    QTest::addColumn<QString>("named");
    // The work folder cannot be made below a regular file, so the message names the folder and not
    // one of the data files.
    QTest::newRow("work folder under a file") << "file/sub"
                                              << ""
                                              << "file/sub";
    // A real folder under a file's name is reported and left alone, unlike the links and FIFOs
    // above, which are replaced.
    QTest::newRow("folder under a data file's name") << "work"
                                                     << "hlp.htm"
                                                     << "work/hlp.htm";
}

void TestWorkFolder::failureNamesTheFileInBothLanguages() {
    QFETCH(QString, work);
    QFETCH(QString, blocker);
    QFETCH(QString, named);
    Folders f;
    makeInstallation(f.program, f.elsewhere);
    writeFile(f.dir.filePath("file"), "a regular file");
    if (!blocker.isEmpty())
        writeFile(f.dir.filePath(work + "/" + blocker + "/inside"), "kept");

    const QString error = seedWorkFolder(f.program, f.dir.filePath(work));
    // The message shows paths with the separators of the platform, so the expected path is
    // converted the same way.
    QVERIFY(error.contains(QDir::toNativeSeparators(f.dir.filePath(named))));
    // One message carries both languages, so the texts are looked for in the same string.
    QVERIFY2(error.contains("Программа не будет запущена") &&
                 error.contains("The program will not start"),
             qPrintable(error));
    // The failed seeding must not have deleted or overwritten what was inside the blocking folder.
    if (!blocker.isEmpty())
        QCOMPARE(fileBytes(f.dir.filePath(work + "/" + blocker + "/inside")), "kept");
}

// The .moc file included below is generated from this source and named after it, so renaming the
// source means changing the include too.
QTEST_GUILESS_MAIN(TestWorkFolder)
#include "tst_workfolder.moc"
