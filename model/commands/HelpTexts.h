// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help and info windows' texts and who makes Kurvilo (UTF-8): the
// desktop's windows and the browser page show them from here.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kurvilo {

inline constexpr const char* MakerNotice = "© 2026 Kurvilo-Team";
inline constexpr const char* WebAddress = "www.kurvilo.example";
inline constexpr const char* MailAddress = "info@kurvilo.example";

// The help window: two headings, each over its three lines.
inline constexpr const char* HelpInputHeading = "Hinweise zur Funktionseingabe:";
inline constexpr std::array<const char*, 3> HelpInputNotes = {
    "Malzeichen werden weggelassen.",
    "Potenzen werden mit x^y geschrieben. Negative und Positive Vorzeichen sind erlaubt.",
    "Die Funktion muss ganzrational mit höchster Potenz 5 sein."};
inline constexpr const char* HelpOtherHeading = "Sonstige Hinweise:";
inline constexpr std::array<const char*, 3> HelpOtherNotes = {
    "Sollte bei Benutzung des Programms eine Fehlermeldung erscheinen und sich einer der Buttons ",
    "nicht mehr klicken lassen, weil er deaktiviert ist, so kann er unter Datei -> Alle Buttons aktivieren ",
    "reaktiviert werden."};

// After those, one section for each window of "Extras": its heading, then
// its paragraphs (what its columns mean, how n is counted, what a bound
// assumes). The rules' lines come from the rule table, so a rule's count
// of values and its bound are stated where they are computed.
struct HelpSection {
    std::string Heading;
    std::vector<std::string> Paragraphs;
};
const std::vector<HelpSection>& HelpExtrasSections();
inline constexpr const char* HelpExtrasHeading = "Hinweise zu den Fenstern unter Extras:";
// A section as the help window's memo holds it: the heading, its
// paragraphs, one per line; sections apart by a blank line.
std::string HelpExtrasText();

// The info window's terms, one entry per line.
inline constexpr std::array<const char*, 47> TermsOfUse = {
    "Nutzungsbedingungen für Kurvilo",
    "===============================",
    "",
    "1. Kurvilo ist ein Lernprogramm für die numerische Behandlung",
    "   ganzrationaler Funktionen bis zum fünften Grad. Es darf kostenlos",
    "   und zu jedem Zweck genutzt werden.",
    "",
    "2. Kurvilo ist freie Software. Sie dürfen es kopieren, verändern und",
    "   weitergeben, unverändert oder verändert, kostenlos oder gegen",
    "   Entgelt, unter den Bedingungen der GNU General Public License, wie",
    "   sie von der Free Software Foundation veröffentlicht wird, entweder",
    "   Version 3 der Lizenz oder (nach Ihrer Wahl) jeder späteren Version.",
    "   Wer das Programm weitergibt, muss den Empfängern dieselben Rechte",
    "   einräumen und ihnen den vollständigen Quelltext zugänglich machen;",
    "   auch veränderte Fassungen stehen wieder unter dieser Lizenz.",
    "",
    "3. Alle Ergebnisse werden mit Näherungsverfahren berechnet. Solche",
    "   Verfahren liefern grundsätzlich nur Näherungswerte, deren",
    "   Genauigkeit von der Funktion, vom Intervall, von der Zahl der",
    "   Teilintervalle und Stützstellen und von der begrenzten",
    "   Rechengenauigkeit des Computers abhängt. Prüfen Sie wichtige",
    "   Ergebnisse daher stets mit einem zweiten, unabhängigen Verfahren",
    "   nach. Kurvilo wird in der Hoffnung verbreitet, dass es nützlich",
    "   ist, aber OHNE JEDE GEWÄHRLEISTUNG, sogar ohne die implizite",
    "   Gewährleistung der MARKTREIFE oder der EIGNUNG FÜR EINEN",
    "   BESTIMMTEN ZWECK.",
    "",
    "4. Die Nutzung geschieht auf eigene Gefahr. Gehaftet wird nur, soweit",
    "   das geltende Recht es zwingend vorschreibt.",
    "",
    "5. Das Programm schreibt nur Dateien, die Sie ausdrücklich speichern,",
    "   und merkt sich keine Einstellungen. Es erhebt keine persönlichen",
    "   Daten. Ein Klick auf die Adresse der Website öffnet Ihren Browser.",
    "",
    "6. Kurvilo verwendet freie Bibliotheken wie Qt. Für sie gelten deren",
    "   eigene Lizenzen; die Rechte, die diese Ihnen geben, bleiben erhalten.",
    "",
    "7. Fragen, Fehlerberichte und Vorschläge senden Sie bitte per E-Mail",
    "   an die oben genannte Adresse. Neue Versionen und weitere Hinweise",
    "   finden Sie auf der Website. Ein Anspruch auf Unterstützung oder",
    "   auf die Behebung von Fehlern besteht nicht.",
    "",
    "8. Diese Bedingungen fassen die Lizenz nur zusammen. Rechtlich",
    "   verbindlich ist allein der englische Wortlaut der GNU General",
    "   Public License. Eine Kopie der Lizenz haben Sie mit Kurvilo",
    "   erhalten (im Quelltext die Datei LICENSE, unter Debian die Datei",
    "   /usr/share/common-licenses/GPL-3).",
};

// Lines joined by "\n", as the windows' memos hold them.
template <std::size_t N>
std::string JoinedLines(const std::array<const char*, N>& lines) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) text += (i == 0 ? "" : "\n") + std::string(lines[i]);
    return text;
}

// The info window's labels: "Kurvilo - Version 3.0" over the notice (a
// line break between), and the web and mail addresses.
std::string InfoTitleText(std::string_view title, std::string_view version);
std::string InfoAddressText();

}  // namespace kurvilo
