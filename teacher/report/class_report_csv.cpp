// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_report_csv.h"

#include "class_report.h"
#include "csv_fields.h"
#include "report_file.h"
#include "safe_names.h"

namespace {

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
            t = {titre, csvFields::text(titre).toUtf8()};
        return t.octets;
    }

  private:
    struct Title {
        QString texte;
        QByteArray octets;
    };
    Title m_titres[100];
};

// "jj/mm/aaaa" as "aaaa-mm-jj", the form a spreadsheet reads as a date whatever its language.
void appendIsoDate(QByteArray &octets, const QString &date)
{
    if (date.size() != 10) {
        octets += csvFields::quoted(date).toUtf8();
        return;
    }
    const QByteArray jour = date.toLatin1();
    octets.append(jour.constData() + 6, 4);
    octets += '-';
    octets.append(jour.constData() + 3, 2);
    octets += '-';
    octets.append(jour.constData(), 2);
}

} // namespace

QByteArray classReportCsv(const ClassReport &report)
{
    // The byte-order mark tells spreadsheets the file is UTF-8, so accents come out right.
    QByteArray octets = QByteArrayLiteral("\xEF\xBB\xBF");
    octets.reserve(80 + report.recordCount() * 72);
    octets += QStringLiteral("Classe;Élève;Calcul;Titre;Date;Réponses justes;Bilan;Secondes\r\n").toUtf8();
    const QByteArray classe = csvFields::text(report.classe).toUtf8() + ';';
    EncodedTitles titres;
    for (const PupilReport &eleve : report.eleves) {
        const QByteArray debut = classe + csvFields::text(eleve.nom).toUtf8() + ';';
        for (const ReportSeries &serie : eleve.series) {
            octets += debut;
            appendNumber(octets, serie.numCalcul);
            octets += ';';
            octets += titres.csvField(serie.numCalcul, serie.titre);
            octets += ';';
            appendIsoDate(octets, serie.date);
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

std::optional<QString> classReportFileName(const QString &classe, const QString &suffixe)
{
    // "Bilan " + name + ".xlsx" is no longer than the class's pupil list "ELEVES" + name + ".txt",
    // and no device nor file of the program: the name is judged as the class is.
    if (safeNames::judgeClass(classe) != safeNames::Verdict::Safe)
        return std::nullopt;
    return QStringLiteral("Bilan ") + classe + u'.' + suffixe;
}

QString writeClassReportCsv(const QString &chemin, const ClassReport &report)
{
    return writeWholeFile(chemin, classReportCsv(report));
}
