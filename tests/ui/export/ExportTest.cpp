// SPDX-License-Identifier: GPL-3.0-or-later
// Copying and saving the value table and the pictures, and the context
// menus that offer it.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

#include "widgets/ContextMenu.h"
#include "export/Export.h"
#include "Forms.h"
#include "main/MainUnit.h"
#include "NumberText.h"
#include "cartesian/PaintUnit.h"
#include "widgets/Picture.h"
#include "widgets/SpinEdit.h"
#include "TestSupport.h"
#include "export/ScriptedDialogs.h"

namespace {

using kurvilo::Real;

// A file that can't be opened yields an empty array, the same as an empty file, so a save that
// wrote nothing shows up in the callers as a failed comparison.
QByteArray Contents(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs that; a failure leaves only this helper, and the calling
// test goes on. The data is on disk on return, since the QFile closes when it leaves scope.
void WriteFile(const QString& fileName, const QByteArray& data) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// == alone takes -0.0 and 0.0 as equal, hence the second test on the sign. A NaN equals nothing,
// itself included, so a NaN sample counts as a mismatch.
bool SameBits(Real a, Real b) { return a == b && std::signbit(a) == std::signbit(b); }

// Reads a table back with the program's own conversion and compares every
// value with the samples, bit for bit.
void ExpectTableReadsBack(const QString& text, QChar field, const TSampleArray& samples, int n) {
    // The newline that ends the last row gives one more, empty piece: n = 50 makes 1 header, 51
    // samples and 1 empty end, 53 = n + 3.
    QStringList lines = text.split(QLatin1Char('\n'));
    // Fatal, because the loop below indexes lines up to n + 1 without a check of its own.
    ASSERT_EQ(lines.size(), n + 3) << "header, n + 1 samples, and the end of the last line";
    EXPECT_EQ(lines.front(), QStringLiteral("x") + field + QStringLiteral("f(x)"));
    EXPECT_TRUE(lines.back().isEmpty());
    for (int i = 0; i <= n; ++i) {
        // Sample i stands in line i + 1, behind the header. The numbers have a decimal comma, so
        // the field character must not be a comma, or the split would give more than two fields.
        const QStringList fields = lines[i + 1].split(field);
        ASSERT_EQ(fields.size(), 2) << i;
        const Real x = kurvilo::TextToReal(fields[0].toStdString(), ',');
        const Real y = kurvilo::TextToReal(fields[1].toStdString(), ',');
        EXPECT_TRUE(SameBits(x, samples[i].X)) << i << ": " << fields[0].toStdString();
        EXPECT_TRUE(SameBits(y, samples[i].Y)) << i << ": " << fields[1].toStdString();
    }
}

// GoogleTest builds a new fixture for each test, so each one starts with its own empty folder and
// its own dialog record. QTemporaryDir deletes the folder with its contents when the fixture goes.
class Export : public FormsTest {
protected:
    // A fatal failure here keeps the test body from running, so no test works with a folder that
    // was not created.
    void SetUp() override {
        FormsTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    // Returns when the plot is finished, but events are handled while it runs: a zero timer
    // started beforehand fires in the middle of it, which ExportDuringAPlotTakesTheLastFinishedRun
    // uses.
    static void Draw() {
        Guarded([] { MainForm->PaintButtonClick(MainForm->Ui().PaintButton); });
    }
    QString InFolder(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Answer is the file name the scripted dialog gives back and Replace the reply to the
    // overwrite question. Filters, Folders and OverwriteAsked record what the program passed in,
    // in the order of the calls.
    InstalledDialogs dialogs;
    QTemporaryDir folder;
};

// The widget's object name is not enough to find it, as both windows have an "Image"; the window
// name decides between them.
struct MenuCase {
    const char* window;
    const char* widget;
    QStringList entries;
};

// A window name other than "PaintForm" means the main window. findChild searches all levels below
// it and returns null for an unknown name, which the caller has to check.
QWidget* WidgetOf(const MenuCase& c) {
    QWidget* window = QLatin1String(c.window) == QLatin1String("PaintForm") ? static_cast<QWidget*>(PaintForm)
                                                                            : static_cast<QWidget*>(MainForm);
    return window->findChild<QWidget*>(QLatin1String(c.widget));
}

// A right click, Shift+F10 and the menu key open the same menu; it lists
// the widget's entries.
TEST_F(Export, ContextMenusOpenByMouseAndKeyboard) {
    Draw();
    PaintForm->show();
    const MenuCase cases[] = {
        {"MainForm",
         "Memo",
         {QStringLiteral("Wertetabelle kopieren"), QStringLiteral("Wertetabelle speichern unter…")}},
        {"MainForm", "Image", {QStringLiteral("Bild kopieren"), QStringLiteral("Bild speichern unter…")}},
        {"PaintForm",
         "Image",
         {QStringLiteral("Bild kopieren"), QStringLiteral("Bild speichern unter…"),
          QStringLiteral("Verfahren einzeichnen"), QStringLiteral("Newton-Tangenten einzeichnen")}},
    };
    for (const MenuCase& c : cases) {
        QWidget* widget = WidgetOf(c);
        ASSERT_NE(widget, nullptr) << c.widget;
        // Fetched once per widget: the ways of opening below must all show this very menu, not
        // just some menu.
        QMenu* menu = ContextMenuOf(widget);
        QStringList texts;
        for (const QAction* action : menu->actions()) texts.append(action->text());
        // Other entries may join these.
        for (const QString& entry : c.entries)
            EXPECT_TRUE(texts.contains(entry)) << c.window << "." << c.widget << ": " << entry.toStdString();

        // The index in a failure message counts these from 0: mouse, keyboard context event,
        // Shift+F10, menu key.
        const std::function<void()> openers[] = {
            [widget] {
                // In a scroll area such as the memo, the mouse hits the viewport and not the area
                // around it, so the event must go there; a plain widget gets it directly.
                auto* area = qobject_cast<QAbstractScrollArea*>(widget);
                QWidget* target = area ? area->viewport() : widget;
                QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 30),
                                        target->mapToGlobal(QPoint(20, 30)));
                QApplication::sendEvent(target, &event);
            },
            // The window system's own request after the menu key.
            [widget] {
                // Unlike the mouse event, this one goes to the widget itself even for a scroll
                // area, because a keyboard request is sent to the widget that has the focus.
                QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), widget->mapToGlobal(QPoint()));
                QApplication::sendEvent(widget, &event);
            },
            [widget] { QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier); },
            [widget] { QTest::keyClick(widget, Qt::Key_Menu); },
        };
        for (std::size_t k = 0; k < std::size(openers); ++k) {
            openers[k]();
            // Reached only because the menu opens without waiting for a choice; a menu run modally
            // would hold the opener until it closed.
            EXPECT_TRUE(menu->isVisible()) << c.window << "." << c.widget << " way " << k;
            // Without this the menu left open by one way would make the check of the next one
            // pass.
            menu->hide();
        }
    }
    // F10 alone and Ctrl+Shift+F10 are no way to open it.
    QWidget* memo = MainForm->Ui().Memo;
    QTest::keyClick(memo, Qt::Key_F10);
    // The extra Ctrl must make the difference, since Shift+F10 alone opened this menu in the loop
    // above. The menu was hidden there, so a visible one could only come from these two key
    // presses.
    QTest::keyClick(memo, Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(ContextMenuOf(memo)->isVisible());
}

