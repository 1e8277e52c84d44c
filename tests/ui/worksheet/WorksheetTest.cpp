// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet: its entries, its text read back with pdftotext against
// what the windows show, its plot rendered with pdftoppm, a table over
// pages, failed saves, and the print path into a PDF file.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <array>
#include <cerrno>
#include <tuple>
#include <gtest/gtest.h>

#include "Forms.h"
#include "TestSupport.h"
#include "main/MainUnit.h"
#include "export/Export.h"
#include "locale/Locale.h"
#include "teaching/CompareUnit.h"
#include "teaching/NewtonUnit.h"
#include "teaching/RombergUnit.h"
#include "widgets/RadioGroup.h"
#include "widgets/SpinEdit.h"
#include "worksheet/WorksheetCommands.h"

namespace {

// Runs the worksheet commands through the main window's handlers and menu entries, then reads the
// PDF files back with poppler's tools. WorksheetTest installs dialogs that answer without a user
// and send all output into a temporary folder. A test finishes its runs first, since the entries
// stay disabled until then, and triggers an entry next. It compares the extracted text or rendered
// page with the labels, tables and samples the windows hold at that moment. The last test needs no
// window: it checks the German error texts alone.
class ScriptedFileDialogs : public FileDialogs {
public:
    // Records what it was asked, then returns Answer unchanged, so a test must set Answer before
    // it triggers the entry.
    QString SaveFileName(QWidget*, const QString& caption, const QString&, const QString& filter) override {
        Captions.append(caption);
        Filters.append(filter);
        return Answer;
    }
    // Always agrees, so no question can hold up a test that saves onto an existing name.
    bool ConfirmOverwrite(QWidget*, const QString&) override { return true; }
    QString Answer;
    QStringList Captions, Filters;
};

// Prints into a PDF file instead of asking for a printer; the preview
// paints its pages there too.
class PdfPrinting : public PrintDialogs {
public:
    // Redirects the caller's own printer object and returns true, as if a user had accepted the
    // dialog. The count lets a test tell that the dialog was asked for exactly once.
    bool ChoosePrinter(QWidget*, QPrinter& printer) override {
        ++Chosen;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PrintFile);
        return true;
    }
    // Paints at once on the redirected printer, so painting is over when this returns. It leaves
    // Chosen alone, which therefore counts print requests and not previews.
    void Preview(QWidget*, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PreviewFile);
        paint(printer);
    }
    QString PrintFile, PreviewFile;
    int Chosen = 0;
};

// A poppler tool's output; the test fails when it cannot run.
QByteArray RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not be started, so a missing tool,
    // a run over 60 seconds and a nonzero exit code all end here.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        // ADD_FAILURE marks the test as failed but lets it go on, and unlike ASSERT_TRUE it may
        // stand in a function that returns a value. The caller then works with empty output.
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

// The text of pages first..last (0: to the end), table rows on one line each.
QString PdfText(const QString& file, int first = 1, int last = 0) {
    // -layout keeps the physical columns, so the cells of one table row stay on one text line.
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(first)};
    if (last > 0) arguments << QStringLiteral("-l") << QString::number(last);
    // The dash in place of an output file makes pdftotext write to standard output, which RunTool
    // collects.
    arguments << file << QStringLiteral("-");
    return QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), arguments));
}

// pdftotext ends each page with a form feed, so a document of two pages holds two of them. A
// failed tool run gives 0.
int PageCount(const QString& file) { return static_cast<int>(PdfText(file).count(QLatin1Char('\f'))); }

class WorksheetTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // folder to write to.
        ASSERT_TRUE(folder.isValid());
        SetFileDialogs(&files);
        SetPrintDialogs(&printing);
        printing.PrintFile = InFolder(QStringLiteral("gedruckt.pdf"));
        printing.PreviewFile = InFolder(QStringLiteral("vorschau.pdf"));
    }
    // The hooks point at members of this fixture. They are taken out before the windows are torn
    // down and before those members are destroyed.
    void TearDown() override {
        SetPrintDialogs(nullptr);
        SetFileDialogs(nullptr);
        FormsTest::TearDown();
    }
    // Only builds the path and creates nothing, so a name such as "weg/blatt.pdf" can point into a
    // folder that does not exist.
    QString InFolder(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Calls the handler directly. The tests read the results right afterwards without waiting,
    // unlike with the comparison.
    static void Draw() {
        Guarded([] { M().PaintButtonClick(Ui().PaintButton); });
    }
    static void Iterate() {
        Guarded([] { M().IterationButtonClick(Ui().IterationButton); });
    }
    static void Integrate(kurvilo::IntegrationRule rule, const QString& count) {
        // The rule's enum value serves as the radio button's index, so the group must list the
        // rules in the order of the enum. Rule and count are set before the handler runs because
        // it takes its input from these controls.
        Ui().RadioGroup->SetItemIndex(static_cast<int>(rule));
        Ui().IntervalSpinEdit->SetText(count);
        Guarded([] { M().IntegrationButtonClick(Ui().IntegrationButton); });
    }
    // The pointer to the comparison window is local to ui/Forms.cpp, unlike NewtonForm or
    // RombergForm, so the window is looked up by type among the top-level widgets.
    static TCompareForm* Compare() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TCompareForm*>(window)) return form;
        return nullptr;
    }
    // Opens the comparison and waits for its run to end.
    static bool CompareAndWait() {
        TCompareForm* form = Compare();
        if (!form) return false;
        // The spy is attached before the entry starts the run. wait() runs the event loop and
        // returns true only for a signal that arrives during the wait, so the run has to end after
        // trigger() has returned. After 60 seconds without a signal the result is false.
        QSignalSpy ended(form, &TCompareForm::RunEnded);
        Ui().VerfahrenVergleichen1->trigger();
        return ended.wait(60000);
    }
    QString SaveWorksheet(const QString& name) {
        files.Answer = InFolder(name);
        Ui().ArbeitsblattSpeichern1->trigger();
        // Returns the path where the file is expected, not one that has been checked: "blatt"
        // gives "blatt.pdf", while "graph.pdf" stays as it is. Passing a name without the ending
        // thus tests that the command adds it.
        return InFolder(name.endsWith(QStringLiteral(".pdf")) ? name : name + QStringLiteral(".pdf"));
    }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so each
    // test starts with an empty one.
    QTemporaryDir folder;
    ScriptedFileDialogs files;
    PdfPrinting printing;
};

// Nothing to put on the sheet at first; any one finished run is enough.
TEST_F(WorksheetTest, EntriesWaitForAFinishedRun) {
    // The lambdas capture nothing and so convert to plain function pointers. An ASSERT_TRUE inside
    // one leaves only that lambda; the checks after c.run() still take place.
    const struct {
        const char* name;
        void (*run)();
    } cases[] = {
        {"Zeichnen", [] { Draw(); }},
        {"Iterieren", [] { Iterate(); }},
        {"Integrieren", [] { Integrate(kurvilo::IntegrationRule::Simpson, QStringLiteral("10")); }},
        {"Vergleich", [] { ASSERT_TRUE(CompareAndWait()); }},
    };
    for (const auto& c : cases) {
        // New windows for each case, so that entries enabled by one run cannot make the next case
        // pass. The actions are fetched afterwards because the earlier ones went with their
        // windows.
        RecreateForms();
        const std::array<QAction*, 3> entries{Ui().ArbeitsblattSpeichern1, Ui().Drucken1,
                                              Ui().Seitenvorschau1};
        for (QAction* entry : entries) EXPECT_FALSE(entry->isEnabled()) << entry->objectName().toStdString();
        c.run();
        for (QAction* entry : entries)
            EXPECT_TRUE(entry->isEnabled()) << c.name << ": " << entry->objectName().toStdString();
    }
    EXPECT_EQ(Ui().Drucken1->shortcut(), QKeySequence(QKeySequence::Print));
}

