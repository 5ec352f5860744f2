// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_settings_window.h"

#include "ui_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Background colour set on the dialog by ui::setWindowBackground.
const QColor kFond(0xC0, 0xFF, 0xFF);
// The designed size, in twips: the 77 calculations' captions beside a plan of about ten.
constexpr int kLargeur = 16500;
// Twips, turned into pixels by ui::px in sizeHint.
constexpr int kHauteur = 9000;
// The settings' defaults, as a series is played with nothing set.
constexpr int kTempsParDefaut = 70;
// Range of the reference-time spin boxes, in seconds; the calculation's spin box starts one below
// kTempsMin to hold its unset value.
constexpr int kTempsMin = 10;
constexpr int kTempsMax = 600;

// Caption of the unset choice in each choice box, and also the special text of the calculation's
// time spin box.
const QString kCommeLaClasse = QStringLiteral("comme la classe");

// Sets the object name and returns the same pointer, so a widget can be built, named and stored in
// one expression.
template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = named(new QPushButton(caption, parent), name);
    // With autoDefault off, the button never becomes the default button that Enter presses in the
    // dialog.
    b->setAutoDefault(false);
    return b;
}

/// A setting of a calculation or a pupil: "comme la classe" (unset), "oui" or "non".
QComboBox *choiceBox(QWidget *parent, const char *name)
{
    auto *box = named(new QComboBox(parent), name);
    // The item data carries the value: -1 for unset, 1 for oui, 0 for non; showChoice and choiceIn
    // read it back.
    box->addItem(kCommeLaClasse, -1);
    box->addItem(QStringLiteral("oui"), 1);
    box->addItem(QStringLiteral("non"), 0);
    return box;
}

void showChoice(QComboBox *box, std::optional<bool> value)
{
    // nullopt looks up -1 and shows the unset caption; false looks up 0 and shows non.
    box->setCurrentIndex(box->findData(value ? int(*value) : -1));
}

std::optional<bool> choiceIn(const QComboBox *box)
{
    const int value = box->currentData().toInt();
    // Data below zero reads as unset; otherwise only 1 is true.
    return value < 0 ? std::nullopt : std::optional<bool>(value == 1);
}

QLabel *buddyLabel(const QString &caption, QWidget *buddy)
{
    auto *label = new QLabel(caption);
    // The buddy takes focus when the access key written with & in the caption is pressed.
    label->setBuddy(buddy);
    return label;
}

/// What a pupil's own settings change, for the list of pupils, in a few words: "" when nothing.
QString summary(const PracticeOverrides &p)
{
    QStringList parts;
    // Each set value adds one phrase, in this order; clock off and readAloud on give "sans
    // chronomètre, questions lues".
    if (p.clock)
        parts << (*p.clock ? QStringLiteral("avec chronomètre") : QStringLiteral("sans chronomètre"));
    if (p.reviewMistakes)
        parts << (*p.reviewMistakes ? QStringLiteral("erreurs reprises")
                                    : QStringLiteral("erreurs non reprises"));
    if (p.readAloud)
        parts << (*p.readAloud ? QStringLiteral("questions lues") : QStringLiteral("questions non lues"));
    return parts.join(QStringLiteral(", "));
}
} // namespace

