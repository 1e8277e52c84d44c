// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: function fields, the three commands, the main plot, the
// value table and the menus. The function state and the numerics live in
// the model; this window owns the state and calls them.

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "FunctionModel.h"
#include "integration/IntegrationRules.h"
#include "runs/CommandInput.h"
#include "runs/MessagePass.h"
#include "runs/RunOptions.h"
#include "integration/RombergTable.h"
#include "main/RunRecords.h"
#include "MainPlotView.h"
#include "PlotCommand.h"
#include "Sampling.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QWidget;
class TImage;
class THelpForm;
class TInfoBox;
class TPaintForm;
class TRadioGroup;
class TSecondaryWindow;
class TSpinEdit;

// The controls of the main window, named as their objectName. The window
// creates and wires them; others reach them through Ui() to read them or to
// drive them as a user would.
struct MainFormUi {
    QGroupBox* GroupBox1 = nullptr;  // "Funktion"
    QGroupBox* GroupBox2 = nullptr;  // "Iterationsverfahren"
    QGroupBox* GroupBox3 = nullptr;  // "Numerische Integration"
    QWidget* NoticePanel = nullptr;
    QLabel* NoticeLabel = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* Button1 = nullptr;  // "Karthesisches System"
    TImage* Image = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel = nullptr;  // the one panel of StatusBar1: the long hint

    QLabel* Label1 = nullptr;  // "Funktion:"
    QLabel* Label2 = nullptr;  // "f(x)="
    QLabel* Label3 = nullptr;  // "Interval:"
    QLabel* Label4 = nullptr;  // "a="
    QLabel* Label5 = nullptr;  // "b="
    QLabel* Label8 = nullptr;  // "Stützstellen:"
    QLineEdit* FunktionEdit = nullptr;
    QLineEdit* IntervalEdit1 = nullptr;
    QLineEdit* IntervalEdit2 = nullptr;
    QPushButton* PaintButton = nullptr;
    TSpinEdit* StutzSpinEdit = nullptr;

    QLabel* Label6 = nullptr;  // "Startwert:"
    QLabel* Label7 = nullptr;  // "Genauigkeit:"
    QLabel* IterationLabel = nullptr;
    QLabel* IterationResultLabel = nullptr;
    QLineEdit* StartEdit = nullptr;
    QPushButton* IterationButton = nullptr;
    TSpinEdit* PrecisionSpinEdit = nullptr;

    TRadioGroup* RadioGroup = nullptr;
    QLabel* Label11 = nullptr;  // "Teilintervalle:"
    TSpinEdit* IntervalSpinEdit = nullptr;
    QPushButton* IntegrationButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* IntegrationResultLabel = nullptr;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* Datei1 = nullptr;  // "Datei"
    QAction* EnableAll = nullptr;
    QAction* N5 = nullptr;  // separator
    QAction* Seitenvorschau1 = nullptr;
    QAction* Drucken1 = nullptr;
    QAction* N2 = nullptr;         // separator
    QAction* Schlieen1 = nullptr;  // "Schließen"
    QMenu* Optionen1 = nullptr;    // "Optionen"
    // Rechteckverfahren1 ... Rombergverfahren1, indexed by the rule.
    std::array<QAction*, kurvilo::IntegrationRuleCount> RuleEntries{};
    QMenu* Extras1 = nullptr;  // "Extras"
    QAction* WertetabelleSpeichern1 = nullptr;
    QAction* GraphSpeichern1 = nullptr;
    QAction* ArbeitsblattSpeichern1 = nullptr;
    QAction* ArbeitsblattAlleZeilen1 = nullptr;
    QAction* N4 = nullptr;  // separator
    QAction* VerfahrenVergleichen1 = nullptr;
    QAction* RombergSchema1 = nullptr;
    QAction* NewtonSchritte1 = nullptr;
    QAction* Rechenweg1 = nullptr;
    QMenu* Ansicht1 = nullptr;
    QAction* Groesser1 = nullptr;
    QAction* Kleiner1 = nullptr;
    QAction* Originalgroesse1 = nullptr;
    QMenu* N1 = nullptr;  // "?"
    QAction* Hilfe1 = nullptr;
    QAction* N3 = nullptr;  // separator
    QAction* Info1 = nullptr;

    // The context menus of Memo and Image.
    QAction* WertetabelleKopieren1 = nullptr;
    QAction* WertetabelleSpeichern2 = nullptr;
    QAction* BildKopieren1 = nullptr;
    QAction* BildSpeichern1 = nullptr;
};

// What the commands keep between and during their runs.
struct MainFormState {
    // The function state (interval, start value, coefficients, derivative).
    kurvilo::FunctionModel Function;
    TSampleArray Samples{};
    // The count of the last "Integrieren"; a Romberg run then counts its
    // levels in it as it goes, and it keeps the last one.
    std::uint32_t SubintervalCount = 0;
    bool CancelRequested = false;
    kurvilo::RombergTableType RombergTable{};
    std::optional<FinishedPlot> LastPlot;
    // How the last runs went, for the windows that show their steps.
    RombergRun LastRomberg;
    NewtonRun LastNewton;
    IntegrationRun LastIntegration;
};

