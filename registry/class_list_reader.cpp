// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_list_reader.h"

#include "text_files.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace classListReader {

namespace {

/// A header's word without case, accents or extra spaces: "Libellé  Classe" → "libelle classe".
QString headerKey(const QString &cell)
{
    QString key;
    // Decomposing first splits "é" into "e" and a combining accent, which the loop drops, so
    // accented and plain headers compare equal.
    for (const QChar c : cell.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            key += c.toLower();
    }
    // Quotes are removed after spaces are collapsed, so a cell reading "Nom" with its quotes
    // becomes nom.
    return key.simplified().remove(u'"');
}

/// The fields of the records of a CSV text: quotes may hold separators, line ends and doubled
/// quotes. Each record notes the line it starts on.
QList<std::pair<int, QStringList>> records(const QString &text, QChar separator)
{
    QList<std::pair<int, QStringList>> result;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    int line = 1;
    int recordLine = 1;
    // A record whose only field is blank, such as an empty line, is dropped, so blank lines never
    // become rows; other records keep the line on which they began.
    const auto endRecord = [&] {
        fields.append(field);
        if (!(fields.size() == 1 && fields.first().trimmed().isEmpty()))
            result.append({recordLine, fields});
        fields.clear();
        field.clear();
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                // Inside quotes a doubled quote stands for one quote, and a lone quote closes the
                // quoting; anything after it, up to the next separator, still joins the field.
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // A line end inside quotes stays in the field but is still counted, so the
                // following record notes its true line.
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens quoting only before any visible character of the field; a quote met later
        // is kept as an ordinary character.
        if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            fields.append(field);
            field.clear();
            fieldStarted = false;
        } else if (c == u'\n') {
            endRecord();
            ++line;
            recordLine = line;
        } else if (c != u'\r') {
            field += c;
            if (!c.isSpace())
                fieldStarted = true;
        }
    }
    // This closes a last record that has no final line end; a text ending in a line end leaves
    // nothing to close here.
    if (!field.isEmpty() || !fields.isEmpty())
        endRecord();
    return result;
}

/// The text of the bytes, and the name of its encoding.
std::pair<QString, QString> decode(QByteArray bytes)
{
    // Byte order marks are checked first; UTF-16 is recognised only by its mark.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {QString::fromUtf8(bytes.mid(3)), QStringLiteral("UTF-8")};
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        return {utf16.decode(bytes.mid(2)), QStringLiteral("UTF-16")};
    }
    // Without a mark the bytes are tried as strict UTF-8, and any invalid sequence falls back to
    // Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return {text, QStringLiteral("UTF-8")};
    return {TextFiles::decode(bytes), QStringLiteral("Windows-1252")};
}

/// Where the columns stand in a header; lastName < 0 when the line is no header.
struct Columns {
    qsizetype lastName = -1;
    qsizetype firstName = -1;
    qsizetype classe = -1;
};

Columns columnsOf(const QStringList &header)
{
    Columns columns;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QString key = headerKey(header.at(i));
        // The first cell of each kind wins, and a cell takes one role only: "Nom;Prénom;Classe"
        // gives columns 0, 1 and 2.
        if (columns.lastName < 0 && (key == u"nom" || key == u"nom de famille" || key == u"nom d'usage"))
            columns.lastName = i;
        else if (columns.firstName < 0 && (key == u"prenom" || key == u"premier prenom"))
            columns.firstName = i;
        else if (columns.classe < 0 && (key == u"classe" || key == u"libelle classe" || key == u"division"))
            columns.classe = i;
    }
    // A header needs both name columns, so "Nom" without "Prénom" counts as no header.
    if (columns.firstName < 0)
        columns.lastName = -1;
    return columns;
}

} // namespace

Reading readFile(const QString &path, NameOrder order)
{
    QFile file(path);
    const QString shown = QFileInfo(path).fileName();
    // A folder or any other non-file under the path is reported as unreadable.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {QStringLiteral("Le fichier %1 n'a pas pu être lu.").arg(shown), {}, false, {}};
    // Read no more than the largest list allowed, and one byte more to know it is larger.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes)
        return {QStringLiteral("Le fichier %1 est trop gros pour être une liste d'élèves (plus de %2 Mo) : "
                               "il n'a pas été lu.")
                    .arg(shown)
                    .arg(kMaxBytes / (1024 * 1024)),
                {},
                false,
                {}};
    // A read error is checked after the size, so an oversized file reports its size rather than
    // the error.
    if (file.error() != QFileDevice::NoError)
        return {QStringLiteral("Le fichier %1 n'a pas pu être lu.").arg(shown), {}, false, {}};
    return read(bytes, order);
}

