// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a player installs: `cmake --install` and the Debian package (built from debian/ with
// dpkg-buildpackage, as a distribution builds it) put the program, its launcher, icons, metainfo, manual
// page and copyright file in their standard places, each file valid for the tools that read it; lintian
// finds nothing wrong with the packages; the packaged program starts at its menu window and keeps its
// table in the user's data folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <iostream>
#include <memory>

#include "XDriver.h"
#include "support/TestXServer.h"

namespace {

const QString BuildDir = QStringLiteral(KELVARI_BUILD_DIR);
const QString AppId = QStringLiteral(KELVARI_APP_ID);
const QString GamesDir = QStringLiteral(KELVARI_GAMES_DIR);
const QString Version = QStringLiteral(KELVARI_VERSION);
const int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct Result {
    bool ok = false;
    QString out, err;
};

// Runs a tool to its end (or for at most `timeoutMs`), with extra environment variables.
Result RunTool(const QString& program, const QStringList& arguments, const QStringList& environment = {},
               int timeoutMs = 30000)
{
    QProcess tool;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& pair : environment)
        variables.insert(pair.section('=', 0, 0), pair.section('=', 1));
    tool.setProcessEnvironment(variables);
    tool.start(program, arguments);
    Result result;
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished(2000);
        result.err = program + " did not finish";
        return result;
    }
    result.ok = tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    result.out = QString::fromLocal8Bit(tool.readAllStandardOutput());
    result.err += QString::fromLocal8Bit(tool.readAllStandardError());
    return result;
}

bool Have(const char* tool)
{
    return !QStandardPaths::findExecutable(tool).isEmpty();
}

QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The files below `usr` as "usr/..." paths, and the paths expected there.
QStringList FilesUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

