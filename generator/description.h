// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <array>

class TextFiles;

/// The ten values of a calculation description file, each kept exactly as read.
struct Description {
    QString title;
    QString ruleText;
    QString exampleText;
    QString kindCode;
    std::array<QString, 4> wrongRules; // wrong-answer rules 1 to 4
    QString lowerBound;
    QString upperBound;

    bool operator==(const Description &) const = default;
};

/// Lines of a description file: only the first DescriptionLineCount lines are ever read.
inline constexpr int DescriptionLineCount = 23;
namespace DescriptionLine {
inline constexpr int Title = 2;
inline constexpr int RuleText = 5;
inline constexpr int ExampleText = 8;
inline constexpr int KindCode = 11;
inline constexpr int FirstWrongRule = 14; // rules 1 to 4 on lines 14 to 17
inline constexpr int LowerBound = 20;
inline constexpr int UpperBound = 23;
} // namespace DescriptionLine

/// "Fichier 12.txt" for calculation 12: the number in blank-led form.
QString descriptionFileName(int number);

/// The folder of the description files shipped with the program: share/rapidomath/calculs
/// beside the installed program when it is there, else the source tree's data/ folder.
QString shippedDescriptionDir();

enum class LoadStatus {
    Loaded,
    Missing,    // neither the working directory nor the shipped folder has the file
    Unreadable, // the file is there but cannot be read
    TooShort,   // fewer than DescriptionLineCount lines
};

struct DescriptionLoad {
    LoadStatus status = LoadStatus::Missing;
    Description description; // meaningful when status is Loaded
    QString fileName;        // "Fichier 12.txt"
    QString path;            // where it was read, empty when missing
    qsizetype lineCount = 0; // lines the file has (TooShort tells how many)

    bool loaded() const { return status == LoadStatus::Loaded; }
};

/// The ten values of the first 23 lines; lines must hold at least 23.
Description descriptionFromLines(const QStringList &lines);

/// Loads the description of calculation `number`: from the working directory when the file is
/// there (a teacher's edited copy wins), else from the shipped folder. Shows nothing; the
/// caller decides what a failure means.
DescriptionLoad loadDescription(const TextFiles &workingDir, int number);
/// Same lookup, with the shipped folder given (tests, tools).
DescriptionLoad loadDescription(const TextFiles &workingDir, const QString &shippedDir, int number);
/// Loads one description file by its path.
DescriptionLoad loadDescriptionFile(const QString &path);