// Every part of the sheet in the texts the windows show, for the default
// function after each command, the comparison and a Romberg run.
TEST_F(WorksheetTest, HoldsEveryPartInTheWindowsDigits) {
    using kurvilo::IntegrationRule;
    // The order matters: the Romberg run comes before the Simpson run, which then supplies the
    // integration label. The sheet must still hold the Romberg row although another rule ran last.
    Draw();
    Iterate();
    Integrate(IntegrationRule::Romberg, QStringLiteral("6"));
    // The window is hidden, and a finished run refreshes it only while it is visible, so the test
    // refreshes it by hand. The same goes for NewtonForm below.
    RombergForm->Refresh();
    QStringList romberg;
    for (int column = 0; column < 6; ++column)
        romberg << RombergForm->Ui().RombergTableView->item(0, column)->text();
    Integrate(IntegrationRule::Simpson, QStringLiteral("100"));
    ASSERT_TRUE(CompareAndWait());
    NewtonForm->Refresh();

    const QString file = SaveWorksheet(QStringLiteral("blatt"));
    // Comparing the whole list also proves that the file dialog was opened exactly once.
    EXPECT_EQ(files.Captions, QStringList{QStringLiteral("Arbeitsblatt speichern unter")});
    EXPECT_TRUE(files.Filters.front().startsWith(QStringLiteral("PDF-Dokumente (*.pdf)")));
    ASSERT_TRUE(QFile::exists(file));
    const QString text = PdfText(file);
    // The expected texts are read from the labels after all runs. Each must occur unbroken in the
    // extracted text, so only the first 40 characters of the stop text are used: a line break in
    // the PDF would defeat a longer match.
    QStringList expected = {QStringLiteral("Kurvilo – Arbeitsblatt"),
                            QStringLiteral("f(x) = 4x^4+4x^3+4x^2+4x-12"),
                            QStringLiteral("[a; b] = [-2; 2]"),
                            Ui().IterationLabel->text(),
                            Ui().IterationResultLabel->text(),
                            Ui().IntegrationResultLabel->text(),
                            Compare()->Ui().ExactLabel->text(),
                            NewtonForm->Ui().NewtonStopLabel->text().left(40),
                            QStringLiteral("Seite 1 von"),
                            QStringLiteral("Erstellt mit Kurvilo " KURVILO_VERSION)};
    // A few cells of each table, as their windows show them.
    for (int row : {0, 3, 6})
        for (int column : {1, 2, 4}) expected << Compare()->Ui().CompareTable->item(row, column)->text();
    QTableWidget* newton = NewtonForm->Ui().NewtonTable;
    for (int row = 0; row < newton->rowCount(); ++row) expected << newton->item(row, 0)->text();
    expected << romberg;
    // The memo's lines hold tab-separated fields. The lines picked here need at least two fields
    // each, and the memo at least 51 lines.
    const QStringList table = Ui().Memo->toPlainText().split(QLatin1Char('\n'));
    for (int line : {1, 2, 26, 50}) {
        const QStringList fields = table[line].split(QLatin1Char('\t'));
        expected << fields[0] << fields[1];
    }
    // Checks that each part occurs somewhere on the sheet, not where it stands or what stands
    // beside it.
    for (const QString& part : expected) EXPECT_TRUE(text.contains(part)) << part.toStdString();
}

