// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pupil_management.h"

#include <QDialog>

#include <functional>
#include <optional>

class MessageService;
class QLabel;
class QListWidget;
class QPushButton;
class TextFiles;

/// "Gestion des élèves" (frmGestionEleves): the pupils of one class, and the buttons that rename a
/// pupil, move one to another class, rename the class, move every class on to the next, and import
/// a list. Every refusal opens an "Erreur" box with its reason; every change shows at once in the
/// list and leaves the window as a signal, for the main window's labels.
class frmGestionEleves : public QDialog {
    Q_OBJECT
  public:
    /// Asks the teacher for a name: the title, the question, names to pick from (none: a free
    /// text), the name offered. nullopt when cancelled. Tests give their own.
    using NameQuestion =
        std::function<std::optional<QString>(QWidget *parent, const QString &title, const QString &question,
                                             const QStringList &choices, const QString &offered)>;

    frmGestionEleves(const QString &classe, PupilManagement &management, const TextFiles &files,
                     MessageService &messages, QWidget *parent = nullptr);

    void setNameQuestion(NameQuestion question) { m_ask = std::move(question); }
    /// "Importer une liste…" calls it; the button shows only once one is given.
    void setImport(std::function<void(QWidget *parent)> import);

    QString shownClass() const { return m_classe; }
    /// Reads the class's pupils again (after an import, or a change made elsewhere).
    void refresh();

  signals:
    void pupilRenamed(const QString &from, const QString &to);
    void pupilMoved(const QString &pupil, const QString &fromClass, const QString &toClass);
    void classRenamed(const QString &from, const QString &to);
    /// The passage was made: the classes' lists changed.
    void passageMade();

  private:
    void rename();
    void move();
    void renameClass();
    void passage();
    /// The chosen pupil, or an "Erreur" box when none is.
    std::optional<QString> chosenPupil();
    /// Runs the change, asking the question it returns first; true when it was made.
    bool run(const std::function<PupilManagement::Outcome(bool confirmed)> &change);

    QString m_classe;
    PupilManagement &m_management;
    const TextFiles &m_files;
    MessageService &m_messages;
    NameQuestion m_ask;
    std::function<void(QWidget *)> m_import;
    QLabel *lblClasseGestion;
    QListWidget *lstEleves;
    QPushButton *cmdImporter;
};

/// "Passage de classe" (frmPassageClasse): each class of the folder with its next class, picked or
/// typed, or "quitte l'école"; "Aperçu" shows who goes where, "Appliquer" makes it.
class frmPassageClasse : public QDialog {
    Q_OBJECT
  public:
    frmPassageClasse(PupilManagement &management, const QStringList &classes, MessageService &messages,
                     QWidget *parent = nullptr);

    /// The text of "Aperçu" for a preview.
    static QString previewText(const PupilManagement::PassagePreview &preview);
    /// What the table asks: every class whose next class differs from itself.
    QList<PupilManagement::ClassStep> steps() const;

  signals:
    void passageMade();

  private:
    PupilManagement &m_management;
    MessageService &m_messages;
    class QTableWidget *tblPassage;
    class QPlainTextEdit *txtApercu;
};

/// The words of "quitte l'école" in the passage's table.
QString leavesSchoolCaption();
