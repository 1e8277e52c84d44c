// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/UnitInfoBox.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include "widgets/Controls.h"
#include "HelpTexts.h"
#include "runs/MessageReporter.h"

// Builds the info window with its terms of use, notice and address label, and answers clicks on
// the button and the label. The constructor creates the controls, then FormCreate takes over the
// owner's background colour. ShowInfo opens the window and replaces the label's first text with
// title and version. Clicks on the label arrive through eventFilter, which passes them to
// Label1Click.
TInfoBox::TInfoBox(QWidget* owner)
    : TSecondaryWindow(owner, QStringLiteral("InfoBox"), QStringLiteral("Info"), 451, 255) {
    ui_.OKButton = NewButton(this, "OKButton", QRect(367, 4, 75, 25), QStringLiteral("OK"));
    ui_.OKButton->setDefault(true);

    ui_.Memo1 = NewMemo(this, "Memo1", QRect(8, 37, 433, 209), true, MemoScrollBar::Vertical);
    ui_.Memo1->setPlainText(QString::fromStdString(kurvilo::JoinedLines(kurvilo::TermsOfUse)));

    ui_.InfoLabel =
        NewLabel(this, "InfoLabel", 8, 8, QLatin1Char('\n') + QString::fromUtf8(kurvilo::MakerNotice));
    ui_.Label1 = NewLabel(this, "Label1", 192, 8, QString::fromStdString(kurvilo::InfoAddressText()));
    ui_.Label1->installEventFilter(this);

    setTabOrder(ui_.OKButton, ui_.Memo1);
    ui_.Memo1->setAccessibleName(QStringLiteral("Nutzungsbedingungen"));
    ui_.OKButton->setFocus();
    connect(ui_.OKButton, &QPushButton::clicked, this, [this] { Guarded([this] { OKButtonClick(); }); });

    FormCreate();
}

void TInfoBox::ShowInfo(const QString& Title, const QString& Version) {
    ShowAboveOwner();
    ui_.InfoLabel->setText(
        QString::fromStdString(kurvilo::InfoTitleText(Title.toStdString(), Version.toStdString())));
    // The label was sized for the constructor's text, so it is fitted again to the new one.
    FitLabelToText(ui_.InfoLabel);
}

void TInfoBox::FormCreate() {
    // Without an owner the window keeps its own palette.
    if (!Owner()) return;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Owner()->palette().color(QPalette::Window));
    setPalette(colours);
}

void TInfoBox::OKButtonClick() { close(); }

void TInfoBox::Label1Click() {
    // Whether anything can open the address is the desktop's business.
    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromUtf8(kurvilo::WebAddress)));
}

bool TInfoBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_.Label1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The label receives the release even when the mouse was dragged off it after the press;
        // the rectangle test makes such a release count as a change of mind.
        if (mouse->button() == Qt::LeftButton && ui_.Label1->rect().contains(mouse->position().toPoint()))
            Guarded([this] { Label1Click(); });
    }
    // The event is passed on even after a click, so the label still handles it itself.
    return QWidget::eventFilter(watched, event);
}
