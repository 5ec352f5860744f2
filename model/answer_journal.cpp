// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer_journal.h"

#include "csv_fields.h"

#include <QStringDecoder>

namespace {

constexpr int kFieldCount = 12;
const QString kCaptionSeparator = QStringLiteral(" | ");
const QString kYes = QStringLiteral("oui");
const QString kNo = QStringLiteral("non");

/// The fields of one record of the file, from `at` on; `at` moves past the record's line end.
/// RFC 4180: a quoted field may hold ";", doubled quotes and line ends.
QStringList nextRecord(QStringView text, qsizetype &at)
{
    QStringList fields;
    QString field;
    bool inQuotes = false;
    bool wasQuoted = false;
    while (at < text.size()) {
        const QChar c = text.at(at++);
        if (inQuotes) {
            if (c != u'"')
                field += c;
            else if (at < text.size() && text.at(at) == u'"') {
                field += c;
                ++at;
            } else
                inQuotes = false;
        } else if (c == u'"' && field.isEmpty() && !wasQuoted) {
            inQuotes = wasQuoted = true;
        } else if (c == u';') {
            fields << field;
            field.clear();
            wasQuoted = false;
        } else if (c == u'\n') {
            break;
        } else if (c == u'\r' && at < text.size() && text.at(at) == u'\n') {
            continue; // CR LF: the LF ends the record
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

bool readNumber(const QString &field, qint64 &value, qint64 lowest)
{
    bool ok = false;
    // Plain digits only: "+5", " 5" or "5e3" are no number of this file.
    if (field.isEmpty() || field.size() > 12)
        return false;
    for (QChar c : field)
        if (c < u'0' || c > u'9')
            return false;
    value = field.toLongLong(&ok);
    return ok && value >= lowest;
}

/// Digits [from, from + count) of a field as a number; -1 when one is no digit. Dates are read by
/// hand: Qt's parsing by format costs more than the rest of a line, and a class reads many.
int digits(const QString &field, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = field.at(i);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

QDate dateOf(const QString &field)
{
    if (field.size() != 10 || field.at(4) != u'-' || field.at(7) != u'-')
        return {};
    return QDate(digits(field, 0, 4), digits(field, 5, 2), digits(field, 8, 2)); // invalid if any is -1
}

QTime timeOf(const QString &field)
{
    if (field.size() != 8 || field.at(2) != u':' || field.at(5) != u':')
        return {};
    return QTime(digits(field, 0, 2), digits(field, 3, 2), digits(field, 6, 2));
}

std::optional<JournalLine> lineFrom(const QStringList &fields)
{
    if (fields.size() != kFieldCount)
        return std::nullopt;
    JournalLine line;
    const QDate date = dateOf(fields[0]);
    const QTime time = timeOf(fields[1]);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // Kept as the clock showed it, with no time zone: a local time would ask the system's zone
    // rules for every line, which costs more than all the rest of reading it.
    line.when = QDateTime(date, time, Qt::UTC);
    qint64 calcul = 0, rang = 0, millis = 0;
    if (!readNumber(fields[2], calcul, 1) || calcul > 99 || !readNumber(fields[3], rang, 1) ||
        rang > 100000 || !readNumber(fields[10], millis, 0))
        return std::nullopt;
    line.numCalcul = int(calcul);
    line.nbRep = int(rang);
    line.millis = millis;
    const QStringList captions = csvFields::untext(fields[5]).split(kCaptionSeparator);
    if (captions.size() != int(line.captions.size()))
        return std::nullopt;
    for (std::size_t i = 0; i < line.captions.size(); ++i)
        line.captions[i] = captions[qsizetype(i)];
    if (fields[8] == kYes)
        line.right = true;
    else if (fields[8] != kNo)
        return std::nullopt;
    line.question = csvFields::untext(fields[4]);
    line.rightCaption = csvFields::untext(fields[6]);
    line.clicked = csvFields::untext(fields[7]);
    line.rule = csvFields::untext(fields[9]);
    const QString type = csvFields::untext(fields[11]);
    // A kind of line a later version writes counts as a series' line.
    line.type = type == answerJournal::kReview ? answerJournal::kReview : answerJournal::kSeries;
    return line;
}

} // namespace

namespace answerJournal {

QString header()
{
    return QStringLiteral("Date;Heure;Calcul;N° réponse;Question;Propositions;Bonne réponse;Réponse donnée;"
                          "Juste;Erreur;Millisecondes;Type");
}

QByteArray fileStart()
{
    // The byte-order mark tells spreadsheets the file is UTF-8, so accents come out right.
    return QByteArrayLiteral("\xEF\xBB\xBF") + header().toUtf8() + "\r\n";
}

QString fields(const JournalLine &line)
{
    QString captions;
    for (const QString &caption : line.captions) {
        if (!captions.isEmpty())
            captions += kCaptionSeparator;
        captions += caption;
    }
    const QChar sep = u';';
    return line.when.date().toString(QStringLiteral("yyyy-MM-dd")) + sep +
           line.when.time().toString(QStringLiteral("HH:mm:ss")) + sep + QString::number(line.numCalcul) +
           sep + QString::number(line.nbRep) + sep + csvFields::text(line.question.trimmed()) + sep +
           csvFields::text(captions) + sep + csvFields::text(line.rightCaption) + sep +
           csvFields::text(line.clicked) + sep + (line.right ? kYes : kNo) + sep +
           csvFields::text(line.rule) + sep + QString::number(line.millis) + sep +
           csvFields::text(line.type.isEmpty() ? kSeries : line.type);
}

QByteArray text(const QList<JournalLine> &lines)
{
    QString all;
    for (const JournalLine &line : lines)
        all += fields(line) + QStringLiteral("\r\n");
    return all.toUtf8();
}

Contents read(const QByteArray &bytes)
{
    Contents contents;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes); // the decoder drops a leading byte-order mark
    const QString first = header();
    qsizetype at = 0;
    bool firstRecord = true;
    while (at < text.size()) {
        const QStringList record = nextRecord(text, at);
        const bool isHeader = firstRecord && record.join(u';') == first;
        firstRecord = false;
        if (isHeader || (record.size() == 1 && record.front().trimmed().isEmpty()))
            continue;
        if (std::optional<JournalLine> line = lineFrom(record))
            contents.lines << *line;
        else
            ++contents.damaged;
    }
    return contents;
}

} // namespace answerJournal
