// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpUnit.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>

#include "widgets/Controls.h"
#include "help/MakerInfo.h"

namespace {

// The lines were laid out for a narrower face than many platforms have. A
// line wider than its memo would wrap into rows below the visible height,
// so the memos' font shrinks by half points until every line fits.
void FitFontToLines(const QList<QPlainTextEdit*>& memos, const QStringList& lines) {
    constexpr qreal SmallestSize = 6;
    const QPlainTextEdit* memo = memos.front();
    const int available =
        memo->width() - 2 * memo->frameWidth() - 2 * static_cast<int>(memo->document()->documentMargin()) - 1;
    QFont font = memo->font();
    auto widest = [&lines](const QFont& f) {
        const QFontMetricsF metrics(f);
        qreal width = 0;
        for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line.trimmed()));
        return width;
    };
    while (widest(font) > available && font.pointSizeF() > SmallestSize)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    for (QPlainTextEdit* each : memos) each->setFont(font);
}

}  // namespace

THelpForm::THelpForm(QWidget* owner)
    : TSecondaryWindow(owner, QStringLiteral("HelpForm"), QStringLiteral("HelpForm"), 504, 213) {
    ui_.Label1 = NewLabel(this, "Label1", 16, 16, QStringLiteral("Hinweise zur Funktionseingabe:"));
    const QStringList inputNotes = {
        QStringLiteral("Malzeichen werden weggelassen."),
        QStringLiteral("Potenzen werden mit x^y geschrieben. Negative und Positive Vorzeichen sind erlaubt."),
        QStringLiteral("Die Funktion muss ganzrational mit höchster Potenz 5 sein.")};
    const QStringList otherNotes = {
        QStringLiteral(
            "Sollte bei Benutzung des Programms eine Fehlermeldung erscheinen und sich einer der Buttons "),
        QStringLiteral(
            "nicht mehr klicken lassen, weil er deaktiviert ist, so kann er unter Datei -> Alle Buttons "
            "aktivieren "),
        QStringLiteral("reaktiviert werden.")};
    ui_.Memo1 = NewMemo(this, "Memo1", QRect(16, 32, 473, 49), true, MemoScrollBar::None);
    ui_.Memo1->setPlainText(inputNotes.join(QLatin1Char('\n')));
    ui_.Label2 = NewLabel(this, "Label2", 16, 104, QStringLiteral("Sonstige Hinweise:"));
    ui_.Memo2 = NewMemo(this, "Memo2", QRect(16, 120, 473, 49), false, MemoScrollBar::None);
    ui_.Memo2->setPlainText(otherNotes.join(QLatin1Char('\n')));
    FitFontToLines({ui_.Memo1, ui_.Memo2}, inputNotes + otherNotes);
    ui_.NoticeLabel = NewLabel(this, "NoticeLabel", 16, 188, QString::fromUtf8(maker::Notice));

    setTabOrder(ui_.Memo1, ui_.Memo2);
    ui_.Label1->setBuddy(ui_.Memo1);
    ui_.Label2->setBuddy(ui_.Memo2);
    // The caption is the window's name in code; a screen reader says what it is.
    setAccessibleName(QStringLiteral("Hilfe"));
}
