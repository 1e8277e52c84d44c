// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's workers call: the main window's commands on the fields'
// texts. Every answer is a JSON object: "messages" (the plain message
// boxes, in order), "error" (the error box's text), the labels a command
// wrote ("label", "result") and, for the pictures, their geometry.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "MainCommands.h"
#include "MainPlotView.h"
#include "MainSpinFields.h"
#include "NumberText.h"
#include "PageBridge.h"
#include "PageJson.h"
#include "PictureGeometry.h"
#include "PlotCommand.h"
#include "SpinField.h"

std::string ToLatin1(std::string_view utf8) {
    std::string latin1;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (length == 1)
            latin1 += static_cast<char>(c);
        else if (length == 2 && i + 1 < utf8.size() && c <= 0xC3)
            latin1 += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
        else
            latin1 += '?';
        i += length;
    }
    return latin1;
}

kurvilo::FunctionFields Fields(const char* function, const char* a, const char* b) {
    return {ToLatin1(function), ToLatin1(a), ToLatin1(b), ','};
}

void Messages(Json& json, const std::vector<std::string>& messages) {
    json.OpenArray("messages");
    for (const std::string& message : messages) json.String(message);
    json.CloseArray();
}

const char* Finish(Json& json) {
    static Json answer;
    answer = json;
    return answer.Text();
}

void OutcomeMembers(Json& json, const kurvilo::CommandOutcome& outcome) {
    Messages(json, outcome.Messages);
    if (outcome.Error) json.String("error", *outcome.Error);
    if (outcome.Label) json.String("label", *outcome.Label);
    if (outcome.ResultLabel) json.String("result", *outcome.ResultLabel);
}

