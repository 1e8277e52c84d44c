// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpUnit.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "widgets/Controls.h"
#include "HelpTexts.h"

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
    ui_.Label1 = NewLabel(this, "Label1", 16, 16, QString::fromUtf8(kurvilo::HelpInputHeading));
    QStringList inputNotes;
    for (const char* line : kurvilo::HelpInputNotes) inputNotes << QString::fromUtf8(line);
    QStringList otherNotes;
    for (const char* line : kurvilo::HelpOtherNotes) otherNotes << QString::fromUtf8(line);
    ui_.Memo1 = NewMemo(this, "Memo1", QRect(16, 32, 473, 49), true, MemoScrollBar::None);
    ui_.Memo1->setPlainText(QString::fromStdString(kurvilo::JoinedLines(kurvilo::HelpInputNotes)));
    ui_.Label2 = NewLabel(this, "Label2", 16, 104, QString::fromUtf8(kurvilo::HelpOtherHeading));
    ui_.Memo2 = NewMemo(this, "Memo2", QRect(16, 120, 473, 49), false, MemoScrollBar::None);
    ui_.Memo2->setPlainText(QString::fromStdString(kurvilo::JoinedLines(kurvilo::HelpOtherNotes)));
    FitFontToLines({ui_.Memo1, ui_.Memo2}, inputNotes + otherNotes);
    ui_.NoticeLabel = NewLabel(this, "NoticeLabel", 16, 188, QString::fromUtf8(kurvilo::MakerNotice));

    // The Extras notes are too long for the window's empty space, so they
    // take its place on a second page, in the window's own font; the
    // button sits in the free corner beside the notice.
    ui_.ExtrasLabel = NewLabel(this, "ExtrasLabel", 16, 16, QString::fromUtf8(kurvilo::HelpExtrasHeading));
    ui_.ExtrasMemo = NewMemo(this, "ExtrasMemo", QRect(16, 32, 473, 145), true, MemoScrollBar::Vertical);
    ui_.ExtrasMemo->setPlainText(QString::fromStdString(kurvilo::HelpExtrasText()));
    ui_.ExtrasMemo->setAccessibleName(QStringLiteral("Hinweise zu den Extras-Fenstern"));
    ui_.PageButton = NewButton(this, "PageButton", QRect(369, 184, 120, 25), QString());
    connect(ui_.PageButton, &QPushButton::clicked, this, [this] { ShowExtrasPage(!ExtrasPageShown()); });
    ShowExtrasPage(false);

    setTabOrder(ui_.Memo1, ui_.Memo2);
    setTabOrder(ui_.Memo2, ui_.ExtrasMemo);
    setTabOrder(ui_.ExtrasMemo, ui_.PageButton);
    ui_.Label1->setBuddy(ui_.Memo1);
    ui_.Label2->setBuddy(ui_.Memo2);
    ui_.ExtrasLabel->setBuddy(ui_.ExtrasMemo);
    // The caption is the window's name in code; a screen reader says what it is.
    setAccessibleName(QStringLiteral("Hilfe"));
}

bool THelpForm::ExtrasPageShown() const { return !ui_.ExtrasMemo->isHidden(); }

void THelpForm::ShowExtrasPage(bool extras) {
    const bool hadFocus = ui_.PageButton->hasFocus();
    for (QWidget* first : {static_cast<QWidget*>(ui_.Label1), static_cast<QWidget*>(ui_.Memo1),
                           static_cast<QWidget*>(ui_.Label2), static_cast<QWidget*>(ui_.Memo2)})
        first->setHidden(extras);
    ui_.ExtrasLabel->setHidden(!extras);
    ui_.ExtrasMemo->setHidden(!extras);
    ui_.PageButton->setText(extras ? QStringLiteral("Zurück") : QStringLiteral("Extras-Fenster"));
    ui_.PageButton->setAccessibleName(extras ? QStringLiteral("Zurück zu den Hinweisen zur Funktionseingabe")
                                             : QStringLiteral("Hinweise zu den Extras-Fenstern zeigen"));
    if (hadFocus) (extras ? static_cast<QWidget*>(ui_.ExtrasMemo) : ui_.Memo1)->setFocus();
}
