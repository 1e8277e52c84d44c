// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/MainUnit.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include "accessibility/Accessibility.h"
#include "widgets/Controls.h"
#include "main/EnterShortcuts.h"
#include "windows/FixedWindow.h"
#include "help/HelpUnit.h"
#include "main/HintTracker.h"
#include "locale/Locale.h"
#include "main/MainPlot.h"
#include "HelpTexts.h"
#include "runs/MessageReporter.h"
#include "cartesian/PaintUnit.h"
#include "widgets/Picture.h"
#include "accessibility/PlotDescription.h"
#include "widgets/RadioGroup.h"
#include "widgets/SpinEdit.h"
#include "help/UnitInfoBox.h"
#include "windows/WindowFont.h"
#include "windows/KeyboardMenus.h"
#include "windows/WindowZoom.h"

namespace {

// The layout rectangles below are fixed pixel positions in this area. The status bar, for example,
// starts at 587 and is 19 high, so it ends exactly at 606; a change of either size means moving
// the controls with it.
constexpr int ClientWidth = 1028;
constexpr int ClientHeight = 606;

// Serves three places: as the part before the bar in the hints of the rules and of
// "Teilintervalle:", as their tool tip, and in the accessible descriptions. Anything that quotes
// the notice takes it from here so that the wording stays the same.
const QString RombergNotice =
    QStringLiteral("HINWEIS: Beim Rombergverfahren müssen weitaus weniger Teilintervalle genutzt werden!");

}  // namespace

// The steps depend on their order. The menu bar must be filled before its size hint can extend the
// window's height, and the handlers need the controls and actions to exist. The hint tracker
// installs itself only on the widgets present when Watch runs, so a control created later would
// show no hint in the status bar.
TMainForm::TMainForm(const RunOptions& options) : options_(options) {
    setObjectName(QStringLiteral("MainForm"));
    SetupFixedWindow(this,
                     QStringLiteral("Kurvilo: Iterationsverfahren und numerische Integration durch lokale "
                                    "Approximation"),
                     ClientWidth, ClientHeight);
    CreateMenu();
    CreateControls();
    // The client area lies below the menu bar.
    setFixedSize(ClientWidth, ClientHeight + ui_.MainMenu1->sizeHint().height());
    // Dereferences pointers that CreateMenu and CreateControls fill, the context menu actions
    // included, so it cannot move above either of them.
    ConnectHandlers();
    (new HintTracker(ui_.StatusPanel, this))->Watch(this);

    FormCreate();
    ZoomWithTheView(this);
}

// The controls are raw pointers in ui_ and belong to their Qt parents, which delete them with the
// window; nothing is left to free by hand.
TMainForm::~TMainForm() = default;

