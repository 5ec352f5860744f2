// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_module.h"

#include "progress_chart.h"

#include <QDir>
#include <QLibrary>

#include <memory>
#include <optional>

namespace {
ChartEntryPoint loadModule(const QStringList &dossiers)
{
    QStringList erreurs;
    for (const QString &dossier : dossiers) {
        // Never unloaded: the charts' code must outlive the charts.
        QLibrary module(QDir(dossier).filePath(QString::fromLatin1(kModuleGraphique)));
        if (!module.load()) {
            erreurs << module.errorString();
            continue;
        }
        if (const auto creer = reinterpret_cast<ChartEntryPoint>(module.resolve(kSymboleCreerGraphique)))
            return creer;
        erreurs << module.errorString();
    }
    qWarning("rapidomath: no chart, the chart module did not load: %s",
             qPrintable(erreurs.join(QStringLiteral("; "))));
    return nullptr;
}
} // namespace

ChartFactory chartsFromModule(const QStringList &dossiers)
{
    // Shared by the copies of the maker: the module is looked for once per run.
    auto creer = std::make_shared<std::optional<ChartEntryPoint>>();
    return [dossiers, creer](QWidget *parent) -> ProgressChart * {
        if (!creer->has_value())
            *creer = loadModule(dossiers);
        return **creer ? (**creer)(parent) : nullptr;
    };
}