class TMainForm : public QMainWindow, public CommandInput {
    Q_OBJECT
public:
    explicit TMainForm(const RunOptions& options = {});
    ~TMainForm() override;

    using Real = kurvilo::Real;

    const MainFormUi& Ui() const { return ui_; }
    const MainFormState& State() const { return state_; }
    // Whether "Zeichnen" or "Integrieren" is running (both let messages
    // through and refuse a second start meanwhile).
    bool PaintRunning() const { return paintRunning_; }
    bool IntegrationRunning() const { return integrationRunning_; }

    // Reads a, b and the function text from the fields (messages through
    // the reporter); true when a < b.
    bool ReadInput();

    // Handlers. Each is the body that the guard enters; tests call them
    // directly. A sender is the button that was clicked.
    void FormCreate();
    void PaintButtonClick(QPushButton* sender);
    void IterationButtonClick(QPushButton* sender);
    void IntegrationButtonClick(QPushButton* sender);
    void CancelButtonClick();
    void Button1Click();
    void EnableAllClick();
    void Schlieen1Click();
    void Hilfe1Click();
    void Info1Click();
    // The seven "Optionen" entries select item 0..6 of RadioGroup.
    void SelectRule(int itemIndex);
    // The value table and the picture of the last finished "Zeichnen" to
    // the clipboard or into a file.
    void WertetabelleKopierenClick();
    void WertetabelleSpeichernClick();
    void BildKopierenClick();
    void GraphSpeichernClick();

    // Writes a result label; a text that would pass its group box's edge
    // gets a font just small enough, the next one the window font again.
    void ShowResult(QLabel* label, const QString& text);

    // What the other windows read (CommandInput).
    std::optional<kurvilo::FunctionModel> ReadFunction() override;
    std::uint16_t SampleCount() const override;
    std::int32_t SubintervalCount() const override;
    std::optional<kurvilo::IntegrationRule> SelectedRule() const override;

    // While the help, info or Cartesian window is open the main window is
    // disabled (it opens them, and their Opened and Closed say when).
    void DisableWhileOpen(TSecondaryWindow* window);
    // The windows that "Hilfe", "Info" and "Karthesisches System" open.
    void SetWindows(THelpForm* help, TInfoBox* info, TPaintForm* paint);

signals:
    // A run has ended, also through an error (emitted before it is shown).
    void NewtonRunEnded();
    void RombergRunEnded();
    // "Integrieren" ran to its end (also a refused three-eighths run).
    void Integrated();
    // A "Zeichnen" has finished; an "Integrieren" has ended, also through
    // an error (emitted before it is shown).
    void Plotted();
    void IntegrationRunEnded();

protected:
    // A disabled window (a secondary window is open) does not close.
    void closeEvent(QCloseEvent* event) override;
    // A click on the disabled window activates the open secondary window.
    void changeEvent(QEvent* event) override;

private:
    // A command disables its own button while it runs and enables it at
    // its end; an error skips the enabling, so the button stays disabled.
    // A focused button hands the focus to the client area, where typing
    // changes nothing (Qt would pass it on to the next field and select its
    // text for the next key to replace), and takes it back when enabled.
    void DisableSender(QPushButton* sender);
    void EnableSender(QPushButton* sender);

    void CreateControls();
    void CreateFunctionGroup(QWidget* central);
    void CreateIterationGroup(QWidget* central);
    void CreateIntegrationGroup(QWidget* central);
    void CreateTablePictureAndStatus(QWidget* central);
    void ChainTabOrder();
    void NameControls();
    void DescribeRules();
    void CreateMenu();
    void CreateContextMenus();
    // The exports of the main window, enabled once a "Zeichnen" has finished.
    void EnableExports(bool enabled);
    void ConnectHandlers();
    // Closing a secondary window gives the focus back to the control that
    // had it (disabling takes it away, which is no move between controls).
    void DisableForSecondaryWindow(QWidget* window);
    void EnableAfterSecondaryWindow();
    // Record how a run ended and say so.
    void EndNewtonRun(RunEnd end, const QString& error);
    void EndRombergRun(RunEnd end, const QString& error, const RunInput& input);
    void EndIntegrationRun(IntegrationRun& run, RunEnd end);

    MainFormUi ui_;
    MainFormState state_;
    const RunOptions options_;

    QPointer<THelpForm> helpForm_;
    QPointer<TInfoBox> infoBox_;
    QPointer<TPaintForm> paintForm_;
    QPointer<QWidget> focusBeforeDisable_;
    QPointer<QWidget> openWindow_;
    // Commands that let messages through refuse to start inside their own
    // run; these say whether one is running.
    bool paintRunning_ = false;
    bool integrationRunning_ = false;
};
