// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "test_env.h"

#include <QStringList>

// Results files as the end of a series writes them, for the reading and printing tests.
namespace fixtures {

/// One record: header, data line, empty line, each ended by CR LF.
inline QByteArray record(int numero, const QByteArray &titre, const QByteArray &donnees)
{
    QByteArray header = numero < 10 ? " " + QByteArray::number(numero) : QByteArray::number(numero);
    return header + "    " + titre + "\r\n" + donnees + "\r\n\r\n";
}

inline void writeList(const TestEnv &env, const QString &name, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += TextFiles::encode(line) + "\r\n";
    env.writeBytes(name, bytes);
}

inline const QByteArray kSept = " 18    88     95   05/03/2008";
inline const QByteArray kSeptBis = "  6   -3    400   06/03/2008";
inline const QByteArray kDixSept = " 20   100     45   07/03/2008";
inline const QByteArray kSoixanteDix = " 15    76     60   08/03/2008";

/// Class "CM1": Léa has one record of calculation 7 among records of 17 and 70, Théo has no
/// results file, Zoé has two records of 7; the list also holds an empty line.
inline void classCM1(const TestEnv &env)
{
    writeList(env, QStringLiteral("ELEVESCM1.txt"),
              {QStringLiteral("Léa"), QStringLiteral("Théo"), QStringLiteral("Zoé"), QString()});
    env.writeBytes(QStringLiteral("Léa.txt"), record(17, "Soustraire 9", kDixSept) +
                                                  record(7, "Ajouter 9", kSept) +
                                                  record(70, "Diviser par 5", kSoixanteDix));
    env.writeBytes(QStringLiteral("Zoé.txt"), record(7, "Ajouter 9", kSept) +
                                                  record(70, "Diviser par 5", kSoixanteDix) +
                                                  record(7, "Ajouter 9", kSeptBis));
}

/// The all-pupils list of classCM1() for calculation 7: each pupil, his or her records of 7, an
/// empty line; the empty list line names a pupil "" with nothing under it.
inline QStringList listCM1Calculation7()
{
    return {QStringLiteral("Léa"),
            kSept,
            QString(), // Léa's 7 among her 17 and 70
            QStringLiteral("Théo"),
            QString(), // no results file
            QStringLiteral("Zoé"),
            kSept,
            kSeptBis,
            QString(), // her two records of 7
            QString(),
            QString()}; // the empty list line
}

} // namespace fixtures
