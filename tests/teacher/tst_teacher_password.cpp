// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom_folder.h"
#include "frm_mot_de_passe.h"
#include "password_command.h"
#include "password_store.h"
#include "pbkdf2.h"
#include "program_settings.h"
#include "test_env.h"
#include "working_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPasswordDigestor>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using Verdict = PasswordStore::Verdict;

namespace {

// The smallest round count the store accepts. The setting test expects a line written with it to
// carry "$1000$", and 999 is rejected as too few.
constexpr int kFewRounds = PasswordStore::iterationsMin; // keeps the tests quick

/// Answers the password command's prompts from a list, as a teacher at the terminal would.
class ScriptedReader final : public PasswordReader {
  public:
    // Takes the answers to hand out, first to last.
    explicit ScriptedReader(QStringList answers) : m_answers(std::move(answers)) {}
    // Records the prompt, then returns the next scripted answer. Once the list is used up it
    // returns nullopt, which the command sees as end of input.
    std::optional<QString> read(const QString &prompt) override
    {
        prompts << prompt;
        if (m_answers.isEmpty())
            return std::nullopt;
        return m_answers.takeFirst();
    }
    // Every prompt passed to read, in order, so tests can count the questions or check that none
    // was asked.
    QStringList prompts;

  private:
    QStringList m_answers;
};

} // namespace

// Makes Verdict usable as a QTest data column.
Q_DECLARE_METATYPE(Verdict)

