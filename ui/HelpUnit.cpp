/*
 * Builds the help window, two labelled memos with German notes and a notice line below them, and
 * gives control back to the main window when it closes. The constructor makes the controls through
 * NewLabel and NewMemo; then FitFontToLines measures the notes of both memos together and gives
 * both one font size. Closing runs from closeEvent to FormClose, which enables the main window
 * again.
 */
#include "HelpUnit.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>

#include "Forms.h"
#include "MainUnit.h"
#include "MakerInfo.h"

namespace {

// The lines were laid out for a narrower face than many platforms have. A
// line wider than its memo would wrap into rows below the visible height,
// so the memos' font shrinks by half points until every line fits.
void FitFontToLines(const QList<QPlainTextEdit*>& memos, const QStringList& lines) {
    constexpr qreal SmallestSize = 6;
    // The first memo stands for all of them: its width and font decide, so the list must not be
    // empty and the memos should be equally wide. With a frame of 1 pixel, 473 - 2 - 2 - 1 leaves
    // 468 pixels for a line.
    const QPlainTextEdit* memo = memos.front();
    const int available =
        memo->width() - 2 * memo->frameWidth() - 2 * static_cast<int>(memo->document()->documentMargin()) - 1;
    // A font sized in pixels reports -1 points, so the loop below leaves it as it is.
    QFont font = memo->font();
    auto widest = [&lines](const QFont& f) {
        const QFontMetricsF metrics(f);
        qreal width = 0;
        for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line.trimmed()));
        return width;
    };
    while (widest(font) > available && font.pointSizeF() > SmallestSize) font.setPointSizeF(font.pointSizeF() - 0.5);
    for (QPlainTextEdit* each : memos) each->setFont(font);
}

QPlainTextEdit* NewMemo(QWidget* parent, const char* name, const QRect& geometry, const QStringList& lines,
                        bool readOnly) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setGeometry(geometry);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->document()->setDocumentMargin(1);
    // Tab moves on to the next control, as in a classic memo.
    memo->setTabChangesFocus(true);
    memo->setPlainText(lines.join(QLatin1Char('\n')));
    if (readOnly) {
        memo->setReadOnly(true);
        // Comes after setReadOnly, which sets interaction flags of its own and would replace
        // these.
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    return memo;
}

}  // namespace

THelpForm::THelpForm() {
    setObjectName(QStringLiteral("HelpForm"));
    SetupFixedWindow(this, QStringLiteral("HelpForm"), 504, 213);

    Label1 = NewLabel(this, "Label1", 16, 16, QStringLiteral("Hinweise zur Funktionseingabe:"));
    const QStringList inputNotes = {
        QStringLiteral("Malzeichen werden weggelassen."),
        QStringLiteral("Potenzen werden mit x^y geschrieben. Negative und Positive Vorzeichen sind erlaubt."),
        QStringLiteral("Die Funktion muss ganzrational mit höchster Potenz 5 sein.")};
    const QStringList otherNotes = {
        QStringLiteral("Sollte bei Benutzung des Programms eine Fehlermeldung erscheinen und sich einer der Buttons "),
        QStringLiteral("nicht mehr klicken lassen, weil er deaktiviert ist, so kann er unter Datei -> Alle Buttons "
                       "aktivieren "),
        QStringLiteral("reaktiviert werden.")};
    Memo1 = NewMemo(this, "Memo1", QRect(16, 32, 473, 49), inputNotes, true);
    Label2 = NewLabel(this, "Label2", 16, 104, QStringLiteral("Sonstige Hinweise:"));
    Memo2 = NewMemo(this, "Memo2", QRect(16, 120, 473, 49), otherNotes, false);
    // Has to follow NewMemo, which sets the document margin that the available width depends on.
    FitFontToLines({Memo1, Memo2}, inputNotes + otherNotes);
    NoticeLabel = NewLabel(this, "NoticeLabel", 16, 188, QString::fromUtf8(maker::Notice));

    setTabOrder(Memo1, Memo2);
}

void THelpForm::FormClose() {
    // Without a main window there is nothing to enable.
    if (MainForm) MainForm->EnableAfterSecondaryWindow();
}

void THelpForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}