namespace {

const char* Outcome(const kurvilo::CommandOutcome& outcome) {
    Json json;
    json.Open();
    OutcomeMembers(json, outcome);
    return Finish(json.Close());
}

// The drawing of "Zeichnen" as the window shows it: the axes, the labels,
// the segments up to one whose pixels do not fit 32 bits (the window's
// canvas raises the range error there), the table as far as the window
// wrote it.
void PlotDrawing(Json& json, const kurvilo::MainPlotDrawing& drawing) {
    PictureGeometry picture{kurvilo::MainPictureWidth, kurvilo::MainPictureHeight, {}, {}, {}};
    if (drawing.AxisFraction)
        AddMainAxes(picture, MainPlotView{picture.Width, picture.Height, *drawing.AxisFraction, 0,
                                          drawing.VerticalAxis});
    std::optional<std::string> error = drawing.Error;
    std::size_t tableLines = drawing.TableLines.size();
    if (drawing.View) {
        for (const kurvilo::PlotLabel& label : drawing.Labels)
            picture.Texts.push_back({label.X, label.Y, label.Text, true});
        for (std::size_t s = 0; s < drawing.Segments.size(); ++s) {
            const kurvilo::PlotSegment& segment = drawing.Segments[s];
            try {
                picture.AddLine(segment.X1, segment.Y1, segment.X2, segment.Y2);
            } catch (const kurvilo::RuntimeError& failure) {
                // Segment s + 1 failed: the heading and samples 0..s - 1 are listed.
                error = kurvilo::ErrorBoxText(failure.Message());
                tableLines = std::min(tableLines, s + 1);
                break;
            }
        }
    }
    json.Picture("picture", picture);
    json.OpenArray("table");
    for (std::size_t i = 0; i < tableLines; ++i) {
        const std::string& line = drawing.TableLines[i];
        const std::size_t tab = line.find('\t');
        json.OpenArray().String(line.substr(0, tab));
        if (tab != std::string::npos) json.String(line.substr(tab + 1));
        json.CloseArray();
    }
    json.CloseArray();
    json.String("description", error ? kurvilo::BareAxesDescription() : drawing.Description);
    if (error) json.String("error", *error);
}

const kurvilo::SpinFieldInfo* SpinField(std::string_view name) {
    for (const kurvilo::SpinFieldInfo& field : kurvilo::MainSpinFields)
        if (name == field.Name) return &field;
    return nullptr;
}

const char* SpinAnswer(const std::optional<std::string>& latin1Text) {
    Json json;
    json.Open();
    if (latin1Text) json.String("text", kurvilo::Latin1ToUtf8(*latin1Text));
    return Finish(json.Close());
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* KurviloIterate(const char* function, const char* a, const char* b,
                                                const char* start, const char* precision) {
    // The record with its iterates: not for the stack of a browser's worker.
    auto record = std::make_unique<kurvilo::NewtonRecord>();
    kurvilo::IterationRun run;
    const kurvilo::CommandOutcome outcome = kurvilo::IterateCommand(Fields(function, a, b), ToLatin1(start),
                                                                    ToLatin1(precision), record.get(), &run);
    Json json;
    json.Open();
    OutcomeMembers(json, outcome);
    if (run.End != kurvilo::RunEnd::None) NewtonStepsJson(json, *record, run);
    return Finish(json.Close());
}

// "Abbrechen" ends the worker itself, so the run needs no cancel flag.
EMSCRIPTEN_KEEPALIVE const char* KurviloIntegrate(const char* function, const char* a, const char* b,
                                                  int rule, const char* count) {
    const bool cancelRequested = false;
    auto romberg = std::make_unique<kurvilo::RombergRecord>();
    const kurvilo::CommandOutcome outcome =
        kurvilo::IntegrateCommand(Fields(function, a, b), rule, ToLatin1(count), cancelRequested,
                                  kurvilo::NoPass{}, kurvilo::OneThreadPlan(), romberg.get());
    Json json;
    json.Open();
    OutcomeMembers(json, outcome);
    if (romberg->End != kurvilo::RunEnd::None) RombergSchemeJson(json, *romberg);
    return Finish(json.Close());
}

// What the page shows once "Abbrechen" has ended a run.
EMSCRIPTEN_KEEPALIVE const char* KurviloCancelledText() {
    kurvilo::CommandOutcome outcome;
    outcome.ResultLabel = kurvilo::CancelledText;
    return Outcome(outcome);
}

// "Zeichnen": messages, then either the error box (nothing changed) or the
// picture, the value table (rows of the desktop's line fields, the heading
// first), the picture's description and, after a failure, the error box.
EMSCRIPTEN_KEEPALIVE const char* KurviloPaint(const char* function, const char* a, const char* b,
                                              const char* count) {
    const kurvilo::PlotCommandOutcome outcome = kurvilo::PlotCommand(
        Fields(function, a, b), ToLatin1(count), kurvilo::MainPictureWidth, kurvilo::MainPictureHeight);
    Json json;
    json.Open();
    Messages(json, outcome.Messages);
    if (outcome.Error) json.String("error", *outcome.Error);
    if (outcome.Drawing) PlotDrawing(json, *outcome.Drawing);
    return Finish(json.Close());
}

// The count fields: name, limits, start value, longest text and the
// characters they take as typed (among those of Latin-1).
EMSCRIPTEN_KEEPALIVE const char* KurviloSpinFields() {
    std::string accepted;
    for (int c = 0x20; c <= 0xFF; ++c)
        if (kurvilo::SpinAccepts(std::string(1, static_cast<char>(c)), ',')) accepted += static_cast<char>(c);
    Json json;
    json.OpenArray();
    for (const kurvilo::SpinFieldInfo& field : kurvilo::MainSpinFields)
        json.Open()
            .String("id", field.Name)
            .Int("min", field.Limits.Min)
            .Int("max", field.Limits.Max)
            .Int("value", field.Value)
            .Int("maxLength", field.MaxLength)
            .String("accepted", kurvilo::Latin1ToUtf8(accepted))
            .Close();
    return Finish(json.CloseArray());
}

// The text when the focus leaves the field; no "text" when it stays.
EMSCRIPTEN_KEEPALIVE const char* KurviloSpinHold(const char* name, const char* text) {
    const kurvilo::SpinFieldInfo* field = SpinField(name);
    return SpinAnswer(field ? kurvilo::SpinTextOnFocusLoss(ToLatin1(text), field->Limits) : std::nullopt);
}

// The text after a step of the arrows or of Up and Down.
EMSCRIPTEN_KEEPALIVE const char* KurviloSpinStep(const char* name, const char* text, int direction) {
    const kurvilo::SpinFieldInfo* field = SpinField(name);
    if (!field) return SpinAnswer(std::nullopt);
    return SpinAnswer(kurvilo::SpinStep(ToLatin1(text), field->Limits, direction));
}

// The main picture at start-up: the axes of DrawAxes(1, 1).
EMSCRIPTEN_KEEPALIVE const char* KurviloBareAxes() {
    PictureGeometry picture;
    AddMainAxes(picture, MainPlotView{kurvilo::MainPictureWidth, kurvilo::MainPictureHeight,
                                      MainPlotView::AxisFractionOf(1, 1), 0});
    Json json;
    json.Open().Picture("picture", picture).String("description", kurvilo::BareAxesDescription());
    return Finish(json.Close());
}
}