void TMainForm::CreateMenu() {
    ui_.MainMenu1 = new QMenuBar(this);
    ui_.MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the bar inside the window on platforms that would otherwise move it to the top of the
    // screen. The constructor adds the bar's height to the window, which is right only while the
    // bar is drawn there.
    ui_.MainMenu1->setNativeMenuBar(false);
    setMenuBar(ui_.MainMenu1);

    ui_.Datei1 = NewMenu(ui_.MainMenu1, "Datei1", WithMnemonic(QStringLiteral("Datei"), u'D'));
    ui_.EnableAll =
        NewAction(ui_.Datei1, "EnableAll", WithMnemonic(QStringLiteral("Alle Buttons aktivieren"), u'A'));
    // The worksheet on paper; Forms wires them, enabled once a run has
    // left something to print.
    ui_.N5 = NewSeparator(ui_.Datei1, "N5");
    ui_.Seitenvorschau1 =
        NewAction(ui_.Datei1, "Seitenvorschau1", WithMnemonic(QStringLiteral("Seitenvorschau…"), u'v'));
    ui_.Drucken1 = NewAction(ui_.Datei1, "Drucken1", WithMnemonic(QStringLiteral("Drucken…"), u'D'));
    ui_.Drucken1->setShortcut(QKeySequence::Print);
    ui_.N2 = NewSeparator(ui_.Datei1, "N2");
    ui_.Schlieen1 = NewAction(ui_.Datei1, "Schlieen1", WithMnemonic(QStringLiteral("Schließen"), u'S'));

    ui_.Optionen1 = NewMenu(ui_.MainMenu1, "Optionen1", WithMnemonic(QStringLiteral("Optionen"), u'O'));
    // The entries appear in the order of the rule table but are stored under the value of their
    // rule, because ConnectHandlers goes through the array by that number and passes it on as the
    // item of the radio group.
    for (const kurvilo::IntegrationRuleInfo& rule : kurvilo::IntegrationRules)
        ui_.RuleEntries[static_cast<std::size_t>(rule.Rule)] =
            NewAction(ui_.Optionen1, rule.MenuName, QString::fromUtf8(rule.Caption));
    // Letters for however many rules the table has.
    GiveMnemonics(ui_.Optionen1);

    // What the program adds around its commands: exports and teaching windows.
    ui_.Extras1 = NewMenu(ui_.MainMenu1, "Extras1", WithMnemonic(QStringLiteral("Extras"), u'E'));
    ui_.WertetabelleSpeichern1 =
        NewAction(ui_.Extras1, "WertetabelleSpeichern1",
                  WithMnemonic(QStringLiteral("Wertetabelle speichern unter…"), u'W'));
    ui_.GraphSpeichern1 = NewAction(ui_.Extras1, "GraphSpeichern1",
                                    WithMnemonic(QStringLiteral("Graph speichern unter…"), u'G'));
    ui_.ArbeitsblattSpeichern1 =
        NewAction(ui_.Extras1, "ArbeitsblattSpeichern1",
                  WithMnemonic(QStringLiteral("Arbeitsblatt speichern unter…"), u'A'));
    // Long tables on the sheet show their first and last rows unless this is on.
    ui_.ArbeitsblattAlleZeilen1 =
        NewAction(ui_.Extras1, "ArbeitsblattAlleZeilen1",
                  WithMnemonic(QStringLiteral("Arbeitsblatt mit allen Tabellenzeilen"), u'l'));
    // A checkable action flips its own state when it is chosen, so the menu entry itself holds the
    // setting.
    ui_.ArbeitsblattAlleZeilen1->setCheckable(true);
    ui_.N4 = NewSeparator(ui_.Extras1, "N4");
    ui_.VerfahrenVergleichen1 = NewAction(ui_.Extras1, "VerfahrenVergleichen1",
                                          WithMnemonic(QStringLiteral("Verfahren vergleichen…"), u'V'));
    // Open once a run has left something to show.
    ui_.RombergSchema1 =
        NewAction(ui_.Extras1, "RombergSchema1", WithMnemonic(QStringLiteral("Romberg-Schema…"), u'o'));
    ui_.RombergSchema1->setEnabled(false);
    ui_.NewtonSchritte1 =
        NewAction(ui_.Extras1, "NewtonSchritte1", WithMnemonic(QStringLiteral("Newton-Schritte…"), u'N'));
    ui_.NewtonSchritte1->setEnabled(false);
    ui_.Rechenweg1 = NewAction(ui_.Extras1, "Rechenweg1", WithMnemonic(QStringLiteral("Rechenweg…"), u'e'));

    // The main and Cartesian windows as a whole, for a projector.
    ui_.Ansicht1 = NewMenu(ui_.MainMenu1, "Ansicht1", WithMnemonic(QStringLiteral("Ansicht"), u'A'));
    ui_.Groesser1 = NewAction(ui_.Ansicht1, "Groesser1", WithMnemonic(QStringLiteral("Größer"), u'G'));
    ui_.Kleiner1 = NewAction(ui_.Ansicht1, "Kleiner1", WithMnemonic(QStringLiteral("Kleiner"), u'K'));
    ui_.Originalgroesse1 =
        NewAction(ui_.Ansicht1, "Originalgroesse1", WithMnemonic(QStringLiteral("Originalgröße"), u'O'));
    AddViewZoomShortcuts(ui_.Groesser1, ui_.Kleiner1, ui_.Originalgroesse1);

    ui_.N1 = NewMenu(ui_.MainMenu1, "N1", WithMnemonic(QStringLiteral("?"), u'?'));
    ui_.Hilfe1 = NewAction(ui_.N1, "Hilfe1", WithMnemonic(QStringLiteral("Hilfe"), u'H'));
    ui_.N3 = NewSeparator(ui_.N1, "N3");
    ui_.Info1 = NewAction(ui_.N1, "Info1", WithMnemonic(QStringLiteral("Info"), u'I'));
}

