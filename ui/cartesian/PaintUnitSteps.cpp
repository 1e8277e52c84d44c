// SPDX-License-Identifier: GPL-3.0-or-later
// The Cartesian window's step drawings: the shapes of the selected rule and
// the tangents of the last Newton run, over the current picture.
#include <QAction>

#include "cartesian/PaintUnit.h"
#include "accessibility/Accessibility.h"
#include "widgets/Picture.h"
#include "cartesian/RuleShapes.h"
#include "accessibility/PlotDescription.h"

namespace {

// A drawing made inside a pass of a running plot must leave it the pen and
// brush it draws its remaining segments with.
class KeptCanvasState {
public:
    explicit KeptCanvasState(TCanvas& canvas)
        : canvas_(canvas),
          pen_(canvas.PenColor),
          brush_(canvas.Brush),
          brushColour_(canvas.BrushColor),
          position_(canvas.PenPos()) {}
    ~KeptCanvasState() {
        canvas_.PenColor = pen_;
        canvas_.BrushColor = brushColour_;
        canvas_.Brush = brush_;
        canvas_.MoveTo(position_.x(), position_.y());
    }
    KeptCanvasState(const KeptCanvasState&) = delete;
    KeptCanvasState& operator=(const KeptCanvasState&) = delete;

private:
    TCanvas& canvas_;
    QColor pen_;
    TCanvas::BrushStyle brush_;
    QColor brushColour_;
    QPoint position_;
};

bool HasTangents(const kurvilo::NewtonRecord* record) {
    return record && record->Iterates.size() >= 2 && record->Iterates.front().HasValue;
}

}  // namespace

void TPaintForm::UpdateStepDrawingEntries() {
    const auto rule = input_ ? input_->SelectedRule() : std::nullopt;
    ui_.VerfahrenEinzeichnen1->setEnabled(rule && *rule != kurvilo::IntegrationRule::Romberg);
    ui_.NewtonTangenten1->setEnabled(lastNewton_ && HasTangents(lastNewton_()));
}

void TPaintForm::VerfahrenEinzeichnenClick() {
    if (!input_) return;
    const auto rule = input_->SelectedRule();
    if (!rule) return;
    const std::optional<kurvilo::FunctionModel> function = input_->ReadFunction();
    if (!function) return;
    const std::int32_t count = input_->SubintervalCount();
    const QString refusal = RuleShapesRefusal(*rule, count);
    if (!refusal.isEmpty()) {
        ShowDrawingNote(refusal);
        return;
    }
    // The shapes and f once, on fresh axes: the coarse polyline of an earlier
    // "Funktion zeichnen" would show f a second time beside the smooth curve.
    // A plot still running would draw its polyline over them.
    if (plotRunning_) {
        ShowDrawingNote(QStringLiteral("Der Graph wird noch gezeichnet."));
        return;
    }
    const CartesianView view = View();
    const QImage layer = RuleShapesLayer(view, *function, *rule, count);
    DrawAxes();
    ui_.Image->Underlay(layer);
    DrawCurve(ui_.Image->Canvas(), view, *function);
    DescribePicture(ui_.Image, CartesianDescription(view, &function->Coefficients));
}

void TPaintForm::NewtonTangentenClick() {
    const kurvilo::NewtonRecord* record = lastNewton_ ? lastNewton_() : nullptr;
    if (!HasTangents(record)) {
        ShowDrawingNote(QStringLiteral("Der letzte Newton-Lauf hat keinen Schritt gemacht."));
        return;
    }
    const KeptCanvasState kept(ui_.Image->Canvas());
    DrawNewtonTangents(ui_.Image->Canvas(), View(), *record);
}

// The window has no status line; the note goes into the picture's corner
// and, like the drawings, vanishes with the next redraw.
void TPaintForm::ShowDrawingNote(const QString& text) {
    TCanvas& canvas = ui_.Image->Canvas();
    const KeptCanvasState kept(canvas);
    canvas.SetBrushColor(QColor(255, 250, 205));
    canvas.TextOut(4, 4, text);
}
