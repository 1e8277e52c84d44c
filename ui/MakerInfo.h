// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who makes Kurvilo and on which terms it may be used: shown by the help
// and info windows and the main window's notice. UTF-8.

#include <array>

namespace maker {

inline constexpr const char* Notice = "© 2026 Kurvilo-Team";
// Written without a scheme, the way the info window shows it. The same string is opened on a
// click, which works because QUrl::fromUserInput adds the missing scheme; a plain QUrl made from
// it would be a relative address with no host.
inline constexpr const char* WebAddress = "www.kurvilo.example";
// Only displayed, as the second line of the info window's address label; a click on that line
// opens the website too, since the whole label is one click target. Clause 7 of the terms points
// to the address named above, so a window that lists the terms has to show this one over them.
inline constexpr const char* MailAddress = "info@kurvilo.example";

// One entry per line, as the info window lists them.
inline constexpr std::array<const char*, 47> TermsOfUse = {
    "Nutzungsbedingungen für Kurvilo",
    "===============================",
    "",
    "1. Kurvilo ist ein Lernprogramm für die numerische Behandlung",
    "   ganzrationaler Funktionen bis zum fünften Grad. Es darf kostenlos",
    "   zu privaten und schulischen Zwecken genutzt werden.",
    "",
    "2. Das Programm darf unverändert kopiert und an Dritte weitergegeben",
    "   werden, wenn dies unentgeltlich geschieht und diese Bedingungen",
    "   beiliegen. Die Weitergabe gegen Entgelt, auch als Beigabe zu",
    "   Büchern, Zeitschriften oder Datenträgern, bedarf der vorherigen",
    "   schriftlichen Zustimmung des Kurvilo-Teams. Das Programm darf",
    "   weder verändert noch zurückentwickelt noch in Teilen in andere",
    "   Programme übernommen werden, soweit das Gesetz dies nicht",
    "   ausdrücklich erlaubt.",
    "",
    "3. Alle Ergebnisse werden mit Näherungsverfahren berechnet. Solche",
    "   Verfahren liefern grundsätzlich nur Näherungswerte, deren",
    "   Genauigkeit von der Funktion, vom Intervall, von der Zahl der",
    "   Teilintervalle und Stützstellen und von der begrenzten",
    "   Rechengenauigkeit des Computers abhängt. Das Kurvilo-Team",
    "   übernimmt keine Gewähr dafür, dass die berechneten Nullstellen,",
    "   Flächeninhalte, Funktionswerte und Graphen richtig, vollständig",
    "   oder für einen bestimmten Zweck geeignet sind. Prüfen Sie",
    "   wichtige Ergebnisse daher stets mit einem zweiten, unabhängigen",
    "   Verfahren nach.",
    "",
    "4. Die Nutzung geschieht auf eigene Gefahr. Für Schäden wird nur bei",
    "   Vorsatz und grober Fahrlässigkeit gehaftet.",
    "",
    "5. Das Programm liest und schreibt keine Dateien und speichert keine",
    "   Einstellungen. Es erhebt keine persönlichen Daten; nur ein Klick",
    "   auf die Adresse der Website übergibt diese an Ihren Webbrowser.",
    "",
    "6. Alle Rechte an Programm, Namen und Dokumentation liegen beim",
    "   Kurvilo-Team. Marken gehören ihren jeweiligen Inhabern.",
    "",
    "7. Fragen, Fehlerberichte und Vorschläge senden Sie bitte per E-Mail",
    "   an die oben genannte Adresse. Neue Versionen und weitere Hinweise",
    "   finden Sie auf der Website. Ein Anspruch auf Unterstützung oder",
    "   auf die Behebung von Fehlern besteht nicht.",
    "",
    "8. Es gilt das Recht der Bundesrepublik Deutschland. Sollte eine",
    "   dieser Bestimmungen unwirksam sein oder werden, so bleibt die",
    "   Wirksamkeit der übrigen Bestimmungen davon unberührt. An die",
    "   Stelle der unwirksamen Bestimmung tritt eine Regelung, die ihrem",
    "   Zweck am nächsten kommt.",
};

}  // namespace maker
