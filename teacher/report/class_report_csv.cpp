// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_report_csv.h"

#include "class_report.h"
#include "file_problem.h"
#include "safe_names.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Quoted as spreadsheets expect: inside quotes, a quote is doubled.
QString csvField(const QString &texte)
{
    if (!texte.contains(QLatin1Char(';')) && !texte.contains(QLatin1Char('"')) &&
        !texte.contains(QLatin1Char('\r')) && !texte.contains(QLatin1Char('\n')))
        return texte;
    QString cite = texte;
    cite.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cite + QLatin1Char('"');
}

// A class, a pupil or a title is typed by people: one that starts the way a formula does is
// kept as text by a leading apostrophe, so that opening the file never computes anything.
QString textField(const QString &texte)
{
    static const QString debutsDeFormule = QStringLiteral("=+-@\t\r");
    if (!texte.isEmpty() && debutsDeFormule.contains(texte.front()))
        return csvField(QLatin1Char('\'') + texte);
    return csvField(texte);
}

// A number in plain form, written in place: the export writes four per record.
void appendNumber(QByteArray &octets, int n)
{
    char chiffres[12];
    int i = sizeof chiffres;
    unsigned valeur = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    do {
        chiffres[--i] = static_cast<char>('0' + valeur % 10);
        valeur /= 10;
    } while (valeur != 0);
    if (n < 0)
        chiffres[--i] = '-';
    octets.append(chiffres + i, static_cast<qsizetype>(sizeof chiffres) - i);
}

// A title's field in UTF-8, made once for the run of records that repeat it.
class EncodedTitles {
  public:
    const QByteArray &csvField(int numCalcul, const QString &titre)
    {
        Title &t = m_titres[numCalcul >= 0 && numCalcul < 100 ? numCalcul : 0];
        if (t.texte.isNull() || t.texte != titre)
            t = {titre, textField(titre).toUtf8()};
        return t.octets;
    }

  private:
    struct Title {
        QString texte;
        QByteArray octets;
    };
    Title m_titres[100];
};

bool markedReadOnly(const QFileInfo &info)
{
    return !(info.permissions() &
             (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

// What stops the file from being replaced, found before writing: as for the working folder's files,
// a file marked read-only stays as it is, also for a user whose rights could override the mark.
QString reasonBeforeWriting(const QString &chemin)
{
    const QFileInfo fichier(chemin);
    const QString nom = QDir::toNativeSeparators(chemin);
    if (!QFileInfo(fichier.absolutePath()).isDir())
        return QStringLiteral("le dossier %1 n'existe pas")
            .arg(QDir::toNativeSeparators(fichier.absolutePath()));
    if (fichier.exists() && !fichier.isFile())
        return describeProblem(FileProblem::NotAFile, nom);
    if (fichier.exists() && markedReadOnly(fichier))
        return describeProblem(FileProblem::ReadOnly, nom);
    return QString();
}

// Why the new file could not be made beside the old one.
QString reasonAfterOpening(const QString &chemin)
{
    const QFileInfo dossier(QFileInfo(chemin).absolutePath());
    const QString nom = QDir::toNativeSeparators(chemin);
    if (!dossier.isWritable() || markedReadOnly(dossier))
        return QStringLiteral("le fichier %1 n'a pas pu être écrit : le dossier %2 est en lecture seule")
            .arg(nom, QDir::toNativeSeparators(dossier.absoluteFilePath()));
    return describeProblem(FileProblem::WriteFailed, nom);
}

} // namespace

QByteArray classReportCsv(const ClassReport &report)
{
    // The byte-order mark tells spreadsheets the file is UTF-8, so accents come out right.
    QByteArray octets = QByteArrayLiteral("\xEF\xBB\xBF");
    octets.reserve(80 + report.recordCount() * 72);
    octets += QStringLiteral("Classe;Élève;Calcul;Titre;Date;Réponses justes;Bilan;Secondes\r\n").toUtf8();
    const QByteArray classe = textField(report.classe).toUtf8() + ';';
    EncodedTitles titres;
    for (const PupilReport &eleve : report.eleves) {
        const QByteArray debut = classe + textField(eleve.nom).toUtf8() + ';';
        for (const ReportSeries &serie : eleve.series) {
            octets += debut;
            appendNumber(octets, serie.numCalcul);
            octets += ';';
            octets += titres.csvField(serie.numCalcul, serie.titre);
            octets += ';';
            octets += csvField(serie.date).toUtf8();
            octets += ';';
            appendNumber(octets, serie.nbJustes);
            octets += ';';
            appendNumber(octets, serie.bilan);
            octets += ';';
            appendNumber(octets, serie.nbSecondes);
            octets += "\r\n";
        }
    }
    return octets;
}

std::optional<QString> classReportFileName(const QString &classe)
{
    // "Bilan " + name + ".csv" is as long as the class's pupil list "ELEVES" + name + ".txt", and
    // no device nor file of the program: the name is judged as the class is.
    if (safeNames::judgeClass(classe) != safeNames::Verdict::Safe)
        return std::nullopt;
    return QStringLiteral("Bilan ") + classe + QStringLiteral(".csv");
}

QString writeClassReportCsv(const QString &chemin, const ClassReport &report)
{
    if (const QString raison = reasonBeforeWriting(chemin); !raison.isEmpty())
        return raison;
    const QByteArray octets = classReportCsv(report);
    QSaveFile fichier(chemin);
    // Unbuffered, so that a short write shows in the count write() returns: through the buffer,
    // QSaveFile would commit the truncated file.
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return reasonAfterOpening(chemin);
    if (fichier.write(octets) != octets.size()) {
        fichier.cancelWriting();
        return describeProblem(FileProblem::WriteFailed, QDir::toNativeSeparators(chemin)) +
               QStringLiteral(" : le disque est peut-être plein");
    }
    if (!fichier.commit())
        return describeProblem(FileProblem::WriteFailed, QDir::toNativeSeparators(chemin));
    return QString();
}
