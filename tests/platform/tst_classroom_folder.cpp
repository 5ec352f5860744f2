// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom_folder.h"
#include "display_size.h"
#include "text_files.h"
#include "working_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns true only if the file opened and every byte was written. Callers wrap it in QVERIFY so a
// setup failure stops the case.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // Returns a marker text instead of empty bytes when the file cannot be opened. A missing file
    // then never compares equal to an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

/// Everything under the folder, hidden files included, as relative paths.
QStringList tree(const QString &root)
{
    // Lists entries recursively, hidden and system ones included, relative to the root. Sorting
    // makes two snapshots comparable whatever order the directory iteration returns them in.
    QStringList paths;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(root).relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

// The content of a class list, written into folders and later compared to show that the code under
// test left it unchanged.
const QByteArray kClasses("CM1\r\n");

} // namespace

class TestClassroomFolder : public QObject {
    Q_OBJECT
  private slots:
    // The room's folder and what it holds are given to the group: set-group-ID and group write on
    // folders, no sticky bit, group read and write on files; an unknown group is refused.
    void preparingGivesTheFolderToTheGroup()
    {
        QTemporaryDir tmp;
        // The unknown group is checked first because that check needs neither root nor any real
        // group.
        const Preparation unknown = prepareClassroomFolder(tmp.path(), QStringLiteral("pas-un-groupe-zz"));
        QVERIFY(!unknown.done);
        QVERIFY2(unknown.message.contains(QStringLiteral("n'existe pas")), qPrintable(unknown.message));
        const group *users = ::getgrnam("users");
        // Changing a file's group to one the process may not use needs root, so without root the
        // rest is skipped.
        if (::geteuid() != 0 || !users)
            QSKIP("giving files to a group needs root and the group users");
        const gid_t gid = users->gr_gid;
        const QString folder = tmp.filePath(QStringLiteral("classe"));
        const QString sub = folder + QStringLiteral("/ancien");
        QVERIFY(QDir().mkpath(sub));
        // Mode 01755 sets the sticky bit, so the checks below show that preparation clears it. It
        // also lacks group write, which preparation must add.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01755) == 0); // sticky, as /tmp
        QVERIFY(writeFile(folder + QStringLiteral("/Tom.txt"), "x"));
        // Mode 0644 lacks group write, which preparation must add to files.
        QVERIFY(::chmod(QFile::encodeName(folder + QStringLiteral("/Tom.txt")).constData(), 0644) == 0);
        const Preparation done = prepareClassroomFolder(folder, QStringLiteral("users"));
        QVERIFY2(done.done, qPrintable(done.message));
        QVERIFY(done.message.contains(QStringLiteral("groupe « users »")));
        // The paths checked are the folder, a subfolder that already existed, a file that already
        // existed and the marker file that preparation writes.
        for (const QString &path :
             {folder, sub, folder + QStringLiteral("/Tom.txt"), folder + u'/' + workingFolder::marker()}) {
            struct stat st {};
            QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
            QCOMPARE(st.st_gid, gid);
            // The mask 07070 keeps the setuid, setgid and sticky bits and the group bits. Folders
            // must show exactly setgid plus group rwx.
            if (S_ISDIR(st.st_mode))
                QCOMPARE(int(st.st_mode & 07070), int(S_ISGID | S_IRWXG));
            else
                QCOMPARE(int(st.st_mode & 0060), 0060);
            // The sticky bit is checked on every path, files as well as folders.
            QCOMPARE(int(st.st_mode & S_ISVTX), 0);
        }
    }

    // init runs before each test case and cleanup after it, so every case starts and ends in the
    // same current folder.
    void init() { m_before = QDir::currentPath(); }
    // The working directory is the process's: put it back for the next case.
    void cleanup() { QDir::setCurrent(m_before); }

