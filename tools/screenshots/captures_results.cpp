// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture.h"

#include "class_results_window.h"
#include "pupil_results_window.h"
#include "text_files.h"

#include <QDate>
#include <QPushButton>

namespace {
/// A record's date line: the results the pictures show are this week's, whenever they are taken.
QString dateLine(const char *debut, int joursAvant)
{
    // For example, a prefix of " 18    88     95   " with joursAvant 2 gives that prefix followed
    // by the date two days before today.
    return QString::fromLatin1(debut) +
           QDate::currentDate().addDays(-joursAvant).toString(QStringLiteral("dd/MM/yyyy"));
}

// A class of three pupils: two series of calculation 12 and one of 2 for Léa, none for Théo.
void writeClass(const TestEnv &env)
{
    // Théo is listed but gets no results file, so he has no records.
    env.files.writeLines(
        QStringLiteral("ELEVESCM1.txt"),
        {QStringLiteral("Léa Martin"), QStringLiteral("Théo Petit"), QStringLiteral("Zoé Bernard")});
    const QString titre12 = QStringLiteral("12    Ajouter des dizaines à des nombres de 3 chiffres");
    const QString titre2 = QStringLiteral(" 2    Ajouter 3 à un nombre de 2 chiffres");
    // Each record takes three lines: the title, a line of numbers ending with the date, and a
    // blank line. Léa's records are 2, 1 and 0 days old.
    env.files.writeLines(QStringLiteral("Léa Martin.txt"),
                         {titre12, dateLine(" 18    88     95   ", 2), QString(), titre2,
                          dateLine(" 20   100     45   ", 1), QString(), titre12,
                          dateLine(" 20   100     62   ", 0), QString()});
    // Zoé's single record carries a negative score and 400 seconds.
    env.files.writeLines(QStringLiteral("Zoé Bernard.txt"),
                         {titre12, dateLine("  6   -3    400   ", 2), QString()});
}

void pupilResults(CaptureContext &c)
{
    writeClass(c.env);
    frmLecResElCh w(c.env.files, QStringLiteral("Léa Martin"), QStringLiteral("CM1"));
    c.save(&w, QStringLiteral("pupil-results-window"));
}

void classResults(CaptureContext &c)
{
    writeClass(c.env);
    frmLectResultEleves w(
        c.env.files, QStringLiteral("CM1"), QStringLiteral("12"),
        classResultsTitle(QStringLiteral("12"),
                          QStringLiteral("Ajouter des dizaines à des nombres de 3 chiffres")));
    // The display button is clicked before saving, so the picture is taken after the window has
    // handled that click.
    w.cmdAfficher->click();
    c.save(&w, QStringLiteral("class-results-window"));
}
} // namespace

RAPIDO_CAPTURE("pupil-results-window", pupilResults);
RAPIDO_CAPTURE("class-results-window", classResults);
