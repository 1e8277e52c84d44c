// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who makes Kurvilo and on which terms it may be used: shown by the help
// and info windows and the main window's notice. UTF-8.

#include <array>

namespace maker {

inline constexpr const char* Notice = "© 2026 Kurvilo-Team";
// Written without a scheme, because the info window shows it as it stands. Label1Click therefore
// opens it through QUrl::fromUserInput, which supplies the missing scheme; the plain QUrl
// constructor would take it for a relative path.
inline constexpr const char* WebAddress = "www.kurvilo.example";
// Shown as text only, on the second line of the info window's Label1. The seventh point of the
// terms speaks of the address named above, so it has to stay visible above the memo with the
// terms.
inline constexpr const char* MailAddress = "info@kurvilo.example";

// One entry per line, as the info window lists them.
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

}  // namespace maker