    // Folders are named from a temporary root holding "start" (the current folder), "home" and
    // "local" (this computer's data folder, made only when needed).
    void entersTheChosenFolderOrWritesNothing_data()
    {
        QTest::addColumn<bool>("classroomOption"); // --dossier-classe
        QTest::addColumn<QString>("folderOption"); // --dossier's value
        QTest::addColumn<QString>("setting");      // dossier=
        QTest::addColumn<bool>("shared");          // partage=
        QTest::addColumn<QString>("problem");      // a settings file not read
        QTest::addColumn<QStringList>("prepared"); // folders made with the marker
        QTest::addColumn<QStringList>("bare");     // folders made without it, CLASSES.txt inside
        QTest::addColumn<QString>("files");        // files in the way
        QTest::addColumn<QString>("entered");      // "" when the program must stop

        // The empty list and the one-folder list are reused in many rows below.
        const QStringList none;
        const QStringList classe{"srv/classe"};
        // Without --dossier-classe or --dossier, the current folder is used and the dossier=
        // setting is ignored.
        QTest::addRow("no option: the current folder, whatever the setting")
            << false << ""
            << "srv/classe" << false << "" << none << none << ""
            << "start";
        QTest::addRow("no option, shared") << false << ""
                                           << "" << true << "" << none << none << ""
                                           << "start";
        // With only --dossier-classe and no setting, the default folder under home is created and
        // entered.
        QTest::addRow("first start makes ~/Rapidomath") << true << ""
                                                        << "" << false << "" << none << none << ""
                                                        << "home/Rapidomath";
        // A folder that has CLASSES.txt but no marker is still entered. The marker is then added
        // and the class list kept.
        QTest::addRow("~/Rapidomath of an earlier version, without the marker")
            << true << ""
            << "" << false << "" << none << QStringList{"home/Rapidomath"} << ""
            << "home/Rapidomath";
        // A file sits where the default folder would go, so nothing is entered and nothing is
        // created.
        QTest::addRow("a file has ~/Rapidomath's name")
            << true << ""
            << "" << false << "" << none << none << "home/Rapidomath"
            << "";
        QTest::addRow("the setting's folder") << true << ""
                                              << "srv/classe" << false << "" << classe << none << ""
                                              << "srv/classe";
        QTest::addRow("the setting's folder, shared") << true << ""
                                                      << "srv/classe" << true << "" << classe << none << ""
                                                      << "srv/classe";
        QTest::addRow("the setting's folder named from home")
            << true << ""
            << "~/Classe" << false << "" << QStringList{"home/Classe"} << none << ""
            << "home/Classe";
        // A folder named by the setting that lacks the marker is refused, even though it holds a
        // class list.
        QTest::addRow("the setting's folder without the marker: a share not mounted")
            << true << ""
            << "srv/classe" << true << "" << none << QStringList{"srv/classe"} << ""
            << "";
        QTest::addRow("the setting's folder missing") << true << ""
                                                      << "srv/classe" << false << "" << none << none << ""
                                                      << "";
        QTest::addRow("the setting names a file")
            << true << ""
            << "srv/classe" << false << "" << none << none << "srv/classe"
            << "";
        // --dossier wins over the setting. Both folders are prepared, so only the choice itself
        // decides the row.
        QTest::addRow("--dossier over the setting")
            << true << "srv/autre"
            << "srv/classe" << false << "" << QStringList{"srv/classe", "srv/autre"} << none << ""
            << "srv/autre";
        QTest::addRow("--dossier alone") << false << "srv/autre"
                                         << "" << false << "" << QStringList{"srv/autre"} << none << ""
                                         << "srv/autre";
        // A --dossier folder without the marker stops the program. The ready folder from the
        // setting is not used instead.
        QTest::addRow("--dossier without the marker, the setting's folder ready")
            << true << "srv/autre"
            << "srv/classe" << false << "" << classe << QStringList{"srv/autre"} << ""
            << "";
        // A settings file that could not be read stops the program before any folder is chosen.
        QTest::addRow("a settings file not read")
            << true << ""
            << "" << false << "Le fichier de réglages" << none << none << ""
            << "";
    }
    void entersTheChosenFolderOrWritesNothing()
    {
        QFETCH(bool, classroomOption);
        QFETCH(QString, folderOption);
        QFETCH(QString, setting);
        QFETCH(bool, shared);
        QFETCH(QString, problem);
        QFETCH(QStringList, prepared);
        QFETCH(QStringList, bare);
        QFETCH(QString, files);
        QFETCH(QString, entered);

        QTemporaryDir tmp;
        const QDir root(tmp.path());
        // The computer's own data folder, which is expected to exist afterwards only in the shared
        // rows.
        const QString local = root.filePath(QStringLiteral("local/rapidomath"));
        QVERIFY(root.mkpath(QStringLiteral("start")) && root.mkpath(QStringLiteral("home")));
        for (const QString &folder : prepared) {
            QVERIFY(root.mkpath(folder));
            // Folders listed as "prepared" get the marker through the same function the program
            // uses.
            QVERIFY(prepareClassroomFolder(root.filePath(folder)).done);
        }
        for (const QString &folder : bare) {
            QVERIFY(root.mkpath(folder));
            QVERIFY(writeFile(root.filePath(folder + QStringLiteral("/CLASSES.txt")), kClasses));
        }
        if (!files.isEmpty()) {
            QVERIFY(root.mkpath(QFileInfo(root.filePath(files)).path()));
            QVERIFY(writeFile(root.filePath(files), "not a folder"));
        }
        // The run starts in "start", which is also where a refused case must leave the process.
        QVERIFY(QDir::setCurrent(root.filePath(QStringLiteral("start"))));
        ProgramSettings settings;
        // An empty setting and one starting with "~" are passed as they are, so the code under
        // test expands home itself. Any other setting becomes a path under the root, e.g.
        // "srv/classe" becomes tmp/srv/classe.
        settings.folder = setting.startsWith(u'~') || setting.isEmpty() ? setting : root.filePath(setting);
        settings.shared = shared;
        settings.problem = problem;
        // A snapshot of the whole tree before the call, used to prove that a refusal changes
        // nothing on disk.
        const QStringList before = tree(tmp.path());

        // --dossier relative to the current folder, as typed in a terminal.
        const FolderRequest request{classroomOption,
                                    folderOption.isEmpty() ? QString() : "../" + folderOption};
        // The third argument gives the home folder and the local data folder, so nothing outside
        // the temporary root is touched.
        const WorkPlace place =
            enterClassroomFolder(request, settings, {root.filePath(QStringLiteral("home")), local});

        if (entered.isEmpty()) {
            QVERIFY(!place.error.isEmpty());
            // The error must name the first cause in this order: a settings problem, then
            // --dossier, then the setting, then the default folder under home.
            const QString named = !problem.isEmpty()        ? problem
                                  : !folderOption.isEmpty() ? root.filePath(folderOption)
                                  : !setting.isEmpty()      ? root.filePath(setting)
                                                       : root.filePath(QStringLiteral("home/Rapidomath"));
            QVERIFY2(place.error.contains(QDir::toNativeSeparators(named)), qPrintable(place.error));
            // canonicalPath is used because the temporary root may sit behind a symbolic link,
            // while currentPath returns the resolved path.
            QCOMPARE(QDir::currentPath(), QDir(root.filePath(QStringLiteral("start"))).canonicalPath());
            // A refusal leaves the tree exactly as it was, with no folder, marker or local data
            // folder created.
            QCOMPARE(tree(tmp.path()), before);
            return;
        }
        QVERIFY2(place.error.isEmpty(), qPrintable(place.error));
        const QString folder = QDir(root.filePath(entered)).canonicalPath();
        QCOMPARE(QDir::currentPath(), folder);
        QCOMPARE(QDir(place.workingFolder).canonicalPath(), folder);
        // When shared, the computer's folder is the local data folder. Otherwise it is the working
        // folder itself.
        QCOMPARE(QDir(place.computerFolder).canonicalPath(), shared ? QDir(local).canonicalPath() : folder);
        // The local data folder exists only in the shared rows, so it is made only when needed.
        QCOMPARE(QFileInfo::exists(local), shared);
        // Entering through either option leaves a marker in the folder, including a bare folder
        // from an older layout.
        if (classroomOption || !folderOption.isEmpty())
            QVERIFY(QFile::exists(folder + u'/' + workingFolder::marker()));
        // A bare folder's class list is kept byte for byte when the marker is added.
        if (bare.contains(entered))
            QCOMPARE(readFile(folder + QStringLiteral("/CLASSES.txt")), kClasses);
    }

