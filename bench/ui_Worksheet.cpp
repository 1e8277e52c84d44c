// SPDX-License-Identifier: GPL-3.0-or-later
// "Arbeitsblatt speichern unter…" with every part, for the default function:
// a 609-sample "Zeichnen" (the value table over three pages), "Iterieren",
// a Romberg run, "Integrieren" and the comparison at n = 100. Timed from
// the menu entry to the written file (goal < 300 ms): building the sheet,
// laying it out, painting the PDF and the save through QSaveFile.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Forms.h"
#include "main/MainUnit.h"
#include "export/Export.h"
#include "teaching/CompareUnit.h"
#include "widgets/RadioGroup.h"
#include "widgets/SpinEdit.h"

namespace {

class FixedName : public FileDialogs {
public:
    explicit FixedName(QString name) : name_(std::move(name)) {}
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return name_; }
    bool ConfirmOverwrite(QWidget*, const QString&) override { return true; }

private:
    QString name_;
};

void Integrate(kurvilo::IntegrationRule rule, const QString& count) {
    MainForm->Ui().RadioGroup->SetItemIndex(static_cast<int>(rule));
    MainForm->Ui().IntervalSpinEdit->SetText(count);
    MainForm->IntegrationButtonClick(MainForm->Ui().IntegrationButton);
}

void BM_WorksheetAllParts609(benchmark::State& state) {
    CreateForms();
    const MainFormUi& ui = MainForm->Ui();
    ui.StutzSpinEdit->SetText(QStringLiteral("609"));
    MainForm->PaintButtonClick(ui.PaintButton);
    MainForm->IterationButtonClick(ui.IterationButton);
    Integrate(kurvilo::IntegrationRule::Romberg, QStringLiteral("8"));
    Integrate(kurvilo::IntegrationRule::Simpson, QStringLiteral("100"));
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* compare = qobject_cast<TCompareForm*>(window)) {
            QEventLoop loop;
            QObject::connect(compare, &TCompareForm::RunEnded, &loop, &QEventLoop::quit);
            ui.VerfahrenVergleichen1->trigger();
            loop.exec();
        }
    QTemporaryDir folder;
    const QString fileName = QDir(folder.path()).filePath(QStringLiteral("Arbeitsblatt.pdf"));
    FixedName dialogs(fileName);
    SetFileDialogs(&dialogs);
    for (auto _ : state) ui.ArbeitsblattSpeichern1->trigger();
    state.counters["bytes"] = static_cast<double>(QFileInfo(fileName).size());
    SetFileDialogs(nullptr);
    DestroyForms();
}
BENCHMARK(BM_WorksheetAllParts609)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