// The main window's exports wait for the first finished "Zeichnen".
TEST_F(Export, MainWindowEntriesAreDisabledBeforeTheFirstPlot) {
    const MainFormUi& ui = Ui();
    QAction* entries[] = {ui.WertetabelleSpeichern1, ui.GraphSpeichern1, ui.WertetabelleKopieren1,
                          ui.WertetabelleSpeichern2, ui.BildKopieren1,   ui.BildSpeichern1};
    for (QAction* entry : entries) EXPECT_FALSE(entry->isEnabled()) << entry->objectName().toStdString();
    QStringList extras;
    for (const QAction* action : ui.Extras1->actions()) extras.append(Shown(action->text()));
    // Compares the whole list in order, unlike the context menu test, so an entry added, removed
    // or moved in this menu needs a change here. The empty string is the separator. The worksheet
    // entries are listed but are not among those checked for being disabled.
    EXPECT_EQ(extras,
              (QStringList{QStringLiteral("Wertetabelle speichern unter…"),
                           QStringLiteral("Graph speichern unter…"),
                           QStringLiteral("Arbeitsblatt speichern unter…"),
                           QStringLiteral("Arbeitsblatt mit allen Tabellenzeilen"), QString(),
                           QStringLiteral("Verfahren vergleichen…"), QStringLiteral("Romberg-Schema…"),
                           QStringLiteral("Newton-Schritte…"), QStringLiteral("Rechenweg…")}));
    Draw();
    for (QAction* entry : entries) EXPECT_TRUE(entry->isEnabled()) << entry->objectName().toStdString();
}

