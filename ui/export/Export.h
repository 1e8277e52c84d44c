// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What leaves the program: the value table as text (CSV in a file, tab
// separated on the clipboard) and pictures as PNG. Files are written whole
// or not at all, and only where the user chose in a save dialog.

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "Sampling.h"

class QImage;
class QWidget;

// The samples 0..n: the line "x", separator, "f(x)", then one line per
// sample, every line ending in "\n". Each number is the shortest text that
// the program's own conversion reads back to the same value.
QString SampleTableText(const TSampleArray& samples, std::uint16_t n, QChar fieldSeparator,
                        char decimalSeparator);

// The pixels a picture shows on the screen: each picture pixel as a square
// of `scaleFactor` device pixels (1: the picture itself).
QImage DevicePixels(const QImage& picture, int scaleFactor);
// The image as PNG.
QByteArray PngOf(const QImage& image);

// The save dialog and the overwrite question behind one object, as the
// message boxes are: tests install their own to answer without blocking.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The name chosen in a save dialog opened in `folder`; empty when the
    // user cancelled.
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter);
    // Whether the existing file may be replaced.
    virtual bool ConfirmOverwrite(QWidget* parent, const QString& fileName);
};

FileDialogs& Dialogs();
// Replaces the dialogs (tests); nullptr restores the real ones.
void SetFileDialogs(FileDialogs* dialogs);

// A file the program offers to write: the dialog's caption, the name it
// proposes, its filter and the suffix added to a name that has none.
struct FileKind {
    QString Caption;
    QString DefaultName;
    QString Filter;
    QString Suffix;
};
FileKind CsvFile(const QString& caption, const QString& defaultName);
FileKind PngFile(const QString& caption, const QString& defaultName);
FileKind PdfFile(const QString& caption, const QString& defaultName);

// Asks for a file name (in the folder of the last save of this session)
// and writes the data there, an existing file only after the user agreed.
// A failure shows an error box with the file's name and the reason and
// leaves any earlier file of that name as it was. True when written.
bool SaveAs(QWidget* parent, const FileKind& kind, const QByteArray& data);

// Why a file could not be written into `folder`, for a system error
// number (errno; 0 or one not named here: a general sentence).
QString WriteFailureText(int error, const QString& folder);

// Writes the data whole or not at all; on failure returns false and puts
// the German reason into `reason`.
bool WriteWholeFile(const QString& fileName, const QByteArray& data, QString& reason);
