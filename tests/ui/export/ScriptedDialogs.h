// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The save dialog and the overwrite question as the export tests answer
// them.

#include <QString>
#include <QStringList>

#include "export/Export.h"

// Answers the save dialog with a prepared name and the overwrite question
// with a prepared choice, and records what it was asked.
class ScriptedDialogs : public FileDialogs {
public:
    QString SaveFileName(QWidget*, const QString& caption, const QString& folder,
                         const QString& filter) override {
        Captions.append(caption);
        Folders.append(folder);
        Filters.append(filter);
        return Answer;
    }
    bool ConfirmOverwrite(QWidget*, const QString& fileName) override {
        OverwriteAsked.append(fileName);
        return Replace;
    }

    QString Answer;
    bool Replace = true;
    QStringList Captions, Folders, Filters, OverwriteAsked;
};

// ScriptedDialogs in place of the real ones while it lives.
class InstalledDialogs : public ScriptedDialogs {
public:
    InstalledDialogs() { SetFileDialogs(this); }
    ~InstalledDialogs() override { SetFileDialogs(nullptr); }
    InstalledDialogs(const InstalledDialogs&) = delete;
    InstalledDialogs& operator=(const InstalledDialogs&) = delete;
};