QStringList ExpectedFiles(const QStringList& more = {})
{
    QStringList files{"usr/" + GamesDir + "/kelvari",
                      "usr/share/applications/" + AppId + ".desktop",
                      "usr/share/metainfo/" + AppId + ".metainfo.xml",
                      "usr/share/man/man6/kelvari.6.gz",
                      "usr/share/doc/kelvari/copyright"};
    for (int size : IconSizes)
        files << QString("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
    files << more;
    files.sort();
    return files;
}

// Everything a player's system reads from the installed tree, checked as those tools check it.
void CheckInstalledTree(const QString& root, const QStringList& moreFiles = {})
{
    EXPECT_EQ(FilesUnder(root), ExpectedFiles(moreFiles)) << "installed under " << root.toStdString();

    const QFileInfo program(root + "/usr/" + GamesDir + "/kelvari");
    EXPECT_TRUE(program.isExecutable());

    // The launcher starts the game with its table in the user's data folder.
    const QString desktopFile = root + "/usr/share/applications/" + AppId + ".desktop";
    const QString desktop = Read(desktopFile);
    EXPECT_TRUE(desktop.contains("\nExec=kelvari --user-data\n")) << desktop.toStdString();
    EXPECT_TRUE(desktop.contains("\nCategories=Game;ArcadeGame;\n"));
    EXPECT_TRUE(desktop.contains("\nIcon=" + AppId + "\n"));
    if (Have("desktop-file-validate")) {
        const Result valid = RunTool("desktop-file-validate", {desktopFile});
        EXPECT_TRUE(valid.ok && valid.out.trimmed().isEmpty()) << (valid.out + valid.err).toStdString();
    }

    const QString metainfoFile = root + "/usr/share/metainfo/" + AppId + ".metainfo.xml";
    const QString metainfo = Read(metainfoFile);
    EXPECT_TRUE(metainfo.contains("<launchable type=\"desktop-id\">" + AppId + ".desktop</launchable>"));
    EXPECT_TRUE(metainfo.contains("<release version=\"" + Version + "\""));
    EXPECT_TRUE(metainfo.contains("<content_rating type=\"oars-1.1\""));
    EXPECT_TRUE(metainfo.contains("<project_license>GPL-3.0-or-later AND OFL-1.1</project_license>"));
    EXPECT_TRUE(metainfo.contains("<metadata_license>CC0-1.0</metadata_license>"));
    // No address is made up: the home page and the screenshots are named only when the packager gives them.
    EXPECT_FALSE(metainfo.contains("<url") || metainfo.contains("<screenshots>") || metainfo.contains("example"))
        << metainfo.toStdString();
    if (Have("appstreamcli")) {
        // With the network checks it can make (there is no address left for it to try).
        const Result valid = RunTool("appstreamcli", {"validate", "--pedantic", "--no-color", metainfoFile});
        EXPECT_TRUE(valid.ok) << (valid.out + valid.err).toStdString();
        std::cout << "appstreamcli validate --pedantic: " << (valid.out + valid.err).toStdString() << "\n";
    }

    for (int size : IconSizes) {
        const QImage icon(QString("%1/usr/share/icons/hicolor/%2x%2/apps/%3.png").arg(root).arg(size).arg(AppId));
        EXPECT_EQ(icon.size(), QSize(size, size)) << "icon " << size;
    }

    // The manual page: its name line for whatis/apropos, and a rendering without a warning.
    const QString manPage = root + "/usr/share/man/man6/kelvari.6.gz";
    if (Have("lexgrog")) {
        const Result name = RunTool("lexgrog", {manPage});
        EXPECT_TRUE(name.ok && name.out.contains("kelvari - ")) << (name.out + name.err).toStdString();
    }
    if (Have("man")) {
        const Result page = RunTool("man", {"--warnings", "-l", manPage}, {"MANWIDTH=80", "MANPAGER=cat"});
        EXPECT_TRUE(page.ok) << page.err.toStdString();
        EXPECT_EQ(page.err.trimmed(), "");
        // Every option --help lists, and every file the game reads and writes.
        for (const char* named : {"--user-data", "--record", "--replay", "--headless", "--help", "--version",
                                  "HiScores.txt", "kelvari.conf", "XDG_CONFIG_HOME"})
            EXPECT_TRUE(page.out.contains(named)) << named << " missing from the manual page";
    }

    // The game's licence, and the font built into the program named with its own.
    const QString copyright = Read(root + "/usr/share/doc/kelvari/copyright");
    EXPECT_TRUE(copyright.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
    EXPECT_TRUE(copyright.contains("\nFiles: *\nCopyright: 2026 The Kelvari developers\nLicense: GPL-3+\n"));
    EXPECT_TRUE(copyright.contains("Liberation") && copyright.contains("SIL OPEN FONT LICENSE Version 1.1"));
}

// ---- cmake --install ----

TEST(Install, PutsTheGameAndItsDesktopFilesInTheirPlaces)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const Result install = RunTool(KELVARI_CMAKE, {"--install", BuildDir, "--prefix", "/usr"},
                                   {"DESTDIR=" + root.path()}, 60000);
    ASSERT_TRUE(install.ok) << (install.out + install.err).toStdString();
    CheckInstalledTree(root.path());
}

// ---- the Debian package, built once for these tests ----

// The packages built from debian/ as a distribution builds them, once for these tests, by ctest's
// DebianPackageBuild (tools/package.sh, into the build folder's debian-package).
class DebianPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!Usable())
            return;
        const QString arch = RunTool("dpkg-architecture", {"-qDEB_HOST_ARCH"}).out.trimmed();
        const QString stem = Work() + "/kelvari";
        deb_ = QString("%1_%2-1_%3.deb").arg(stem, Version, arch);
        dbgsym_ = QString("%1-dbgsym_%2-1_%3.deb").arg(stem, Version, arch);
        changes_ = QString("%1_%2-1_%3.changes").arg(stem, Version, arch);
        if (!QFile::exists(deb_) || !QFile::exists(dbgsym_) || !QFile::exists(changes_)) {
            problem_ = "the packages are not built (ctest -R DebianPackageBuild, or tools/package.sh " + Work() + ")";
            return;
        }
        for (const auto& [deb, root] : {std::pair{deb_, Root()}, std::pair{dbgsym_, DbgsymRoot()}}) {
            QDir(root).removeRecursively();
            const Result unpack = RunTool("dpkg", {"-x", deb, root});
            if (!unpack.ok)
                problem_ += "dpkg -x " + deb + " failed:\n" + unpack.err;
        }
    }

    void SetUp() override
    {
        if (!Usable())
            GTEST_SKIP() << "the Debian packaging tools (dpkg-dev, debhelper) are not installed";
        ASSERT_TRUE(problem_.isEmpty()) << problem_.toStdString();
    }

    static bool Usable() { return Have("dpkg-buildpackage") && Have("dh") && Have("dpkg-shlibdeps"); }
    static QString Work() { return BuildDir + "/debian-package"; }
    static QString Root() { return Work() + "/root"; }
    static QString DbgsymRoot() { return Work() + "/root-dbgsym"; }

    static inline QString deb_, dbgsym_, changes_, problem_;
};

