// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/Export.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <unistd.h>

#include "locale/Locale.h"
#include "runs/MessageReporter.h"
#include "NumberText.h"

namespace {

// Turns samples and pictures into bytes and writes them to files the user picks. SaveAs leads the
// way: it gets a name from Dialogs(), completes the suffix, asks before replacing a file and hands
// the bytes to WriteWholeFile. When that fails, FailureReason and WriteFailureText supply the
// German sentence that SaveAs shows through Reporter(). Two pieces of state outlive a call: the
// installed dialogs, null while the real ones are in use, and the folder remembered by LastFolder.
FileDialogs* installed = nullptr;

// Where the next save dialog opens: the folder of the last save, at first
// the documents folder where there is one.
QString& LastFolder() {
    // Worked out once, on the first call; after that only SaveAs changes it, through the returned
    // reference.
    static QString folder = [] {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }();
    return folder;
}

QString Quoted(const QString& text) { return QStringLiteral("„") + text + QStringLiteral("“"); }

// Why QSaveFile failed, in the user's words: the usual causes found by
// looking at the target and its folder, the rest from the write's error.
QString FailureReason(const QString& fileName, const QSaveFile& file) {
    const QFileInfo info(fileName);
    const QFileInfo folder(info.absolutePath());
    // Stays 0 when no check below matches, which WriteFailureText turns into its general sentence.
    int error = 0;
    // The first match wins, so the order matters: a missing folder also fails isDir() and would be
    // reported as "not a folder" if that were asked first.
    if (!folder.exists())
        error = ENOENT;
    else if (!folder.isDir())
        error = ENOTDIR;
    else if (info.isDir())
        error = EISDIR;
    else if (::access(QFile::encodeName(folder.filePath()).constData(), W_OK) != 0)
        error = errno;  // EACCES, EROFS
    else if (info.exists() && !info.isWritable())
        return QStringLiteral("Die vorhandene Datei ist schreibgeschützt.");
    else if (file.error() == QFileDevice::ResourceError)
        error = ENOSPC;
    return WriteFailureText(error, folder.filePath());
}

}  // namespace

// The folder appears only in sentences about the folder itself; a wrong target name or a full disk
// is described without it.
QString WriteFailureText(int error, const QString& folder) {
    switch (error) {
    case ENOENT: return QStringLiteral("Der Ordner %1 existiert nicht.").arg(Quoted(folder));
    case ENOTDIR: return QStringLiteral("%1 ist kein Ordner.").arg(Quoted(folder));
    case EISDIR: return QStringLiteral("Unter diesem Namen gibt es bereits einen Ordner.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Im Ordner %1 dürfen keine Dateien angelegt werden.").arg(Quoted(folder));
    case EROFS:
        return QStringLiteral("Der Datenträger des Ordners %1 ist schreibgeschützt.").arg(Quoted(folder));
    case ENOSPC:
    case EDQUOT: return QStringLiteral("Auf dem Datenträger ist nicht genug Platz.");
    default: return QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten.");
    }
}

QString SampleTableText(const TSampleArray& samples, std::uint16_t n, QChar fieldSeparator,
                        char decimalSeparator) {
    QString text = QStringLiteral("x") + fieldSeparator + QStringLiteral("f(x)\n");
    // Both ends count: n = 2 gives three sample lines after the heading, so samples must hold n +
    // 1 entries. The int counter can pass n even at 65535, where a 16-bit one would wrap round and
    // never end.
    for (int i = 0; i <= n; ++i) {
        text += FromLatin1(kurvilo::ShortestText(samples[i].X, decimalSeparator));
        text += fieldSeparator;
        text += FromLatin1(kurvilo::ShortestText(samples[i].Y, decimalSeparator));
        text += QLatin1Char('\n');
    }
    return text;
}

