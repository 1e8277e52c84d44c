// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

#include "Accessibility.h"
#include "FixedWindow.h"
#include "HelpUnit.h"
#include "MainUnit.h"
#include "PaintUnit.h"
#include "UnitInfoBox.h"

TMainForm* MainForm = nullptr;
TInfoBox* InfoBox = nullptr;
THelpForm* HelpForm = nullptr;
TPaintForm* PaintForm = nullptr;

void CreateForms() {
    InstallAccessibility();
    MainForm = new TMainForm;
    InfoBox = new TInfoBox(MainForm);
    HelpForm = new THelpForm(MainForm);
    PaintForm = new TPaintForm(MainForm);
    for (TSecondaryWindow* window :
         {static_cast<TSecondaryWindow*>(InfoBox), static_cast<TSecondaryWindow*>(HelpForm),
          static_cast<TSecondaryWindow*>(PaintForm)})
        MainForm->DisableWhileOpen(window);
    MainForm->SetWindows(HelpForm, InfoBox, PaintForm);
    PaintForm->SetInputReader([]() -> std::optional<PlotInput> {
        if (!MainForm->ReadInput()) return std::nullopt;
        return PlotInput{MainForm->State().Function, MainForm->SampleCount()};
    });
    CentreOnScreen(MainForm);
    MainForm->show();
}

void DestroyForms() {
    delete PaintForm;
    PaintForm = nullptr;
    delete HelpForm;
    HelpForm = nullptr;
    delete InfoBox;
    InfoBox = nullptr;
    delete MainForm;
    MainForm = nullptr;
}