Reading read(const QByteArray &bytes, NameOrder order)
{
    Reading reading;
    // This size test covers callers that pass the bytes directly and not through readFile().
    if (bytes.size() > kMaxBytes) {
        reading.problem =
            QStringLiteral("Le fichier est trop gros pour être une liste d'élèves : il n'a pas été lu.");
        return reading;
    }
    const auto [text, encoding] = decode(bytes);
    if (text.trimmed().isEmpty()) {
        reading.problem = QStringLiteral("Le fichier est vide : il ne contient aucun nom d'élève.");
        return reading;
    }
    // A NUL character in the decoded text refuses the whole file.
    if (text.contains(QChar(0))) {
        reading.problem =
            QStringLiteral("Ce fichier n'est pas une liste d'élèves (fichier de tableur enregistré "
                           "en texte CSV, ou liste de noms, un par ligne).");
        return reading;
    }
    // The separator is the one whose first record names the columns.
    const QString firstLine = text.left(text.indexOf(u'\n'));
    // Separators are tried in this order, and the first one that is present in the first line and
    // makes that record a header wins.
    for (const QChar separator : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
        if (!firstLine.contains(separator))
            continue;
        const QList<std::pair<int, QStringList>> all = records(text, separator);
        if (all.isEmpty())
            break;
        const Columns columns = columnsOf(all.first().second);
        // When the first record is not a header with this separator, the next separator is tried.
        if (columns.lastName < 0)
            continue;
        reading.classColumn = columns.classe >= 0;
        const QString shownSeparator =
            separator == u'\t' ? QStringLiteral("tabulations") : QString(separator);
        reading.format = QStringLiteral("tableur (%1), %2").arg(shownSeparator, encoding);
        // Row 0 is the header; a short record leaves its missing fields empty.
        for (qsizetype i = 1; i < all.size(); ++i) {
            const QStringList &fields = all.at(i).second;
            const QString last = fields.value(columns.lastName).simplified();
            const QString first = fields.value(columns.firstName).simplified();
            if (last.isEmpty() && first.isEmpty())
                continue;
            // With "Dupont" and "Marie", FirstLast gives "Marie Dupont" and the other order
            // "Dupont Marie"; when one part is empty, the simplification drops the stray space.
            const QString name =
                (order == NameOrder::FirstLast ? first + u' ' + last : last + u' ' + first).simplified();
            const QString classe =
                reading.classColumn ? fields.value(columns.classe).simplified() : QString();
            reading.rows.append({all.at(i).first, name, classe});
        }
        if (reading.rows.isEmpty())
            reading.problem =
                QStringLiteral("Le fichier ne contient aucun élève sous ses titres de colonnes.");
        return reading;
    }
    // A tab or semicolon in the first line without a header refuses the file, but a comma alone
    // does not: "Dupont, Marie" then reads as one name on its line.
    if (firstLine.contains(u'\t') || firstLine.contains(u';')) {
        reading.problem = QStringLiteral(
            "La première ligne du fichier doit donner les titres des colonnes, dont « Nom » et « Prénom » : "
            "ce fichier n'a pas été lu.");
        return reading;
    }
    // A plain list: one name a line.
    reading.format = QStringLiteral("liste de noms, %1").arg(encoding);
    // Splitting on LF alone is enough here, since simplified() below strips a CR as whitespace;
    // each name keeps its line number i + 1.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name = lines.at(i).simplified();
        // A name wrapped in quotes is unwrapped and its doubled quotes made single.
        if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
            name = name.mid(1, name.size() - 2)
                       .replace(QStringLiteral("\"\""), QStringLiteral("\""))
                       .simplified();
        if (!name.isEmpty())
            reading.rows.append({int(i + 1), name, {}});
    }
    return reading;
}

} // namespace classListReader
