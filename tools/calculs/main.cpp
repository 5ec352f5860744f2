// SPDX-License-Identifier: GPL-3.0-or-later
// rapidomath-calculs: checks description files and previews the questions they give, for the
// people who write them. Messages are French, like the program's.
//
//   rapidomath-calculs verifier [DOSSIER]
//   rapidomath-calculs apercu FICHIER [--nombre K] [--graine S] [--tirages R1,R2,...]
//
// The preview prints one question a line, fields separated by one TAB: the calculation as the
// main window shows it, the five button captions in order, the right result. Other programs read
// that format: keep it stable.
#include "description.h"
#include "description_check.h"
#include "question_generator.h"
#include "random_source.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitInvalid = 1;
constexpr int ExitUsage = 2;

void out(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
}

void err(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stderr);
}

int usage(const QString &problem = QString())
{
    if (!problem.isEmpty())
        err(QStringLiteral("rapidomath-calculs : ") + problem);
    err(QStringLiteral("Utilisation :\n"
                       "  rapidomath-calculs verifier [DOSSIER]\n"
                       "  rapidomath-calculs apercu FICHIER [--nombre K] [--graine S] [--tirages R1,R2,...]"));
    return ExitUsage;
}

/// A problem of a file on one line: « Fichier 12.txt, ligne 11 : ... ».
QString problemLine(const QString &fileName, const DescriptionProblem &problem)
{
    const QString where = problem.line > 0 ? QStringLiteral(", ligne %1").arg(problem.line) : QString();
    return fileName + where + QStringLiteral(" : ") + problem.text;
}

QString loadProblemLine(const DescriptionLoad &load)
{
    switch (load.status) {
    case LoadStatus::Missing:
        return load.fileName + QStringLiteral(" : fichier introuvable.");
    case LoadStatus::Unreadable:
        return load.fileName + QStringLiteral(" : le fichier ne peut pas être lu.");
    case LoadStatus::TooShort:
        return problemLine(load.fileName, {int(load.lineCount) + 1,
                                           QStringLiteral("le fichier s'arrête là, il lui faut %1 lignes.")
                                               .arg(DescriptionLineCount)});
    case LoadStatus::Loaded:
        break;
    }
    return QString();
}

int verify(const QString &folder)
{
    const QDir dir(folder);
    int valid = 0, invalid = 0, missing = 0;
    for (int number = 1; number <= 77; ++number) {
        const DescriptionLoad load = loadDescriptionFile(dir.filePath(descriptionFileName(number)));
        if (!load.loaded()) {
            out(loadProblemLine(load));
            ++(load.status == LoadStatus::Missing ? missing : invalid);
            continue;
        }
        const QList<DescriptionProblem> problems = checkDescription(load.description);
        for (const DescriptionProblem &problem : problems)
            out(problemLine(load.fileName, problem));
        ++(problems.isEmpty() ? valid : invalid);
    }
    out(QStringLiteral("Bilan : %1 fichiers valides sur 77, %2 incorrects, %3 manquants.")
            .arg(valid)
            .arg(invalid)
            .arg(missing));
    return valid == 77 ? ExitOk : ExitInvalid;
}

struct DrawsRunOut {};

/// The given draws in order; running out stops the preview rather than drawing 0 forever.
class ListedRandom final : public RandomSource {
public:
    explicit ListedRandom(QList<double> values) : m_values(std::move(values)) {}
    double next() override
    {
        if (m_next >= m_values.size())
            throw DrawsRunOut{};
        return m_values[m_next++];
    }

private:
    QList<double> m_values;
    qsizetype m_next = 0;
};

int preview(const QStringList &args)
{
    if (args.isEmpty())
        return usage(QStringLiteral("il manque le fichier à prévisualiser."));
    const QString path = args.first();
    int count = 10;
    std::optional<quint64> seed;
    std::optional<QList<double>> listed;
    for (int i = 1; i < args.size(); ++i) {
        const QString &option = args[i];
        if (i + 1 >= args.size())
            return usage(QStringLiteral("l'option %1 attend une valeur.").arg(option));
        const QString value = args[++i];
        bool ok = false;
        if (option == QLatin1String("--nombre")) {
            count = value.toInt(&ok);
            if (!ok || count < 0)
                return usage(QStringLiteral("le nombre de questions \"%1\" n'est pas valable.").arg(value));
        } else if (option == QLatin1String("--graine")) {
            seed = value.toULongLong(&ok);
            if (!ok)
                return usage(QStringLiteral("la graine \"%1\" n'est pas un entier positif.").arg(value));
        } else if (option == QLatin1String("--tirages")) {
            QList<double> values;
            for (const QString &item : value.split(u',')) {
                const double r = item.trimmed().toDouble(&ok);
                if (!ok || !(r >= 0.0 && r < 1.0))
                    return usage(QStringLiteral("le tirage \"%1\" n'est pas un nombre de [0, 1).").arg(item));
                values.append(r);
            }
            listed = values;
        } else {
            return usage(QStringLiteral("option inconnue : %1").arg(option));
        }
    }
    if (seed && listed)
        return usage(QStringLiteral("--graine et --tirages ne vont pas ensemble."));

    const DescriptionLoad load = loadDescriptionFile(path);
    if (!load.loaded()) {
        err(loadFailureMessage(load));
        return ExitInvalid;
    }
    const QList<DescriptionProblem> problems = checkDescription(load.description);
    if (!problems.isEmpty()) {
        for (const DescriptionProblem &problem : problems)
            err(problemMessage(load.fileName, problem));
        return ExitInvalid;
    }

    std::unique_ptr<RandomSource> random;
    if (listed)
        random = std::make_unique<ListedRandom>(*listed);
    else if (seed)
        random = std::make_unique<SeededRandom>(*seed);
    else
        random = std::make_unique<SeededRandom>();

    QuestionGenerator generator; // numbers in the system locale, as in the program
    for (int n = 1; n <= count; ++n) {
        try {
            const Question q = generator.generate(load.description, *random);
            QStringList fields{q.calculation};
            for (const QString &caption : q.captions)
                fields.append(caption);
            fields.append(q.rightText);
            out(fields.join(u'\t'));
        } catch (const DrawsRunOut &) {
            err(QStringLiteral("rapidomath-calculs : les tirages donnés sont épuisés à la question %1.").arg(n));
            return ExitUsage;
        }
    }
    return ExitOk;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("verifier")) {
        if (args.size() > 1)
            return usage(QStringLiteral("verifier prend au plus un dossier."));
        return verify(args.isEmpty() ? QDir::currentPath() : args.first());
    }
    if (command == QLatin1String("apercu"))
        return preview(args);
    return usage(QStringLiteral("commande inconnue : %1").arg(command));
}
