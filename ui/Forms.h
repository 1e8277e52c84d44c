// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four windows of the program, created once by CreateForms().

class TMainForm;
class TInfoBox;
class THelpForm;
class TPaintForm;

extern TMainForm* MainForm;
extern TInfoBox* InfoBox;
extern THelpForm* HelpForm;
extern TPaintForm* PaintForm;

// Creates MainForm, InfoBox, HelpForm and PaintForm in this order and shows
// the main window only.
void CreateForms();
// Deletes the four windows (tests create them afresh).
void DestroyForms();