// The comparison's table with the window's "Schranke" and "n für ε", each
// row whole on one line of the page, and the ε they follow: an edit after
// the run changes the window's column, and the sheet follows the window.
TEST_F(WorksheetTest, ComparisonHasTheWindowsBoundsAndTolerance) {
    const struct {
        const char *function, *a, *b, *count, *tolerance;
    } cases[] = {
        {"4x^4+4x^3+4x^2+4x-12", "-2", "2", "100", "1E-6"},
        {"-0,000123456789x^5+98765,4321x^4-0,5x^3+3,25x^2-7x+1", "-123,456", "789,01", "99", "1E-12"},
        {"x^3-2x+1", "0", "1", "10", "0"},
    };
    for (const auto& c : cases) {
        Ui().FunktionEdit->setText(QString::fromUtf8(c.function));
        Ui().IntervalEdit1->setText(QString::fromUtf8(c.a));
        Ui().IntervalEdit2->setText(QString::fromUtf8(c.b));
        Ui().IntervalSpinEdit->SetText(QString::fromUtf8(c.count));
        ASSERT_TRUE(CompareAndWait()) << c.function;
        const CompareFormUi& form = Compare()->Ui();
        form.ToleranceEdit->setText(QString::fromUtf8(c.tolerance));
        const QString text = PdfText(SaveWorksheet(QStringLiteral("vergleich.pdf")));
        const QString flowing = text.simplified();
        EXPECT_TRUE(flowing.contains(form.ConventionLabel->text())) << c.function;
        const bool positive = QString::fromUtf8(c.tolerance) != QStringLiteral("0");
        EXPECT_TRUE(flowing.contains(positive
                                         ? QStringLiteral("Genauigkeit ε = ") + form.ToleranceEdit->text()
                                         : QStringLiteral("„Genauigkeit ε“ ist keine positive Zahl")))
            << c.function;
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Schranke\\s+n für ε"))));
        // The rule's caption, and at the end of its line the two cells.
        auto cell = [&form](int row, int column) {
            return QRegularExpression::escape(form.CompareTable->item(row, column)->text());
        };
        for (int row = 0; row < form.CompareTable->rowCount(); ++row) {
            const QRegularExpression line(
                QStringLiteral("^\\s*%1\\s.*\\s%2\\s+%3\\s*$").arg(cell(row, 0), cell(row, 5), cell(row, 6)),
                QRegularExpression::MultilineOption);
            EXPECT_TRUE(text.contains(line)) << c.function << ": " << line.pattern().toStdString();
        }
    }
}

// The plot is drawn with lines where the curve runs: page 1 rendered, the
// x axis found as the longest dark line, the samples mapped onto it.
TEST_F(WorksheetTest, PageOneShowsTheCurve) {
    Draw();
    const QString file = SaveWorksheet(QStringLiteral("graph.pdf"));
    // With -singlefile pdftoppm adds only ".png" to this root name and no page number, which is
    // why the image is loaded from png + ".png".
    const QString png = InFolder(QStringLiteral("seite"));
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-singlefile"), file, png});
    QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    page = page.convertToFormat(QImage::Format_RGB32);
    auto dark = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    int axisRow = -1, axisLeft = 0, axisLength = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width();) {
            // Measures the dark run from x up to, but not including, end. Dark pixels 3 to 7 give
            // end 8 and length 5, and the scan resumes at 9 because pixel 8 is known to be light.
            // On a light pixel end equals x and the scan moves on by one. The strict comparison
            // keeps the topmost of equally long runs.
            int end = x;
            while (end < page.width() && dark(end, y)) ++end;
            if (end - x > axisLength) std::tie(axisRow, axisLeft, axisLength) = std::tuple(y, x, end - x);
            x = end + 1;
        }
    // A longest run of half the page or less cannot be the axis, and every position computed below
    // would be meaningless.
    ASSERT_GT(axisLength, page.width() / 2);
    const FinishedPlot& plot = *M().State().LastPlot;
    // Pixels per unit of the plot's view, taking the axis to span the full View.Width: an axis of
    // 600 pixels over a width of 300 would give 2.
    const double scale = static_cast<double>(axisLength) / plot.View.Width;
    // The x axis lies HalfHeight below the upper edge of the view, so going up that far from its
    // row gives the row where the view begins.
    const double top = axisRow - plot.View.HalfHeight() * scale;
    // Looks at the 5 by 5 pixels around the point to absorb rounding and line position. The limit
    // of 200 is looser than the 128 used for the axis, so that grey, smoothed edges of a thin line
    // count as ink.
    auto inkNear = [&](double x, double y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
                if (page.rect().contains(px, py) && qGray(page.pixel(px, py)) < 200) return true;
            }
        return false;
    };
    for (int i : {0, 5, 10, 20, 30, 40, 45}) {
        const double x = axisLeft + static_cast<double>(plot.View.Column(i, plot.Count)) * scale;
        const double y =
            top + static_cast<double>(plot.View.Row(plot.Samples[static_cast<std::size_t>(i)].Y)) * scale;
        EXPECT_TRUE(inkNear(x, y)) << "sample " << i << " at " << x << ", " << y;
    }
    // Blank paper away from the curve: above the axis, left of x = -1.
    const double blankX = axisLeft + static_cast<double>(plot.View.Column(3, plot.Count)) * scale;
    // Rows grow downwards, so subtracting 60 view units goes up from the axis. This guards against
    // inkNear succeeding everywhere, for instance on a dark page.
    EXPECT_FALSE(inkNear(blankX, axisRow - 60 * scale));
}

