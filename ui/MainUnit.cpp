/*
 * Builds the main window and passes the user's actions on to the commands. The constructor makes
 * the menu and the controls, connects them and puts an event filter on the window and its
 * children. Buttons and menu items reach their commands through Guarded, and so does Enter in an
 * input field, by way of eventFilter, FieldKeyUp and the table enterShortcuts_. The same filter
 * writes hints for the control under the pointer to the status bar. While a secondary window is
 * open this one is disabled and refuses to close; openWindow_ and focusBeforeDisable_ hold what
 * the return needs.
 */
#include "MainUnit.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include "Controls.h"
#include "FixedWindow.h"
#include "Forms.h"
#include "HelpUnit.h"
#include "Locale.h"
#include "MakerInfo.h"
#include "MessageReporter.h"
#include "PaintUnit.h"
#include "Picture.h"
#include "RadioGroup.h"
#include "SpinEdit.h"
#include "UnitInfoBox.h"
#include "WindowFont.h"

namespace {

// The size of the area below the menu bar, whose height the constructor adds. The controls have
// fixed pixel positions and do not follow a change made here.
constexpr int ClientWidth = 1028;
constexpr int ClientHeight = 606;

const QString RombergNotice =
    QStringLiteral("HINWEIS: Beim Rombergverfahren müssen weitaus weniger Teilintervalle genutzt werden!");

// Qt tells the main Enter key (Key_Return) from the one on the number pad (Key_Enter); both count.
bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

// The order of the steps matters: ConnectHandlers copies pointers that CreateMenu and
// CreateControls set, and FormCreate draws on the Image made there.
TMainForm::TMainForm() {
    setObjectName(QStringLiteral("MainForm"));
    SetupFixedWindow(this,
                     QStringLiteral("Kurvilo: Iterationsverfahren und numerische Integration durch lokale "
                                    "Approximation"),
                     ClientWidth, ClientHeight);
    CreateMenu();
    CreateControls();
    // The client area lies below the menu bar.
    setFixedSize(ClientWidth, ClientHeight + MainMenu1->sizeHint().height());
    ConnectHandlers();

    installEventFilter(this);
    // findChildren also reaches nested children, but only those that exist now. A control made
    // later needs the filter installed by hand, or its hint and its Enter key go unnoticed.
    for (QWidget* widget : findChildren<QWidget*>()) widget->installEventFilter(this);

    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateMenu() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the bar inside the window on platforms that would show it elsewhere, such as at the
    // top of the screen; the constructor counts on its height being part of the window.
    MainMenu1->setNativeMenuBar(false);
    setMenuBar(MainMenu1);

    Datei1 = NewMenu(MainMenu1, "Datei1", QStringLiteral("Datei"));
    EnableAll = NewAction(Datei1, "EnableAll", QStringLiteral("Alle Buttons aktivieren"));
    N2 = NewSeparator(Datei1, "N2");
    Schlieen1 = NewAction(Datei1, "Schlieen1", QStringLiteral("Schließen"));

    Optionen1 = NewMenu(MainMenu1, "Optionen1", QStringLiteral("Optionen"));
    Rechteckverfahren1 = NewAction(Optionen1, "Rechteckverfahren1", QStringLiteral("Rechteckverfahren (Obersumme)"));
    Rechteckverfahren2 = NewAction(Optionen1, "Rechteckverfahren2", QStringLiteral("Rechteckverfahren (Untersumme)"));
    Trapezverfahren1 = NewAction(Optionen1, "Trapezverfahren1", QStringLiteral("Trapezverfahren (Sehnentrapez)"));
    Trapezverfahren2 = NewAction(Optionen1, "Trapezverfahren2", QStringLiteral("Trapezverfahren (Tangententrapez)"));
    Simpsonverfahren1 = NewAction(Optionen1, "Simpsonverfahren1", QStringLiteral("Simpsonverfahren"));
    DreiAchtelVerfahren1 = NewAction(Optionen1, "DreiAchtelVerfahren1", QStringLiteral("Drei-Achtel-Verfahren"));
    Rombergverfahren1 = NewAction(Optionen1, "Rombergverfahren1", QStringLiteral("Rombergverfahren"));

    N1 = NewMenu(MainMenu1, "N1", QStringLiteral("?"));
    Hilfe1 = NewAction(N1, "Hilfe1", QStringLiteral("Hilfe"));
    N3 = NewSeparator(N1, "N3");
    Info1 = NewAction(N1, "Info1", QStringLiteral("Info"));
}

void TMainForm::CreateControls() {
    auto* central = new QWidget(this);
    central->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(central);
    CreateFunctionGroup(central);
    CreateIterationGroup(central);
    CreateIntegrationGroup(central);
    CreateTablePictureAndStatus(central);
    // Comes last, since it links controls from all of the groups made above.
    ChainTabOrder();
}

// "Funktion": the function, the interval, the count of samples, "Zeichnen".
void TMainForm::CreateFunctionGroup(QWidget* central) {
    GroupBox1 = NewGroupBox(central, "GroupBox1", QRect(8, 8, 241, 145), QStringLiteral("Funktion"));
    Label1 = NewLabel(GroupBox1, "Label1", 8, 24, QStringLiteral("Funktion:"));
    Label2 = NewLabel(GroupBox1, "Label2", 64, 24, QStringLiteral("f(x)="));
    Label3 = NewLabel(GroupBox1, "Label3", 8, 56, QStringLiteral("Interval:"));
    Label4 = NewLabel(GroupBox1, "Label4", 72, 56, QStringLiteral("a="));
    Label5 = NewLabel(GroupBox1, "Label5", 160, 56, QStringLiteral("b="));
    Label8 = NewLabel(GroupBox1, "Label8", 8, 88, QStringLiteral("Stützstellen:"));
    FunktionEdit = NewEdit(GroupBox1, "FunktionEdit", QRect(88, 16, 137, 21), QStringLiteral("4x^4+4x^3+4x^2+4x-12"),
                           QStringLiteral("Geben Sie hier Ihre Funktion ein. Malzeichen werden weggelassen."));
    IntervalEdit1 = NewEdit(GroupBox1, "IntervalEdit1", QRect(88, 48, 49, 21), QStringLiteral("-2"),
                            QStringLiteral("Beginn des Intervalls."));
    IntervalEdit2 = NewEdit(GroupBox1, "IntervalEdit2", QRect(176, 48, 49, 21), QStringLiteral("2"),
                            QStringLiteral("Ende des Intervalls."));
    PaintButton = NewButton(GroupBox1, "PaintButton", QRect(83, 112, 75, 25), QStringLiteral("Zeichnen"),
                            QStringLiteral("Zeichnet den Graphen der Funktion und gibt die entsprechenden "
                                           "Funktionswerte aus."));
    // The upper limit of 609 equals the width of Image, so a plot has at most one segment per
    // pixel column. SampleCount narrows the value to 16 bits, which a limit above 65535 would no
    // longer fit.
    StutzSpinEdit = NewSpinEdit(GroupBox1, "StutzSpinEdit", QRect(88, 80, 137, 22), 1, 609, 50,
                                QStringLiteral("Geben Sie hier die Genauigkeit beim Zeichnen ein. Mehr Stützstellen "
                                               "bedeuten bessere Genauigkeit und langsamere Darstellung."),
                                3);
}

// "Iterationsverfahren": start value, precision, "Iterieren" and the results.
void TMainForm::CreateIterationGroup(QWidget* central) {
    GroupBox2 = NewGroupBox(central, "GroupBox2", QRect(8, 168, 241, 153), QStringLiteral("Iterationsverfahren"));
    Label6 = NewLabel(GroupBox2, "Label6", 8, 24, QStringLiteral("Startwert:"));
    Label7 = NewLabel(GroupBox2, "Label7", 8, 48, QStringLiteral("Genauigkeit:"));
    IterationLabel = NewLabel(GroupBox2, "IterationLabel", 8, 104, QString());
    IterationResultLabel = NewLabel(GroupBox2, "IterationResultLabel", 8, 128, QString());
    StartEdit = NewEdit(GroupBox2, "StartEdit", QRect(88, 16, 137, 21), QStringLiteral("1,5"),
                        QStringLiteral("Geben Sie hier den Startwert für die Iteration ein."));
    IterationButton = NewButton(GroupBox2, "IterationButton", QRect(83, 72, 75, 25), QStringLiteral("Iterieren"),
                                QStringLiteral("Findet durch das NEWTON-Verfahren eine Nullstelle im Intervall."));
    PrecisionSpinEdit = NewSpinEdit(GroupBox2, "PrecisionSpinEdit", QRect(88, 40, 137, 22), 1, 14, 10,
                                    QStringLiteral("Geben Sie hier ein, mit welcher Genauigkeit die Nullstelle "
                                                   "berechnet werden soll. Es sind bis zu 14 Stellen möglich."));
}

// "Numerische Integration": the rules, the count, "Integrieren", "Abbrechen"
// and the result.
void TMainForm::CreateIntegrationGroup(QWidget* central) {
    GroupBox3 = NewGroupBox(central, "GroupBox3", QRect(8, 336, 241, 225), QStringLiteral("Numerische Integration"));
    // The position of a caption is the item index that SelectRule sets, counted from 0. A new or
    // moved rule has to change the array in ConnectHandlers in the same way.
    RadioGroup = new TRadioGroup(GroupBox3, {QStringLiteral("Rechteckverfahren (Obersumme)"),
                                             QStringLiteral("Rechteckverfahren (Untersumme)"),
                                             QStringLiteral("Trapezverfahren (Sehnentrapez)"),
                                             QStringLiteral("Trapezverfahren (Tangententrapez)"),
                                             QStringLiteral("Simpsonverfahren"),
                                             QStringLiteral("Drei-Achtel-Verfahren"),
                                             QStringLiteral("Rombergverfahren")});
    RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
    RadioGroup->setGeometry(8, 16, 225, 121);
    RadioGroup->SetItemIndex(0);
    SetHint(RadioGroup, RombergNotice + QStringLiteral("|Wählen Sie hier das zu benutzende Verfahren zur "
                                                       "numerischen Integration aus."));
    // The tool tip gets the notice alone, without the longer text that follows the bar in the
    // hint.
    RadioGroup->setToolTip(RombergNotice);
    Label11 = NewLabel(GroupBox3, "Label11", 8, 152, QStringLiteral("Teilintervalle:"));
    // The upper limit of one billion still fits a signed 32-bit count, which ends at 2147483647.
    IntervalSpinEdit = NewSpinEdit(GroupBox3, "IntervalSpinEdit", QRect(88, 144, 137, 22), 2, 1000000000, 100,
                                   RombergNotice + QStringLiteral("|Geben Sie hier die Anzahl der Teilintervalle ein. "
                                                                  "Der Wert muss zwischen zwei und einer Milliarde "
                                                                  "liegen."));
    IntervalSpinEdit->setToolTip(RombergNotice);
    IntegrationButton = NewButton(GroupBox3, "IntegrationButton", QRect(28, 168, 75, 25), QStringLiteral("Integrieren"),
                                  QStringLiteral("Berechnet die Größe der Fläche, die zwischen Graph und x-Achse im "
                                                 "Intervall liegt."));
    CancelButton = NewButton(GroupBox3, "CancelButton", QRect(137, 168, 75, 25), QStringLiteral("Abbrechen"));
    IntegrationResultLabel = NewLabel(GroupBox3, "IntegrationResultLabel", 8, 200, QString());
    // A student copies a result into a report: select it with the mouse, Ctrl+C.
    for (QLabel* result : {IterationLabel, IterationResultLabel, IntegrationResultLabel})
        result->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

// The maker's notice, the value table, "Karthesisches System", the picture
// and the status bar.
void TMainForm::CreateTablePictureAndStatus(QWidget* central) {
    NoticePanel = NewPanel(central, "NoticePanel", QRect(8, 560, 241, 25));
    NoticeLabel = NewLabel(NoticePanel, "NoticeLabel", 56, 12, QString::fromUtf8(maker::Notice));

    Memo = NewMemo(central, "Memo", QRect(881, 16, 144, 537), true, MemoScrollBar::Vertical, 2);
    // The value table is two tab-separated columns: one tab stop at half
    // the text width gives each number half the row, so even a scientific
    // x such as "3,253E-19" keeps its y on the same row.
    const int textWidth = Memo->width() - Memo->verticalScrollBar()->sizeHint().width() -
                          2 * Memo->frameWidth() - 2 * 2;
    // With a scroll bar of 16 pixels and a frame of 1, the text width is 144 - 16 - 2 - 4 = 122
    // pixels, so the y column starts at 61.
    Memo->setTabStopDistance(textWidth / 2);

    Button1 = NewButton(central, "Button1", QRect(888, 560, 129, 25), QStringLiteral("Karthesisches System"));

    Image = new TImage(central, 264, 16, 609, 569);
    Image->setObjectName(QStringLiteral("Image"));

    // A plain child of the central widget, not handed to setStatusBar: the layout of QMainWindow
    // leaves it alone, and its place is set by hand below.
    StatusBar1 = new QStatusBar(central);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel = new QLabel(StatusBar1);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setAlignment(Qt::AlignCenter);
    StatusBar1->addWidget(StatusPanel, 1);
    // 587 + 19 = 606 ends exactly at ClientHeight; a new height has to move the bar as well.
    StatusBar1->setGeometry(0, 587, ClientWidth, 19);
}

// setTabOrder links only two widgets at a time, so the chain is built pair by pair from front to
// back. The radio buttons are inserted one by one between PrecisionSpinEdit and IntervalSpinEdit.
void TMainForm::ChainTabOrder() {
    QList<QWidget*> order = {FunktionEdit, IntervalEdit1, IntervalEdit2, PaintButton, StutzSpinEdit,
                             StartEdit, IterationButton, PrecisionSpinEdit};
    for (QRadioButton* button : RadioGroup->Buttons()) order.append(button);
    order.append({IntervalSpinEdit, IntegrationButton, CancelButton, Memo, Button1});
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TMainForm::ConnectHandlers() {
    connect(PaintButton, &QPushButton::clicked, this, [this] { Guarded([this] { PaintButtonClick(PaintButton); }); });
    connect(IterationButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { IterationButtonClick(IterationButton); }); });
    connect(IntegrationButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { IntegrationButtonClick(IntegrationButton); }); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { Guarded([this] { CancelButtonClick(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });

    connect(EnableAll, &QAction::triggered, this, [this] { Guarded([this] { EnableAllClick(); }); });
    connect(Schlieen1, &QAction::triggered, this, [this] { Guarded([this] { Schlieen1Click(); }); });
    // The index in this array is passed to SelectRule and has to match the captions of RadioGroup:
    // Simpsonverfahren1 is number 4 here, and "Simpsonverfahren" is item 4 there.
    const QAction* rules[] = {Rechteckverfahren1, Rechteckverfahren2, Trapezverfahren1, Trapezverfahren2,
                              Simpsonverfahren1,  DreiAchtelVerfahren1, Rombergverfahren1};
    for (int i = 0; i < 7; ++i)
        connect(rules[i], &QAction::triggered, this, [this, i] { Guarded([this, i] { SelectRule(i); }); });
    connect(Hilfe1, &QAction::triggered, this, [this] { Guarded([this] { Hilfe1Click(); }); });
    connect(Info1, &QAction::triggered, this, [this] { Guarded([this] { Info1Click(); }); });

    // Each row names a field, the button that its Enter key stands for and the command to run. The
    // button is passed along as the sender, so the command can disable it just as after a click. A
    // field without a row starts nothing on Enter.
    enterShortcuts_ = {
        {FunktionEdit, PaintButton, &TMainForm::PaintButtonClick},
        {IntervalEdit1, PaintButton, &TMainForm::PaintButtonClick},
        {IntervalEdit2, PaintButton, &TMainForm::PaintButtonClick},
        {StutzSpinEdit, PaintButton, &TMainForm::PaintButtonClick},
        {StartEdit, IterationButton, &TMainForm::IterationButtonClick},
        {IntervalSpinEdit, IntegrationButton, &TMainForm::IntegrationButtonClick},
    };
}

// Hands the three texts to Function and shows its messages through the reporter. On false a
// command has to stop before it touches the picture or the table, as PaintButtonClick does.
bool TMainForm::ReadInput() {
    return Function.ReadInput(ToLatin1(IntervalEdit1->text()), ToLatin1(IntervalEdit2->text()),
                              ToLatin1(FunktionEdit->text()), DecimalSeparator(),
                              [](const std::string& message) { Reporter().ShowMessage(QString::fromUtf8(message)); });
}

// Gives the picture its bare axes before the first plot. The axis fraction that DrawAxes returns
// is needed only for a curve and is dropped.
void TMainForm::FormCreate() { DrawAxes(1, 1); }

// Returns null for an object without a row, which eventFilter uses as its test for input fields.
// The pointer leads into enterShortcuts_ and holds only as long as that table is unchanged.
const TMainForm::EnterShortcut* TMainForm::ShortcutOf(const QObject* field) const {
    for (const EnterShortcut& shortcut : enterShortcuts_)
        if (shortcut.Field == field) return &shortcut;
    return nullptr;
}

// Does not ask whether the button is enabled, so a command can arrive here while it is already
// running and has to guard itself, as PaintButtonClick does with paintRunning_.
void TMainForm::FieldKeyUp(QObject* field, int key) {
    if (!IsEnterKey(key)) return;
    if (const EnterShortcut* shortcut = ShortcutOf(field)) (this->*shortcut->Command)(shortcut->Button);
}

// A command that ends through an error does not reach its EnableSender and leaves its button
// disabled; this brings the buttons back. It stops nothing that is still running.
void TMainForm::EnableAllClick() {
    PaintButton->setEnabled(true);
    IterationButton->setEnabled(true);
    IntegrationButton->setEnabled(true);
}

// Goes through closeEvent, so the menu item obeys the same rules as the window's own close button.
void TMainForm::Schlieen1Click() { close(); }

void TMainForm::SelectRule(int itemIndex) { RadioGroup->SetItemIndex(itemIndex); }

void TMainForm::Hilfe1Click() { HelpForm->ShowAboveOwner(); }

// KURVILO_VERSION has to expand to a quoted literal, because QStringLiteral builds its string at
// compile time.
void TMainForm::Info1Click() { InfoBox->ShowInfo(QStringLiteral("Kurvilo"), QStringLiteral(KURVILO_VERSION)); }

void TMainForm::Button1Click() { PaintForm->ShowAboveOwner(); }

// Ties the state of this window to the signals of a secondary one. The lambda may hold the bare
// pointer, since Qt drops the connection when the window that sends the signal is deleted.
void TMainForm::DisableWhileOpen(TSecondaryWindow* window) {
    connect(window, &TSecondaryWindow::Opened, this, [this, window] { DisableForSecondaryWindow(window); });
    connect(window, &TSecondaryWindow::Closed, this, &TMainForm::EnableAfterSecondaryWindow);
}

void TMainForm::DisableSender(QPushButton* sender) {
    if (!sender) return;
    // Qt passes the focus on to another control when the focused one is disabled. Parking it on
    // the central widget first prevents that and leaves the mark by which EnableSender knows that
    // the user has not moved it.
    if (focusWidget() == sender) centralWidget()->setFocus(Qt::OtherFocusReason);
    sender->setEnabled(false);
}

// The counterpart of DisableSender, called at the end of a command; both accept null for a call
// without a button.
void TMainForm::EnableSender(QPushButton* sender) {
    if (!sender) return;
    sender->setEnabled(true);
    // Only while the focus still waits where the disabling left it: a
    // control that the user chose meanwhile keeps it.
    if (focusWidget() == centralWidget()) sender->setFocus(Qt::OtherFocusReason);
}

void TMainForm::DisableForSecondaryWindow(QWidget* window) {
    // Stored even if this window is already disabled, so the window opened last is the one that
    // changeEvent brings forward. The early return below then keeps the focus remembered for the
    // first one.
    openWindow_ = window;
    if (!isEnabled()) return;
    // Has to be read before the disabling, which can take the focus away from the control.
    focusBeforeDisable_ = focusWidget();
    setEnabled(false);
}

// Enabling comes before setFocus, because a disabled control cannot take the focus. If no focus
// was remembered, the window is only enabled and activated.
void TMainForm::EnableAfterSecondaryWindow() {
    openWindow_.clear();
    setEnabled(true);
    if (focusBeforeDisable_) focusBeforeDisable_->setFocus(Qt::OtherFocusReason);
    focusBeforeDisable_.clear();
    activateWindow();
}

// The text comes first, as the font is fitted to it, and the label's size last, as it depends on
// the font. For a label at x = 8 in a group box 241 wide the room is 241 - 8 - 2 = 231 pixels.
void TMainForm::ShowResult(QLabel* label, const QString& text) {
    label->setText(text);
    // The room ends inside the group box's etched frame.
    FitLabelFontToRoom(label, label->parentWidget()->width() - label->x() - 2);
    FitLabelToText(label);
}

// The widget is null once the pointer has left a window, so HintAround has to cope with null.
void TMainForm::ShowHintOf(QWidget* widget) { StatusPanel->setText(LongHint(HintAround(widget))); }

// Only watches: each case ends in the call of the base class, so the events still reach their
// widgets. An Enter command needs a press and a release of the same key in the same field.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        // Enter events run from the outermost to the innermost widget, so
        // the last one names the control under the pointer.
        if (watched->isWidgetType()) ShowHintOf(static_cast<QWidget*>(watched));
        break;
    case QEvent::Leave:
        // Leaving a control without entering another means the pointer is
        // over the enclosing one now.
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // A window, for instance an open menu, has no enclosing control whose hint could
            // return, hence null.
            ShowHintOf(widget->isWindow() ? nullptr : widget->parentWidget());
        }
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a first press in a field of enterShortcuts_ is remembered; repeats of a held key
        // and Enter elsewhere leave the record untouched.
        if (IsEnterKey(key->key()) && !key->isAutoRepeat() && ShortcutOf(watched)) {
            enterPressedIn_ = watched;
            enterPressedKey_ = key->key();
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats its press only, as the key-up event of the
        // window system does.
        if (key->isAutoRepeat()) break;
        const int code = key->key();
        if (!IsEnterKey(code)) break;
        // An Enter whose press closed a message box or another window must
        // not run the command again on its release here: that would reopen
        // the same box for ever.
        if (enterPressedIn_ != watched || enterPressedKey_ != code) break;
        // Cleared before the command runs, so one press starts at most one command even if events
        // are handled while it runs.
        enterPressedIn_.clear();
        // The command runs inside the filter: the field itself gets the release only after the
        // command has returned.
        Guarded([this, watched, code] { FieldKeyUp(watched, code); });
        break;
    }
    case QEvent::FocusOut:
        // A press whose field lost the focus before the release (a window
        // opened on it) is forgotten.
        if (watched == enterPressedIn_) enterPressedIn_.clear();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event also comes when the window loses its active state, hence isActiveWindow. If the
    // user brings the disabled main window to the front, the activation goes on to the open
    // secondary window, provided it is visible.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled() && openWindow_ &&
        openWindow_->isVisible())
        openWindow_->activateWindow();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Disabled means that a secondary window is open; it has to be closed first.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The program ends with this window; a running integration stops after
    // its next node rather than going on, and perhaps failing, unseen.
    if (event->isAccepted()) CancelRequested = true;
}