// The groups come first because naming, descriptions and tab order all reach into controls from
// several groups. CreateFunctionGroup and its siblings can change places among themselves, as none
// of them uses another's controls.
void TMainForm::CreateControls() {
    auto* central = new QWidget(this);
    // The same size as the constants, without the menu bar: positions of the controls count from
    // below the bar, whatever height the bar has in the current style.
    central->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(central);
    CreateFunctionGroup(central);
    CreateIterationGroup(central);
    CreateIntegrationGroup(central);
    CreateTablePictureAndStatus(central);
    CreateContextMenus();
    // Named first: a picture takes the focus once it is named.
    NameControls();
    ChainTabOrder();
}

// "Funktion": the function, the interval, the count of samples, "Zeichnen".
void TMainForm::CreateFunctionGroup(QWidget* central) {
    // Rectangles of the controls inside count from the corner of the group box, not of the window:
    // FunktionEdit at x = 88 in a box at x = 8 lies at 96 in the client area. Moving a group
    // therefore takes one change here.
    ui_.GroupBox1 = NewGroupBox(central, "GroupBox1", QRect(8, 8, 241, 145), QStringLiteral("Funktion"));
    ui_.Label1 = NewLabel(ui_.GroupBox1, "Label1", 8, 24, QStringLiteral("Funktion:"));
    ui_.Label2 = NewLabel(ui_.GroupBox1, "Label2", 64, 24, QStringLiteral("f(x)="));
    ui_.Label3 = NewLabel(ui_.GroupBox1, "Label3", 8, 56, QStringLiteral("Interval:"));
    ui_.Label4 = NewLabel(ui_.GroupBox1, "Label4", 72, 56, QStringLiteral("a="));
    ui_.Label5 = NewLabel(ui_.GroupBox1, "Label5", 160, 56, QStringLiteral("b="));
    ui_.Label8 = NewLabel(ui_.GroupBox1, "Label8", 8, 88, QStringLiteral("Stützstellen:"));
    ui_.FunktionEdit =
        NewEdit(ui_.GroupBox1, "FunktionEdit", QRect(88, 16, 137, 21), QStringLiteral("4x^4+4x^3+4x^2+4x-12"),
                QStringLiteral("Geben Sie hier Ihre Funktion ein. Malzeichen werden weggelassen."));
    // The two preset bounds, -2 and 2, satisfy the a < b that ReadInput demands, so the commands
    // have a valid interval before the user types anything.
    ui_.IntervalEdit1 = NewEdit(ui_.GroupBox1, "IntervalEdit1", QRect(88, 48, 49, 21), QStringLiteral("-2"),
                                QStringLiteral("Beginn des Intervalls."));
    ui_.IntervalEdit2 = NewEdit(ui_.GroupBox1, "IntervalEdit2", QRect(176, 48, 49, 21), QStringLiteral("2"),
                                QStringLiteral("Ende des Intervalls."));
    ui_.PaintButton =
        NewButton(ui_.GroupBox1, "PaintButton", QRect(83, 112, 75, 25), QStringLiteral("Zeichnen"),
                  QStringLiteral("Zeichnet den Graphen der Funktion und gibt die entsprechenden "
                                 "Funktionswerte aus."));
    ui_.StutzSpinEdit =
        NewSpinEdit(ui_.GroupBox1, QRect(88, 80, 137, 22), kurvilo::SampleCountField,
                    QStringLiteral("Geben Sie hier die Genauigkeit beim Zeichnen ein. Mehr Stützstellen "
                                   "bedeuten bessere Genauigkeit und langsamere Darstellung."));
}

