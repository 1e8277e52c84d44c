// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

#include <QAction>
#include <QPushButton>

#include "accessibility/Accessibility.h"
#include "teaching/CompareUnit.h"
#include "windows/KeyboardMenus.h"
#include "windows/FixedWindow.h"
#include "help/HelpUnit.h"
#include "main/MainUnit.h"
#include "runs/MessageReporter.h"
#include "runs/RunOptions.h"
#include "teaching/NewtonUnit.h"
#include "teaching/RechenwegUnit.h"
#include "cartesian/PaintUnit.h"
#include "teaching/RombergUnit.h"
#include "help/UnitInfoBox.h"
#include "worksheet/WorksheetCommands.h"

// Builds the program's windows, connects them to the main window and to each other, and deletes
// them again. CreateForms makes the main window first, because the others take it in their
// constructors and later fetch its last runs through lambdas rather than receive copies. After
// that, signals drive the work: menu actions open windows, and the end of a run refreshes those
// that show its result. The order of creation matters, since several connections capture a
// window's pointer as it is at that moment.
TMainForm* MainForm = nullptr;
TInfoBox* InfoBox = nullptr;
THelpForm* HelpForm = nullptr;
TPaintForm* PaintForm = nullptr;
TRombergForm* RombergForm = nullptr;
TNewtonForm* NewtonForm = nullptr;
TRechenwegForm* RechenwegForm = nullptr;

namespace {

// The windows of "Extras" read the main window's last runs through these
// and stay above it without disabling it.
void CreateStepWindows() {
    TMainForm* main = MainForm;
    RombergForm = new TRombergForm(main, [main] {
        // The addresses point into the main window's own state, so each call sees the current
        // table and run, and they hold only while that window lives.
        return RombergSource{&main->State().RombergTable, &main->State().LastRomberg};
    });
    NewtonForm = new TNewtonForm(main, [main] { return &main->State().LastNewton; });
    // RombergForm is also the context object: Qt drops the connection when it is destroyed, so the
    // lambda is not run with the global already null.
    QObject::connect(main->Ui().RombergSchema1, &QAction::triggered, RombergForm,
                     [] { RombergForm->ShowAboveOwner(); });
    QObject::connect(main->Ui().NewtonSchritte1, &QAction::triggered, NewtonForm,
                     [] { NewtonForm->ShowAboveOwner(); });
    QObject::connect(main, &TMainForm::RombergRunEnded, RombergForm, [] {
        // A run that ends while the window is hidden does no work here.
        if (RombergForm->isVisible()) RombergForm->Refresh();
    });
    QObject::connect(main, &TMainForm::NewtonRunEnded, NewtonForm, [] {
        if (NewtonForm->isVisible()) NewtonForm->Refresh();
    });
}

TCompareForm* compareForm = nullptr;

// The comparison reads f, a, b and n as "Integrieren" does, opens from the
// menu and follows every "Integrieren".
TCompareForm* NewCompareForm(TMainForm* main) {
    auto* compare = new TCompareForm(main, *main);
    QObject::connect(main->Ui().VerfahrenVergleichen1, &QAction::triggered, compare,
                     [compare] { Guarded([compare] { compare->Open(); }); });
    QObject::connect(main, &TMainForm::Integrated, compare,
                     [compare] { Guarded([compare] { compare->RecomputeIfShown(); }); });
    return compare;
}

// The worked solution reads f, a, b, the rule and n as "Integrieren" does
// and follows every "Integrieren".
TRechenwegForm* NewRechenwegForm(TMainForm* main) {
    auto* rechenweg = new TRechenwegForm(main, *main);
    QObject::connect(main->Ui().Rechenweg1, &QAction::triggered, rechenweg,
                     [rechenweg] { Guarded([rechenweg] { rechenweg->Open(); }); });
    // A cancelled run has no result to work towards.
    QObject::connect(main, &TMainForm::Integrated, rechenweg, [main, rechenweg] {
        Guarded([main, rechenweg] {
            const IntegrationRun& run = main->State().LastIntegration;
            // Rule is tested before it is dereferenced; a run cancelled without a rule takes the
            // refresh branch instead.
            if (run.End == RunEnd::Cancelled && run.Rule)
                rechenweg->ShowCancelledIfShown(*run.Rule, run.Count);
            else
                rechenweg->RefreshIfShown();
        });
    });
    // "Abbrechen" stops the worked solution's computation as well.
    QObject::connect(main->Ui().CancelButton, &QPushButton::clicked, rechenweg,
                     [rechenweg] { rechenweg->Cancel(); });
    return rechenweg;
}

// The worksheet reads the last runs of the main window and what the
// comparison window shows, and follows every run that ends.
void WireWorksheet(TMainForm* main, TCompareForm* compare) {
    const MainFormUi& ui = main->Ui();
    auto* commands = new TWorksheetCommands(
        main, {ui.ArbeitsblattSpeichern1, ui.Drucken1, ui.Seitenvorschau1}, [main, compare] {
            const MainFormState& state = main->State();
            WorksheetSources sources;
            // Null until PaintButtonClick has finished a first plot; from then on it points at the
            // stored plot, which the next one overwrites.
            sources.Plot = state.LastPlot ? &*state.LastPlot : nullptr;
            sources.Newton = &state.LastNewton;
            sources.Integration = &state.LastIntegration;
            sources.RombergTable = &state.RombergTable;
            sources.Romberg = &state.LastRomberg;
            sources.Comparison = compare->Shown() ? &*compare->Shown() : nullptr;
            // Read at every call, so toggling the menu item counts from the next request on,
            // without a signal.
            sources.AllRows = main->Ui().ArbeitsblattAlleZeilen1->isChecked();
            return sources;
        });
    const auto runs = [commands](QAction* action, void (TWorksheetCommands::*handler)()) {
        QObject::connect(action, &QAction::triggered, commands,
                         [commands, handler] { Guarded([commands, handler] { (commands->*handler)(); }); });
    };
    runs(ui.ArbeitsblattSpeichern1, &TWorksheetCommands::SaveClick);
    runs(ui.Drucken1, &TWorksheetCommands::PrintClick);
    runs(ui.Seitenvorschau1, &TWorksheetCommands::PreviewClick);
    const auto update = [commands] { commands->Update(); };
    // The braced list deduces a single type, so these signals must share one signature; one with
    // different parameters needs its own connect, as does RunEnded, which belongs to another
    // class.
    for (auto signal : {&TMainForm::Plotted, &TMainForm::NewtonRunEnded, &TMainForm::IntegrationRunEnded,
                        &TMainForm::RombergRunEnded})
        QObject::connect(main, signal, commands, update);
    QObject::connect(compare, &TCompareForm::RunEnded, commands, update);
}

}  // namespace

