// SPDX-License-Identifier: GPL-3.0-or-later
#include "assembly.h"

#include "about_box.h"
#include "catalogue.h"
#include "celebration_controller.h"
#include "class_settings_controller.h"
#include "class_settings_file.h"
#include "current_choice.h"
#include "generated_questions.h"
#include "guide_pages.h"
#include "guide_window.h"
#include "import_window.h"
#include "main_window.h"
#include "management_controller.h"
#include "message_service.h"
#include "program_settings.h"
#include "pupil_plan_controller.h"
#include "read_aloud_controller.h"
#include "registry_controller.h"
#include "results_controller.h"
#include "review_controller.h"
#include "rule_window.h"
#include "series_controller.h"
#include "speech_service.h"
#include "teacher_controller.h"
#include "trash.h"

CalculationCatalogue operationsCatalogue()
{
    CalculationCatalogue groups;
    for (const Submenu &sm : submenus()) {
        CatalogueGroup group{QString::fromUtf8(sm.legende).remove(QLatin1Char('&')), {}};
        for (int n = sm.premier; n <= sm.dernier; ++n)
            group.calculations.append({n, QString::fromUtf8(findCalculation(n)->legende).trimmed()});
        groups.append(group);
    }
    return groups;
}

RapidomCalMen *assembleMainWindow(const AppServices &services, AssemblyParts parts)
{
    // The calculation and the pupil chosen: the window shows them, the controllers read them.
    auto *choice = new CurrentChoice(services.computer());
    auto *window = new RapidomCalMen(services, *choice);
    choice->setParent(window);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    using W = RapidomCalMen;

    // A series, and the Bravo and Fin windows at its end.
    if (!parts.questions)
        parts.questions = std::make_unique<GeneratedQuestions>(*services.files, *services.random);
    auto *serie = new SeriesController(*window, *choice, services, std::move(parts.questions), window);
    auto *celebration = new CelebrationController(services.sounds, window);
    QObject::connect(window, &W::playRequested, serie, &SeriesController::play);
    QObject::connect(window, &W::answerClicked, serie, &SeriesController::clickAnswer);
    QObject::connect(window, &W::resetDone, serie, &SeriesController::resetCounters);
    QObject::connect(window, &W::programEnded, serie, &SeriesController::stop);
    QObject::connect(serie, &SeriesController::seriesEnded, celebration, &CelebrationController::start);
    // A box about the series' record opens once the greeting window has closed, never beneath it.
    QObject::connect(celebration, &CelebrationController::greetingStarted, serie,
                     &SeriesController::holdBoxes);
    QObject::connect(celebration, &CelebrationController::greetingOver, serie,
                     &SeriesController::releaseBoxes);
    QObject::connect(window, &W::resetDone, celebration, &CelebrationController::RemiseAZero);
    window->setGreetingOnScreen([celebration] { return celebration->bravo() || celebration->endWindow(); });
    QObject::connect(window, &W::greetingCloseRequested, celebration, &CelebrationController::RemiseAZero);
    QObject::connect(window, &W::programEnded, celebration, &CelebrationController::RemiseAZero);

    // The teacher's settings of the class, read from "reglages.ini" when they may have changed. A
    // damaged file gives none: the series is played as by default and no plan shows (a pupil
    // cannot mend it; the teacher's window says what is wrong).
    const auto classroomSettings = [files = services.files] {
        return classSettingsFile::read(*files).settings;
    };
    // How the pupil practises the calculation, asked once at "Jouer": the controller keeps it for
    // the series (SeriesController::practice()).
    serie->setPracticeSource([window, classroomSettings](const QString &pupil, int numCalcul) {
        return classroomSettings().practiceFor(window->shownClass(), pupil, numCalcul);
    });
    // "Mon plan de travail".
    auto *plan = new PupilPlanController(*window, *choice, services, classroomSettings, window);
    QObject::connect(window, &W::pupilPlanRequested, plan, &PupilPlanController::open);
    QObject::connect(window, &W::pupilPlanCheckRequested, plan, &PupilPlanController::refresh);
    QObject::connect(choice, &CurrentChoice::pupilChosen, plan, &PupilPlanController::refresh);
    QObject::connect(serie, &SeriesController::seriesEnded, plan, &PupilPlanController::refresh);

    // "Revoir mes erreurs": offered after a series with a wrong click; replays that series'
    // missed questions and writes its clicks to the pupil's journal.
    const auto missedQuestions = [serie] { return serie->missedQuestions(); };
    const auto writeReviewLines = [serie](const QList<JournalLine> &lines) { serie->recordReview(lines); };
    auto *revue = new ReviewController(*window, services, writeReviewLines, {}, window);
    QObject::connect(serie, &SeriesController::seriesEnded, window,
                     [window, serie] { window->offerReview(serie->counters().NbFaux > 0); });
    QObject::connect(window, &W::reviewRequested, revue, [revue, serie, missedQuestions] {
        revue->start(serie->NumCalcul(), missedQuestions());
    });
    QObject::connect(window, &W::reviewAnswerClicked, revue, &ReviewController::clickAnswer);
    QObject::connect(window, &W::reviewLeaveRequested, revue, &ReviewController::leave);
    QObject::connect(window, &W::programEnded, revue, &ReviewController::stop);

    // Reading aloud: "Écouter" and F2, F3, and "Lire chaque question", on at the start when the
    // computer's settings say so.
    static NoSpeechService noSpeech;
    auto *lecture = new ReadAloudController(*window, services.speech ? *services.speech : noSpeech,
                                            services.settings && services.settings->readAloud, window);
    QObject::connect(window, &W::listenRequested, lecture, &ReadAloudController::readQuestion);
    QObject::connect(window, &W::proposalsListenRequested, lecture, &ReadAloudController::readProposals);
    QObject::connect(window, &W::questionShown, lecture, &ReadAloudController::questionShown);
    QObject::connect(window, &W::readEachQuestionChosen, lecture, &ReadAloudController::setReadEachQuestion);
    // The teacher's reading aloud for the pupil chosen (their own, else their class's, in
    // "reglages.ini") wins over the computer's setting; where the teacher set nothing, the
    // computer's holds.
    const bool readAloudHere = services.settings && services.settings->readAloud;
    QObject::connect(choice, &CurrentChoice::pupilChosen, lecture, [=](const QString &pupil) {
        lecture->setReadEachQuestion(
            classroomSettings().readAloudFor(window->shownClass(), pupil).value_or(readAloudHere));
    });

    // The windows of app/, one way for all: the window asks by a signal, the connection here
    // builds the window with what it needs and shows it with openDialog.
    QObject::connect(window, &W::ruleRequested, window, [window, services] {
        window->openDialog(new frmRegleCalc(*services.files, services.computer()));
    });
    const QString guide = parts.guideFolder.isEmpty() ? guidePages::folder() : parts.guideFolder;
    QObject::connect(window, &W::guideRequested, window, [window, guide, messages = services.messages] {
        if (const QString missing = frmGuide::missingGuideMessage(guide); !missing.isEmpty())
            return messages->error(window, missing);
        window->openDialog(new frmGuide(guide));
    });
    QObject::connect(window, &W::aboutRequested, window, [window] { window->openDialog(new frmApropos); });

    // Classes and pupils.
    auto *registre = new RegistryController(*window, *choice, services, window);
    QObject::connect(window, &W::classChoiceRequested, registre, &RegistryController::openClassChoice);
    QObject::connect(window, &W::pupilChoiceRequested, registre, &RegistryController::openPupilChoice);

    // The teacher: password, results, printouts, the class report, deletions.
    auto *resultats = new ResultsController(*window, *choice, services, parts.printOutput,
                                            std::move(parts.classReport), window);
    auto *enseignant = new TeacherController(*window, services, window);
    auto *gestion = new ManagementController(*window, *window, *choice, services, window);
    // A merge of two pupils removes one pupil's files: the trash keeps them first, under the
    // lock the merge holds. The import opens over the management window, for the class it shows.
    gestion->setKeepBeforeRemoval([files = services.files](const QStringList &names, const QString &what) {
        return Trash(*files).keep(names, what).ok();
    });
    gestion->setImport([files = services.files, messages = services.messages, window](QWidget *parent) {
        ImportWindow import(parent, *files, *messages, window->shownClass());
        import.exec();
    });
    auto *reglages =
        new ClassSettingsController(*window, services, operationsCatalogue(), parts.today, window);
    QObject::connect(window, &W::passwordRequested, enseignant, &TeacherController::askPassword);
    QObject::connect(window, &W::teacherEntryChosen, window, [=](TeacherEntry entry) {
        switch (entry) {
        case TeacherEntry::ReadPupilResults:
            return resultats->readPupilResults();
        case TeacherEntry::PrintPupilResults:
            return resultats->printPupilResults();
        case TeacherEntry::ReadClassResults:
            return resultats->readClassResults();
        case TeacherEntry::PrintClassResults:
            return resultats->printClassResults();
        case TeacherEntry::DeletePupilResults:
            return enseignant->deleteChosenPupil();
        case TeacherEntry::DeleteClassResults:
            return enseignant->deleteChosenClass();
        case TeacherEntry::SetDefaultPupil:
            return registre->EcrireEleveDefaut();
        case TeacherEntry::RemoveDefaultPupil:
            return registre->EffacerEleveDefaut();
        case TeacherEntry::ShowClassReport:
            return resultats->showClassReport();
        case TeacherEntry::ManagePupils:
            return gestion->open();
        case TeacherEntry::ShowClassSettings:
            return reglages->showClassSettings();
        case TeacherEntry::ImportPupils:
            return enseignant->importPupils();
        case TeacherEntry::RestoreDeletion:
            return enseignant->restoreDeletion();
        case TeacherEntry::EmptyTrash:
            return enseignant->emptyTrash();
        }
    });

    // The display chosen from "Options": kept in the user's own settings file. The size is Qt's
    // scale factor, set before the program's windows exist: it comes at the next start.
    const QString settingsFile =
        parts.userSettingsFile.isEmpty() ? SettingsFiles::ofThisUser().user : parts.userSettingsFile;
    const auto keep = [window, settingsFile, messages = services.messages](const QString &key,
                                                                           const QString &value) {
        const QString problem = writeUserSetting(settingsFile, key, value);
        if (!problem.isEmpty())
            messages->error(window, problem);
        return problem.isEmpty();
    };
    QObject::connect(
        window, &W::displaySizeChosen, window, [window, keep, messages = services.messages](int size) {
            if (keep(displaySizeKey(), QString::number(size)))
                messages->inform(window, QStringLiteral("Taille de l'affichage"),
                                 QStringLiteral("L'affichage sera à %1 % au prochain démarrage de Rapidomath "
                                                "(ou à la plus grande taille que l'écran peut montrer).")
                                     .arg(size));
        });
    QObject::connect(window, &W::letterSpacingChosen, window,
                     [keep](bool wide) { keep(letterSpacingKey(), letterSpacingValue(wide)); });

    // Keep last: the default pupil is restored once every subsystem has set its start-up state.
    registre->LireEleveDefaut();
    serie->appendWaitingRecords();
    return window;
}