// "Iterationsverfahren": start value, precision, "Iterieren" and the results.
void TMainForm::CreateIterationGroup(QWidget* central) {
    ui_.GroupBox2 =
        NewGroupBox(central, "GroupBox2", QRect(8, 168, 241, 153), QStringLiteral("Iterationsverfahren"));
    ui_.Label6 = NewLabel(ui_.GroupBox2, "Label6", 8, 24, QStringLiteral("Startwert:"));
    ui_.Label7 = NewLabel(ui_.GroupBox2, "Label7", 8, 48, QStringLiteral("Genauigkeit:"));
    ui_.IterationLabel = NewLabel(ui_.GroupBox2, "IterationLabel", 8, 104, QString());
    ui_.IterationResultLabel = NewLabel(ui_.GroupBox2, "IterationResultLabel", 8, 128, QString());
    ui_.StartEdit = NewEdit(ui_.GroupBox2, "StartEdit", QRect(88, 16, 137, 21), QStringLiteral("1,5"),
                            QStringLiteral("Geben Sie hier den Startwert für die Iteration ein."));
    ui_.IterationButton =
        NewButton(ui_.GroupBox2, "IterationButton", QRect(83, 72, 75, 25), QStringLiteral("Iterieren"),
                  QStringLiteral("Findet durch das NEWTON-Verfahren eine Nullstelle im Intervall."));
    ui_.PrecisionSpinEdit =
        NewSpinEdit(ui_.GroupBox2, QRect(88, 40, 137, 22), kurvilo::PrecisionField,
                    QStringLiteral("Geben Sie hier ein, mit welcher Genauigkeit die Nullstelle "
                                   "berechnet werden soll. Es sind bis zu 14 Stellen möglich."));
}