void CreateForms() { CreateForms(RunOptions{}); }

void CreateForms(const RunOptions& options) {
    InstallAccessibility();
    UseKeyboardMenus();
    MainForm = new TMainForm(options);
    InfoBox = new TInfoBox(MainForm);
    HelpForm = new THelpForm(MainForm);
    PaintForm = new TPaintForm(MainForm);
    // The casts give the list one element type; three different pointer types would not compile in
    // this loop.
    for (TSecondaryWindow* window :
         {static_cast<TSecondaryWindow*>(InfoBox), static_cast<TSecondaryWindow*>(HelpForm),
          static_cast<TSecondaryWindow*>(PaintForm)})
        MainForm->DisableWhileOpen(window);
    MainForm->SetWindows(HelpForm, InfoBox, PaintForm);
    // The Cartesian window plots, and draws the selected rule's shapes and
    // the last Newton run, from the main window's input.
    PaintForm->SetInput(MainForm);
    // Null only while no Newton run is recorded. A run with any other end, a cancelled one
    // included, still hands over its steps.
    PaintForm->SetNewtonSource([]() -> const kurvilo::NewtonRecord* {
        const NewtonRun& run = MainForm->State().LastNewton;
        return run.End == RunEnd::None ? nullptr : &run.Steps;
    });
    CreateStepWindows();
    // Qt calls slots in the order they were connected, so on Integrated the comparison recomputes
    // before the worked solution refreshes.
    compareForm = NewCompareForm(MainForm);
    RechenwegForm = NewRechenwegForm(MainForm);
    // Must follow the creation of compareForm, whose pointer is captured by value; called earlier,
    // the worksheet would keep a null.
    WireWorksheet(MainForm, compareForm);
    CentreOnScreen(MainForm);
    MainForm->show();
}

// Deletes in the reverse order of creation, the main window last because the others refer to it.
// Each pointer is reset, so a second call deletes nothing and CreateForms can start again.
void DestroyForms() {
    delete RechenwegForm;
    RechenwegForm = nullptr;
    delete compareForm;
    compareForm = nullptr;
    delete NewtonForm;
    NewtonForm = nullptr;
    delete RombergForm;
    RombergForm = nullptr;
    delete PaintForm;
    PaintForm = nullptr;
    delete HelpForm;
    HelpForm = nullptr;
    delete InfoBox;
    InfoBox = nullptr;
    delete MainForm;
    MainForm = nullptr;
}
