// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's worker calls: the main window's two commands on the
// fields' texts. The answer is one line per item, its kind and a tab
// before the text: "message", "error", "label", "result".

#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "MainCommands.h"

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

const char* Answer(const kurvilo::CommandOutcome& outcome) {
    static std::string answer;
    answer.clear();
    for (const std::string& message : outcome.Messages) answer += "message\t" + message + "\n";
    if (outcome.Error) answer += "error\t" + *outcome.Error + "\n";
    if (outcome.Label) answer += "label\t" + *outcome.Label + "\n";
    if (outcome.ResultLabel) answer += "result\t" + *outcome.ResultLabel + "\n";
    return answer.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* KurviloIterate(const char* function, const char* a, const char* b,
                                                const char* start, const char* precision) {
    return Answer(kurvilo::IterateCommand(Fields(function, a, b), ToLatin1(start), ToLatin1(precision)));
}

// "Abbrechen" ends the worker itself, so the run needs no cancel flag.
EMSCRIPTEN_KEEPALIVE const char* KurviloIntegrate(const char* function, const char* a, const char* b,
                                                  int rule, const char* count) {
    const bool cancelRequested = false;
    return Answer(kurvilo::IntegrateCommand(Fields(function, a, b), rule, ToLatin1(count), cancelRequested,
                                            kurvilo::NoPass{}, kurvilo::OneThreadPlan()));
}

// What the page shows once "Abbrechen" has ended a run.
EMSCRIPTEN_KEEPALIVE const char* KurviloCancelledText() { return kurvilo::CancelledText; }
}
