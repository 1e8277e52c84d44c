// Placeholder until the main plot lands.
#include "MainUnit.h"

void TMainForm::DrawLine(Real, Real, Real, Real) {}
TMainForm::Real TMainForm::DrawAxes(Real, Real) { return 0.5L; }
void TMainForm::PaintButtonClick(QPushButton*) {}
