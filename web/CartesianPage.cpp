// SPDX-License-Identifier: GPL-3.0-or-later
// The Cartesian window for the page: its view lives here, in the worker's
// instance of the model, and every input is one call that answers with the
// picture to show (the axes of the view, with the curve while no view
// change has dropped it), its description and any error box.

#include <emscripten/emscripten.h>

#include <optional>
#include <string>
#include <string_view>

#include "CartesianCommands.h"
#include "PageBridge.h"
#include "PageJson.h"
#include "PictureGeometry.h"
#include "WheelNotches.h"

namespace {

kurvilo::CartesianState State;
int WheelRest = 0;
// The curve of the last "Funktion zeichnen" and its description, until the
// view changes.
std::optional<PictureGeometry> Curve;
std::string CurveDescription;

void AddAxis(PictureGeometry& picture, const kurvilo::CartesianAxis& axis) {
    picture.Lines.push_back({axis.From.X, axis.From.Y, axis.To.X, axis.To.Y});
    PicturePolygon head;
    for (const kurvilo::PixelPoint& p : axis.Head) head.Points.push_back({p.X, p.Y});
    picture.Polygons.push_back(head);
    picture.Texts.push_back({axis.NameAt.X, axis.NameAt.Y, axis.Name, false});
    for (const auto& [from, to] : axis.Ticks) picture.Lines.push_back({from.X, from.Y, to.X, to.Y});
    for (const std::optional<kurvilo::PlotLabel>& label : axis.Labels)
        if (label) picture.Texts.push_back({label->X, label->Y, label->Text, false});
}

// The view's axes; none (a blank picture) when they fail, with the error.
PictureGeometry Axes(std::optional<std::string>& error, std::string& description) {
    PictureGeometry picture{kurvilo::CartesianPictureWidth, kurvilo::CartesianPictureHeight, {}, {}, {}};
    const kurvilo::CartesianPicture axes = kurvilo::CartesianPictureOf(State, ',');
    description = axes.Description;
    if (axes.Error) error = axes.Error;
    if (!axes.Axes) return picture;
    if (axes.Axes->X) AddAxis(picture, *axes.Axes->X);
    if (axes.Axes->Y) AddAxis(picture, *axes.Axes->Y);
    const kurvilo::PlotLabel& origin = axes.Axes->Origin;
    picture.Texts.push_back({origin.X, origin.Y, origin.Text, false});
    return picture;
}

const char* Picture(const std::vector<std::string>& messages, std::optional<std::string> error) {
    std::string description;
    PictureGeometry picture = Axes(error, description);
    if (Curve) {
        picture.Lines.insert(picture.Lines.end(), Curve->Lines.begin(), Curve->Lines.end());
        description = CurveDescription;
    }
    Json json;
    json.Open();
    Messages(json, messages);
    json.Picture("picture", picture).String("description", description);
    if (error) json.String("error", *error);
    return Finish(json.Close());
}

// A change of the view drops the curve, as the window's picture is drawn
// anew.
const char* ViewChanged(std::optional<std::string> error) {
    Curve.reset();
    return Picture({}, std::move(error));
}

const char* Draw(const char* function, const char* a, const char* b, const char* count) {
    const kurvilo::CartesianPlotOutcome outcome =
        kurvilo::CartesianPlotCommand(Fields(function, a, b), ToLatin1(count), State);
    // Refused input leaves the picture as it is.
    if (!outcome.Curve && !outcome.Error) return Picture(outcome.Messages, std::nullopt);
    Curve.reset();
    if (!outcome.Curve) return Picture(outcome.Messages, outcome.Error);
    PictureGeometry curve;
    for (const std::optional<Segment>& visible : outcome.Curve->Visible)
        if (visible) curve.AddLine((*visible)[0], (*visible)[1], (*visible)[2], (*visible)[3]);
    Curve = curve;
    CurveDescription = outcome.Curve->Error ? std::string() : outcome.Curve->Description;
    if (outcome.Curve->Error) {
        // The segments before the error stand; the description is the axes'.
        std::string axesDescription;
        std::optional<std::string> none;
        Axes(none, axesDescription);
        CurveDescription = axesDescription;
    }
    return Picture(outcome.Messages, outcome.Curve->Error);
}

}  // namespace

extern "C" {

// op: "show" the picture as it is; "wheel" with a1 the wheel's delta (120 a
// notch, away from the user positive); "move" the pointer to (a1, a2) with
// the left button held when a3 is 1; "key" a1 the CartesianKey ("+", "-",
// the arrows, Home); "reset" ("Nullen"); "draw" ("Funktion zeichnen") with
// the main window's fields and "Stützstellen:".
EMSCRIPTEN_KEEPALIVE const char* KurviloCartesian(const char* op, int a1, int a2, int a3,
                                                  const char* function, const char* a, const char* b,
                                                  const char* count) {
    using namespace kurvilo;
    const std::string_view name = op;
    if (name == "wheel") {
        std::optional<std::string> error;
        for (int notches = TakeWheelNotches(WheelRest, a1); notches != 0 && !error;
             notches -= notches > 0 ? 1 : -1)
            error = ApplyCartesianKey(State, notches > 0 ? CartesianKey::Minus : CartesianKey::Plus);
        return ViewChanged(error);
    }
    if (name == "move") {
        const std::optional<std::string> error = ApplyPointer(State, a1, a2, a3 == 1);
        if (a3 != 1 && !error) {
            Json json;
            return Finish(json.Open().Close());
        }
        return ViewChanged(error);
    }
    if (name == "key" && a1 >= 0 && a1 <= static_cast<int>(CartesianKey::Home))
        return ViewChanged(ApplyCartesianKey(State, static_cast<CartesianKey>(a1)));
    if (name == "reset") return ViewChanged(ApplyCartesianKey(State, CartesianKey::Home));
    if (name == "draw") return Draw(function, a, b, count);
    return Picture({}, std::nullopt);
}
}
