// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

/// The teacher entries of the "&Elèves" and "&Options" menus. Reading the chosen pupil's own
/// results opens when the pupil has results; the others open only after the teacher password,
/// and each teacher action closes them again.
enum class TeacherEntry {
    ReadPupilResults,   ///< "&Lecture des résultats de l'élève choisi"
    PrintPupilResults,  ///< "&Impression des résultats de l'élève choisi"
    ReadClassResults,   ///< "Lecture des &résultats de tous les élèves pour le calcul choisi"
    PrintClassResults,  ///< "Impression des résultats de &tous les élèves pour le calcul choisi"
    DeletePupilResults, ///< "&Suppression des résultats de l'élève choisi"
    DeleteClassResults, ///< "&Suppression des résultats de tous les élèves"
    SetDefaultPupil,    ///< "Mettre l'élève choisi comme élève par défaut"
    RemoveDefaultPupil, ///< "Enlever l'élève par défaut"
    ShowClassReport,    ///< "&Bilan de la classe": opens and closes as DeleteClassResults does
    ShowClassSettings,  ///< "Ré&glages de la classe": opens and closes as ShowClassReport does
    ManagePupils,       ///< "Gesti&on des élèves": opens and closes as ShowClassReport does
    ImportPupils,       ///< "I&mporter une liste d'élèves…": with the password, class shown or not
    RestoreDeletion,    ///< "Resta&urer une suppression": with the password, class shown or not
    EmptyTrash,         ///< "&Vider la corbeille": with the password, class shown or not
};

inline constexpr std::array<TeacherEntry, 14> kTeacherEntries = {
    TeacherEntry::ReadPupilResults,  TeacherEntry::PrintPupilResults,  TeacherEntry::ReadClassResults,
    TeacherEntry::PrintClassResults, TeacherEntry::DeletePupilResults, TeacherEntry::DeleteClassResults,
    TeacherEntry::SetDefaultPupil,   TeacherEntry::RemoveDefaultPupil, TeacherEntry::ShowClassReport,
    TeacherEntry::ShowClassSettings, TeacherEntry::ManagePupils,       TeacherEntry::ImportPupils,
    TeacherEntry::RestoreDeletion,   TeacherEntry::EmptyTrash};

/// Where the entries are shown: the main window, or a test's fake.
class TeacherEntries {
  public:
    virtual ~TeacherEntries() = default;
    virtual void setEntryEnabled(TeacherEntry entry, bool active) = 0;
};

/// How each event of the program changes the entries: the whole table is here.
namespace teacherEntries {
/// At start-up: every entry closed.
void atStartUp(TeacherEntries &entries);
/// After the right password: the pupil's entries follow whether a pupil is shown, the class's
/// entries whether a class is shown; the import and the trash's entries open in any case. Reading
/// the pupil's own results keeps its state.
void rightPassword(TeacherEntries &entries, bool eleveAffiche, bool classeAffichee);
/// After a wrong password or a cancelled password window: every password entry closes, the
/// deletion of the chosen pupil's results included (a refused password opens nothing).
void passwordRefused(TeacherEntries &entries);
/// The first step of a teacher action: the password entries close, and reading the
/// pupil's own results as well when lectureComprise.
void teacherAction(TeacherEntries &entries, bool lectureComprise);
/// "Jouer": every entry closes, so that the pupil who plays cannot reach a teacher action.
void seriesStart(TeacherEntries &entries);
/// The end of a series: the pupil's own results can be read; the default pupil entries close.
void seriesEnd(TeacherEntries &entries);
} // namespace teacherEntries