// The window owns its edit; the controller reads it back through edit() when OK is pressed.
frmReglagesClasse::frmReglagesClasse(ClassSettingsEdit edit, CalculationCatalogue catalogue)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint),
      m_edit(std::move(edit)), m_catalogue(std::move(catalogue))
{
    setObjectName(QStringLiteral("frmReglagesClasse"));
    setWindowTitle(QStringLiteral("Réglages de la classe ") + m_edit.setup().className);
    ui::setWindowBackground(this, kFond);
    setFont(ui::times(12));

    tabReglages = named(new QTabWidget(this), "tabReglages");
    tabReglages->addTab(buildPlanTab(), QStringLiteral("&Plan de travail"));
    tabReglages->addTab(buildGroupsTab(), QStringLiteral("&Groupes"));
    tabReglages->addTab(buildPracticeTab(), QStringLiteral("&Entraînement"));
    // The build functions return their pages unnamed, so each page is named by its index once
    // added.
    tabReglages->widget(0)->setObjectName(QStringLiteral("tabPlan"));
    tabReglages->widget(1)->setObjectName(QStringLiteral("tabGroupes"));
    tabReglages->widget(2)->setObjectName(QStringLiteral("tabEntrainement"));

    cmdOK = button(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setToolTip(QStringLiteral("Enregistre les réglages de la classe."));
    cmdAnnuler = button(this, "cmdAnnuler", QStringLiteral("Annuler"));
    cmdAnnuler->setToolTip(QStringLiteral("Ferme la fenêtre sans rien changer."));
    // OK does not close the window: it emits saveRequested, and the receiver decides whether to
    // accept.
    connect(cmdOK, &QPushButton::clicked, this, &frmReglagesClasse::saveRequested);
    // Escape and the close box leave through reject(), as "Annuler" does.
    connect(cmdAnnuler, &QPushButton::clicked, this, &QDialog::reject);

    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(cmdOK);
    boutons->addWidget(cmdAnnuler);
    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(tabReglages);
    colonne->addLayout(boutons);

    // Groups are shown first because the plan combo lists the group names; showPlanChoice then
    // shows the chosen plan. The first group is selected when there is one.
    showGroups(m_edit.setup().groups.isEmpty() ? -1 : 0);
    showPlanChoice();
    showPlan();
    showClassPractice();
    showCalculationPractice();
    showPupilSummaries();
    trvCalculs->setFocus();
}

QSize frmReglagesClasse::sizeHint() const
{
    // The designed size in pixels, as ui::px converts the twips.
    return {ui::px(kLargeur), ui::px(kHauteur)};
}

void frmReglagesClasse::refuseSaving()
{
    // Only OK is disabled and its tooltip says why; Annuler and the edits stay usable.
    cmdOK->setEnabled(false);
    cmdOK->setToolTip(QStringLiteral("Le fichier des réglages est abîmé : il ne peut pas être enregistré."));
}

// --- "Plan de travail" -----------------------------------------------------------------------------

QWidget *frmReglagesClasse::buildPlanTab()
{
    auto *page = new QWidget;
    cboPlan = named(new QComboBox(page), "cboPlan");
    trvCalculs = named(new QTreeWidget(page), "trvCalculs");
    trvCalculs->setHeaderHidden(true);
    for (const CatalogueGroup &group : m_catalogue) {
        // Group rows are enabled but not selectable and carry no calculation number, so
        // addChosenCalculation ignores them.
        auto *top = new QTreeWidgetItem(trvCalculs, {group.caption});
        top->setFlags(Qt::ItemIsEnabled);
        for (const CatalogueCalculation &c : group.calculations) {
            auto *item = new QTreeWidgetItem(top, {c.caption});
            // The calculation number travels in Qt::UserRole; addChosenCalculation reads it back.
            item->setData(0, Qt::UserRole, c.number);
        }
    }
    // All groups start expanded, so every calculation is visible at once.
    trvCalculs->expandAll();
    cmdAjouterCalcul = button(page, "cmdAjouterCalcul", QStringLiteral("&Ajouter au plan >"));
    cmdAjouterCalcul->setToolTip(
        QStringLiteral("Ajoute le calcul choisi à la fin du plan (ou double-clic)."));
    tblPlan = named(new QTableWidget(0, 4, page), "tblPlan");
    tblPlan->setHorizontalHeaderLabels({QStringLiteral("Calcul"), QStringLiteral("Bilan à atteindre"),
                                        QStringLiteral("Séries"), QStringLiteral("Depuis le")});
    // Whole rows, one at a time, so currentRow names the item the goal controls edit.
    tblPlan->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblPlan->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place: goals change through spnScore and spnSeries only.
    tblPlan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPlan->setTabKeyNavigation(false);
    tblPlan->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The caption column takes the spare width; the others fit their contents.
    tblPlan->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tblPlan->verticalHeader()->hide();
    spnScore = named(new QSpinBox(page), "spnScore");
    // Ranges match the clamps of ClassSettingsEdit::setGoal.
    spnScore->setRange(1, 100);
    spnScore->setSuffix(QStringLiteral(" sur 100"));
    spnSeries = named(new QSpinBox(page), "spnSeries");
    spnSeries->setRange(1, 99);
    cmdMonter = button(page, "cmdMonter", QStringLiteral("&Monter"));
    cmdDescendre = button(page, "cmdDescendre", QStringLiteral("&Descendre"));
    cmdRetirer = button(page, "cmdRetirer", QStringLiteral("&Retirer du plan"));

    connect(cboPlan, &QComboBox::currentIndexChanged, this, [this] {
        // showPlanChoice refills this combo under m_showing and calls showPlan itself afterwards;
        // the guard keeps the refill's index changes from showing a plan midway.
        if (!m_showing)
            showPlan();
    });
    // Double-click or Enter on a calculation adds it, as the button does.
    connect(trvCalculs, &QTreeWidget::itemActivated, this, &frmReglagesClasse::addChosenCalculation);
    connect(cmdAjouterCalcul, &QPushButton::clicked, this, &frmReglagesClasse::addChosenCalculation);
    connect(tblPlan, &QTableWidget::itemSelectionChanged, this, &frmReglagesClasse::showGoal);
    connect(spnScore, &QSpinBox::valueChanged, this, &frmReglagesClasse::changeGoal);
    connect(spnSeries, &QSpinBox::valueChanged, this, &frmReglagesClasse::changeGoal);
    connect(cmdMonter, &QPushButton::clicked, this, [this] { moveItem(-1); });
    connect(cmdDescendre, &QPushButton::clicked, this, [this] { moveItem(1); });
    connect(cmdRetirer, &QPushButton::clicked, this, &frmReglagesClasse::removeItem);

    auto *gauche = new QVBoxLayout;
    gauche->addWidget(buddyLabel(QStringLiteral("&Calculs (comme dans le menu Opérations) :"), trvCalculs));
    gauche->addWidget(trvCalculs);
    gauche->addWidget(cmdAjouterCalcul);
    auto *but = new QFormLayout;
    but->addRow(buddyLabel(QStringLiteral("&Bilan à atteindre :"), spnScore), spnScore);
    but->addRow(buddyLabel(QStringLiteral("&Nombre de séries :"), spnSeries), spnSeries);
    auto *ordre = new QHBoxLayout;
    ordre->addWidget(cmdMonter);
    ordre->addWidget(cmdDescendre);
    ordre->addWidget(cmdRetirer);
    auto *droite = new QVBoxLayout;
    auto *choixPlan = new QHBoxLayout;
    choixPlan->addWidget(buddyLabel(QStringLiteral("P&lan de :"), cboPlan));
    choixPlan->addWidget(cboPlan, 1);
    droite->addLayout(choixPlan);
    droite->addWidget(tblPlan, 1);
    droite->addLayout(but);
    droite->addLayout(ordre);
    auto *rangee = new QHBoxLayout(page);
    rangee->addLayout(gauche, 1);
    rangee->addLayout(droite, 1);

    // Tab order follows the layout: the calculations on the left, then the plan and its controls.
    setTabOrder(trvCalculs, cmdAjouterCalcul);
    setTabOrder(cmdAjouterCalcul, cboPlan);
    setTabOrder(cboPlan, tblPlan);
    setTabOrder(tblPlan, spnScore);
    setTabOrder(spnScore, spnSeries);
    setTabOrder(spnSeries, cmdMonter);
    setTabOrder(cmdMonter, cmdDescendre);
    setTabOrder(cmdDescendre, cmdRetirer);
    return page;
}

int frmReglagesClasse::shownPlan() const
{
    const int index = cboPlan->currentIndex();
    // Combo index 0 is the class plan and index n is group n-1: index 2 shows group 1. An empty
    // combo (-1) also gives the class plan.
    return index <= 0 ? ClassSettingsEdit::kClassPlan : index - 1;
}

void frmReglagesClasse::addChosenCalculation()
{
    const QTreeWidgetItem *item = trvCalculs->currentItem();
    // No current item, or a group row without a number, adds nothing.
    if (!item || !item->data(0, Qt::UserRole).isValid())
        return;
    const int number = item->data(0, Qt::UserRole).toInt();
    // The reference is to the plan's list itself, so after addItem appends, its size already
    // counts the new item and the last row is that item.
    const QList<PlanItem> &plan = m_edit.plan(shownPlan());
    int row = -1;
    if (m_edit.addItem(shownPlan(), number))
        row = int(plan.size()) - 1;
    else // already there: it is shown
        for (int r = 0; r < plan.size(); ++r)
            if (plan[r].calculation == number)
                row = r;
    showPlan();
    tblPlan->selectRow(row);
}

void frmReglagesClasse::showPlan()
{
    const QList<PlanItem> &plan = m_edit.plan(shownPlan());
    // The current row is remembered across the rebuild: removing row 2 of three leaves two rows
    // and selects row 1.
    const int selected = tblPlan->currentRow();
    // m_showing stays raised while rows are rebuilt, so the handlers that check it ignore what the
    // rebuild fires.
    m_showing = true;
    tblPlan->setRowCount(int(plan.size()));
    for (int r = 0; r < plan.size(); ++r) {
        const PlanItem &item = plan[r];
        const QStringList cells = {catalogueCaption(m_catalogue, item.calculation),
                                   QString::number(item.goalScore), QString::number(item.goalSeries),
                                   item.since.toString(QStringLiteral("dd/MM/yyyy"))};
        for (int c = 0; c < cells.size(); ++c)
            tblPlan->setItem(r, c, new QTableWidgetItem(cells[c]));
        tblPlan->item(r, 0)->setToolTip(cells[0]); // a long title does not fit the column
    }
    m_showing = false;
    // An empty plan gives selectRow(-1), and showGoal then disables the goal controls.
    tblPlan->selectRow(std::min(selected, int(plan.size()) - 1));
    showGoal();
}

void frmReglagesClasse::showGoal()
{
    const QList<PlanItem> &plan = m_edit.plan(shownPlan());
    const int row = tblPlan->currentRow();
    // Both a current row within the plan and a selected item are needed before the goal controls
    // work.
    const bool chosen = row >= 0 && row < plan.size() && !tblPlan->selectedItems().isEmpty();
    for (QWidget *w : {static_cast<QWidget *>(spnScore), static_cast<QWidget *>(spnSeries),
                       static_cast<QWidget *>(cmdRetirer)})
        w->setEnabled(chosen);
    // Monter is off on the first row and Descendre on the last, matching moveItem's refusals at
    // the ends.
    cmdMonter->setEnabled(chosen && row > 0);
    cmdDescendre->setEnabled(chosen && row < plan.size() - 1);
    if (!chosen)
        return;
    // Values are loaded under m_showing so that changeGoal, fired by setValue, writes nothing
    // back.
    m_showing = true;
    spnScore->setValue(plan[row].goalScore);
    spnSeries->setValue(plan[row].goalSeries);
    m_showing = false;
}

void frmReglagesClasse::changeGoal()
{
    // Ignored while values are being shown and when no row is current.
    if (m_showing || tblPlan->currentRow() < 0)
        return;
    const int row = tblPlan->currentRow();
    m_edit.setGoal(shownPlan(), row, spnScore->value(), spnSeries->value());
    // Only the two cells change, so the table keeps its selection without a rebuild.
    tblPlan->item(row, 1)->setText(QString::number(spnScore->value()));
    tblPlan->item(row, 2)->setText(QString::number(spnSeries->value()));
}

void frmReglagesClasse::moveItem(int by)
{
    const int row = tblPlan->currentRow();
    // A refused move changes nothing on screen.
    if (!m_edit.moveItem(shownPlan(), row, by))
        return;
    showPlan();
    // The moved item stays selected: moving row 3 up selects row 2 after the rebuild.
    tblPlan->selectRow(row + by);
}

void frmReglagesClasse::removeItem()
{
    // A current row of -1 or past the end is ignored by the edit; showPlan still refreshes the
    // table.
    m_edit.removeItem(shownPlan(), tblPlan->currentRow());
    showPlan();
}

// --- "Groupes" -------------------------------------------------------------------------------------

QWidget *frmReglagesClasse::buildGroupsTab()
{
    auto *page = new QWidget;
    lstGroupes = named(new QListWidget(page), "lstGroupes");
    cmdNouveauGroupe = button(page, "cmdNouveauGroupe", QStringLiteral("&Nouveau groupe"));
    cmdSupprimerGroupe = button(page, "cmdSupprimerGroupe", QStringLiteral("&Supprimer le groupe"));
    txtNomGroupe = named(new QLineEdit(page), "txtNomGroupe");
    lstElevesGroupe = named(new QListWidget(page), "lstElevesGroupe");
    auto *explication = new QLabel(
        QStringLiteral(
            "Un groupe suit son propre plan de travail (onglet « Plan de travail »). Un élève est "
            "dans un groupe au plus ; les élèves qui ne sont dans aucun groupe suivent le plan de la "
            "classe. Cochez les élèves du groupe choisi (barre d'espace)."),
        page);
    explication->setWordWrap(true);

    connect(lstGroupes, &QListWidget::currentRowChanged, this, [this] {
        // showGroups refills the list under m_showing and shows the members itself once done.
        if (!m_showing)
            showGroupMembers();
    });
    connect(cmdNouveauGroupe, &QPushButton::clicked, this, [this] {
        // The new group's index selects it, the plan combo gains it, and its name is selected so
        // typing replaces the offered Groupe N.
        showGroups(m_edit.addGroup());
        showPlanChoice();
        txtNomGroupe->setFocus();
        txtNomGroupe->selectAll();
    });
    connect(cmdSupprimerGroupe, &QPushButton::clicked, this, [this] {
        const int group = chosenGroup();
        if (group < 0)
            return;
        m_edit.removeGroup(group);
        // The row that took the deleted group's place is selected, or the new last one: deleting
        // index 2 of three selects index 1; deleting the only group selects none (-1).
        showGroups(std::min(group, int(m_edit.setup().groups.size()) - 1));
        showPlanChoice();
    });
    // editingFinished comes on Enter or when the field loses focus.
    connect(txtNomGroupe, &QLineEdit::editingFinished, this, &frmReglagesClasse::renameGroup);
    connect(lstElevesGroupe, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        // Setting a check or a text from showGroupMembers also fires itemChanged; m_showing
        // filters those out.
        if (m_showing || chosenGroup() < 0)
            return;
        m_edit.setInGroup(chosenGroup(), item->data(Qt::UserRole).toString(),
                          item->checkState() == Qt::Checked);
        // Shown again so the other rows' group labels follow the change, such as a pupil leaving
        // another group.
        showGroupMembers();
    });

    auto *gauche = new QVBoxLayout;
    gauche->addWidget(buddyLabel(QStringLiteral("G&roupes de la classe :"), lstGroupes));
    gauche->addWidget(lstGroupes, 1);
    gauche->addWidget(cmdNouveauGroupe);
    gauche->addWidget(cmdSupprimerGroupe);
    auto *droite = new QVBoxLayout;
    auto *nom = new QHBoxLayout;
    nom->addWidget(buddyLabel(QStringLiteral("N&om du groupe :"), txtNomGroupe));
    nom->addWidget(txtNomGroupe, 1);
    droite->addLayout(nom);
    droite->addWidget(buddyLabel(QStringLiteral("É&lèves du groupe :"), lstElevesGroupe));
    droite->addWidget(lstElevesGroupe, 1);
    droite->addWidget(explication);
    auto *rangee = new QHBoxLayout(page);
    rangee->addLayout(gauche, 1);
    rangee->addLayout(droite, 2);

    setTabOrder(lstGroupes, cmdNouveauGroupe);
    setTabOrder(cmdNouveauGroupe, cmdSupprimerGroupe);
    setTabOrder(cmdSupprimerGroupe, txtNomGroupe);
    setTabOrder(txtNomGroupe, lstElevesGroupe);
    return page;
}

