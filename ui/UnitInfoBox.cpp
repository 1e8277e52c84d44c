/*
 * Fills the info window with terms and addresses once, at construction, and with title and version
 * at each showing. ShowInfo disables the main window; the OK button and the window's own close
 * button both end in closeEvent, which enables it again through FormClose, so the two calls must
 * stay paired. Clicks on the address label come in through the event filter.
 */
#include "UnitInfoBox.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include "Forms.h"
#include "MainUnit.h"
#include "MakerInfo.h"
#include "MessageReporter.h"

namespace {

QStringList TermsOfUseLines() {
    QStringList lines;
    // The array's declared size must match its entries: a surplus element would be a null pointer,
    // which fromUtf8 turns into an extra blank line.
    for (const char* line : maker::TermsOfUse) lines.append(QString::fromUtf8(line));
    return lines;
}

}  // namespace

TInfoBox::TInfoBox() {
    setObjectName(QStringLiteral("InfoBox"));
    SetupFixedWindow(this, QStringLiteral("Info"), 451, 255);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(367, 4, 75, 25);
    OKButton->setDefault(true);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 37, 433, 209);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->document()->setDocumentMargin(1);
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setPlainText(TermsOfUseLines().join(QLatin1Char('\n')));

    // The leading line break keeps the first line free for title and version, so the notice
    // already stands on the second line before ShowInfo runs.
    InfoLabel = NewLabel(this, "InfoLabel", 8, 8, QLatin1Char('\n') + QString::fromUtf8(maker::Notice));
    Label1 = NewLabel(this, "Label1", 192, 8,
                      QStringLiteral("Website: ") + QString::fromUtf8(maker::WebAddress) +
                          QStringLiteral("\nE-Mail: ") + QString::fromUtf8(maker::MailAddress));
    // A QLabel has no signal for a plain click, so its mouse events are watched instead.
    Label1->installEventFilter(this);

    setTabOrder(OKButton, Memo1);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, [this] { Guarded([this] { OKButtonClick(); }); });

    FormCreate();
}

void TInfoBox::ShowInfo(const QString& Title, const QString& Version) {
    CentreOnScreen(this);
    show();
    activateWindow();
    if (MainForm) MainForm->DisableForSecondaryWindow();
    // The notice goes on a line of its own (a carriage return in the text).
    const QString text = Title + QStringLiteral(" - Version ") + Version + QLatin1Char('\r') +
                         QString::fromUtf8(maker::Notice);
    // Title "A" and version "2" give "A - Version 2" above the notice. A carriage return inside
    // the title would become a line break too.
    InfoLabel->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    FitLabelToText(InfoLabel);
}

void TInfoBox::FormCreate() {
    // Without a main window the default colours stay. The colour is copied once, so later changes
    // there are not followed.
    if (!MainForm) return;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, MainForm->palette().color(QPalette::Window));
    setPalette(colours);
}

void TInfoBox::OKButtonClick() { close(); }

void TInfoBox::Label1Click() {
    // Whether anything can open the address is the desktop's business.
    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromUtf8(maker::WebAddress)));
}

void TInfoBox::FormClose() {
    if (MainForm) MainForm->EnableAfterSecondaryWindow();
}

void TInfoBox::closeEvent(QCloseEvent* event) {
    // Runs while this window is still visible, so the main window is enabled again before this one
    // hides.
    FormClose();
    event->accept();
}

bool TInfoBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The label keeps the mouse after a press, so a release can arrive from outside it;
        // dragging off the label before letting go therefore cancels the click.
        if (mouse->button() == Qt::LeftButton && Label1->rect().contains(mouse->position().toPoint()))
            Guarded([this] { Label1Click(); });
    }
    return QWidget::eventFilter(watched, event);
}
