// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class TextFiles;

/// How a write of "NbFichier.txt" went. The choice stands either way: only the copy of the
/// number that the other windows read may be missing, and the caller says so.
enum class ChoiceWrite { Written, Failed };

/// The calculation and the pupil chosen: what a series plays and whose results file it writes,
/// and what the teacher's actions read. "NbFichier.txt", the copy of the number that the rule
/// window, the class's results and other copies of the program read, is written and read here.
/// It needs no window: the main window shows it through its signals, the controllers ask it.
class CurrentChoice : public QObject {
    Q_OBJECT
  public:
    /// computerFiles: where this computer keeps "NbFichier.txt" (AppServices::computer()).
    explicit CurrentChoice(const TextFiles &computerFiles, QObject *parent = nullptr);

    /// NumCalcul: the chosen calculation, 1..77; 0 before the first choice.
    int NumCalcul() const { return m_numCalcul; }
    /// Whether a calculation was chosen from the menu in this run. Every run begins without one,
    /// whatever "NbFichier.txt" holds.
    bool isCalculationChosen() const { return m_calculationChosen; }
    /// NomElève: whose results file a series starting now goes to. It keeps its value while the
    /// labels change, until another pupil is chosen.
    QString NomElève() const { return m_nomEleve; }

    /// A calculation chosen from the menu: NumCalcul is set, EcrireNbFichier, then
    /// calculationChosen. Failed when the file could not be written.
    ChoiceWrite chooseCalculation(int number);
    /// Writes NumCalcul alone to "NbFichier.txt", replacing the file.
    ChoiceWrite EcrireNbFichier() const;
    /// Reads "NbFichier.txt" back into NumCalcul (another copy of the program may have changed
    /// it) and returns NumCalcul; a missing file keeps NumCalcul as it is.
    int LireNbFichier();
    /// A pupil chosen in the pupil dialog, or the default pupil restored at start-up.
    void choosePupil(const QString &name);

  signals:
    /// A calculation was chosen from the menu ("NbFichier.txt" has been written, or tried).
    void calculationChosen(int numCalcul);
    /// LireNbFichier() has set NumCalcul from "NbFichier.txt" (the class printout writes the
    /// number differently then).
    void calculationRead(int numCalcul);
    /// NomElève was set.
    void pupilChosen(const QString &name);

  private:
    const TextFiles &m_computerFiles;
    int m_numCalcul = 0;
    bool m_calculationChosen = false;
    QString m_nomEleve;
};