    void aHomeThatIsAFileStops()
    {
        QTemporaryDir tmp;
        const QString home = tmp.filePath(QStringLiteral("home"));
        QVERIFY(writeFile(home, "not a folder"));
        // The request asks for the classroom folder with no --dossier and default settings, so the
        // default folder under the home path would be chosen.
        const WorkPlace place = enterClassroomFolder({true, QString()}, {}, {home, tmp.filePath("local")});
        QVERIFY2(place.error.contains(QDir::toNativeSeparators(defaultClassroomFolder(home))),
                 qPrintable(place.error));
        // m_before was saved by init, so the current folder has not changed.
        QCOMPARE(QDir::currentPath(), m_before);
    }

    void preparingMakesTheFolderAndItsMarker()
    {
        QTemporaryDir tmp;
        // The path nests a missing parent and contains a blank, so preparation must create every
        // level.
        const QString folder = tmp.filePath(QStringLiteral("serveur/CM1 B"));
        const Preparation first = prepareClassroomFolder(folder);
        QVERIFY2(first.done, qPrintable(first.message));
        QVERIFY(first.message.contains(QStringLiteral("est prêt")));
        const QByteArray marker = readFile(folder + u'/' + workingFolder::marker());
        // The marker file is written with CRLF line ends.
        QVERIFY(marker.endsWith("\r\n"));
        // Again: the marker and what the class keeps stay as they are.
        QVERIFY(writeFile(folder + QStringLiteral("/CLASSES.txt"), kClasses));
        const Preparation again = prepareClassroomFolder(folder);
        QVERIFY(again.done);
        QVERIFY(again.message.contains(QStringLiteral("déjà prêt")));
        // A second preparation reports that the folder was already ready and rewrites neither the
        // marker nor the class list.
        QCOMPARE(readFile(folder + u'/' + workingFolder::marker()), marker);
        QCOMPARE(readFile(folder + QStringLiteral("/CLASSES.txt")), kClasses);

        const QString file = tmp.filePath(QStringLiteral("fichier"));
        QVERIFY(writeFile(file, "x"));
        // A path that is an existing file is refused and its content is left alone.
        const Preparation refused = prepareClassroomFolder(file);
        QVERIFY(!refused.done);
        QVERIFY2(refused.message.contains(QStringLiteral("n'est pas un dossier")),
                 qPrintable(refused.message));
        QCOMPARE(readFile(file), QByteArray("x"));
    }

