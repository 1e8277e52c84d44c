#include "Forms.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QStringList>
#include <algorithm>
#include <QScreen>
#include <QWidget>

#include "HelpUnit.h"
#include "MainUnit.h"
#include "PaintUnit.h"
#include "UnitInfoBox.h"

TMainForm* MainForm = nullptr;
TInfoBox* InfoBox = nullptr;
THelpForm* HelpForm = nullptr;
TPaintForm* PaintForm = nullptr;

void CreateForms() {
    MainForm = new TMainForm;
    InfoBox = new TInfoBox;
    HelpForm = new THelpForm;
    PaintForm = new TPaintForm;
    CentreOnScreen(MainForm);
    MainForm->show();
}

void DestroyForms() {
    delete PaintForm;
    PaintForm = nullptr;
    delete HelpForm;
    HelpForm = nullptr;
    delete InfoBox;
    InfoBox = nullptr;
    delete MainForm;
    MainForm = nullptr;
}

QFont FormFont() {
    QFont font = QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"))
                     ? QFont(QStringLiteral("MS Sans Serif"))
                     : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}

void SetupFixedWindow(QWidget* window, const QString& caption, int clientWidth, int clientHeight) {
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window->setWindowTitle(caption);
    window->setFont(FormFont());
    window->setFixedSize(clientWidth, clientHeight);
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void FitLabelToText(QLabel* label) {
    const QFontMetrics metrics(label->font());
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines) {
        if (line.isEmpty()) continue;
        // The advance, or more where the last glyph reaches beyond it.
        width = std::max({width, metrics.horizontalAdvance(line), metrics.boundingRect(line).right() + 1});
    }
    const int lineHeight = std::max(13, metrics.lineSpacing());
    label->resize(width, lineHeight * static_cast<int>(lines.size()));
}

QLabel* NewLabel(QWidget* parent, const char* name, int left, int top, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    FitLabelToText(label);
    return label;
}
