// SPDX-License-Identifier: GPL-3.0-or-later
// The help and info views' texts for the page, from the model.

#include <emscripten/emscripten.h>

#include "HelpTexts.h"
#include "PageBridge.h"
#include "PageJson.h"

namespace {

template <std::size_t N>
void Lines(Json& json, std::string_view key, const std::array<const char*, N>& lines) {
    json.OpenArray(key);
    for (const char* line : lines) json.String(line);
    json.CloseArray();
}

}  // namespace

extern "C" {

// The help window's headings and lines and its sections on the Extras
// windows, the info window's title line (as
// "Info" shows it, with the program's title and version), its addresses
// and terms, the maker's notice.
EMSCRIPTEN_KEEPALIVE const char* KurviloHelpInfo() {
    using namespace kurvilo;
    Json json;
    json.Open().String("notice", MakerNotice);
    json.Object("help").String("label1", HelpInputHeading);
    Lines(json, "memo1", HelpInputNotes);
    json.String("label2", HelpOtherHeading);
    Lines(json, "memo2", HelpOtherNotes);
    json.String("extrasHeading", HelpExtrasHeading).OpenArray("extras");
    for (const HelpSection& section : HelpExtrasSections()) {
        json.Open().String("heading", section.Heading).OpenArray("paragraphs");
        for (const std::string& paragraph : section.Paragraphs) json.String(paragraph);
        json.CloseArray().Close();
    }
    json.CloseArray().Close();
    json.Object("info")
        .String("label", InfoTitleText("Kurvilo", KURVILO_VERSION))
        .String("address", InfoAddressText())
        .String("web", WebAddress);
    Lines(json, "terms", TermsOfUse);
    json.Close();
    return Finish(json.Close());
}
}