QImage DevicePixels(const QImage& picture, int scaleFactor) {
    // Also catches 0 and negative factors, which must not reach the divisions below.
    if (scaleFactor <= 1) return picture;
    QImage shown(picture.width() * scaleFactor, picture.height() * scaleFactor, picture.format());
    for (int y = 0; y < shown.height(); ++y) {
        // Integer division repeats each source row: with a factor of 3, rows 0 to 2 read row 0 and
        // rows 3 to 5 read row 1. Columns work the same way. Pixels are read as QRgb, so the
        // picture must have a format of 32 bits per pixel.
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y / scaleFactor));
        auto* to = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) to[x] = from[x / scaleFactor];
    }
    return shown;
}

// The buffer writes straight into png. A null image has nothing to encode and gives an empty
// array.
QByteArray PngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QString FileDialogs::SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                  const QString& filter) {
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The question comes after the suffix is added, from ConfirmOverwrite.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Speichern in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    // The empty name is how SaveAs learns that the user cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

bool FileDialogs::ConfirmOverwrite(QWidget* parent, const QString& fileName) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kurvilo"),
                    QStringLiteral("Die Datei %1 gibt es bereits. Soll sie ersetzt werden?")
                        .arg(Quoted(QFileInfo(fileName).fileName())),
                    QMessageBox::NoButton, parent);
    QPushButton* replace = box.addButton(QStringLiteral("Ersetzen"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    // Enter, Escape and closing the box all end on the button that keeps the file; replacing takes
    // a deliberate choice.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == replace;
}

// The installed pointer is looked at on each call, so SetFileDialogs takes effect from the next
// call on. A caller should not hold the reference across a change.
FileDialogs& Dialogs() {
    static FileDialogs real;
    return installed ? *installed : real;
}

// Only the pointer is kept: the caller still owns the object and must restore nullptr before
// destroying it.
void SetFileDialogs(FileDialogs* dialogs) { installed = dialogs; }

// The suffix carries no dot, since SaveAs puts one in front; ";;" separates the filter's entries.
FileKind CsvFile(const QString& caption, const QString& defaultName) {
    return {caption, defaultName, QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)"),
            QStringLiteral("csv")};
}

FileKind PngFile(const QString& caption, const QString& defaultName) {
    return {caption, defaultName, QStringLiteral("PNG-Bilder (*.png);;Alle Dateien (*)"),
            QStringLiteral("png")};
}

FileKind PdfFile(const QString& caption, const QString& defaultName) {
    return {caption, defaultName, QStringLiteral("PDF-Dokumente (*.pdf);;Alle Dateien (*)"),
            QStringLiteral("pdf")};
}

bool WriteWholeFile(const QString& fileName, const QByteArray& data, QString& reason) {
    QSaveFile file(fileName);
    // Never the target itself: a failure leaves an earlier file as it was.
    file.setDirectWriteFallback(false);
    // A short write counts as failure, and the target is replaced only in commit(), once all bytes
    // are in the temporary file.
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit()) return true;
    reason = FailureReason(fileName, file);
    // After a short write the file is still open; cancelling discards what reached the temporary
    // file.
    file.cancelWriting();
    return false;
}

bool SaveAs(QWidget* parent, const FileKind& kind, const QByteArray& data) {
    QString fileName = Dialogs().SaveFileName(parent, kind.Caption,
                                              QDir(LastFolder()).filePath(kind.DefaultName), kind.Filter);
    if (fileName.isEmpty()) return false;
    // Done before the existence check, so the question concerns the name really written: "werte"
    // becomes "werte.csv", while "werte.txt" stays as typed.
    if (QFileInfo(fileName).suffix().isEmpty()) fileName += QLatin1Char('.') + kind.Suffix;
    const QFileInfo info(fileName);
    // A folder that a write failed in is not where the next dialog opens.
    const QString previousFolder = LastFolder();
    // Set before the question, so declining to overwrite still keeps this folder for the next
    // dialog; only a failed write puts the old one back.
    LastFolder() = info.absolutePath();
    if (info.exists() && !Dialogs().ConfirmOverwrite(parent, fileName)) return false;
    QString reason;
    if (WriteWholeFile(fileName, data, reason)) return true;
    LastFolder() = previousFolder;
    Reporter().ShowError(QStringLiteral("Die Datei %1 konnte nicht gespeichert werden.\n%2")
                             .arg(Quoted(QDir::toNativeSeparators(fileName)), reason));
    return false;
}
