// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_report.h"

#include "name_lists.h"
#include "results_record.h"
#include "safe_names.h"
#include "text_files.h"
#include "working_folder.h"

#include <QDate>
#include <QHash>

#include <algorithm>

namespace {

// What the reading keeps from one record to the next: how many records could not be read, each
// calculation's last title, and every date met that names a day of the calendar, by its number
// aaaammjj. A class's records repeat both, and then share them, a date being checked against the
// calendar once.
struct ReadingState {
    int illisibles = 0;
    QString titres[100];
    QHash<int, QString> dates;
};

// The data line, read by the record's owner; each date met is checked against the calendar once.
bool readDataLine(QStringView ligne, ReportSeries &serie, ReadingState &lecture)
{
    const std::optional<resultsRecord::RecordData> donnees = resultsRecord::readData(ligne);
    if (!donnees)
        return false;
    const int cle = donnees->dateKey;
    auto date = lecture.dates.constFind(cle);
    if (date == lecture.dates.cend()) {
        if (!QDate(cle / 10000, cle / 100 % 100, cle % 100).isValid())
            return false;
        date = lecture.dates.insert(cle, resultsRecord::dateText(cle));
    }
    serie.nbJustes = donnees->nbJustes;
    serie.bilan = donnees->bilan;
    serie.nbSecondes = donnees->nbSecondes;
    serie.date = *date;
    return true;
}

bool isBlank(QStringView ligne)
{
    return ligne.trimmed().isEmpty();
}

// Three lines at a time, as the readers go: the header, the data line, the empty line, which is
// not looked at. Empty lines after the last record are no record.
void readRecords(QStringView texte, PupilReport &eleve, ReadingState &lecture)
{
    QList<QStringView> lignes = TextFiles::lineViews(texte);
    while (!lignes.isEmpty() && isBlank(lignes.last()))
        lignes.removeLast();
    eleve.series.reserve((lignes.size() + 2) / 3);
    for (qsizetype i = 0; i < lignes.size(); i += 3) {
        ReportSeries serie;
        const std::optional<int> numero = resultsRecord::headerNumber(lignes.at(i));
        if (!numero || i + 1 >= lignes.size() || !readDataLine(lignes.at(i + 1), serie, lecture)) {
            ++lecture.illisibles;
            ++eleve.enregistrementsIllisibles;
            continue;
        }
        serie.numCalcul = *numero;
        QString &titre = lecture.titres[*numero];
        if (const QStringView lu = resultsRecord::headerTitle(lignes.at(i)); lu != titre)
            titre = lu.toString();
        serie.titre = titre;
        eleve.series.append(serie);
    }
}

} // namespace

QString ClassReport::title(int numCalcul) const
{
    for (auto eleve = eleves.crbegin(); eleve != eleves.crend(); ++eleve) {
        for (auto serie = eleve->series.crbegin(); serie != eleve->series.crend(); ++serie) {
            if (serie->numCalcul == numCalcul)
                return serie->titre;
        }
    }
    return plan.titles.value(numCalcul);
}

std::optional<CellSummary> ClassReport::cell(qsizetype eleve, int numCalcul) const
{
    std::optional<CellSummary> cellule;
    for (const ReportSeries &serie : eleves.at(eleve).series) {
        if (serie.numCalcul != numCalcul)
            continue;
        if (!cellule) {
            cellule = CellSummary{0, serie.bilan, serie.bilan, serie.date, serie.nbSecondes};
        }
        ++cellule->nbSeries;
        cellule->meilleurBilan = std::max(cellule->meilleurBilan, serie.bilan);
        cellule->dernierBilan = serie.bilan;
        cellule->derniereDate = serie.date;
        cellule->meilleurTemps = std::min(cellule->meilleurTemps, serie.nbSecondes);
    }
    return cellule;
}

QList<ReportSeries> ClassReport::seriesDe(qsizetype eleve, int numCalcul) const
{
    QList<ReportSeries> choisies;
    for (const ReportSeries &serie : eleves.at(eleve).series) {
        if (serie.numCalcul == numCalcul)
            choisies.append(serie);
    }
    return choisies;
}

qsizetype ClassReport::recordCount() const
{
    qsizetype total = 0;
    for (const PupilReport &eleve : eleves)
        total += eleve.series.size();
    return total;
}

QDate reportDay(const QString &date)
{
    return QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
}

ScoreLevel scoreLevelOf(int bilan)
{
    if (bilan >= 90)
        return ScoreLevel::High;
    return bilan >= 50 ? ScoreLevel::Middle : ScoreLevel::Low;
}

ReportReading readClassReport(const TextFiles &files, const QString &classe)
{
    const registryFiles::NameList classes = registryFiles::LireClasses(files);
    if (classes.illisible)
        return {std::nullopt, ReportProblem::Unreadable};
    if (!classes.noms.contains(classe))
        return {std::nullopt, ReportProblem::UnknownClass};
    const registryFiles::NameList liste = registryFiles::LireEleves(files, classe);
    if (liste.illisible)
        return {std::nullopt, ReportProblem::Unreadable};

    ClassReport report;
    report.classe = classe;
    ReadingState lecture;
    bool joues[100] = {};
    for (const QString &nom : liste.noms) {
        PupilReport eleve;
        eleve.nom = nom;
        // The classes are read once for all pupils: the same rule as workingFolder::results(files, ...).
        eleve.nomUtilisable = safeNames::judgePupil(nom, classes.noms) == safeNames::Verdict::Safe;
        const std::optional<QString> fichier =
            eleve.nomUtilisable ? workingFolder::results(nom) : std::nullopt;
        if (fichier && files.present(*fichier)) {
            if (const std::optional<QString> texte = files.readAll(*fichier))
                readRecords(*texte, eleve, lecture);
            else
                eleve.resultatsIllisibles = true;
        }
        for (const ReportSeries &serie : eleve.series)
            joues[serie.numCalcul] = true;
        report.eleves.append(eleve);
    }
    for (int numero = 1; numero < 100; ++numero) {
        if (joues[numero])
            report.calculs.append(numero);
    }
    report.enregistrementsIllisibles = lecture.illisibles;
    return {report, ReportProblem::UnknownClass};
}
