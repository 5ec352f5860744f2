// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the command lines of the program and of the description-file tool have in common: the
// French help and version options, the layout of a help text, and the French words for what
// QCommandLineParser refuses (its own messages are English). Each program keeps its options
// and its parser in its main().

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

class QCommandLineParser;

/// The exit status of a command line refused: unknown option, missing value, stray argument.
inline constexpr int kExitUsage = 2;

/// "-h, --aide, --help": the French name first, the usual ones still work.
QCommandLineOption helpOption();

/// "--version".
QCommandLineOption versionOption();

/// What --version prints: "rapidomath 1.0.0".
QString versionLine(const QString &program);

/// One line of a help list: the command or option as typed, and what it does.
struct HelpRow {
    QString name;
    QString description;
};

/// The rows of the options the help shows ("--nombre <K>"); hidden options are left out.
QList<HelpRow> optionRows(const QList<QCommandLineOption> &options);

/// "Titre :" then the rows, names in one column, descriptions wrapped beside them.
QString helpSection(const QString &title, const QList<HelpRow> &rows);

/// The French text of what parser.parse(arguments) refused, e.g. "option inconnue : --xyz";
/// options are the ones given to the parser.
QString parseProblem(const QCommandLineParser &parser, const QStringList &arguments,
                     const QList<QCommandLineOption> &options);

/// Prints "program : problem" and where to find the help on standard error; returns kExitUsage.
int refuseCommandLine(const QString &program, const QString &problem);

/// Prints text as it is on standard output.
void printToStdout(const QString &text);
