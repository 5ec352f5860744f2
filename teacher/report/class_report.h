// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "class_settings.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TextFiles;

// The class report: every pupil of a class list with every series each one has played, read
// with the results files' own reader and matching rule (results_file.h). It only reads, so it is
// safe while pupils play on other computers. The window, the spreadsheet export and the command
// line all start from readClassReport().

/// One record of a pupil's results file, its data line read into numbers.
struct ReportSeries {
    int numCalcul = 0;  ///< the number the header's first two characters hold
    QString titre;      ///< the header's text after the number, as the record writes it
    int nbJustes = 0;   ///< right answers
    int bilan = 0;      ///< the score ("Bilan"), which may be negative
    int nbSecondes = 0; ///< seconds the series took
    QString date;       ///< "jj/mm/aaaa", as the record writes it
};

/// One line of the class list.
struct PupilReport {
    QString nom;
    /// False when the name may not name a file (safeNames): the pupil is shown, the file never read.
    bool nomUtilisable = true;
    /// The pupil's records in file order; empty without a results file.
    QList<ReportSeries> series;
    /// The results file is there but could not be read: the pupil is shown without series.
    bool resultatsIllisibles = false;
    /// Records of the pupil's file skipped as unreadable (ClassReport::enregistrementsIllisibles).
    int enregistrementsIllisibles = 0;
};

/// What one cell of the table sums up: a pupil's series of one calculation.
struct CellSummary {
    int nbSeries = 0;
    int meilleurBilan = 0;
    int dernierBilan = 0;
    QString derniereDate;
    int meilleurTemps = 0; ///< the fewest seconds of any series
};

/// The teacher's plan of work as the report shows it (class_report_plan.h): its calculations
/// first, each pupil judged against the plan they follow.
struct ReportPlan {
    QList<int> calculs;            ///< the class's plan, then what its groups add, in their order
    QList<PlanItem> classPlan;     ///< the class's own plan
    QList<PlanGroup> groups;       ///< the groups with a plan of their own
    QList<QList<PlanItem>> pupils; ///< the plan each pupil follows, by row of eleves
    QStringList pupilGroups;       ///< the group each pupil is in, by row; empty: the class's plan
    QHash<int, QString> titles;    ///< the plan's calculations' titles, for those nobody played
    QString problem;               ///< why the settings could not be read (the report then shows no plan)
};

struct ClassReport {
    QString classe;
    QList<PupilReport> eleves;         ///< in class-list order, pupils without results included
    QList<int> calculs;                ///< the calculations some pupil has played, in number order
    int enregistrementsIllisibles = 0; ///< records skipped: a header without a number, a data line
                                       ///< that does not read as three numbers and a date, a
                                       ///< header alone at the end of a file
    ReportPlan plan;                   ///< empty when the class has no plan

    /// The title of a calculation as the last record of it read writes it; else the plan's title
    /// of it; empty when none.
    QString title(int numCalcul) const;
    /// nullopt when the pupil (row of eleves) never played the calculation.
    std::optional<CellSummary> cell(qsizetype eleve, int numCalcul) const;
    /// The pupil's series of one calculation, in file order.
    QList<ReportSeries> seriesDe(qsizetype eleve, int numCalcul) const;
    /// Every record read, all pupils together.
    qsizetype recordCount() const;
};

/// The day of a series' date "jj/mm/aaaa"; invalid when the text is no such date.
QDate reportDay(const QString &date);

/// Where a score falls, for the cell's background: below 50, 50 to 89, 90 and above (where the
/// Bravo window starts).
enum class ScoreLevel { Low, Middle, High };
ScoreLevel scoreLevelOf(int bilan);

/// Why a class could not be reported.
enum class ReportProblem {
    UnknownClass, ///< not in the class list "CLASSES.txt"
    Unreadable,   ///< the class list or the class's pupil list exists but cannot be read
};

struct ReportReading {
    std::optional<ClassReport> report;
    ReportProblem problem = ReportProblem::UnknownClass;
};

/// Reads the class's pupil list and every listed pupil's results file. A listed class without a
/// pupil list gives a report with no pupil.
ReportReading readClassReport(const TextFiles &files, const QString &classe);