// The default plot on the clipboard and in a file: every value reads back
// to the sample's bits, among them the 3,253E-19 of x_25.
TEST_F(Export, TableReadsBackToTheSamples) {
    Draw();
    const TSampleArray& samples = M().State().Samples;
    // Makes sure the hard case is really in the data: a table written with a fixed number of
    // decimals would turn this tiny value into 0, and the comparison below would notice.
    ASSERT_EQ(kurvilo::FormatGeneral(samples[25].X, 4, ','), "3,253E-19");

    Ui().WertetabelleKopieren1->trigger();
    const QString copied = QApplication::clipboard()->text();
    // Row 0 of the default plot: f(-2) = 64 - 32 + 16 - 8 - 12 = 28. The clipboard separates the
    // fields with tabs, the file below with semicolons.
    EXPECT_TRUE(copied.startsWith(QStringLiteral("x\tf(x)\n-2\t28\n")));
    ExpectTableReadsBack(copied, QLatin1Char('\t'), samples, 50);

    // Given without a suffix; the file is then looked for under "werte.csv".
    dialogs.Answer = InFolder(QStringLiteral("werte"));
    Ui().WertetabelleSpeichern1->trigger();
    const QByteArray saved = Contents(InFolder(QStringLiteral("werte.csv")));
    EXPECT_TRUE(saved.startsWith("x;f(x)\n-2;28\n"));
    ExpectTableReadsBack(QString::fromUtf8(saved), QLatin1Char(';'), samples, 50);
    EXPECT_EQ(dialogs.Filters.value(0), QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)"));
    EXPECT_TRUE(Recorded().Errors.isEmpty());
}

// Values at the ends of the range and negative zero keep their bits.
TEST(SampleTableText, ExtremeValuesReadBack) {
    TSampleArray samples{};
    const Real values[] = {-0.0L,
                           LDBL_MAX,
                           -LDBL_MAX,
                           LDBL_MIN,
                           std::numeric_limits<Real>::denorm_min(),
                           std::nextafter(1.0L, 2.0L)};
    // Starts at -1 so that ++n gives the index to fill and n ends as the last index in use: six
    // values leave n = 5, the meaning ExpectTableReadsBack gives to n.
    int n = -1;
    // With v in one column and -v in the other, each value is tested with both signs; -0.0 as x
    // puts +0.0 beside it as y.
    for (Real v : values) samples[++n] = {v, -v};
    ExpectTableReadsBack(SampleTableText(samples, static_cast<std::uint16_t>(n), QLatin1Char(';'), ','),
                         QLatin1Char(';'), samples, n);
}

// Huge samples of a real plot: x^5 near the top of the range.
TEST_F(Export, LargestPlotValuesReadBack) {
    M().Ui().FunktionEdit->setText(QStringLiteral("x^5"));
    // The fifth power of 1E985 is 1E4925, still below the largest extended-precision long double
    // of about 1.19E4932.
    M().Ui().IntervalEdit1->setText(QStringLiteral("-1E985"));
    M().Ui().IntervalEdit2->setText(QStringLiteral("1E985"));
    Draw();
    ASSERT_TRUE(Recorded().Errors.isEmpty());
    Ui().WertetabelleKopieren1->trigger();
    ExpectTableReadsBack(QApplication::clipboard()->text(), QLatin1Char('\t'), M().State().Samples, 50);
}

