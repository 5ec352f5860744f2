// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil_results_window.h"

#include "results_file.h"
#include "text_files.h"
#include "ui_kit.h"
#include "working_folder.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// Background of the dialog and of every heading label.
const QColor kJaune(0xFF, 0xFF, 0x00);
// Text colour of the column headings.
const QColor kPourpre(0x80, 0x00, 0x80);
} // namespace

QString pupilResultsTitle(const QString &pupil, const QString &className)
{
    // Five blanks always separate the pupil from the class.
    return QStringLiteral("Résultats de ") + pupil + QStringLiteral("     ") + className;
}

QString pupilResultsText(const TextFiles &files, const QString &pupil)
{
    // No name means no file may be opened for this pupil, so the box stays empty.
    const auto name = workingFolder::results(pupil);
    if (!name)
        return {};
    // A file that cannot be read also gives an empty text, with no message.
    QString text = files.readAll(*name).value_or(QString());
    // The box breaks lines on LF; CR LF would leave a stray character at every line end.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// The labels are headings placed at fixed twip positions above the box, so that they sit over the
// columns of the file's lines.
frmLecResElCh::frmLecResElCh(const TextFiles &files, const QString &pupil, const QString &className)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmLecRésElCh"));
    ui::fixSize(this, 10845, 6975);
    ui::setWindowBackground(this, kJaune);
    setFont(ui::times(12));

    const ui::LabelStyle titre{Qt::black, kJaune, false, Qt::AlignLeft | Qt::AlignTop};
    const ui::LabelStyle colonne{kPourpre, kJaune, false, Qt::AlignHCenter | Qt::AlignTop};
    const ui::LabelStyle colonneAGauche{kPourpre, kJaune, false, Qt::AlignLeft | Qt::AlignTop};
    const QFont gras = ui::times(12, true);
    Label5 = ui::label(this, "Label5", QStringLiteral("Fichier"), 240, 240, 735, 375, gras, titre);
    lblCalcul = ui::label(this, "lblCalcul", QStringLiteral("Vaziri"), 1200, 240, 9375, 375, gras, titre);
    Label1 = ui::label(this, "Label1", QStringLiteral("Résultat sur 20"), 240, 600, 855, 615, gras, colonne);
    // Wide enough for "Bilan sur" on one line and "100" on the next.
    Label2 = ui::label(this, "Label2", QStringLiteral("Bilan sur 100"), 1200, 600, 1035, 615, gras, colonne);
    Label4 = ui::label(this, "Label4", QStringLiteral("Temps"), 2280, 720, 735, 375, gras, colonneAGauche);
    Label3 = ui::label(this, "Label3", QStringLiteral("Date"), 3720, 720, 615, 375, gras, colonne);

    txtRésultats = new QPlainTextEdit(this);
    txtRésultats->setObjectName(QStringLiteral("txtRésultats"));
    ui::place(txtRésultats, 315, 1200, 10215, 4575);
    txtRésultats->setFont(ui::font(QStringLiteral("Courier New"), 12));
    ui::setColors(txtRésultats, QColor(0x00, 0x00, 0xFF), QColor());
    // Keeping the scroll bar always on keeps the box's text width the same whatever the file's
    // length, so the lines stay under their headings.
    txtRésultats->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text is loaded once, here. Anything typed later is lost when the dialog closes.
    txtRésultats->setPlainText(pupilResultsText(files, pupil));

    cmdFermer =
        ui::button(this, "cmdFermer", QStringLiteral("&Fermer"), 4635, 6120, 1575, 495, ui::times(14.25));
    cmdFermer->setToolTip(QStringLiteral("Cliquez ici pour revenir au jeu."));
    // Escape closes the dialog through reject(), as the button does.
    connect(cmdFermer, &QPushButton::clicked, this, &QDialog::reject);

    // Fermer has the focus first, and Tab then goes to the box.
    setTabOrder(cmdFermer, txtRésultats);
    cmdFermer->setFocus();
    setWindowTitle(pupilResultsTitle(pupil, className));
    ui::centerOnScreen(this);
}