    // The room's password is read from its own file, whatever the other files say; every other
    // slip is told with its file and line, and only the key it names takes its default.
    // Files: "user", "system" (the one $XDG_CONFIG_DIRS names) and "room" (the fixed file).
    void settingsSlipsAreToldAndOnlyTheirKeyDefaults_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("folder");    // dossier as read
        QTest::addColumn<bool>("shared");       // partage as read
        QTest::addColumn<QString>("password");  // motdepasse as read, "-" for none
        QTest::addColumn<QStringList>("slips"); // "file:line:words" each slip must hold

        // Lines starting with ";" or "#" are comments and a [General] header is accepted. Only the
        // room file may set motdepasse.
        QTest::newRow("well written") << "; mine\n"
                                      << "# the school's\n[General]\ndossier=/mnt/a\npartage=true\n"
                                      << "motdepasse=D\n"
                                      << "/mnt/a" << true << "D" << QStringList{};
        // For a key set in both files the user's value wins, and "oui" is read as true for
        // partage. "-" means no room password was read.
        QTest::newRow("the user's own wins") << "dossier=/home/u/R\n"
                                             << "dossier=/mnt/a\npartage=oui\n"
                                             << ""
                                             << "/home/u/R" << true << "-" << QStringList{};
        // $XDG_CONFIG_DIRS pointed elsewhere: the room's file still holds the password.
        QTest::newRow("room password read whatever XDG_CONFIG_DIRS says")
            << ""
            << ""
            << "dossier=/mnt/a\nmotdepasse=D\n"
            << "/mnt/a" << false << "D" << QStringList{};
        // motdepasse in the user or system file is a slip on each line and is ignored, so no
        // password is read.
        QTest::newRow("room password in a user's file")
            << "motdepasse=D\n"
            << "motdepasse=E\n"
            << ""
            << "" << false << "-" << QStringList{"user:1:n'est lu que dans", "system:1:n'est lu que dans"};
        // Keys under another section are slips on each line and are not read. Both keys keep their
        // defaults.
        QTest::newRow("keys under another section")
            << ""
            << "[rapidomath]\ndossier=/mnt/a\npartage=true\n"
            << ""
            << "" << false << "-" << QStringList{"system:2:[rapidomath]", "system:3:[rapidomath]"};
        // A capitalised key is a slip and keeps its default, while the correct partage line on the
        // next line is still read.
        QTest::newRow("a capital") << ""
                                   << "Dossier=/mnt/a\npartage=true\n"
                                   << ""
                                   << "" << true << "-" << QStringList{"system:1:s'écrit « dossier »"};
        // A colon where "=" was expected makes the line a slip. The text shown in quotes repeats
        // the line as written.
        QTest::newRow("a colon") << ""
                                 << "partage=true\ndossier: /mnt/a\n"
                                 << ""
                                 << "" << true << "-"
                                 << QStringList{"system:2:« dossier: /mnt/a » n'est pas de la forme"};
        // An unreadable line in the middle is a slip, and the good lines before and after it are
        // still read.
        QTest::newRow("garbage amid good keys")
            << "" << QString::fromUtf8("dossier=/mnt/a\n\x01\xc3\xa9t\xc3\xa9 !\npartage=true\n") << ""
            << "/mnt/a" << true << "-" << QStringList{"system:2:n'est pas de la forme"};
        // A misspelt key is reported, and the correct dossier line that follows still sets the
        // folder.
        QTest::newRow("an unknown key")
            << ""
            << "dosier=/mnt/b\ndossier=/mnt/a\n"
            << ""
            << "/mnt/a" << false << "-" << QStringList{"system:1:« dosier » n'existe pas"};
        // The user's partage value is not understood, so partage falls back to false. The system
        // file does not set it here.
        QTest::newRow("partage not understood")
            << "partage=peut-être\n"
            << "dossier=/mnt/a\n"
            << ""
            << "/mnt/a" << false << "-" << QStringList{"user:1:partage=true ou partage=false"};
        // An unclosed section header is a slip on its own line, and the next line is still read.
        QTest::newRow("a section without its bracket")
            << ""
            << "[General\ndossier=/mnt/a\n"
            << ""
            << "/mnt/a" << false << "-" << QStringList{"system:1:crochet fermant"};
    }
    void settingsSlipsAreToldAndOnlyTheirKeyDefaults()
    {
        QFETCH(QString, user);
        QFETCH(QString, system);
        QFETCH(QString, room);
        QFETCH(QString, folder);
        QFETCH(bool, shared);
        QFETCH(QString, password);
        QFETCH(QStringList, slips);

        QTemporaryDir tmp;
        // SettingsFiles holds the user file, a list of system files and the room file. Rows use
        // only the first system entry.
        SettingsFiles files{
            tmp.filePath("user.conf"), {tmp.filePath("system.conf")}, tmp.filePath("room.conf")};
        const QHash<QString, QString> named{
            {"user", files.user}, {"system", files.system.first()}, {"room", files.room}};
        // An empty text leaves the file absent, so rows also cover missing files.
        for (const auto &[name, text] : {std::pair{"user", user}, {"system", system}, {"room", room}}) {
            if (!text.isEmpty())
                QVERIFY(writeFile(named[name], text.toUtf8()));
        }
        const ProgramSettings read = ProgramSettings::read(files);
        // Slips never set problem. problem is kept for files that cannot be read at all.
        QVERIFY2(read.problem.isEmpty(), qPrintable(read.problem));
        QCOMPARE(read.folder, folder);
        QCOMPARE(read.shared, shared);
        QCOMPARE(read.roomPassword.value_or("-"), password);
        // The room file is reported as systemFile.
        QCOMPARE(read.systemFile, files.room);
        QCOMPARE(read.slips.size(), slips.size());
        // Slips come in file order. Each one must start with the file path and line number and
        // contain the given words.
        for (qsizetype i = 0; i < slips.size(); ++i) {
            const QStringList parts = slips[i].split(u':');
            const QString where =
                QStringLiteral("Fichier de réglages %1, ligne %2 : ").arg(named[parts[0]], parts[1]);
            QVERIFY2(read.slips[i].startsWith(where), qPrintable(read.slips[i]));
            QVERIFY2(read.slips[i].contains(parts.mid(2).join(u':')), qPrintable(read.slips[i]));
        }
    }

    // "taille" and "espacement": a value the program does not understand is a slip naming the file
    // and the line, and that key alone keeps its default, even where another file sets it well.
    void displaySettingsAreReadOrDefault_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("system");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("slip"); // "file:line:words", empty for none

        // With nothing set, the size is 100 and spacing is normal.
        QTest::newRow("nothing set") << ""
                                     << "" << 100 << false << "";
        QTest::newRow("the room's computers") << ""
                                              << "taille=150\nespacement=large\n"
                                              << 150 << true << "";
        QTest::newRow("the pupil's own wins") << "taille=200\nespacement=normal\n"
                                              << "taille=125\nespacement=large\n"
                                              << 200 << false << "";
        // A trailing " %" on the size and a capitalised spacing value are both accepted.
        QTest::newRow("a percent sign, a capital value") << "taille=125 %\nespacement=Large\n"
                                                         << "" << 125 << true << "";
        // 175 is not one of the offered sizes, so the size defaults to 100 while espacement on the
        // next line is still read.
        QTest::newRow("a size not offered") << ""
                                            << "dossier=/mnt/a\ntaille=175\nespacement=large\n"
                                            << 100 << true << "system:2:taille=100, 125, 150 ou 200";
        // The user's bad size defaults to 100 and the system's valid 150 is not used in its place.
        QTest::newRow("a size in words") << "taille=grand\n"
                                         << "taille=150\n"
                                         << 100 << false << "user:1:« taille=grand » n'est pas compris";
        // Only the spacing defaults. The size still comes from the system file as 125.
        QTest::newRow("spacing not understood")
            << "espacement=1.2\n"
            << "taille=125\n"
            << 125 << false << "user:1:espacement=normal ou espacement=large";
    }
    void displaySettingsAreReadOrDefault()
    {
        QFETCH(QString, user);
        QFETCH(QString, system);
        QFETCH(int, size);
        QFETCH(bool, wide);
        QFETCH(QString, slip);

        QTemporaryDir tmp;
        const SettingsFiles files{
            tmp.filePath("user.conf"), {tmp.filePath("system.conf")}, tmp.filePath("room")};
        if (!user.isEmpty())
            QVERIFY(writeFile(files.user, user.toUtf8()));
        if (!system.isEmpty())
            QVERIFY(writeFile(files.system.first(), system.toUtf8()));
        const ProgramSettings read = ProgramSettings::read(files);
        QCOMPARE(read.displaySize, size);
        QCOMPARE(read.wideLetters, wide);
        QCOMPARE(read.slips.size(), slip.isEmpty() ? 0 : 1);
        if (!slip.isEmpty()) {
            const QStringList parts = slip.split(u':');
            const QString where = QStringLiteral("Fichier de réglages %1, ligne %2 : ")
                                      .arg(parts[0] == u"user" ? files.user : files.system.first(), parts[1]);
            QVERIFY2(read.slips[0].startsWith(where), qPrintable(read.slips[0]));
            QVERIFY2(read.slips[0].contains(parts.mid(2).join(u':')), qPrintable(read.slips[0]));
        }
    }

    // What the menus choose goes into the user's own file, beside what is there, and is read back.
    void menuChoicesAreKeptInTheUsersFile()
    {
        QTemporaryDir tmp;
        const SettingsFiles files{
            tmp.filePath("config/rapidomath/rapidomath.conf"), {}, tmp.filePath("room")};
        // An empty string means success. The user file's missing parent folders are created along
        // the way.
        QVERIFY(writeUserSetting(files.user, displaySizeKey(), "150").isEmpty());
        QVERIFY(writeUserSetting(files.user, letterSpacingKey(), letterSpacingValue(true)).isEmpty());
        ProgramSettings read = ProgramSettings::read(files);
        QCOMPARE(read.displaySize, 150);
        QVERIFY(read.wideLetters);
        QVERIFY2(read.slips.isEmpty(), qPrintable(slipsText(read)));
        // Rewriting one key keeps the other key already in the file, so the size stays 150.
        QVERIFY(writeUserSetting(files.user, letterSpacingKey(), letterSpacingValue(false)).isEmpty());
        read = ProgramSettings::read(files);
        QCOMPARE(read.displaySize, 150);
        QVERIFY(!read.wideLetters);

        // Where the file cannot be written, the reason names it and nothing else changes.
        QVERIFY(writeFile(tmp.filePath("config/taken"), "x"));
        // "config/taken" is a file, so the folder for the settings file cannot be made there.
        const QString refused =
            writeUserSetting(tmp.filePath("config/taken/rapidomath.conf"), displaySizeKey(), "200");
        QVERIFY2(refused.contains(tmp.filePath("config/taken")), qPrintable(refused));
        // The refusal leaves the blocking file unchanged.
        QCOMPARE(readFile(tmp.filePath("config/taken")), QByteArray("x"));
    }

    // The size used is the largest offered up to the one asked at which the window fits the screen.
    void displaySizeFitsTheScreen_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("used");
        // The main window at 100 %, with its menu bar and a title bar: 792 x 610.
        QTest::newRow("1920x1080, 150") << QSize(1920, 1050) << 150 << 150;
        QTest::newRow("1920x1080, 200 is too tall") << QSize(1920, 1050) << 200 << 150;
        // At 125 the window is about 990 x 763, within 1024 x 768.
        QTest::newRow("1024x768, 125 just fits") << QSize(1024, 768) << 125 << 125;
        QTest::newRow("1024x768, 200") << QSize(1024, 768) << 200 << 125;
        // 740 pixels of height is below the roughly 763 needed at 125, so the size drops to 100.
        QTest::newRow("1024x768 with a panel") << QSize(1024, 740) << 150 << 100;
        // Even at 100 the window does not fit, and 100 is still returned, since no size below it
        // is offered.
        QTest::newRow("a screen smaller than the window") << QSize(640, 480) << 200 << 100;
        QTest::newRow("a 4K screen") << QSize(3840, 2100) << 200 << 200;
        // The size used never goes above the size asked, even when more would fit.
        QTest::newRow("100 asked on a large screen") << QSize(3840, 2100) << 100 << 100;
        // At 150 the width of 1188 exceeds 1100, while 125 needs only about 990.
        QTest::newRow("too wide, tall enough") << QSize(1100, 2000) << 150 << 125;
        QTest::newRow("exactly 200") << QSize(1584, 1220) << 200 << 200;
        // The fit is inclusive. A screen of exactly 1584 x 1220 takes 200, and one pixel less
        // drops to 150.
        QTest::newRow("one pixel short of 200") << QSize(1584, 1219) << 200 << 150;
    }
    void displaySizeFitsTheScreen()
    {
        QFETCH(QSize, available);
        QFETCH(int, asked);
        QFETCH(int, used);
        // The second argument is the window's size at 100 %, which the offered sizes scale.
        QCOMPARE(displaySize::fitting(available, QSize(792, 610), asked), used);
    }

    void settingsThatCannotBeReadStop()
    {
        QTemporaryDir tmp;
        // A folder where a settings file should be cannot be read. That is a problem naming the
        // path, not a slip.
        QVERIFY(QDir(tmp.path()).mkpath("system.conf")); // a folder where the file should be
        const ProgramSettings read = ProgramSettings::read(
            {tmp.filePath("user.conf"), {tmp.filePath("system.conf")}, tmp.filePath("room")});
        QVERIFY2(read.problem.contains(tmp.filePath("system.conf")), qPrintable(read.problem));
    }

    // "lecture": "Lire chaque question" at the start; a value not understood is a slip naming the
    // file and the key, and the question is then not read by itself.
    void readAloudSetting_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("system");
        QTest::addColumn<bool>("readAloud");
        QTest::addColumn<QString>("slip"); // "file:line:words", or empty
        QTest::newRow("not set") << ""
                                 << "dossier=/mnt/a\n"
                                 << false << "";
        // Setting lecture=true in the system file is enough to turn reading aloud on.
        QTest::newRow("the room's") << ""
                                    << "lecture=true\n"
                                    << true << "";
        // "oui" is read as true, as for partage.
        QTest::newRow("in French") << ""
                                   << "lecture=oui\n"
                                   << true << "";
        QTest::newRow("the user's own wins") << "lecture=false\n"
                                             << "lecture=true\n"
                                             << false << "";
        // A value that is not understood is a slip and leaves reading aloud off.
        QTest::newRow("not understood") << ""
                                        << "dossier=/mnt/a\nlecture=parfois\n"
                                        << false << "system:2:lecture=true ou lecture=false";
        // A capitalised key is a slip, and reading aloud stays off.
        QTest::newRow("a capital") << ""
                                   << "Lecture=true\n"
                                   << false << "system:1:s'écrit « lecture »";
    }
    void readAloudSetting()
    {
        QFETCH(QString, user);
        QFETCH(QString, system);
        QFETCH(bool, readAloud);
        QFETCH(QString, slip);

        QTemporaryDir tmp;
        SettingsFiles files{
            tmp.filePath("user.conf"), {tmp.filePath("system.conf")}, tmp.filePath("room.conf")};
        if (!user.isEmpty())
            QVERIFY(writeFile(files.user, user.toUtf8()));
        // The system file is written even when its text is empty, and every slip in these rows
        // comes from it.
        QVERIFY(writeFile(files.system.first(), system.toUtf8()));
        const ProgramSettings read = ProgramSettings::read(files);
        QCOMPARE(read.readAloud, readAloud);
        QCOMPARE(read.slips.size(), slip.isEmpty() ? 0 : 1);
        if (!slip.isEmpty()) {
            const QStringList parts = slip.split(u':');
            QVERIFY2(read.slips[0].startsWith(QStringLiteral("Fichier de réglages %1, ligne %2 : ")
                                                  .arg(files.system.first(), parts[1])),
                     qPrintable(read.slips[0]));
            QVERIFY2(read.slips[0].contains(parts[2]), qPrintable(read.slips[0]));
        }
    }

    // The marker keeps saying that the folder asks for the room's password: preparing it again
    // from a computer without that password does not take it away.
    void preparingWithTheRoomPasswordMarksTheFolder()
    {
        QTemporaryDir tmp;
        const QString marked = tmp.filePath("salle");
        // The third argument asks the prepared folder to require the room's password.
        QVERIFY(prepareClassroomFolder(marked, QString::fromLatin1(kDefaultRoomGroup), true).done);
        // requiresRoomPassword reads the mark from the folder's marker file.
        QVERIFY(requiresRoomPassword(TextFiles(marked)));
        // Preparing again with false keeps the mark and says so in the message.
        const Preparation again =
            prepareClassroomFolder(marked, QString::fromLatin1(kDefaultRoomGroup), false);
        QVERIFY(again.done);
        QVERIFY2(again.message.contains("mot de passe de la salle"), qPrintable(again.message));
        QVERIFY(requiresRoomPassword(TextFiles(marked)));

        const QString plain = tmp.filePath("seul");
        QVERIFY(prepareClassroomFolder(plain, QString::fromLatin1(kDefaultRoomGroup), false).done);
        QVERIFY(!requiresRoomPassword(TextFiles(plain)));
        QVERIFY(writeFile(plain + QStringLiteral("/CLASSES.txt"), kClasses));
        // Preparing an unmarked folder with true adds the mark and says "désormais", while the
        // class list stays unchanged.
        const Preparation later = prepareClassroomFolder(plain, QString::fromLatin1(kDefaultRoomGroup), true);
        QVERIFY2(later.message.contains("désormais"), qPrintable(later.message));
        QVERIFY(requiresRoomPassword(TextFiles(plain)));
        QCOMPARE(readFile(plain + QStringLiteral("/CLASSES.txt")), kClasses);
        // A folder with no marker at all does not require the room's password.
        QVERIFY(!requiresRoomPassword(TextFiles(tmp.path()))); // no marker at all
    }

  private:
    // The current folder saved by init and restored by cleanup. aHomeThatIsAFileStops also uses it
    // to show that the refused call did not change folders.
    QString m_before;
};

QTEST_GUILESS_MAIN(TestClassroomFolder)
#include "tst_classroom_folder.moc"