// 609 samples: all 610 lines, continued on page 2.
TEST_F(WorksheetTest, LongValueTableGoesOnOverPages) {
    // The count has to be in place before Draw, which takes the samples that the sheet and this
    // test both use.
    Ui().StutzSpinEdit->SetText(QStringLiteral("609"));
    Draw();
    const QString file = SaveWorksheet(QStringLiteral("lang.pdf"));
    ASSERT_GE(PageCount(file), 2);
    const FinishedPlot& plot = *M().State().LastPlot;
    const QString whole = PdfText(file);
    const QString second = PdfText(file, 2, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("Seite 2 von")));
    // The last row on a later page than the first.
    const auto row = [&plot](int i) {
        // Matches x and f(x) with only white space between them, so a value cannot be paired with
        // one from another row. Escaping keeps signs and separators literal.
        const auto& sample = plot.Samples[static_cast<std::size_t>(i)];
        return QRegularExpression(QRegularExpression::escape(FormatNumber(sample.X, 4)) +
                                  QStringLiteral("\\s+") +
                                  QRegularExpression::escape(FormatNumber(sample.Y, 4)));
    };
    EXPECT_TRUE(PdfText(file, 1, 1).contains(row(0)));
    EXPECT_FALSE(PdfText(file, 1, 1).contains(row(609)));
    EXPECT_TRUE(whole.contains(row(609)));
    // Every row, x beside its f(x).
    int found = 0;
    // The bounds include 0 and 609, hence 610 rows.
    for (int i = 0; i <= 609; ++i)
        if (whole.contains(row(i))) ++found;
    EXPECT_EQ(found, 610);
    // The column heading has to be repeated on the continued page.
    EXPECT_TRUE(second.contains(QStringLiteral("f(x)")));
}

// A save that cannot be written shows the German reason and leaves
// nothing behind.
TEST_F(WorksheetTest, FailedSaveLeavesNoFile) {
    // Without a finished run the save entry would be disabled, and triggering it would do nothing.
    Draw();
    // Takes the name with a folder, so that the second case meets a directory where the file
    // should go.
    ASSERT_TRUE(QDir().mkdir(InFolder(QStringLiteral("ordner.pdf"))));
    const struct {
        QString name;
        QString reason;
    } cases[] = {
        {QStringLiteral("weg/blatt.pdf"), QStringLiteral("existiert nicht")},
        {QStringLiteral("ordner.pdf"), QStringLiteral("bereits einen Ordner")},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the size of 1 below counts this save's error alone.
        Recorded().Clear();
        SaveWorksheet(c.name);
        ASSERT_EQ(Recorded().Errors.size(), 1);
        EXPECT_TRUE(Recorded().Errors.front().contains(c.reason)) << Recorded().Errors.front().toStdString();
    }
    // Hidden entries are listed too, so a leftover temporary file would also show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("ordner.pdf")});
}

// "Drucken…" and "Seitenvorschau…" paint the pages that the file holds.
TEST_F(WorksheetTest, PrintingWritesTheSamePages) {
    // Enough rows for a second page, so that the comparison covers a page break as well.
    Ui().StutzSpinEdit->SetText(QStringLiteral("609"));
    Draw();
    Iterate();
    const QString saved = SaveWorksheet(QStringLiteral("gespeichert.pdf"));
    Ui().Drucken1->trigger();
    EXPECT_EQ(printing.Chosen, 1);
    Ui().Seitenvorschau1->trigger();
    // The extracted text is compared, not the bytes, since PDF files of equal content may still
    // differ in data such as their creation time.
    const QString text = PdfText(saved);
    ASSERT_GE(PageCount(saved), 2);
    EXPECT_EQ(PdfText(printing.PrintFile), text);
    EXPECT_EQ(PdfText(printing.PreviewFile), text);
    EXPECT_TRUE(Recorded().Errors.isEmpty());
}

