// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher_menus.h"

namespace teacherEntries {

// At start-up, every entry in kTeacherEntries is closed.
void auDemarrage(TeacherEntries &entries)
{
    for (TeacherEntry e : kTeacherEntries)
        entries.activerEntree(e, false);
}

// The pupil entries follow eleveAffiche and the class entries follow classeAffichee.
// ReadPupilResults is not touched.
void motDePasseJuste(TeacherEntries &entries, bool eleveAffiche, bool classeAffichee)
{
    for (TeacherEntry e : {TeacherEntry::PrintPupilResults, TeacherEntry::DeletePupilResults})
        entries.activerEntree(e, eleveAffiche);
    for (TeacherEntry e :
         {TeacherEntry::ReadClassResults, TeacherEntry::PrintClassResults, TeacherEntry::DeleteClassResults,
          TeacherEntry::SetDefaultPupil, TeacherEntry::RemoveDefaultPupil})
        entries.activerEntree(e, classeAffichee);
}

// ReadPupilResults and DeletePupilResults keep their state, and every other entry closes.
void motDePasseRefuse(TeacherEntries &entries)
{
    for (TeacherEntry e : kTeacherEntries) {
        if (e != TeacherEntry::ReadPupilResults && e != TeacherEntry::DeletePupilResults)
            entries.activerEntree(e, false);
    }
}

// ReadPupilResults closes only when lectureComprise is true.
void actionEnseignant(TeacherEntries &entries, bool lectureComprise)
{
    for (TeacherEntry e : kTeacherEntries) {
        if (e != TeacherEntry::ReadPupilResults || lectureComprise)
            entries.activerEntree(e, false);
    }
}

// PrintClassResults is left as it was, and every other entry closes.
void debutDeSerie(TeacherEntries &entries)
{
    for (TeacherEntry e : kTeacherEntries) {
        if (e != TeacherEntry::PrintClassResults)
            entries.activerEntree(e, false);
    }
}

// Only these three entries change state.
void finDeSerie(TeacherEntries &entries)
{
    entries.activerEntree(TeacherEntry::ReadPupilResults, true);
    entries.activerEntree(TeacherEntry::SetDefaultPupil, false);
    entries.activerEntree(TeacherEntry::RemoveDefaultPupil, false);
}

} // namespace teacherEntries
