// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <optional>

class TextFiles;

// A printout is plain data: lines, each with its text and its font, in the order they go on paper.
// The builders below make the two printouts of the "Elèves" menu from the data files; a renderer
// puts them on a printer or into a PDF. Building and drawing apart lets tests read every line and
// font without a printer.

struct PrintFont {
    QString family;
    double points = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const PrintFont &, const PrintFont &) = default;
};

struct PrintLine {
    QString text;
    /// nullopt: the printer's own font, before the program has set any.
    std::optional<PrintFont> font;

    friend bool operator==(const PrintLine &, const PrintLine &) = default;
};

struct Printout {
    /// What the document holds, in words ("Résultats de Léa Martin"): names the PDF copy.
    QString subject;
    QList<PrintLine> lines;
};

/// One pupil's results file in full under its heading; nullopt when there is nothing to print
/// (no pupil name, a name that may not become a file name, or no results file).
std::optional<Printout> pupilPrintout(const TextFiles &files, const QString &pupil);

/// How heading line 4 writes the calculation number: as the "Opérations" menu left it (" 12 ")
/// or as it was read back from the number file at the start of a series ("12").
enum class NumberForm { Menu, File };

struct PrintedCalculation {
    int numero = 0;
    NumberForm forme = NumberForm::Menu;
    QString titre;
};

/// The results of every pupil of the class for one calculation: the heading, then each pupil's
/// name and the data lines of the pupil's records of that calculation. A class without a pupil
/// list prints the heading only.
Printout classPrintout(const TextFiles &files, const QString &className, const PrintedCalculation &calcul);