// Every reason in German; the folder's name where it matters.
TEST(WriteFailureText, NamesTheCommonReasonsInGerman) {
    const QString folder = QStringLiteral("/home/lehrer/Blätter");
    const struct {
        int error;
        const char* text;
    } cases[] = {
        {ENOENT, "Der Ordner „/home/lehrer/Blätter“ existiert nicht."},
        {ENOTDIR, "„/home/lehrer/Blätter“ ist kein Ordner."},
        {EISDIR, "Unter diesem Namen gibt es bereits einen Ordner."},
        {EACCES, "Im Ordner „/home/lehrer/Blätter“ dürfen keine Dateien angelegt werden."},
        {EROFS, "Der Datenträger des Ordners „/home/lehrer/Blätter“ ist schreibgeschützt."},
        {ENOSPC, "Auf dem Datenträger ist nicht genug Platz."},
        {EIO, "Beim Schreiben ist ein Fehler aufgetreten."},
        {0, "Beim Schreiben ist ein Fehler aufgetreten."},
    };
    // The expected texts are UTF-8 bytes with umlauts and German quotation marks, so they are
    // decoded explicitly. EIO and 0 share one text, the general one that names no cause.
    for (const auto& c : cases)
        EXPECT_EQ(WriteFailureText(c.error, folder), QString::fromUtf8(c.text)) << c.error;
}

// A cycling Newton run of 1000 kept rows: the sheet shows its first and
// last rows with one line for those between, the six columns and the
// notes, on a page or two instead of 21; asked for, every row.
TEST_F(WorksheetTest, LongNewtonTableShowsItsEdges) {
    Ui().FunktionEdit->setText(QStringLiteral("x^3-2x+2"));
    Ui().StartEdit->setText(QStringLiteral("0"));
    Iterate();
    const QString file = SaveWorksheet(QStringLiteral("zyklus"));
    const QString text = PdfText(file);
    EXPECT_LE(PageCount(file), 2);
    for (const char* part : {"|x_k − x*|", "|e_(k+1)| / |e_k|²", "… 950 weitere Zeilen, nicht aufgeführt …",
                             "Die Folge wiederholt sich ab x_0 mit der Periode 2."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    const QRegularExpression row999(QStringLiteral("\\n\\s*999\\s+1\\s"));
    EXPECT_TRUE(text.contains(row999));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\n\\s*500\\s"))));

    Ui().ArbeitsblattAlleZeilen1->setChecked(true);
    const QString all = PdfText(SaveWorksheet(QStringLiteral("alle")));
    EXPECT_FALSE(all.contains(QStringLiteral("weitere Zeilen")));
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("\\n\\s*500\\s"))));
}

// Each part computed for another function than the head's says which: the
// Romberg scheme of the default function under a head of x^3-2x on [1; 3].
TEST_F(WorksheetTest, RombergPartNamesItsFunction) {
    Integrate(kurvilo::IntegrationRule::Romberg, QStringLiteral("5"));
    Ui().FunktionEdit->setText(QStringLiteral("x^3-2x"));
    Ui().IntervalEdit1->setText(QStringLiteral("1"));
    Ui().IntervalEdit2->setText(QStringLiteral("3"));
    Draw();
    const QString text = PdfText(SaveWorksheet(QStringLiteral("romberg")));
    const qsizetype scheme = text.indexOf(QStringLiteral("Romberg-Schema"));
    ASSERT_GE(scheme, 0);
    EXPECT_TRUE(text.mid(scheme).contains(QStringLiteral("Für f(x) = 4x^4+4x^3+4x^2+4x-12 auf [-2; 2].")))
        << text.mid(scheme, 300).toStdString();
}

}  // namespace
