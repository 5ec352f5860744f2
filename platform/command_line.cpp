// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>

namespace {

// Full width of a help line; helpSection takes the name column out of it but leaves descriptions
// at least 30 characters.
constexpr qsizetype HelpWidth = 80;

/// "-h" for a one-letter name, "--aide" otherwise.
QString typedName(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

/// What follows the dashes and comes before any "=": "--nombre=3" gives "nombre".
QString bareName(const QString &argument)
{
    qsizetype start = 0;
    // At most two dashes are stripped, so "---x" gives "-x", and a lone "-" gives an empty name.
    while (start < 2 && start < argument.size() && argument[start] == u'-')
        ++start;
    return argument.mid(start).section(u'=', 0, 0);
}

bool looksLikeOption(const QString &argument)
{
    // A lone "-" is not taken as an option.
    return argument.size() > 1 && argument.startsWith(u'-');
}

/// The arguments after the program's name, up to "--" (what follows it is never an option).
QStringList optionPart(const QStringList &arguments)
{
    const QStringList given = arguments.mid(1);
    const qsizetype end = given.indexOf(QStringLiteral("--"));
    // first(end) leaves out the "--" itself; with no "--", every argument after the program's name
    // is kept.
    return end < 0 ? given : given.first(end);
}

const QCommandLineOption *findOption(const QList<QCommandLineOption> &options, const QString &name)
{
    const auto found = std::find_if(options.cbegin(), options.cend(), [&name](const QCommandLineOption &o) {
        // Any of the option's names matches, so "h", "aide" and "help" all find the help option.
        return o.names().contains(name);
    });
    // The pointer points into options and is valid only while that list lives.
    return found == options.cend() ? nullptr : &*found;
}

/// The description cut into lines of at most width characters, between spaces.
QStringList wrapped(const QString &text, qsizetype width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // A word longer than width is never split: it goes on a line of its own. Width 10, "un
        // deux trois": "un deux" is 7, and adding " trois" makes 13, so "trois" starts a new line.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines.append(line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // Empty or all-blank text gives no lines at all.
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace

QCommandLineOption helpOption()
{
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("aide"), QStringLiteral("help")},
                              QStringLiteral("Affiche cette aide."));
}

QCommandLineOption versionOption()
{
    return QCommandLineOption(QStringLiteral("version"), QStringLiteral("Affiche la version."));
}

QString versionLine(const QString &program)
{
    return program + u' ' + QStringLiteral(RAPIDO_VERSION);
}

QList<HelpRow> optionRows(const QList<QCommandLineOption> &options)
{
    QList<HelpRow> rows;
    for (const QCommandLineOption &option : options) {
        if (option.flags() & QCommandLineOption::HiddenFromHelp)
            continue;
        QStringList names;
        for (const QString &name : option.names())
            names.append(typedName(name));
        QString name = names.join(QStringLiteral(", "));
        // A value-taking option shows its value name after its names, in angle brackets.
        if (!option.valueName().isEmpty())
            name += QStringLiteral(" <%1>").arg(option.valueName());
        rows.append({name, option.description()});
    }
    return rows;
}

QString helpSection(const QString &title, const QList<HelpRow> &rows)
{
    qsizetype nameWidth = 0;
    for (const HelpRow &row : rows)
        nameWidth = std::max(nameWidth, row.name.size());
    // Two blanks, the widest name, then two blanks. A widest name of 20 gives an indent of 24 and
    // descriptions of 56 characters; a name of 60 would leave 16, so 30 is used and those lines go
    // past 80.
    const QString indent(2 + nameWidth + 2, u' ');
    const qsizetype descriptionWidth = std::max<qsizetype>(HelpWidth - indent.size(), 30);

    QString text = title + QStringLiteral(" :\n");
    for (const HelpRow &row : rows) {
        const QStringList lines = wrapped(row.description, descriptionWidth);
        // Padding to nameWidth + 2 lines up every first description line with the indent of the
        // following ones; value(0) gives an empty string when the description has no words.
        text += QStringLiteral("  ") + row.name.leftJustified(nameWidth + 2) + lines.value(0) + u'\n';
        for (qsizetype i = 1; i < lines.size(); ++i)
            text += indent + lines[i] + u'\n';
    }
    return text;
}

QString parseProblem(const QCommandLineParser &parser, const QStringList &arguments,
                     const QList<QCommandLineOption> &options)
{
    const QStringList given = optionPart(arguments);
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        // Named as typed, "-xyz" or "--xyz", rather than as the parser keeps it.
        for (const QString &argument : given) {
            // Only the parser's first unknown name is reported, shown as the user typed it up to
            // any "=".
            if (looksLikeOption(argument) && bareName(argument) == unknown.first())
                return QStringLiteral("option inconnue : %1").arg(argument.section(u'=', 0, 0));
        }
        // The fallback used when no typed argument matches: the name gets its dashes back by its
        // length.
        return QStringLiteral("option inconnue : %1").arg(typedName(unknown.first()));
    }
    // Beside unknown options the parser refuses only a value given to an option that takes
    // none ("--aide=oui") and an option that takes one given last, without it.
    for (const QString &argument : given) {
        const QCommandLineOption *option =
            looksLikeOption(argument) ? findOption(options, bareName(argument)) : nullptr;
        // Found only by its exact name before "=", so "--aide=oui" is reported here.
        if (option && option->valueName().isEmpty() && argument.contains(u'='))
            return QStringLiteral("l'option %1 ne prend pas de valeur.").arg(argument.section(u'=', 0, 0));
    }
    // Checked only after the cases above, so an option that ends the arguments is reported as
    // lacking its value.
    if (!given.isEmpty() && looksLikeOption(given.last()))
        return QStringLiteral("l'option %1 attend une valeur.").arg(given.last());
    // Anything else is left to the parser's own message.
    return parser.errorText();
}

int refuseCommandLine(const QString &program, const QString &problem)
{
    // "%1" appears twice, so the program's name starts both lines of the message.
    const QString text = QStringLiteral("%1 : %2\nPour l'aide : %1 --aide\n").arg(program, problem);
    // Encoded in the local 8-bit encoding, as the terminal expects it.
    std::fputs(text.toLocal8Bit().constData(), stderr);
    return kExitUsage;
}

void printToStdout(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
}
