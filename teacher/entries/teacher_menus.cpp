// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher_menus.h"

namespace teacherEntries {

// Every entry of kTeacherEntries closes, ReadPupilResults included, so before any series or
// password nothing in the teacher menus can be chosen; seriesStart reuses this same table.
void atStartUp(TeacherEntries &entries)
{
    for (TeacherEntry e : kTeacherEntries)
        entries.setEntryEnabled(e, false);
}

void rightPassword(TeacherEntries &entries, bool eleveAffiche, bool classeAffichee)
{
    // ReadPupilResults is left out of every loop here, so it keeps whatever state seriesEnd or an
    // earlier call left it in.
    for (TeacherEntry e : {TeacherEntry::PrintPupilResults, TeacherEntry::DeletePupilResults})
        entries.setEntryEnabled(e, eleveAffiche);
    for (TeacherEntry e :
         {TeacherEntry::ReadClassResults, TeacherEntry::PrintClassResults, TeacherEntry::DeleteClassResults,
          TeacherEntry::SetDefaultPupil, TeacherEntry::RemoveDefaultPupil, TeacherEntry::ShowClassReport,
          TeacherEntry::ShowClassSettings, TeacherEntry::ManagePupils})
        entries.setEntryEnabled(e, classeAffichee);
    // These three follow neither flag, so they open even when no class and no pupil are shown.
    for (TeacherEntry e :
         {TeacherEntry::ImportPupils, TeacherEntry::RestoreDeletion, TeacherEntry::EmptyTrash})
        entries.setEntryEnabled(e, true);
}

void passwordRefused(TeacherEntries &entries)
{
    for (TeacherEntry e : kTeacherEntries) {
        // A refused password closes the other 13 entries and leaves reading the pupil's own
        // results as it was.
        if (e != TeacherEntry::ReadPupilResults)
            entries.setEntryEnabled(e, false);
    }
}

void teacherAction(TeacherEntries &entries, bool lectureComprise)
{
    for (TeacherEntry e : kTeacherEntries) {
        // With lectureComprise false, 13 entries close and ReadPupilResults is untouched; with
        // true, all 14 close, as atStartUp does.
        if (e != TeacherEntry::ReadPupilResults || lectureComprise)
            entries.setEntryEnabled(e, false);
    }
}

void seriesStart(TeacherEntries &entries)
{
    atStartUp(entries);
}

void seriesEnd(TeacherEntries &entries)
{
    // Only these three entries change at the end of a series; each other entry stays in the state
    // "Jouer" left it in.
    entries.setEntryEnabled(TeacherEntry::ReadPupilResults, true);
    entries.setEntryEnabled(TeacherEntry::SetDefaultPupil, false);
    entries.setEntryEnabled(TeacherEntry::RemoveDefaultPupil, false);
}

} // namespace teacherEntries
