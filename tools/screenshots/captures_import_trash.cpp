// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture.h"

#include "import_window.h"
#include "results_deletion.h"
#include "trash_window.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>

namespace {

void importPreview(CaptureContext &c)
{
    // Raw bytes are written with Windows line ends, and the class name contains a space, which
    // carries over into the pupils file name.
    c.env.writeBytes(QStringLiteral("CLASSES.txt"), "CM1 A\r\n");
    // The literal is split after the hex escape because a following "a" would otherwise be read as
    // one more hex digit of that escape.
    c.env.writeBytes(QStringLiteral("ELEVESCM1 A.txt"), "L\xE9"
                                                        "a MARTIN\r\n");
    // The administration software's export of a school: semicolons, Windows-1252.
    const QString path = QDir(c.env.files.directory()).filePath(QStringLiteral("export.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // The rows include another class label, a name that starts with "=", and two rows whose names
    // differ from each other only in letter case.
    file.write("Nom;Pr\xE9nom;Date de naissance;Niveau;Libell\xE9 classe\r\n"
               "MARTIN;L\xE9"
               "a;12/03/2016;CM1;CM1 A\r\n"
               "N'GUESSAN;A\xEF"
               "cha;02/11/2016;CM1;CM1 A\r\n"
               "LEF\xC8VRE;No\xEBl;30/06/2015;CM2;CE1/CE2\r\n"
               "DUPONT;Jean-Baptiste;01/01/2016;CM1;CM1 A\r\n"
               "=HYPERLINK(\"x\");Hugo;01/01/2016;CM1;CM1 A\r\n"
               "Dupont;Jean-Baptiste;01/01/2016;CM1;CM1 A\r\n");
    file.close();
    // The class name must match the one written to CLASSES.txt above; loadFile is called only
    // after the window has been built.
    ImportWindow window(nullptr, c.env.files, c.env.messages, QStringLiteral("CM1 A"));
    window.loadFile(path);
    c.save(&window, QStringLiteral("import-preview"));
}

void restoreWindow(CaptureContext &c)
{
    c.env.writeBytes(QStringLiteral("CLASSES.txt"), "CE2\r\nCM1\r\n");
    c.env.writeBytes(QStringLiteral("ELEVESCM1.txt"), "L\xE9"
                                                      "a Martin\r\nTom Petit\r\n");
    c.env.writeBytes(QStringLiteral("ELEVESCE2.txt"), "Zo\xE9 Brun\r\nNo\xE9 Grand\r\n");
    // All four pupils get the same one-record results file, so each deletion below has results to
    // remove.
    for (const char *pupil : {"L\xE9"
                              "a Martin.txt",
                              "Tom Petit.txt", "Zo\xE9 Brun.txt", "No\xE9 Grand.txt"})
        c.env.writeBytes(QString::fromLatin1(pupil), " 7 Ajouter 9\r\n  18   90   62  12/03/2024\r\n\r\n");
    // Both deletions run before TrashWindow is constructed, so the window starts out with both
    // entries present.
    const ResultsDeletion deletion(c.env.files);
    deletion.deletePupil(QStringLiteral("Tom Petit"), QStringLiteral("CM1"));
    deletion.deleteClass(QStringLiteral("CE2"));
    TrashWindow window(nullptr, c.env.files, c.env.messages);
    // expandAll opens every branch of the tree, so the pupils under each deletion appear in the
    // picture.
    window.lstSuppressions->expandAll();
    c.save(&window, QStringLiteral("restore-window"));
}

} // namespace

RAPIDO_CAPTURE("import-preview", importPreview);
RAPIDO_CAPTURE("restore-window", restoreWindow);