class TestTeacherPassword : public QObject {
    Q_OBJECT
  private slots:
    // The key derivation against published vectors, and against Qt Network's own PBKDF2 for
    // passwords the teacher might type (accents, empty, longer than a hash block) and odd lengths.
    void keyDerivationIsPbkdf2HmacSha256_data()
    {
        // Rows with a hex expectation are checked against fixed known results. The others are
        // compared with Qt's QPasswordDigestor for the same inputs.
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("expected"); // hex; empty: compare with QPasswordDigestor
        QTest::addRow("rfc 7914, 1 round, two blocks")
            << QByteArray("passwd") << QByteArray("salt") << 1 << 64
            << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                          "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
        QTest::addRow("rfc 7914, 80000 rounds")
            << QByteArray("Password") << QByteArray("NaCl") << 80000 << 64
            << QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                          "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
        // Password bytes are the UTF-8 encoding, as the program would pass a typed password with
        // accents.
        QTest::addRow("accents") << QStringLiteral("élève à l'école").toUtf8()
                                 << QByteArray::fromHex("00ff10") << 1000 << 32 << QByteArray();
        QTest::addRow("empty password") << QByteArray() << QByteArray("sel") << 7 << 32 << QByteArray();
        // At 100 bytes the password is longer than the 64-byte SHA-256 block, so HMAC must hash it
        // before using it as a key.
        QTest::addRow("password longer than a block")
            << QByteArray(100, 'k') << QByteArray(16, '\x01') << 3 << 32 << QByteArray();
        // 45 is not a multiple of the 32-byte digest, so the second block is cut short.
        QTest::addRow("odd length") << QByteArray("KT47MWZX") << QByteArray("grain") << 2 << 45
                                    << QByteArray();
    }
    void keyDerivationIsPbkdf2HmacSha256()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(int, length);
        QFETCH(QByteArray, expected);
        const QByteArray key = pbkdf2HmacSha256(password, salt, iterations, length);
        if (expected.isEmpty())
            expected = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt,
                                                          iterations, length)
                           .toHex();
        // Both sides are compared in hex, so a failure prints readable values.
        QCOMPARE(key.toHex(), expected);
    }

    // Without a password file, only the exact initial password is Right. No case folding or
    // trimming is done, and an empty or shortened text is Wrong.
    void initialPasswordHoldsWithoutSetting_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Verdict>("verdict");
        QTest::addRow("exact") << "KT47MWZX" << Verdict::Right;
        QTest::addRow("lower case") << "kt47mwzx" << Verdict::Wrong;
        QTest::addRow("blank before") << " KT47MWZX" << Verdict::Wrong;
        QTest::addRow("blank after") << "KT47MWZX " << Verdict::Wrong;
        QTest::addRow("empty") << "" << Verdict::Wrong;
        QTest::addRow("one letter short") << "KT47MWZ" << Verdict::Wrong;
    }
    void initialPasswordHoldsWithoutSetting()
    {
        QFETCH(QString, typed);
        QFETCH(Verdict, verdict);
        TestEnv env;
        QCOMPARE(PasswordStore(env.files).verify(typed), verdict);
        // verify must not create the password file.
        QVERIFY(!env.files.exists(workingFolder::password())); // checking writes nothing
    }

    // After setPassword, only the new password opens, with its case counted, and the initial
    // password is refused.
    void changedPasswordReplacesTheInitialOne()
    {
        TestEnv env;
        const PasswordStore store(env.files);
        QVERIFY(store.setPassword(QStringLiteral("Été 2024 !"), kFewRounds));
        QCOMPARE(store.verify(QStringLiteral("Été 2024 !")), Verdict::Right);
        QCOMPARE(store.verify(QStringLiteral("été 2024 !")), Verdict::Wrong);
        QCOMPARE(store.verify(QStringLiteral("KT47MWZX")), Verdict::Wrong);
    }

    // The stored line must contain none of the password's plain, base64, hex or lower-case forms.
    // It must end with CRLF and begin with the scheme and the round count.
    void settingHoldsOnlyASaltedDigest()
    {
        TestEnv env;
        const PasswordStore store(env.files);
        const QString password = QStringLiteral("Secret42");
        QVERIFY(store.setPassword(password, kFewRounds));
        const QByteArray first = env.bytes(workingFolder::password());
        QVERIFY(first.endsWith("\r\n"));
        for (const QByteArray &form : {password.toUtf8(), password.toUtf8().toBase64(),
                                       password.toUtf8().toHex(), password.toLower().toUtf8()})
            QVERIFY2(!first.contains(form), first.constData());
        QVERIFY(first.startsWith("pbkdf2-sha256$1000$"));

        // The same password again gets a fresh salt, so equal passwords do not show as equal files.
        QVERIFY(store.setPassword(password, kFewRounds));
        QVERIFY(env.bytes(workingFolder::password()) != first);
        QCOMPARE(store.verify(password), Verdict::Right);
    }

    // Each row damages one field of a good line from settingLine. Split on "$", the fields are
    // scheme, rounds, salt and digest, parts[0] to parts[3]. Any damage, including an empty file
    // or a repeated line, must give UnreadableSetting instead of falling back to the initial
    // password.
    void damagedSettingLetsNobodyIn_data()
    {
        QTest::addColumn<QByteArray>("content");
        // A fixed salt keeps the good line, and so every damaged row, the same on each run.
        const QByteArray good =
            PasswordStore::settingLine(QStringLiteral("Secret42"), "0123456789abcdef", kFewRounds).toLatin1();
        const QList<QByteArray> parts = good.split('$');
        QTest::addRow("empty file") << QByteArray();
        QTest::addRow("clear password") << QByteArray("Secret42\r\n");
        QTest::addRow("other scheme")
            << QByteArray("md5$" + parts[1] + '$' + parts[2] + '$' + parts[3] + "\r\n");
        QTest::addRow("too few rounds")
            << QByteArray(parts[0] + "$999$" + parts[2] + '$' + parts[3] + "\r\n");
        QTest::addRow("absurd rounds")
            << QByteArray(parts[0] + "$2000000000$" + parts[2] + '$' + parts[3] + "\r\n");
        QTest::addRow("rounds not a number")
            << QByteArray(parts[0] + "$mille$" + parts[2] + '$' + parts[3] + "\r\n");
        QTest::addRow("salt not base64")
            << QByteArray(parts[0] + '$' + parts[1] + "$#!$" + parts[3] + "\r\n");
        QTest::addRow("short digest") << QByteArray(parts[0] + '$' + parts[1] + '$' + parts[2] + "$AAAA\r\n");
        QTest::addRow("missing field") << QByteArray(parts[0] + '$' + parts[1] + '$' + parts[2] + "\r\n");
        QTest::addRow("second line") << QByteArray(good + "\r\n" + good + "\r\n");
    }
    void damagedSettingLetsNobodyIn()
    {
        QFETCH(QByteArray, content);
        TestEnv env;
        env.writeBytes(workingFolder::password(), content);
        const PasswordStore store(env.files);
        // Neither the password the file was made for nor the initial one opens.
        QCOMPARE(store.verify(QStringLiteral("Secret42")), Verdict::UnreadableSetting);
        QCOMPARE(store.verify(QStringLiteral("KT47MWZX")), Verdict::UnreadableSetting);
    }

    // A folder at the password file's path must also give UnreadableSetting.
    void settingThatIsNoFileLetsNobodyIn()
    {
        // A folder in place of the setting must not count as "no setting".
        TestEnv env;
        QVERIFY(QDir(env.dir.path()).mkdir(workingFolder::password()));
        QCOMPARE(PasswordStore(env.files).verify(QStringLiteral("KT47MWZX")), Verdict::UnreadableSetting);
    }

    // The command asks twice and exits with 0. It stores the password only as a digest and never
    // echoes it on its output. Afterwards the new password opens and the initial one does not.
    void commandStoresPasswordTypedTwice()
    {
        TestEnv env;
        ScriptedReader reader({QStringLiteral("Nouveau1"), QStringLiteral("Nouveau1")});
        QString output;
        QTextStream out(&output);
        QCOMPARE(changePassword(env.files, ProgramSettings{}, reader, out), 0);
        QCOMPARE(reader.prompts.size(), 2);
        QVERIFY(!env.bytes(workingFolder::password()).contains("Nouveau1"));
        QVERIFY(!output.contains(QStringLiteral("Nouveau1")));
        const PasswordStore store(env.files);
        QCOMPARE(store.verify(QStringLiteral("Nouveau1")), Verdict::Right);
        QCOMPARE(store.verify(QStringLiteral("KT47MWZX")), Verdict::Wrong);
    }

    // Rows the command must refuse: two different answers, an empty password, or input ending at
    // the first or second question.
    void commandChangesNothingOnBadInput_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addRow("two different") << QStringList{"Nouveau1", "Nouveau2"};
        QTest::addRow("empty") << QStringList{"", ""};
        QTest::addRow("end of input at once") << QStringList{};
        QTest::addRow("end of input at the second") << QStringList{"Nouveau1"};
    }
    // A password set beforehand lets the test check that the file stays byte for byte the same.
    // The exit status is 1, with the "nothing changed" message.
    void commandChangesNothingOnBadInput()
    {
        QFETCH(QStringList, answers);
        TestEnv env;
        QVERIFY(PasswordStore(env.files).setPassword(QStringLiteral("Ancien"), kFewRounds));
        const QByteArray before = env.bytes(workingFolder::password());
        ScriptedReader reader(answers);
        QString output;
        QTextStream out(&output);
        QCOMPARE(changePassword(env.files, ProgramSettings{}, reader, out), 1);
        QCOMPARE(env.bytes(workingFolder::password()), before);
        QVERIFY(output.contains(QStringLiteral("rien n'a été changé")));
    }

    // A folder in the password file's place makes writing fail. The command exits with 1 and says
    // the file could not be written.
    void commandReportsUnwritableSetting()
    {
        TestEnv env;
        QVERIFY(QDir(env.dir.path()).mkdir(workingFolder::password()));
        ScriptedReader reader({QStringLiteral("Nouveau1"), QStringLiteral("Nouveau1")});
        QString output;
        QTextStream out(&output);
        QCOMPARE(changePassword(env.files, ProgramSettings{}, reader, out), 1);
        QVERIFY(output.contains(QStringLiteral("n'a pas pu être écrit")));
    }

    // A folder prepared with the room's password keeps asking for it: a computer without it (its
    // settings file missing, or hidden by a changed $XDG_CONFIG_DIRS) lets nobody in and writes
    // no password file, whatever the folder holds.
    void roomPasswordHoldsInAFolderPreparedForIt_data()
    {
        QTest::addColumn<bool>("marked");        // the marker asks for the room's password
        QTest::addColumn<QString>("room");       // this computer's room password, "" for none
        QTest::addColumn<QString>("folderFile"); // a MOTDEPASSE.txt in the folder, "" for none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<int>("status"); // of --changer-mot-de-passe
        QTest::addColumn<QString>("said");

        // In a plain folder the initial password opens and the command changes it. In a marked
        // folder without a room password, nobody gets in, even with a hand-written pupil password.
        // With a room password, only that password opens, and the command refuses to change it.
        QTest::addRow("a folder alone") << false << ""
                                        << ""
                                        << "KT47MWZX" << Verdict::Right << 0 << "a été changé";
        QTest::addRow("prepared for the room, no room password here")
            << true << ""
            << ""
            << "KT47MWZX" << Verdict::NoRoomPassword << 1 << "Technicien";
        QTest::addRow("prepared for the room, a pupil's password file")
            << true << ""
            << "Élève"
            << "Élève" << Verdict::NoRoomPassword << 1 << "Technicien";
        QTest::addRow("prepared for the room, the room password here")
            << true << "Salle"
            << "Élève"
            << "Salle" << Verdict::Right << 1 << "celui de la salle";
        QTest::addRow("room password here, a pupil's password file")
            << false << "Salle"
            << "Élève"
            << "Élève" << Verdict::Wrong << 1 << "celui de la salle";
    }
    // Prepares the folder with or without the marker and may write a password file by hand. It
    // then checks verify for the typed text and, when that fails, for the initial password too.
    // Finally it runs the change command with the same settings. On refusal the command must ask
    // nothing and leave the file unchanged; without a room password, its message must name the
    // settings file.
    void roomPasswordHoldsInAFolderPreparedForIt()
    {
        QFETCH(bool, marked);
        QFETCH(QString, room);
        QFETCH(QString, folderFile);
        QFETCH(QString, typed);
        QFETCH(Verdict, verdict);
        QFETCH(int, status);
        QFETCH(QString, said);

        TestEnv env;
        QVERIFY(prepareClassroomFolder(env.dir.path(), QString::fromLatin1(kDefaultRoomGroup), marked).done);
        if (!folderFile.isEmpty()) // written by hand: the program writes none in such a folder
            env.writeBytes(workingFolder::password(),
                           PasswordStore::settingLine(folderFile, "sel", kFewRounds).toLatin1() + "\r\n");
        ProgramSettings settings;
        // The settings file's name is set so the refusal message can be checked for it.
        settings.systemFile = QStringLiteral("/etc/xdg/rapidomath/rapidomath.conf");
        if (!room.isEmpty())
            settings.roomPassword = PasswordStore::settingLine(room, "sel de la salle", kFewRounds);
        // The store is given this computer's room password, which stays empty when the row has
        // none.
        QCOMPARE(PasswordStore(env.files, settings.roomPassword).verify(typed), verdict);
        if (verdict != Verdict::Right) // nor does the initial password open it
            QCOMPARE(PasswordStore(env.files, settings.roomPassword).verify(QStringLiteral("KT47MWZX")),
                     verdict);

        const QByteArray before = env.bytes(workingFolder::password());
        ScriptedReader reader({QStringLiteral("Pirate1"), QStringLiteral("Pirate1")});
        QString output;
        QTextStream out(&output);
        QCOMPARE(changePassword(env.files, settings, reader, out), status);
        // Flushes the stream so every message is in the string before it is searched.
        out.flush();
        QVERIFY2(output.contains(said), qPrintable(output));
        if (status != 0) {
            QVERIFY(reader.prompts.isEmpty()); // refused before asking
            QCOMPARE(env.bytes(workingFolder::password()), before);
        }
        if (verdict == Verdict::NoRoomPassword)
            QVERIFY2(output.contains(settings.systemFile), qPrintable(output));
    }

    // The room's command writes the file it is given, keeping the school's keys, readable by all.
    void roomCommandWritesTheRoomFile()
    {
        // The room file sits several folders down, created here, so the command writes into an
        // existing folder.
        QTemporaryDir tmp;
        const QString file = tmp.filePath("xdg/rapidomath/rapidomath.conf");
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        {
            QFile f(file);
            // The file starts with two keys that the command must keep when it adds the room
            // password.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("dossier=/mnt/classe\npartage=true\n") > 0);
        }
        ScriptedReader reader({QStringLiteral("salle"), QStringLiteral("salle")});
        QString output;
        QTextStream out(&output);
        QCOMPARE(changeRoomPassword(file, reader, out), 0);
        // Reads the file back as the system settings file with no other source. The folder and
        // sharing keys survive, no slips appear, and the room password verifies in a fresh
        // environment.
        const ProgramSettings read = ProgramSettings::read({QString(), {}, file});
        QCOMPARE(read.folder, QStringLiteral("/mnt/classe"));
        QVERIFY(read.shared);
        QVERIFY(read.slips.isEmpty());
        // ReadOther lets accounts other than the writer's read the room setting.
        QVERIFY(QFile::permissions(file) & QFileDevice::ReadOther);
        TestEnv env;
        QCOMPARE(PasswordStore(env.files, read.roomPassword).verify("salle"), Verdict::Right);

        // Where the file cannot be made: refused before asking.
        const QString blocked = tmp.filePath("bloque/rapidomath/rapidomath.conf");
        {
            // A plain file where a folder of the path must go makes the target impossible to
            // create.
            QFile f(tmp.filePath("bloque"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        ScriptedReader unused({QStringLiteral("salle"), QStringLiteral("salle")});
        // Refused before any question, with exit status 1 and a message quoting the path.
        QCOMPARE(changeRoomPassword(blocked, unused, out), 1);
        QVERIFY(unused.prompts.isEmpty());
        out.flush();
        QVERIFY2(output.contains(QStringLiteral("« %1 » ne peut pas être créé").arg(blocked)),
                 qPrintable(output));
    }

    // --- The password window ----------------------------------------------------------------

    void windowIsBuiltAsDesigned()
    {
        // Checks the password window's layout: title, size, masked echo shown as '*', and no
        // minimise or maximise button but a close box. It also checks the tab order from the field
        // to OK to Annuler, the button texts and tooltips, and one button's place.
        frmMotDePasse w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Mot de passe"));
        QCOMPARE(w.size(), QSize(286, 118));
        QCOMPARE(w.txtMotDePasse->echoMode(), QLineEdit::Password);
        QCOMPARE(w.txtMotDePasse->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                     w.txtMotDePasse),
                 int('*'));
        QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(w.txtMotDePasse->nextInFocusChain(), w.cmdOK);
        QCOMPARE(w.cmdOK->nextInFocusChain(), w.cmdAnnuler);
        QCOMPARE(w.cmdOK->text(), QStringLiteral("&OK"));
        QCOMPARE(w.cmdAnnuler->text(), QStringLiteral("&Annuler"));
        QCOMPARE(w.cmdOK->toolTip(), QStringLiteral("Cliquez ici pour aller à la suite."));
        QCOMPARE(w.txtMotDePasse->toolTip(), QStringLiteral("Tapez le mot de passe dans cette zone."));
        QCOMPARE(w.cmdAnnuler->geometry(), QRect(184, 64, 81, 33));
    }

    // Return in the field neither closes the window nor emits anything. OK emits motDePasseTape
    // once with the text exactly as typed, keeping blanks and case, then hides the window without
    // a cancel signal.
    void okHandsOverTheTypedTextOnce()
    {
        frmMotDePasse w;
        w.show();
        QSignalSpy typed(&w, &frmMotDePasse::motDePasseTape);
        QSignalSpy cancelled(&w, &frmMotDePasse::cancelled);
        QTest::keyClicks(w.txtMotDePasse, QStringLiteral(" KT47mwzx "));
        QTest::keyClick(w.txtMotDePasse, Qt::Key_Return); // no default button: Enter does nothing
        QVERIFY(w.isVisible());
        QCOMPARE(typed.count(), 0);
        w.cmdOK->click();
        QCOMPARE(typed.count(), 1);
        QCOMPARE(typed.first().first().toString(), QStringLiteral(" KT47mwzx "));
        QVERIFY(!w.isVisible());
        QCOMPARE(cancelled.count(), 0);
    }

    // The way column: 0 for the Annuler button, 1 for Escape, 2 for the close box.
    void everyWayOfCancellingCancels_data()
    {
        QTest::addColumn<int>("way");
        QTest::addRow("Annuler") << 0;
        QTest::addRow("Escape") << 1;
        QTest::addRow("close box") << 2;
    }
    // Each way of cancelling hides the window and emits cancelled once and motDePasseTape never.
    // It also empties the field, so typed text does not stay in the window.
    void everyWayOfCancellingCancels()
    {
        QFETCH(int, way);
        frmMotDePasse w;
        w.show();
        QSignalSpy typed(&w, &frmMotDePasse::motDePasseTape);
        QSignalSpy cancelled(&w, &frmMotDePasse::cancelled);
        QTest::keyClicks(w.txtMotDePasse, QStringLiteral("KT47MWZX"));
        if (way == 0)
            w.cmdAnnuler->click();
        else if (way == 1)
            QTest::keyClick(w.txtMotDePasse, Qt::Key_Escape);
        else
            w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(typed.count(), 0);
        QVERIFY(w.txtMotDePasse->text().isEmpty());
    }
};

// QTEST_MAIN creates the QApplication that the password window tests need.
QTEST_MAIN(TestTeacherPassword)
#include "tst_teacher_password.moc"