TEST_F(DebianPackage, NamesTheLibrariesItNeedsAndInstallsTheGameInItsPlaces)
{
    const Result info = RunTool("dpkg-deb", {"-I", deb_});
    ASSERT_TRUE(info.ok) << info.err.toStdString();
    const QString control = info.out;
    EXPECT_TRUE(control.contains("\n Package: kelvari\n")) << control.toStdString();
    EXPECT_TRUE(control.contains("\n Version: " + Version + "-1\n"));
    EXPECT_TRUE(control.contains("\n Section: games\n"));
    EXPECT_TRUE(control.contains("\n Recommends: qt6-wayland\n"));
    // The packager's address to replace, on a host that can never be reached.
    EXPECT_TRUE(control.contains("\n Maintainer: Kelvari developers <kelvari@localhost.invalid>\n"));
    // Found by dpkg-shlibdeps from the program's own links, each with the least version it needs; SDL,
    // opened only when sound or a joystick is first wanted, is named by hand.
    const QRegularExpression depends("\\n Depends: ([^\\n]*)\\n");
    const QString libraries = depends.match(control).captured(1);
    for (const char* library : {"libc6 (>= ", "libstdc++6 (>= ", "libqt6core6 (>= ", "libqt6gui6 (>= ",
                                "libqt6widgets6 (>= ", "libsdl2-2.0-0 (>= 2.24.0)"})
        EXPECT_TRUE(libraries.contains(library)) << library << " missing from: " << libraries.toStdString();

    CheckInstalledTree(Root(), {"usr/share/doc/kelvari/changelog.Debian.gz", "usr/share/lintian/overrides/kelvari"});
    const Result version = RunTool(Root() + "/usr/" + GamesDir + "/kelvari", {"--version"});
    EXPECT_TRUE(version.ok);
    EXPECT_EQ(version.out, "kelvari " + Version + "\n");
}

// The program's debugging symbols go to a package of their own, found by the program's build id.
TEST_F(DebianPackage, PutsTheDebuggingSymbolsInTheDbgsymPackage)
{
    const Result id = RunTool("sh", {"-c", "LC_ALL=C readelf -n \"$0\" | sed -n 's/.*Build ID: *//p'",
                                     Root() + "/usr/" + GamesDir + "/kelvari"});
    const QString buildId = id.out.trimmed();
    ASSERT_GT(buildId.size(), 2) << (id.out + id.err).toStdString();
    const QString debug = QString("usr/lib/debug/.build-id/%1/%2.debug").arg(buildId.left(2), buildId.mid(2));
    EXPECT_TRUE(FilesUnder(DbgsymRoot()).contains(debug)) << FilesUnder(DbgsymRoot()).join('\n').toStdString();
    const Result file = RunTool("file", {"-L", Root() + "/usr/" + GamesDir + "/kelvari"});
    EXPECT_TRUE(file.out.contains(", stripped")) << file.out.toStdString();
}

// What a distribution's reviewer runs first: no error and no warning (the informational notes are printed).
TEST_F(DebianPackage, PassesLintian)
{
    if (!Have("lintian"))
        GTEST_SKIP() << "lintian is not installed";
    const Result lintian = RunTool("lintian", {"--display-info", "--tag-display-limit", "0", changes_},
                                   {}, 300000);
    std::cout << "lintian " << changes_.toStdString() << ":\n" << (lintian.out + lintian.err).toStdString();
    const QStringList lines = (lintian.out + lintian.err).split('\n');
    EXPECT_TRUE(lines.filter(QRegularExpression("^[EW]: ")).isEmpty()) << lintian.out.toStdString();
    EXPECT_FALSE(lintian.err.contains("did not finish"));
}

// The packaged program as its launcher starts it: the menu window opens, and the table is kept in the
// user's data folder, made on this first start.
TEST_F(DebianPackage, StartsFromTheLauncherAtTheMenuWindow)
{
    const QString display = TestXServer::Display();
    if (display.isEmpty())
        GTEST_SKIP() << TestXServer::NoDisplay;
    TestXServer xserver;
    const QString problem = xserver.Acquire(display);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    const XDriver x(display);

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("SDL_AUDIODRIVER", "dummy");
    environment.insert("HOME", home.path());
    environment.remove("XDG_DATA_HOME");
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(home.path());
    environment.remove("XDG_CONFIG_HOME");
    // The command line of the launcher's Exec key, with the installed program.
    program.start(Root() + "/usr/" + GamesDir + "/kelvari", {"--user-data"});
    ASSERT_TRUE(program.waitForStarted(5000));
    const QString menu = x.WaitForWindow(program.processId(), QRegularExpression("Menu For Kelvari"), 15000);
    // The menu window shows as soon as it is made; the table follows with the high-score window.
    const bool tableInDataFolder = WaitForFile(home.filePath(".local/share/kelvari/HiScores.txt"), 5000);
    program.terminate();
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished(2000);
    }
    ASSERT_FALSE(menu.isEmpty()) << "the menu window never appeared\n" << program.readAllStandardError().toStdString();
    EXPECT_TRUE(tableInDataFolder);
    EXPECT_FALSE(QFile::exists(home.filePath("HiScores.txt")));
}

}  // namespace
