// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_report.h"

#include "name_lists.h"
#include "safe_names.h"
#include "text_files.h"
#include "working_folder.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <limits>

namespace {

bool chiffre(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The calculation a header belongs to: the number its first two characters hold right-aligned,
// by the readers' own matching rule (enregistrementCorrespond), so that the report files a record
// under the calculation where the all-pupils window shows it: a blank and a digit from 1 to 9, or
// two digits the first of which is not 0. "07", " 0" or "x7" hold none. Checked on the two
// characters themselves, since it runs for every record.
std::optional<int> numeroDeLEntete(QStringView entete)
{
    if (entete.size() < 2 || !chiffre(entete.at(1)))
        return std::nullopt;
    const int unites = entete.at(1).unicode() - '0';
    const QChar premier = entete.at(0);
    if (premier == QLatin1Char(' '))
        return unites >= 1 ? std::optional<int>(unites) : std::nullopt;
    if (chiffre(premier) && premier != QLatin1Char('0'))
        return (premier.unicode() - '0') * 10 + unites;
    return std::nullopt;
}

// A whole number as the record writes it: an optional "-" and digits, nothing else.
std::optional<int> entier(QStringView texte)
{
    const bool negatif = texte.startsWith(QLatin1Char('-'));
    const QStringView chiffres = negatif ? texte.mid(1) : texte;
    if (chiffres.isEmpty())
        return std::nullopt;
    long long valeur = 0;
    for (const QChar c : chiffres) {
        if (!chiffre(c))
            return std::nullopt;
        valeur = valeur * 10 + (c.unicode() - '0');
        if (valeur > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return static_cast<int>(negatif ? -valeur : valeur);
}

// "jj/mm/aaaa" as the number aaaammjj; nullopt for any other form. Whether it names a day of the
// calendar is for the caller to check.
std::optional<int> cleDeDate(QStringView texte)
{
    if (texte.size() != 10 || texte.at(2) != QLatin1Char('/') || texte.at(5) != QLatin1Char('/'))
        return std::nullopt;
    int cle = 0;
    for (const int i : {6, 7, 8, 9, 3, 4, 0, 1}) {
        if (!chiffre(texte.at(i)))
            return std::nullopt;
        cle = cle * 10 + (texte.at(i).unicode() - '0');
    }
    return cle;
}

// What the reading keeps from one record to the next: how many records could not be read, each
// calculation's last title, and every date met that names a day of the calendar, by its number
// aaaammjj. A class's records repeat both, and then share them, a date being checked against the
// calendar once.
struct Lecture {
    int illisibles = 0;
    QString titres[100];
    QHash<int, QString> dates;
};

// The four fields of the data line, separated by blanks however many; false when there are not
// four.
bool quatreChamps(QStringView ligne, QStringView (&champs)[4])
{
    int n = 0;
    qsizetype i = 0;
    while (true) {
        while (i < ligne.size() && ligne.at(i) == QLatin1Char(' '))
            ++i;
        if (i == ligne.size())
            return n == 4;
        const qsizetype debut = i;
        while (i < ligne.size() && ligne.at(i) != QLatin1Char(' '))
            ++i;
        if (n == 4)
            return false;
        champs[n++] = ligne.sliced(debut, i - debut);
    }
}

// The data line: right answers, score, seconds and the date (a negative score or a long series
// shifts the columns).
bool lireDonnees(QStringView ligne, ReportSeries &serie, Lecture &lecture)
{
    QStringView champs[4];
    if (!quatreChamps(ligne, champs))
        return false;
    const std::optional<int> cle = cleDeDate(champs[3]);
    if (!cle)
        return false;
    auto date = lecture.dates.constFind(*cle);
    if (date == lecture.dates.cend()) {
        if (!QDate(*cle / 10000, *cle / 100 % 100, *cle % 100).isValid())
            return false;
        date = lecture.dates.insert(*cle, champs[3].toString());
    }
    const auto justes = entier(champs[0]);
    const auto bilan = entier(champs[1]);
    const auto secondes = entier(champs[2]);
    if (!justes || !bilan || !secondes)
        return false;
    serie.nbJustes = *justes;
    serie.bilan = *bilan;
    serie.nbSecondes = *secondes;
    serie.date = *date;
    return true;
}

// The text after the number: the record puts four blanks before the title.
QStringView titreDeLEntete(QStringView entete)
{
    QStringView titre = entete.mid(2);
    while (titre.startsWith(QLatin1Char(' ')))
        titre = titre.mid(1);
    return titre;
}

bool vide(QStringView ligne)
{
    return ligne.trimmed().isEmpty();
}

// Three lines at a time, as the readers go: the header, the data line, the empty line, which is
// not looked at. Empty lines after the last record are no record.
void lireEnregistrements(QStringView texte, PupilReport &eleve, Lecture &lecture)
{
    QList<QStringView> lignes = TextFiles::lineViews(texte);
    while (!lignes.isEmpty() && vide(lignes.last()))
        lignes.removeLast();
    eleve.series.reserve((lignes.size() + 2) / 3);
    for (qsizetype i = 0; i < lignes.size(); i += 3) {
        ReportSeries serie;
        const std::optional<int> numero = numeroDeLEntete(lignes.at(i));
        if (!numero || i + 1 >= lignes.size() || !lireDonnees(lignes.at(i + 1), serie, lecture)) {
            ++lecture.illisibles;
            continue;
        }
        serie.numCalcul = *numero;
        QString &titre = lecture.titres[*numero];
        if (const QStringView lu = titreDeLEntete(lignes.at(i)); lu != titre)
            titre = lu.toString();
        serie.titre = titre;
        eleve.series.append(serie);
    }
}

} // namespace

QString ClassReport::titre(int numCalcul) const
{
    for (auto eleve = eleves.crbegin(); eleve != eleves.crend(); ++eleve) {
        for (auto serie = eleve->series.crbegin(); serie != eleve->series.crend(); ++serie) {
            if (serie->numCalcul == numCalcul)
                return serie->titre;
        }
    }
    return QString();
}

std::optional<CellSummary> ClassReport::cellule(qsizetype eleve, int numCalcul) const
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

qsizetype ClassReport::nombreEnregistrements() const
{
    qsizetype total = 0;
    for (const PupilReport &eleve : eleves)
        total += eleve.series.size();
    return total;
}

ScoreLevel niveauDuBilan(int bilan)
{
    if (bilan >= 90)
        return ScoreLevel::High;
    return bilan >= 50 ? ScoreLevel::Middle : ScoreLevel::Low;
}

ReportReading lireBilanClasse(const TextFiles &files, const QString &classe)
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
    Lecture lecture;
    bool joues[100] = {};
    for (const QString &nom : liste.noms) {
        PupilReport eleve;
        eleve.nom = nom;
        // The classes are read once for all pupils: the same rule as workingFolder::results(files, ...).
        eleve.nomUtilisable = safeNames::examinerEleve(nom, classes.noms) == safeNames::Verdict::Safe;
        const std::optional<QString> fichier =
            eleve.nomUtilisable ? workingFolder::results(nom) : std::nullopt;
        if (fichier && files.present(*fichier)) {
            if (const std::optional<QString> texte = files.readAll(*fichier))
                lireEnregistrements(*texte, eleve, lecture);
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