// "Numerische Integration": the rules, the count, "Integrieren", "Abbrechen"
// and the result.
void TMainForm::CreateIntegrationGroup(QWidget* central) {
    ui_.GroupBox3 =
        NewGroupBox(central, "GroupBox3", QRect(8, 336, 241, 225), QStringLiteral("Numerische Integration"));
    // The captions go in by table order, while the loop below finds a button by the value of its
    // rule. Both agree only if row i of the table holds the rule with value i; a new rule must
    // keep this, since SelectRule and SelectedRule also treat the item number as the rule.
    QStringList captions;
    for (const kurvilo::IntegrationRuleInfo& rule : kurvilo::IntegrationRules)
        captions.append(QString::fromUtf8(rule.Caption));
    ui_.RadioGroup = new TRadioGroup(ui_.GroupBox3, captions);
    for (const kurvilo::IntegrationRuleInfo& rule : kurvilo::IntegrationRules)
        ui_.RadioGroup->Buttons()
            .at(static_cast<int>(rule.Rule))
            ->setObjectName(QLatin1String(rule.ItemName));
    ui_.RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
    ui_.RadioGroup->setGeometry(8, 16, 225, 121);
    // Chooses the first rule from the start, so that SelectedRule has a value without a click by
    // the user.
    ui_.RadioGroup->SetItemIndex(0);
    // The hint is set on the group and not on each button: the lookup goes outwards to the nearest
    // enclosing control that has a hint, so a pointer over a single rule still finds this text.
    SetHint(ui_.RadioGroup, RombergNotice + QStringLiteral("|Wählen Sie hier das zu benutzende Verfahren zur "
                                                           "numerischen Integration aus."));
    ui_.RadioGroup->setToolTip(RombergNotice);
    ui_.Label11 = NewLabel(ui_.GroupBox3, "Label11", 8, 152, QStringLiteral("Teilintervalle:"));
    ui_.IntervalSpinEdit =
        NewSpinEdit(ui_.GroupBox3, QRect(88, 144, 137, 22), kurvilo::SubintervalCountField,
                    RombergNotice + QStringLiteral("|Geben Sie hier die Anzahl der Teilintervalle ein. "
                                                   "Der Wert muss zwischen zwei und einer Milliarde "
                                                   "liegen."));
    ui_.IntervalSpinEdit->setToolTip(RombergNotice);
    ui_.IntegrationButton =
        NewButton(ui_.GroupBox3, "IntegrationButton", QRect(28, 168, 75, 25), QStringLiteral("Integrieren"),
                  QStringLiteral("Berechnet die Größe der Fläche, die zwischen Graph und x-Achse im "
                                 "Intervall liegt."));
    ui_.CancelButton =
        NewButton(ui_.GroupBox3, "CancelButton", QRect(137, 168, 75, 25), QStringLiteral("Abbrechen"));
    ui_.IntegrationResultLabel = NewLabel(ui_.GroupBox3, "IntegrationResultLabel", 8, 200, QString());
    // A student copies a result into a report: select it with the mouse, Ctrl+C.
    for (QLabel* result : {ui_.IterationLabel, ui_.IterationResultLabel, ui_.IntegrationResultLabel})
        result->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

// The maker's notice, the value table, "Karthesisches System", the picture
// and the status bar.
void TMainForm::CreateTablePictureAndStatus(QWidget* central) {
    ui_.NoticePanel = NewPanel(central, "NoticePanel", QRect(8, 560, 241, 25));
    ui_.NoticeLabel =
        NewLabel(ui_.NoticePanel, "NoticeLabel", 56, 12, QString::fromUtf8(kurvilo::MakerNotice));

    ui_.Memo = NewMemo(central, "Memo", QRect(881, 16, 144, 537), true, MemoScrollBar::Vertical, 2);
    // The value table is two tab-separated columns: one tab stop at half
    // the text width gives each number half the row, so even a scientific
    // x such as "3,253E-19" keeps its y on the same row.
    const int textWidth = ui_.Memo->width() - ui_.Memo->verticalScrollBar()->sizeHint().width() -
                          2 * ui_.Memo->frameWidth() - 2 * 2;
    // Whole-number division, rounded down. With a scroll bar 17 pixels wide and a frame of 1, the
    // text width is 144 - 17 - 2 - 4 = 121 and the tab stop lies at 60.
    ui_.Memo->setTabStopDistance(textWidth / 2);

    ui_.Button1 =
        NewButton(central, "Button1", QRect(888, 560, 129, 25), QStringLiteral("Karthesisches System"));

    ui_.Image = new TImage(central, 264, 16, 609, 569);
    ui_.Image->setObjectName(QStringLiteral("Image"));

    // A child of the client area, placed by its geometry, and not handed to the main window as its
    // own status bar. The window's layout would otherwise reserve extra room below the client
    // area, whose height already includes the bar.
    ui_.StatusBar1 = new QStatusBar(central);
    ui_.StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    ui_.StatusBar1->setSizeGripEnabled(false);
    ui_.StatusPanel = new QLabel(ui_.StatusBar1);
    ui_.StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    ui_.StatusPanel->setAlignment(Qt::AlignCenter);
    // The stretch factor of 1 lets the only panel take the full width, so the centred hint stands
    // in the middle of the window.
    ui_.StatusBar1->addWidget(ui_.StatusPanel, 1);
    ui_.StatusBar1->setGeometry(0, 587, ClientWidth, 19);
}

// What a screen reader calls the controls: a field the label beside it,
// the others in the window's words.
void TMainForm::NameControls() {
    ui_.Label2->setBuddy(ui_.FunktionEdit);
    ui_.Label4->setBuddy(ui_.IntervalEdit1);
    ui_.Label5->setBuddy(ui_.IntervalEdit2);
    ui_.Label8->setBuddy(ui_.StutzSpinEdit);
    ui_.Label6->setBuddy(ui_.StartEdit);
    ui_.Label7->setBuddy(ui_.PrecisionSpinEdit);
    ui_.Label11->setBuddy(ui_.IntervalSpinEdit);
    ui_.RadioGroup->setAccessibleName(QStringLiteral("Verfahren"));
    for (QLabel* result : {ui_.IterationLabel, ui_.IterationResultLabel, ui_.IntegrationResultLabel})
        MakeResultLabel(result);
    MakeValueTable(ui_.Memo, QStringLiteral("Wertetabelle"));
    NamePicture(ui_.Image, QStringLiteral("Graph der Funktion"));
    DescribeRules();
}

// A rule is heard with its place in the list, the Romberg notice only at
// Romberg's rule and, in "Teilintervalle:", while Romberg is chosen: not at
// every move through the list. The status bar keeps the hints as they are.
void TMainForm::DescribeRules() {
    // The position of a button in this list is also the value of its rule, which is how the
    // Romberg button is found. With seven rules the first button is described as "1 von 7."; the
    // index starts at 0, hence the 1 added to it.
    const QList<QRadioButton*>& buttons = ui_.RadioGroup->Buttons();
    const auto romberg = static_cast<qsizetype>(kurvilo::IntegrationRule::Romberg);
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QString place = QStringLiteral("%1 von %2.").arg(i + 1).arg(buttons.size());
        if (i == romberg) place += QLatin1Char(' ') + RombergNotice;
        buttons[i]->setAccessibleDescription(place);
    }
    // Read once and kept: the hint of the field is the unchanging part of the description, and the
    // notice is put in front of it or left out as the choice changes.
    const QString count = LongHint(HintAround(ui_.IntervalSpinEdit));
    // Connected to a signal below, the lambda lives longer than this method. It therefore holds
    // the text and the index by value; references to these locals would dangle at the first click.
    const auto describeCount = [this, count, romberg] {
        const bool rombergChosen = ui_.RadioGroup->ItemIndex() == romberg;
        const QString description = rombergChosen ? RombergNotice + QLatin1Char(' ') + count : count;
        ui_.IntervalSpinEdit->setAccessibleDescription(description);
        // The keyboard focus can sit on a part inside the spin edit instead of on the spin edit
        // itself, and a screen reader reads the description of the focused widget. Every part that
        // accepts the focus gets the same text.
        for (QWidget* part : ui_.IntervalSpinEdit->findChildren<QWidget*>())
            if (part->focusPolicy() != Qt::NoFocus) part->setAccessibleDescription(description);
    };
    // The signal comes only with a change, so the state at the start needs a call of its own. The
    // toggled signal of the one Romberg button is enough afterwards, because it is sent both when
    // the rule is chosen and when another replaces it.
    describeCount();
    if (romberg < buttons.size()) connect(buttons[romberg], &QRadioButton::toggled, this, describeCount);
}