int frmReglagesClasse::chosenGroup() const
{
    const int row = lstGroupes->currentRow();
    // -1 when no row is current or the row has no group behind it.
    return row >= 0 && row < m_edit.setup().groups.size() ? row : -1;
}

void frmReglagesClasse::showGroups(int select)
{
    m_showing = true;
    lstGroupes->clear();
    for (const PlanGroup &group : m_edit.setup().groups)
        lstGroupes->addItem(group.name);
    // select may be -1, leaving no group current.
    lstGroupes->setCurrentRow(select);
    m_showing = false;
    // Members are shown once the guard is lowered, since the guarded currentRowChanged handler
    // skipped them.
    showGroupMembers();
}

void frmReglagesClasse::showGroupMembers()
{
    const int group = chosenGroup();
    m_showing = true;
    // With no group chosen, the name field is emptied.
    txtNomGroupe->setText(group < 0 ? QString() : m_edit.setup().groups[group].name);
    // The items stay (one a pupil, in the list's order): a check changes them from within their
    // own signal.
    if (lstElevesGroupe->count() != m_edit.pupils().size()) {
        // m_edit's pupils never change, so the items are built once, on the first call with any
        // pupil to offer.
        lstElevesGroupe->clear();
        for (const QString &pupil : m_edit.pupils()) {
            auto *item = new QListWidgetItem(pupil, lstElevesGroupe);
            // The bare name in Qt::UserRole stays the key while the shown text gains a group
            // suffix.
            item->setData(Qt::UserRole, pupil);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
    }
    for (int r = 0; r < lstElevesGroupe->count(); ++r) {
        QListWidgetItem *item = lstElevesGroupe->item(r);
        const QString pupil = item->data(Qt::UserRole).toString();
        // groupOf gives kClassPlan (-1) for a pupil in no group, which never matches a shown
        // group.
        const int in = m_edit.groupOf(pupil);
        QString text = pupil;
        // A pupil in a group other than the one shown gets that group's name after it, as in "name
        // (Groupe 2)"; members of the shown group are checked instead.
        if (in >= 0 && in != group)
            text += QStringLiteral(" (") + m_edit.setup().groups[in].name + QStringLiteral(")");
        item->setText(text);
        item->setCheckState(group >= 0 && in == group ? Qt::Checked : Qt::Unchecked);
    }
    m_showing = false;
    // Without a chosen group, its delete button, name field and member list are disabled.
    for (QWidget *w : {static_cast<QWidget *>(cmdSupprimerGroupe), static_cast<QWidget *>(txtNomGroupe),
                       static_cast<QWidget *>(lstElevesGroupe)})
        w->setEnabled(group >= 0);
}

void frmReglagesClasse::renameGroup()
{
    const int group = chosenGroup();
    // Nothing happens with no group chosen or while the window is showing values.
    if (group < 0 || m_showing)
        return;
    // A name another group has, or none, is not taken: the group keeps its name.
    if (m_edit.renameGroup(group, txtNomGroupe->text())) {
        lstGroupes->item(group)->setText(m_edit.setup().groups[group].name);
        showPlanChoice();
    }
    // The field is set back to the stored name: a refused name reverts, an accepted one shows
    // trimmed.
    txtNomGroupe->setText(m_edit.setup().groups[group].name);
}

void frmReglagesClasse::showPlanChoice()
{
    // The shown entry is kept by index and clamped into the new list: index 4 with only three
    // entries left becomes index 2.
    const int shown = cboPlan->currentIndex();
    m_showing = true;
    cboPlan->clear();
    // Entry 0 is always the class plan, which is what shownPlan expects.
    cboPlan->addItem(QStringLiteral("toute la classe (les élèves sans groupe)"));
    for (const PlanGroup &group : m_edit.setup().groups)
        cboPlan->addItem(QStringLiteral("groupe « %1 »").arg(group.name));
    cboPlan->setCurrentIndex(std::clamp(shown, 0, cboPlan->count() - 1));
    m_showing = false;
    // showPlan runs here because the guarded combo handler skipped the refill's changes.
    showPlan();
}

// --- "Entraînement" --------------------------------------------------------------------------------

QWidget *frmReglagesClasse::buildPracticeTab()
{
    auto *page = new QWidget;

    auto *classe = named(new QGroupBox(QStringLiteral("Pour toute la classe"), page), "fraClasse");
    chkChronometre = named(new QCheckBox(QStringLiteral("C&hronomètre"), classe), "chkChronometre");
    // The class's reference time, kTempsMin to kTempsMax seconds.
    spnTempsReference = named(new QSpinBox(classe), "spnTempsReference");
    spnTempsReference->setRange(kTempsMin, kTempsMax);
    spnTempsReference->setSuffix(QStringLiteral(" s"));
    spnTempsReference->setToolTip(
        QStringLiteral("Le temps de référence du bilan : une série plus rapide gagne des points."));
    chkReprendreErreurs =
        named(new QCheckBox(QStringLiteral("Reprendre les e&rreurs"), classe), "chkReprendreErreurs");
    chkLireQuestion =
        named(new QCheckBox(QStringLiteral("L&ire chaque question"), classe), "chkLireQuestion");
    auto *formeClasse = new QFormLayout(classe);
    formeClasse->addRow(chkChronometre);
    formeClasse->addRow(buddyLabel(QStringLiteral("&Temps de référence :"), spnTempsReference),
                        spnTempsReference);
    formeClasse->addRow(chkReprendreErreurs);
    formeClasse->addRow(chkLireQuestion);
    // Any change to a class control rebuilds the whole class override from all four controls.
    for (QCheckBox *box : {chkChronometre, chkReprendreErreurs, chkLireQuestion})
        connect(box, &QCheckBox::toggled, this, &frmReglagesClasse::changeClassPractice);
    connect(spnTempsReference, &QSpinBox::valueChanged, this, &frmReglagesClasse::changeClassPractice);

    auto *calcul = named(new QGroupBox(QStringLiteral("Pour un calcul"), page), "fraCalcul");
    cboCalculReglage = named(new QComboBox(calcul), "cboCalculReglage");
    for (const CatalogueGroup &group : m_catalogue) {
        for (const CatalogueCalculation &c : group.calculations)
            cboCalculReglage->addItem(c.caption.trimmed(), c.number);
    }
    // The longest of the 77 titles would set the width of the whole column.
    cboCalculReglage->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box's width is based on 30 characters instead of on the longest caption.
    cboCalculReglage->setMinimumContentsLength(30);
    cboChronoCalcul = choiceBox(calcul, "cboChronoCalcul");
    spnTempsCalcul = named(new QSpinBox(calcul), "spnTempsCalcul");
    // The extra value below kTempsMin shows as the unset caption: with kTempsMin 10, the value 9
    // means no time of the calculation's own.
    spnTempsCalcul->setRange(kTempsMin - 1, kTempsMax);
    spnTempsCalcul->setSpecialValueText(kCommeLaClasse);
    spnTempsCalcul->setSuffix(QStringLiteral(" s"));
    cboErreursCalcul = choiceBox(calcul, "cboErreursCalcul");
    lblCalculsRegles = named(new QLabel(calcul), "lblCalculsRegles");
    lblCalculsRegles->setWordWrap(true);
    auto *formeCalcul = new QFormLayout(calcul);
    formeCalcul->addRow(buddyLabel(QStringLiteral("Ca&lcul :"), cboCalculReglage), cboCalculReglage);
    formeCalcul->addRow(buddyLabel(QStringLiteral("Chronomètre :"), cboChronoCalcul), cboChronoCalcul);
    formeCalcul->addRow(buddyLabel(QStringLiteral("Temps de référence :"), spnTempsCalcul), spnTempsCalcul);
    formeCalcul->addRow(buddyLabel(QStringLiteral("Reprendre les erreurs :"), cboErreursCalcul),
                        cboErreursCalcul);
    formeCalcul->addRow(lblCalculsRegles);
    // Choosing another calculation only shows its settings; the choice boxes' handlers write them.
    connect(cboCalculReglage, &QComboBox::currentIndexChanged, this,
            &frmReglagesClasse::showCalculationPractice);
    for (QComboBox *box : {cboChronoCalcul, cboErreursCalcul})
        connect(box, &QComboBox::currentIndexChanged, this, &frmReglagesClasse::changeCalculationPractice);
    connect(spnTempsCalcul, &QSpinBox::valueChanged, this, &frmReglagesClasse::changeCalculationPractice);

    auto *eleve = named(new QGroupBox(QStringLiteral("Pour un élève"), page), "fraEleve");
    lstElevesReglages = named(new QListWidget(eleve), "lstElevesReglages");
    cboChronoEleve = choiceBox(eleve, "cboChronoEleve");
    cboErreursEleve = choiceBox(eleve, "cboErreursEleve");
    cboLectureEleve = choiceBox(eleve, "cboLectureEleve");
    auto *formeEleve = new QFormLayout;
    formeEleve->addRow(buddyLabel(QStringLiteral("Chronomètre :"), cboChronoEleve), cboChronoEleve);
    formeEleve->addRow(buddyLabel(QStringLiteral("Reprendre les erreurs :"), cboErreursEleve),
                       cboErreursEleve);
    formeEleve->addRow(buddyLabel(QStringLiteral("Lire chaque question :"), cboLectureEleve),
                       cboLectureEleve);
    auto *colonneEleve = new QVBoxLayout(eleve);
    colonneEleve->addWidget(buddyLabel(QStringLiteral("Élè&ve :"), lstElevesReglages));
    colonneEleve->addWidget(lstElevesReglages, 1);
    colonneEleve->addLayout(formeEleve);
    // Choosing another pupil shows that pupil's own settings.
    connect(lstElevesReglages, &QListWidget::currentRowChanged, this, &frmReglagesClasse::showPupilPractice);
    for (QComboBox *box : {cboChronoEleve, cboErreursEleve, cboLectureEleve})
        connect(box, &QComboBox::currentIndexChanged, this, &frmReglagesClasse::changePupilPractice);

    auto *explication = new QLabel(
        QStringLiteral("Le réglage le plus précis l'emporte : celui de l'élève, puis celui du calcul, puis "
                       "celui de la classe. « comme la classe » laisse le niveau au-dessus décider."),
        page);
    explication->setWordWrap(true);
    auto *gauche = new QVBoxLayout;
    gauche->addWidget(classe);
    gauche->addWidget(calcul);
    gauche->addStretch();
    auto *rangee = new QHBoxLayout;
    rangee->addLayout(gauche, 2);
    rangee->addWidget(eleve, 3); // room for what is set for each pupil
    auto *colonne = new QVBoxLayout(page);
    colonne->addLayout(rangee, 1);
    colonne->addWidget(explication);

    setTabOrder(chkChronometre, spnTempsReference);
    setTabOrder(spnTempsReference, chkReprendreErreurs);
    setTabOrder(chkReprendreErreurs, chkLireQuestion);
    setTabOrder(chkLireQuestion, cboCalculReglage);
    setTabOrder(cboCalculReglage, cboChronoCalcul);
    setTabOrder(cboChronoCalcul, spnTempsCalcul);
    setTabOrder(spnTempsCalcul, cboErreursCalcul);
    setTabOrder(cboErreursCalcul, lstElevesReglages);
    setTabOrder(lstElevesReglages, cboChronoEleve);
    setTabOrder(cboChronoEleve, cboErreursEleve);
    setTabOrder(cboErreursEleve, cboLectureEleve);
    return page;
}

void frmReglagesClasse::showClassPractice()
{
    const PracticeOverrides &p = m_edit.setup().practice;
    // A default-constructed PracticeSettings gives the values a series uses with nothing set.
    const PracticeSettings defaults;
    // Under m_showing, the toggled and valueChanged signals from these setters write no override.
    m_showing = true;
    // Unset values show as the defaults, so the boxes show what a series will use.
    chkChronometre->setChecked(p.clock.value_or(defaults.clock));
    spnTempsReference->setValue(p.referenceSeconds.value_or(defaults.referenceSeconds));
    chkReprendreErreurs->setChecked(p.reviewMistakes.value_or(defaults.reviewMistakes));
    chkLireQuestion->setChecked(p.readAloud.value_or(defaults.readAloud));
    m_showing = false;
}

void frmReglagesClasse::changeClassPractice()
{
    if (m_showing)
        return;
    // A value the program would take anyway is left unset: with nothing changed, nothing is set.
    const PracticeSettings defaults;
    auto unlessDefault = [](auto value, auto byDefault) {
        // A value equal to its default becomes nullopt: with the default reference time left as it
        // is, referenceSeconds stays unset. A default value stored explicitly in the file is thus
        // dropped on any class change.
        return value == byDefault ? std::nullopt : std::optional<decltype(value)>(value);
    };
    m_edit.setClassPractice({unlessDefault(chkChronometre->isChecked(), defaults.clock),
                             unlessDefault(spnTempsReference->value(), defaults.referenceSeconds),
                             unlessDefault(chkReprendreErreurs->isChecked(), defaults.reviewMistakes),
                             unlessDefault(chkLireQuestion->isChecked(), defaults.readAloud)});
}

void frmReglagesClasse::showCalculationPractice()
{
    // The current item's data is the calculation number stored by buildPracticeTab.
    const PracticeOverrides p = m_edit.calculationPractice(cboCalculReglage->currentData().toInt());
    m_showing = true;
    showChoice(cboChronoCalcul, p.clock);
    // An unset time shows as the spin box's minimum, which reads as the unset caption.
    spnTempsCalcul->setValue(p.referenceSeconds.value_or(spnTempsCalcul->minimum()));
    showChoice(cboErreursCalcul, p.reviewMistakes);
    m_showing = false;
    showCalculationsSet();
}

void frmReglagesClasse::showCalculationsSet()
{
    QStringList regles;
    // Numbers are listed in the order the setup keeps them, ascending when they came through
    // setCalculationPractice, as in "Calculs réglés : 3, 12".
    for (const CalculationOverrides &c : m_edit.setup().calculations)
        regles << QString::number(c.calculation);
    lblCalculsRegles->setText(regles.isEmpty()
                                  ? QStringLiteral("Aucun calcul n'a de réglage particulier.")
                                  : QStringLiteral("Calculs réglés : ") + regles.join(QStringLiteral(", ")));
}

void frmReglagesClasse::changeCalculationPractice()
{
    if (m_showing)
        return;
    const int number = cboCalculReglage->currentData().toInt();
    // What the window does not show (reading aloud per calculation) stays as the file had it.
    PracticeOverrides p = m_edit.calculationPractice(number);
    p.clock = choiceIn(cboChronoCalcul);
    // The spin box at its minimum means unset.
    p.referenceSeconds = spnTempsCalcul->value() == spnTempsCalcul->minimum()
                             ? std::nullopt
                             : std::optional<int>(spnTempsCalcul->value());
    p.reviewMistakes = choiceIn(cboErreursCalcul);
    // Everything left unset takes the calculation's line out, and the label follows.
    m_edit.setCalculationPractice(number, p);
    showCalculationsSet();
}

void frmReglagesClasse::showPupilSummaries()
{
    m_showing = true;
    // The list is built once, one item per offered pupil, with the name kept in Qt::UserRole;
    // later calls only change the texts.
    if (lstElevesReglages->count() != m_edit.pupils().size()) {
        lstElevesReglages->clear();
        for (const QString &pupil : m_edit.pupils())
            (new QListWidgetItem(pupil, lstElevesReglages))->setData(Qt::UserRole, pupil);
    }
    for (int r = 0; r < lstElevesReglages->count(); ++r) {
        QListWidgetItem *item = lstElevesReglages->item(r);
        const QString pupil = item->data(Qt::UserRole).toString();
        const QString text = summary(m_edit.pupilPractice(pupil));
        // A pupil with settings of their own shows them after the name, as in "name (sans
        // chronomètre)".
        item->setText(text.isEmpty() ? pupil : pupil + QStringLiteral(" (") + text + QLatin1Char(')'));
    }
    // The first pupil becomes current when none is, so the combos have someone to show.
    if (lstElevesReglages->currentRow() < 0 && lstElevesReglages->count() > 0)
        lstElevesReglages->setCurrentRow(0);
    m_showing = false;
    // Called after the guard is lowered, since showPupilPractice returns at once while it is
    // raised.
    showPupilPractice();
}

void frmReglagesClasse::showPupilPractice()
{
    // Returns during a refill; showPupilSummaries calls it again afterwards.
    if (m_showing)
        return;
    const QListWidgetItem *item = lstElevesReglages->currentItem();
    for (QWidget *w : {static_cast<QWidget *>(cboChronoEleve), static_cast<QWidget *>(cboErreursEleve),
                       static_cast<QWidget *>(cboLectureEleve)})
        w->setEnabled(item);
    const PracticeOverrides p =
        item ? m_edit.pupilPractice(item->data(Qt::UserRole).toString()) : PracticeOverrides{};
    m_showing = true;
    showChoice(cboChronoEleve, p.clock);
    showChoice(cboErreursEleve, p.reviewMistakes);
    showChoice(cboLectureEleve, p.readAloud);
    m_showing = false;
}

void frmReglagesClasse::changePupilPractice()
{
    const QListWidgetItem *item = lstElevesReglages->currentItem();
    if (m_showing || !item)
        return;
    const QString pupil = item->data(Qt::UserRole).toString();
    // The reference time per pupil is not shown here: it stays as the file had it.
    PracticeOverrides p = m_edit.pupilPractice(pupil);
    p.clock = choiceIn(cboChronoEleve);
    p.reviewMistakes = choiceIn(cboErreursEleve);
    p.readAloud = choiceIn(cboLectureEleve);
    m_edit.setPupilPractice(pupil, p);
    // Refreshing the summaries also shows this pupil's settings again, through showPupilPractice.
    showPupilSummaries();
}
