// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_changes.h"

#include "text_files.h"

#include <QDir>

namespace {
/// True when the folder lists the two names as two entries: a folder that ignores case lists one.
bool twoEntries(const TextFiles &files, const QString &a, const QString &b)
{
    // The folder listed is the one holding a, and only b's file name is kept, so b is looked for
    // in a's folder. QStringList::contains compares with case here: after "Paul.txt" is written
    // over "paul.txt" on a folder that ignores case, the listing holds one spelling and the result
    // is false.
    const QFileInfo info(files.path(a));
    const QStringList names = info.dir().entryList(QDir::Files | QDir::System | QDir::Hidden);
    const QString nameA = info.fileName();
    const QString nameB = QFileInfo(files.path(b)).fileName();
    return names.contains(nameA) && names.contains(nameB);
}
} // namespace

void FileChanges::write(const TextFiles &files, const QString &name, const QByteArray &bytes)
{
    // A write step: bytes set, no keepIfSameAs; before is filled only by apply.
    m_steps.append({&files, name, bytes, {}, {}});
}

void FileChanges::remove(const TextFiles &files, const QString &name, const QString &keepIfSameAs)
{
    // A removal is marked by bytes left as nullopt, which run and undo both test.
    m_steps.append({&files, name, std::nullopt, keepIfSameAs, {}});
}

std::optional<FileChanges::Failure> FileChanges::apply()
{
    // The first pass changes nothing: any file that cannot be changed, or whose present bytes
    // cannot be read, stops apply here with every file untouched.
    for (Step &step : m_steps) {
        if (const FileProblem problem = step.files->changeProblem(step.name); problem != FileProblem::None)
            return Failure{problem, step.name};
        // A missing file leaves before as nullopt, so undo removes a file this change created
        // instead of writing old bytes back.
        if (step.files->present(step.name)) {
            step.before = step.files->readBytes(step.name);
            if (!step.before)
                return Failure{FileProblem::Unreadable, step.name};
        }
    }
    // Two steps on one file: the first one's old bytes are the ones to put back.
    for (qsizetype i = 0; i < m_steps.size(); ++i) {
        // The reported problem comes from writeProblem on the failing file. Earlier steps are
        // undone from last to first, so with steps 0, 1, 2 and step 2 failing, step 1 is undone
        // and then step 0.
        if (!run(m_steps[i])) {
            const Failure failure{m_steps[i].files->writeProblem(m_steps[i].name), m_steps[i].name};
            for (qsizetype j = i - 1; j >= 0; --j)
                undo(m_steps[j]);
            return failure;
        }
    }
    return std::nullopt;
}

bool FileChanges::run(const Step &step) const
{
    if (step.bytes)
        return step.files->writeBytes(step.name, *step.bytes);
    // A removal is skipped, and counted as done, when its name matches keepIfSameAs case aside and
    // the folder shows a single entry: both names are then the file just written, and removing it
    // would lose the new bytes.
    if (!step.keepIfSameAs.isEmpty() && step.name.compare(step.keepIfSameAs, Qt::CaseInsensitive) == 0 &&
        !twoEntries(*step.files, step.name, step.keepIfSameAs))
        return true;
    return step.files->remove(step.name);
}

void FileChanges::undo(const Step &step) const
{
    // Old bytes go back when the file existed; a written file that did not exist is removed; a
    // removal of a missing file needs nothing.
    if (step.before)
        step.files->writeBytes(step.name, *step.before);
    else if (step.bytes)
        step.files->remove(step.name);
}