// A copy or save inside a plot's message pass exports the finished run
// before it and leaves the running one alone.
TEST_F(Export, ExportDuringAPlotTakesTheLastFinishedRun) {
    Draw();
    // A copy, not a reference: the second plot overwrites the samples in the state.
    const TSampleArray first = M().State().Samples;
    const QImage firstPicture = Ui().Image->Picture();
    M().Ui().FunktionEdit->setText(QStringLiteral("x"));
    M().Ui().StutzSpinEdit->SetText(QStringLiteral("3"));
    QString copied;
    dialogs.Answer = InFolder(QStringLiteral("graph.png"));
    // Only queues the lambda; it runs inside the second Draw below, when the plot handles events.
    // The captured locals are still alive then.
    QTimer::singleShot(0, MainForm, [&] {
        // Proves that the timer fired during the plot. On failure it leaves only the lambda, so
        // copied stays empty and the table check after Draw fails too.
        ASSERT_TRUE(PaintRunning());
        Ui().WertetabelleKopieren1->trigger();
        copied = QApplication::clipboard()->text();
        Ui().GraphSpeichern1->trigger();
    });
    Draw();
    ExpectTableReadsBack(copied, QLatin1Char('\t'), first, 50);
    // QImage compares formats as well as pixels, and a PNG may load in another format, hence the
    // conversion.
    EXPECT_EQ(QImage::fromData(Contents(InFolder(QStringLiteral("graph.png"))))
                  .convertToFormat(QImage::Format_RGB32),
              firstPicture);
    // The new run has 3 subintervals: a header and the samples x_0 to x_3 make 5 lines. The copied
    // text ends each line with a newline, so the count below is 5 as well.
    EXPECT_EQ(MainForm->Ui().Memo->toPlainText().split(QLatin1Char('\n')).size(), 5);
    Ui().WertetabelleKopieren1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().count(QLatin1Char('\n')), 5);

    // The Cartesian window's picture: the one before its plot began.
    PaintForm->show();
    const QImage axes = PaintForm->Ui().Image->Picture();
    QImage copiedPicture;
    QTimer::singleShot(0, PaintForm, [&] {
        ASSERT_TRUE(CartesianPlotRunning());
        PaintForm->Ui().BildKopieren1->trigger();
        copiedPicture = QApplication::clipboard()->image();
    });
    Guarded([] { PaintForm->DrawFunction(); });
    EXPECT_EQ(copiedPicture.convertToFormat(QImage::Format_RGB32), axes);
    // Shows that the plot did change the picture; otherwise the comparison before it would hold
    // whichever state was copied.
    EXPECT_NE(PaintForm->Ui().Image->Picture(), axes);
}

// Both pictures save and copy their pixels 1:1.
TEST_F(Export, PicturesKeepTheirPixels) {
    Draw();
    PaintForm->show();
    Guarded([] { PaintForm->Button2Click(); });
    // The first two rows save the same picture through two different menu entries, so both must
    // give the same result.
    const struct {
        QAction* save;
        QAction* copy;
        const TImage* image;
    } cases[] = {{Ui().GraphSpeichern1, Ui().BildKopieren1, Ui().Image},
                 {Ui().BildSpeichern1, Ui().BildKopieren1, Ui().Image},
                 {PaintForm->Ui().BildSpeichern1, PaintForm->Ui().BildKopieren1, PaintForm->Ui().Image}};
    int k = 0;
    for (const auto& c : cases) {
        // A new name per case, so no case meets the file of an earlier one. It has no suffix, and
        // the file is read back with ".png" added.
        const QString name = InFolder(QStringLiteral("bild%1").arg(++k));
        dialogs.Answer = name;
        c.save->trigger();
        const QImage saved = QImage::fromData(Contents(name + QStringLiteral(".png")));
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), c.image->Picture()) << k;
        c.copy->trigger();
        EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                  c.image->Picture())
            << k;
    }
    EXPECT_EQ(dialogs.Filters.value(0), QStringLiteral("PNG-Bilder (*.png);;Alle Dateien (*)"));
    EXPECT_TRUE(Recorded().Errors.isEmpty());
}

