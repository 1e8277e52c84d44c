// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows of the program, created once by CreateForms(): the four of
// the commands and those that show the steps of the methods.

class TMainForm;
class TInfoBox;
class THelpForm;
class TPaintForm;
class TRombergForm;
class TNewtonForm;
class TRechenwegForm;
struct RunOptions;

extern TMainForm* MainForm;
extern TInfoBox* InfoBox;
extern THelpForm* HelpForm;
extern TPaintForm* PaintForm;
extern TRombergForm* RombergForm;
extern TNewtonForm* NewtonForm;
extern TRechenwegForm* RechenwegForm;

// Creates MainForm, InfoBox, HelpForm and PaintForm in this order, then
// the windows of the menu "Extras", and shows the main window only; the
// commands run as `options` say (runs/RunOptions.h), without: as the
// program runs them.
void CreateForms();
void CreateForms(const RunOptions& options);
// Deletes the windows (tests create them afresh).
void DestroyForms();
