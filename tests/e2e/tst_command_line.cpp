// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, run as a separate program with no display at all: what needs no
// window must work without one, and what is refused is refused before any display is opened.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs the program in workDir with no display, HOME set to home, input written to its stdin.
Run runProgram(const QStringList &args, const QString &workDir, const QString &home,
               const QByteArray &input = QByteArray(), const QStringList &extraEnv = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("HOME"), home);
    for (const QString &entry : extraEnv)
        env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    process.start(QStringLiteral(RAPIDOMATH_PROGRAM), args);
    process.write(input);
    process.closeWriteChannel();
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void help_data();
    void help();
    void version_data();
    void version();
    void refused_data();
    void refused();
    void passwordWithoutDisplay_data();
    void passwordWithoutDisplay();
    void windowTakesQtOptions();

  private:
    // Fresh for each row: the folder the program is started in, and its home folder.
    std::unique_ptr<QTemporaryDir> m_workDir;
    std::unique_ptr<QTemporaryDir> m_homeDir;
    QString workPath() const { return m_workDir->path(); }
    QString homePath() const { return m_homeDir->path(); }
};

void TestCommandLine::init()
{
    m_workDir = std::make_unique<QTemporaryDir>();
    m_homeDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_workDir->isValid() && m_homeDir->isValid());
}

void TestCommandLine::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--aide") << QStringList{"--aide"};
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    QTest::newRow("with the other options")
        << QStringList{"--dossier-classe", "--changer-mot-de-passe", "--aide"};
}

void TestCommandLine::help()
{
    QFETCH(QStringList, args);

    const Run run = runProgram(args, workPath(), homePath());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith("Utilisation : rapidomath [options]\n"), qPrintable(run.out));
    for (const char *part : {"Options :", "  --dossier-classe ", "  --changer-mot-de-passe ",
                             "  -h, --aide, --help ", "  --version "})
        QVERIFY2(run.out.contains(QString::fromUtf8(part)), part);
    // Only what is asked: the classroom folder is not made for the help.
    QVERIFY(!QDir(homePath() + "/Rapidomath").exists());
}

void TestCommandLine::version_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("alone") << QStringList{"--version"};
    // Qt's own options are accepted, and ignored when no window is needed.
    QTest::newRow("after Qt's options") << QStringList{"-platform", "offscreen", "-reverse", "--version"};
}

void TestCommandLine::version()
{
    QFETCH(QStringList, args);

    const Run run = runProgram(args, workPath(), homePath());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("rapidomath " RAPIDO_VERSION "\n"));
    QCOMPARE(run.err, QString());
}

void TestCommandLine::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("problem");

    QTest::newRow("unknown option") << QStringList{"--xyz"} << "option inconnue : --xyz";
    QTest::newRow("unknown single-dash word") << QStringList{"-xyz"} << "option inconnue : -xyz";
    // Refused even beside an option that needs no window.
    QTest::newRow("unknown beside the help") << QStringList{"--aide", "--xyz"} << "option inconnue : --xyz";
    QTest::newRow("stray argument") << QStringList{"classe.txt"} << "argument inattendu : classe.txt";
    QTest::newRow("value given to a flag")
        << QStringList{"--dossier-classe=oui"} << "l'option --dossier-classe ne prend pas de valeur.";
    QTest::newRow("Qt option without its value")
        << QStringList{"-platform"} << "l'option -platform attend une valeur.";
}

void TestCommandLine::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, problem);

    // Without a display, a program that went on to its window would abort instead.
    const Run run = runProgram(args, workPath(), homePath());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("rapidomath : %1\nPour l'aide : rapidomath --aide\n").arg(problem));
}

void TestCommandLine::passwordWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("folder"); // where the password file must be written

    QTest::newRow("in the current folder") << QStringList{"--changer-mot-de-passe"} << "work";
    QTest::newRow("in the classroom folder")
        << QStringList{"--changer-mot-de-passe", "--dossier-classe"} << "home/Rapidomath";
}

void TestCommandLine::passwordWithoutDisplay()
{
    QFETCH(QStringList, args);
    QFETCH(QString, folder);

    const Run run = runProgram(args, workPath(), homePath(), "secret\nsecret\n");
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith("Le mot de passe de l'enseignant a été changé"),
             qPrintable(run.out + run.err));
    const QString base = folder.startsWith("home") ? homePath() + folder.mid(4) : workPath();
    QVERIFY(QFile::exists(base + "/MOTDEPASSE.txt"));
    QCOMPARE(QFile::exists(workPath() + "/MOTDEPASSE.txt"), folder == "work");
}

void TestCommandLine::windowTakesQtOptions()
{
    // Without a display the window opens only if QApplication receives "-platform offscreen";
    // the program quits once its window is painted.
    const Run run = runProgram({"-platform", "offscreen", "-style", "fusion", "--dossier-classe"}, workPath(),
                               homePath(), QByteArray(), {"RAPIDO_QUIT_AFTER_FIRST_PAINT=1"});
    QVERIFY2(run.err.contains("first-paint"), qPrintable(run.err));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QDir(homePath() + "/Rapidomath").exists());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