// At a scale factor of 2 each picture pixel is a square of four.
TEST(DevicePixels, ScaleFactorTwoDoublesEachPixel) {
    QImage picture(3, 2, QImage::Format_RGB32);
    // Red depends only on x and green only on y, which gives all six pixels different colours, so
    // a swapped or shifted pixel can't go unnoticed.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) picture.setPixel(x, y, qRgb(x * 80, y * 120, 7));
    EXPECT_EQ(DevicePixels(picture, 1), picture);
    const QImage shown = DevicePixels(picture, 2);
    // Fatal, since the loop reads pixels up to (5, 3); that last one must come from (2, 1) of the
    // original.
    ASSERT_EQ(shown.size(), QSize(6, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(shown.pixel(x, y), picture.pixel(x / 2, y / 2)) << x << "," << y;
}

// The dialog opens in the folder of the last save; a name without suffix
// gets ".csv"; an existing file is replaced whole only after the question.
TEST_F(Export, SavingAsksBeforeReplacingAndRemembersTheFolder) {
    Draw();
    const QString target = InFolder(QStringLiteral("tabelle.csv"));
    // Far longer than the new table of 51 samples: if the old file were overwritten without being
    // cut, its tail of z would remain and the reading back would fail.
    const QByteArray earlier(100000, 'z');
    WriteFile(target, earlier);

    dialogs.Answer = InFolder(QStringLiteral("tabelle"));
    dialogs.Replace = false;
    Ui().WertetabelleSpeichern1->trigger();
    // The question names the file with its suffix, although the answer was given without one, so
    // the suffix is added before the check for an existing file.
    EXPECT_EQ(dialogs.OverwriteAsked, QStringList{target});
    EXPECT_EQ(Contents(target), earlier);

    dialogs.Replace = true;
    Ui().WertetabelleSpeichern2->trigger();
    ExpectTableReadsBack(QString::fromUtf8(Contents(target)), QLatin1Char(';'), M().State().Samples, 50);
    // Nothing else may remain in the folder, neither a file named "tabelle" nor a helper file of
    // the save.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("tabelle.csv")});
    ASSERT_EQ(dialogs.Folders.size(), 2);
    // An entry is the full path offered to the dialog, the folder joined with the proposed file
    // name. There is one per dialog opened, so index 1 belongs to the second save.
    EXPECT_EQ(dialogs.Folders[1], QDir(folder.path()).filePath(QStringLiteral("Wertetabelle.csv")));
}

// A save that cannot be written shows one error box with the file's name
// and the reason, and leaves the folder as it was; the next dialog opens
// where the last save succeeded, not in the folder that failed.
TEST_F(Export, FailedSaveShowsTheReasonAndLeavesNoFile) {
    Draw();
    // A successful save comes first to set the folder that the failures below must not change. Its
    // file is removed again so that the listing at the end shows only what the failures left.
    dialogs.Answer = InFolder(QStringLiteral("gut.csv"));
    Ui().WertetabelleSpeichern1->trigger();
    ASSERT_TRUE(QFileInfo::exists(dialogs.Answer));
    ASSERT_TRUE(QFile::remove(dialogs.Answer));
    const QString readOnly = InFolder(QStringLiteral("schreibgeschützt"));
    // A folder whose name a save would take as it is.
    const QString folderNamedCsv = InFolder(QStringLiteral("ordner.csv"));
    ASSERT_TRUE(QDir().mkdir(folderNamedCsv));
    ASSERT_TRUE(QDir().mkdir(readOnly));
    // Must come before the write permission is withdrawn. The file itself stays writable, only its
    // folder refuses new files, so rewriting it in place would not give the expected error.
    WriteFile(QDir(readOnly).filePath(QStringLiteral("alt.csv")), "alt\n");
    // The execute bit stays set because a folder can't be entered without it, and alt.csv would be
    // out of reach.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The superuser writes into any folder.
    const bool permissionsBind = geteuid() != 0;
    const struct {
        QString name;
        QString reason;
        bool skip;
    } cases[] = {
        {QDir(readOnly).filePath(QStringLiteral("alt.csv")),
         QStringLiteral("dürfen keine Dateien angelegt werden"), !permissionsBind},
        {InFolder(QStringLiteral("weg/werte.csv")), QStringLiteral("existiert nicht"), false},
        {folderNamedCsv, QStringLiteral("bereits einen Ordner"), false},
    };
    for (const auto& c : cases) {
        if (c.skip) continue;
        // Each case triggers two failing saves, so the errors of the case before must go for the
        // count of one to hold.
        Recorded().Clear();
        dialogs.Answer = c.name;
        Ui().WertetabelleSpeichern1->trigger();
        ASSERT_EQ(Recorded().Errors.size(), 1) << c.name.toStdString();
        const QString& error = Recorded().Errors.front();
        EXPECT_TRUE(error.contains(QFileInfo(c.name).fileName())) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        Ui().WertetabelleSpeichern1->trigger();  // the scripted dialog answers the same again
        // The first attempt's dialog opened before this case had failed; only the second one shows
        // whether the failure changed the remembered folder.
        EXPECT_EQ(dialogs.Folders.back(), QDir(folder.path()).filePath(QStringLiteral("Wertetabelle.csv")))
            << c.name.toStdString();
    }
    // Gives the write permission back; without it QTemporaryDir could not delete alt.csv when it
    // clears the folder.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(QDir(readOnly).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("alt.csv")});
    EXPECT_EQ(Contents(QDir(readOnly).filePath(QStringLiteral("alt.csv"))), QByteArray("alt\n"));
    // Hidden entries are included so that a leftover helper file would show. "weg" must be absent
    // too: a save does not create a folder that is not there.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("ordner.csv"), QStringLiteral("schreibgeschützt")}));
}

}  // namespace
