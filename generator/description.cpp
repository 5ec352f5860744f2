// SPDX-License-Identifier: GPL-3.0-or-later
#include "description.h"

#include "number_forms.h"
#include "text_files.h"
#include "working_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString descriptionFileName(int number)
{
    return workingFolder::description(number);
}

// applicationDirPath needs an application object. So without one, or when the installed folder is
// absent, the build tree's data folder is returned.
QString shippedDescriptionDir()
{
    if (QCoreApplication::instance()) {
        const QString installed =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(RAPIDO_DATA_FROM_BINDIR));
        if (QFileInfo(installed).isDir())
            return QDir::cleanPath(installed);
    }
    return QStringLiteral(RAPIDO_BUILD_DATA_DIR);
}

Description descriptionFromLines(const QStringList &lines)
{
    Description d;
    // Turns the 1-based line numbers of DescriptionLine into list positions; at() needs all 23
    // lines, which loadFrom checks before calling here.
    const auto line = [&](int number) { return lines.at(number - 1); };
    d.title = line(DescriptionLine::Title);
    d.ruleText = line(DescriptionLine::RuleText);
    d.exampleText = line(DescriptionLine::ExampleText);
    d.kindCode = line(DescriptionLine::KindCode);
    for (int i = 0; i < 4; ++i)
        d.wrongRules[i] = line(DescriptionLine::FirstWrongRule + i);
    d.lowerBound = line(DescriptionLine::LowerBound);
    d.upperBound = line(DescriptionLine::UpperBound);
    return d;
}

namespace {

// The path is filled before reading, so an unreadable file still tells where it was looked for.
// lineCount is set before the length check so that the TooShort message can give it.
DescriptionLoad loadFrom(const TextFiles &folder, const QString &name)
{
    DescriptionLoad load;
    load.fileName = name;
    load.path = folder.path(name);
    const std::optional<QStringList> lines = folder.readLines(name);
    if (!lines) {
        load.status = LoadStatus::Unreadable;
        return load;
    }
    load.lineCount = lines->size();
    if (lines->size() < DescriptionLineCount) {
        load.status = LoadStatus::TooShort;
        return load;
    }
    load.status = LoadStatus::Loaded;
    load.description = descriptionFromLines(*lines);
    return load;
}

} // namespace

DescriptionLoad loadDescription(const TextFiles &workingDir, const QString &shippedDir, int number)
{
    const QString name = descriptionFileName(number);
    // A copy in the working directory is used even when it then fails to load; the shipped file is
    // not tried after it.
    if (workingDir.exists(name))
        return loadFrom(workingDir, name);
    const TextFiles shipped(shippedDir);
    // An empty shipped folder is never searched.
    if (!shippedDir.isEmpty() && shipped.exists(name))
        return loadFrom(shipped, name);
    DescriptionLoad missing;
    missing.fileName = name;
    return missing;
}

DescriptionLoad loadDescription(const TextFiles &workingDir, int number)
{
    return loadDescription(workingDir, shippedDescriptionDir(), number);
}

DescriptionLoad loadDescriptionFile(const QString &path)
{
    const QFileInfo info(path);
    // A missing file gives the Missing status with only its name; the path stays empty.
    if (!info.exists()) {
        DescriptionLoad missing;
        missing.fileName = info.fileName();
        return missing;
    }
    return loadFrom(TextFiles(info.absolutePath()), info.fileName());
}
