// Placeholder until the Newton and integration commands land.
#include "MainUnit.h"

void TMainForm::IterationButtonClick(QPushButton*) {}
void TMainForm::IntegrationButtonClick(QPushButton*) {}
void TMainForm::CancelButtonClick() { CancelRequested = true; }
TMainForm::Real TMainForm::RunSelectedRule(const kurvilo::FunctionModel&, std::int32_t, bool& refused) {
    refused = false;
    return 0;
}
