// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_messages.h"

void RecordingMessages::error(QWidget *, const QString &text)
{
    boxes.append({QStringLiteral("Erreur"), text});
}

bool RecordingMessages::confirm(QWidget *, const QString &text)
{
    boxes.append({QStringLiteral("Confirmation"), text});
    // Each confirmation takes the next scripted answer off the front of confirmAnswers; once the
    // list is empty every question is answered yes.
    return confirmAnswers.isEmpty() ? true : confirmAnswers.takeFirst();
}

bool RecordingMessages::askYesNo(QWidget *, const QString &text)
{
    // Recorded with the yesNo flag so a test can tell it from an OK and Cancel confirmation, as
    // both share the "Confirmation" kind.
    boxes.append({QStringLiteral("Confirmation"), text, true});
    return confirmAnswers.isEmpty() ? true : confirmAnswers.takeFirst();
}

void RecordingMessages::inform(QWidget *, const QString &title, const QString &text)
{
    boxes.append({title, text});
}

bool RecordingMessages::askToGoOn(QWidget *, const QString &title, const QString &text)
{
    boxes.append({title, text});
    return confirmAnswers.isEmpty() ? true : confirmAnswers.takeFirst();
}

// Only boxes of the "Erreur" kind, in the order they were shown; an OK box titled "Erreur" would
// be listed too.
QStringList RecordingMessages::errors() const
{
    QStringList list;
    for (const Box &box : boxes) {
        if (box.kind == QLatin1String("Erreur"))
            list.append(box.text);
    }
    return list;
}