// The order is written out because it differs from the places on screen: "Zeichnen" comes before
// "Stützstellen:", and "Iterieren" before "Genauigkeit:".
void TMainForm::ChainTabOrder() {
    QList<QWidget*> order = {ui_.FunktionEdit,    ui_.IntervalEdit1,    ui_.IntervalEdit2,
                             ui_.PaintButton,     ui_.StutzSpinEdit,    ui_.StartEdit,
                             ui_.IterationButton, ui_.PrecisionSpinEdit};
    for (QRadioButton* button : ui_.RadioGroup->Buttons()) order.append(button);
    order.append(
        {ui_.IntervalSpinEdit, ui_.IntegrationButton, ui_.CancelButton, ui_.Image, ui_.Memo, ui_.Button1});
    // Each call links one neighbour to the next, so the pairs must run from front to back. With
    // seven rules the list has 8 + 7 + 6 = 21 controls, linked by 20 calls.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The handlers of buttons and menu entries run inside Guarded, while the handlers themselves stay
// plain methods. A new command should be connected in the same way, so that an error in it takes
// the same route as in the others.
void TMainForm::ConnectHandlers() {
    connect(ui_.PaintButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { PaintButtonClick(ui_.PaintButton); }); });
    connect(ui_.IterationButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { IterationButtonClick(ui_.IterationButton); }); });
    connect(ui_.IntegrationButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { IntegrationButtonClick(ui_.IntegrationButton); }); });
    connect(ui_.CancelButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { CancelButtonClick(); }); });
    connect(ui_.Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });

    connect(ui_.EnableAll, &QAction::triggered, this, [this] { Guarded([this] { EnableAllClick(); }); });
    connect(ui_.Schlieen1, &QAction::triggered, this, [this] { Guarded([this] { Schlieen1Click(); }); });
    // The number is captured by value, as the loop variable is gone by the time an entry is
    // chosen. It serves both as the index of the entry and as the item that SelectRule sets.
    for (int i = 0; i < kurvilo::IntegrationRuleCount; ++i)
        connect(ui_.RuleEntries[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { Guarded([this, i] { SelectRule(i); }); });
    connect(ui_.Hilfe1, &QAction::triggered, this, [this] { Guarded([this] { Hilfe1Click(); }); });
    connect(ui_.Info1, &QAction::triggered, this, [this] { Guarded([this] { Info1Click(); }); });
    // Connects an action to a handler without arguments. Two actions may share one handler, as the
    // entries under "Extras" and those in the context menus of the table and the picture do.
    const auto runs = [this](QAction* action, void (TMainForm::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    };
    runs(ui_.WertetabelleKopieren1, &TMainForm::WertetabelleKopierenClick);
    runs(ui_.WertetabelleSpeichern1, &TMainForm::WertetabelleSpeichernClick);
    runs(ui_.WertetabelleSpeichern2, &TMainForm::WertetabelleSpeichernClick);
    runs(ui_.BildKopieren1, &TMainForm::BildKopierenClick);
    runs(ui_.GraphSpeichern1, &TMainForm::GraphSpeichernClick);
    runs(ui_.BildSpeichern1, &TMainForm::GraphSpeichernClick);

    // The sender is the group's button, also while it is disabled.
    auto* shortcuts = new EnterShortcuts(this);
    // Enter in a field calls the same handler as a click and passes the button along, so the
    // command disables and enables that button however it was started. Field, button and command
    // are bound here, one shortcut for each field.
    const auto enter = [this, shortcuts](QWidget* field, QPushButton* button,
                                         void (TMainForm::*command)(QPushButton*)) {
        shortcuts->Add(field, [this, button, command] { (this->*command)(button); });
    };
    for (QWidget* field : {ui_.FunktionEdit, ui_.IntervalEdit1, ui_.IntervalEdit2})
        enter(field, ui_.PaintButton, &TMainForm::PaintButtonClick);
    enter(ui_.StutzSpinEdit, ui_.PaintButton, &TMainForm::PaintButtonClick);
    enter(ui_.StartEdit, ui_.IterationButton, &TMainForm::IterationButtonClick);
    enter(ui_.IntervalSpinEdit, ui_.IntegrationButton, &TMainForm::IntegrationButtonClick);
}

// Reading is not free of effects: the model in state_ takes the new input, and complaints appear
// as messages. The texts go in as Latin-1 and the messages come back as UTF-8, so the two
// conversions must not be mixed up.
bool TMainForm::ReadInput() {
    return state_.Function.ReadInput(
        ToLatin1(ui_.IntervalEdit1->text()), ToLatin1(ui_.IntervalEdit2->text()),
        ToLatin1(ui_.FunktionEdit->text()), DecimalSeparator(),
        [](const std::string& message) { Reporter().ShowMessage(QString::fromUtf8(message)); });
}

// Other windows get a copy of the function, made after a fresh reading of the fields. Input typed
// here later does not change a copy already handed out, and refused input gives nullopt instead of
// an older function.
std::optional<kurvilo::FunctionModel> TMainForm::ReadFunction() {
    if (!ReadInput()) return std::nullopt;
    return state_.Function;
}

std::int32_t TMainForm::SubintervalCount() const { return ui_.IntervalSpinEdit->Value(); }

// The range check comes before the cast: an item below 0 or beyond the last rule gives nullopt,
// never an enum value without a rule behind it.
std::optional<kurvilo::IntegrationRule> TMainForm::SelectedRule() const {
    const int item = ui_.RadioGroup->ItemIndex();
    if (item < 0 || item >= kurvilo::IntegrationRuleCount) return std::nullopt;
    return static_cast<kurvilo::IntegrationRule>(item);
}

// Draws the axes that stand in the picture until the first plot. The description set with them
// tells a screen reader that no curve is there yet, so drawing and description should change
// together.
void TMainForm::FormCreate() {
    DrawMainAxes(*ui_.Image, 1, 1);
    ui_.Image->setAccessibleDescription(BareAxesDescription());
}

// The way back after an error: a command that fails skips EnableSender and leaves its button
// disabled. Only the buttons change here; the flags that refuse a second start of a running
// command are not touched.
void TMainForm::EnableAllClick() {
    ui_.PaintButton->setEnabled(true);
    ui_.IterationButton->setEnabled(true);
    ui_.IntegrationButton->setEnabled(true);
}

// Goes through closeEvent like the window's own close button, so the same refusal and the same
// cancelling of a run apply.
void TMainForm::Schlieen1Click() { close(); }

// The radio group alone holds the chosen rule. The menu entries keep no state of their own, so the
// two cannot disagree.
void TMainForm::SelectRule(int itemIndex) { ui_.RadioGroup->SetItemIndex(itemIndex); }

// The windows are only referred to, not owned. The members are QPointers, which turn null when a
// window is deleted; before this call and after such a deletion the three commands that open them
// do nothing.
void TMainForm::SetWindows(THelpForm* help, TInfoBox* info, TPaintForm* paint) {
    helpForm_ = help;
    infoBox_ = info;
    paintForm_ = paint;
}

void TMainForm::Hilfe1Click() {
    if (helpForm_) helpForm_->ShowAboveOwner();
}

void TMainForm::Info1Click() {
    if (infoBox_) infoBox_->ShowInfo(QStringLiteral("Kurvilo"), QStringLiteral(KURVILO_VERSION));
}

void TMainForm::Button1Click() {
    if (paintForm_) paintForm_->ShowAboveOwner();
}

// Opened needs a lambda to say which window it was, since changeEvent later brings that one to the
// front. Closed needs no such detail.
void TMainForm::DisableWhileOpen(TSecondaryWindow* window) {
    connect(window, &TSecondaryWindow::Opened, this, [this, window] { DisableForSecondaryWindow(window); });
    connect(window, &TSecondaryWindow::Closed, this, &TMainForm::EnableAfterSecondaryWindow);
}

void TMainForm::DisableSender(QPushButton* sender) {
    if (!sender) return;
    // Must come before the disabling: once a focused button is disabled, Qt has already moved the
    // focus to another control, and the comparison would fail.
    if (focusWidget() == sender) centralWidget()->setFocus(Qt::OtherFocusReason);
    sender->setEnabled(false);
}

// Counterpart of DisableSender, with the same tolerance of a null sender. The button is enabled
// before it is offered the focus, because a disabled widget cannot take it.
void TMainForm::EnableSender(QPushButton* sender) {
    if (!sender) return;
    sender->setEnabled(true);
    // Only while the focus still waits where the disabling left it: a
    // control that the user chose meanwhile keeps it.
    if (focusWidget() == centralWidget()) sender->setFocus(Qt::OtherFocusReason);
}

void TMainForm::DisableForSecondaryWindow(QWidget* window) {
    // Set before the early return, so that a window opened while the main window is already
    // disabled becomes the one to activate. The return then protects the remembered focus, which a
    // second pass would overwrite.
    openWindow_ = window;
    if (!isEnabled()) return;
    // Disabling the window takes the focus away, so the control that has it must be noted first.
    focusBeforeDisable_ = focusWidget();
    setEnabled(false);
}

void TMainForm::EnableAfterSecondaryWindow() {
    // Forgotten first, so that the activation at the end cannot send the user back to the window
    // that has just closed. The focus is restored only after the enabling, as disabled controls
    // refuse it, and only if the control still exists.
    openWindow_.clear();
    setEnabled(true);
    if (focusBeforeDisable_) focusBeforeDisable_->setFocus(Qt::OtherFocusReason);
    focusBeforeDisable_.clear();
    activateWindow();
}

// The text is set first because the font depends on its width, and the label is resized last
// because its size depends on both. For a result label at x = 8 in a group 241 wide, the room is
// 241 - 8 - 2 = 231 pixels.
void TMainForm::ShowResult(QLabel* label, const QString& text) {
    label->setText(text);
    // The room ends inside the group box's etched frame.
    FitLabelFontToRoom(label, label->parentWidget()->width() - label->x() - 2);
    FitLabelToText(label);
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event arrives both on gaining and on losing activation, so isActiveWindow picks out the
    // gain. The visibility check keeps a hidden window from being activated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled() && openWindow_ &&
        openWindow_->isVisible())
        openWindow_->activateWindow();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // The base class decides whether the window closes. The request to cancel is made only after
    // an accepted close, so a refused one leaves a running integration alone.
    QMainWindow::closeEvent(event);
    // The program ends with this window; a running integration stops after
    // its next node rather than going on, and perhaps failing, unseen.
    if (event->isAccepted()) state_.CancelRequested = true;
}
