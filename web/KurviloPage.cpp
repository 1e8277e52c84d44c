// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's workers call: the main window's commands on the fields'
// texts. Every answer is a JSON object: "messages" (the plain message
// boxes, in order), "error" (the error box's text), the labels a command
// wrote ("label", "result") and, for the pictures, their geometry.

#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "MainCommands.h"
#include "MainPlotView.h"
#include "PageJson.h"
#include "PictureGeometry.h"

namespace {

// A field's UTF-8 text as the Latin-1 the model reads; a character beyond
// Latin-1 becomes "?", as on the desktop.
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

Json Answer;

void Messages(Json& json, const std::vector<std::string>& messages) {
    json.OpenArray("messages");
    for (const std::string& message : messages) json.String(message);
    json.CloseArray();
}

const char* Outcome(const kurvilo::CommandOutcome& outcome) {
    Json json;
    json.Open();
    Messages(json, outcome.Messages);
    if (outcome.Error) json.String("error", *outcome.Error);
    if (outcome.Label) json.String("label", *outcome.Label);
    if (outcome.ResultLabel) json.String("result", *outcome.ResultLabel);
    Answer = json.Close();
    return Answer.Text();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* KurviloIterate(const char* function, const char* a, const char* b,
                                                const char* start, const char* precision) {
    return Outcome(kurvilo::IterateCommand(Fields(function, a, b), ToLatin1(start), ToLatin1(precision)));
}

// "Abbrechen" ends the worker itself, so the run needs no cancel flag.
EMSCRIPTEN_KEEPALIVE const char* KurviloIntegrate(const char* function, const char* a, const char* b,
                                                  int rule, const char* count) {
    const bool cancelRequested = false;
    return Outcome(kurvilo::IntegrateCommand(Fields(function, a, b), rule, ToLatin1(count), cancelRequested,
                                             kurvilo::NoPass{}, kurvilo::OneThreadPlan()));
}

// What the page shows once "Abbrechen" has ended a run.
EMSCRIPTEN_KEEPALIVE const char* KurviloCancelledText() {
    kurvilo::CommandOutcome outcome;
    outcome.ResultLabel = kurvilo::CancelledText;
    return Outcome(outcome);
}

// The main picture at start-up: the axes of DrawAxes(1, 1).
EMSCRIPTEN_KEEPALIVE const char* KurviloBareAxes() {
    PictureGeometry picture;
    AddMainAxes(picture, MainPlotView{609, 569, MainPlotView::AxisFractionOf(1, 1), 0});
    Json json;
    json.Open().Picture("picture", picture);
    Answer = json.Close();
    return Answer.Text();
}
}
