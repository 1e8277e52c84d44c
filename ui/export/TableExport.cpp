// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/TableExport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTableWidgetItem>
#include <cstring>

#include "NumberText.h"
#include "export/Export.h"
#include "locale/Locale.h"
#include "runs/MessageReporter.h"
#include "windows/ToolWindow.h"
#include "widgets/ContextMenu.h"
#include "widgets/Controls.h"

QVariant ExactValue(kurvilo::Real value) {
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

std::optional<kurvilo::Real> ExactValueOf(const QVariant& data) {
    if (data.typeId() != QMetaType::QByteArray) return std::nullopt;
    const QByteArray bytes = data.toByteArray();
    kurvilo::Real value;
    if (bytes.size() != sizeof value) return std::nullopt;
    std::memcpy(&value, bytes.constData(), sizeof value);
    return value;
}

QTableWidgetItem* NewNumberItem(kurvilo::Real value, int digits) {
    QTableWidgetItem* item = NewReadOnlyItem(FormatNumber(value, digits));
    item->setData(ExactValueRole, ExactValue(value));
    return item;
}

namespace {

QString Field(const QString& text, QChar separator) {
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool RowHeadingsShow(const QAbstractItemView& table) {
    const auto* view = qobject_cast<const QTableView*>(&table);
    return view && !view->verticalHeader()->isHidden();
}

}  // namespace

QString TableText(const QAbstractItemView& table, QChar fieldSeparator, char decimalSeparator) {
    const QAbstractItemModel* model = table.model();
    if (!model) return {};
    const bool rowHeadings = RowHeadingsShow(table);
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    QString text;
    auto line = [&](auto&& fieldAt, const QString& heading) {
        if (rowHeadings) text += Field(heading, fieldSeparator) + fieldSeparator;
        for (int column = 0; column < columns; ++column) {
            if (column > 0) text += fieldSeparator;
            text += Field(fieldAt(column), fieldSeparator);
        }
        text += QLatin1Char('\n');
    };
    line([&](int column) { return model->headerData(column, Qt::Horizontal).toString(); }, QString());
    for (int row = 0; row < rows; ++row)
        line(
            [&](int column) {
                const QModelIndex index = model->index(row, column);
                if (const auto value = ExactValueOf(model->data(index, ExactValueRole)))
                    return FromLatin1(kurvilo::ShortestText(*value, decimalSeparator));
                return model->data(index).toString();
            },
            model->headerData(row, Qt::Vertical).toString());
    return text;
}

void AddTableExportMenu(QAbstractItemView* table, const QString& fileName) {
    QMenu* menu = ContextMenuOf(table);
    const QByteArray name = table->objectName().toLatin1();
    QAction* copy = NewAction(menu, (name + "Kopieren").constData(), QStringLiteral("Tabelle kopieren"));
    QAction* save =
        NewAction(menu, (name + "Speichern").constData(), QStringLiteral("Tabelle speichern unter…"));
    QObject::connect(copy, &QAction::triggered, table, [table] {
        Guarded([table] {
            QApplication::clipboard()->setText(TableText(*table, QLatin1Char('\t'), DecimalSeparator()));
        });
    });
    QObject::connect(save, &QAction::triggered, table, [table, fileName] {
        Guarded([table, fileName] {
            const QString text = TableText(*table, QLatin1Char(';'), DecimalSeparator());
            SaveAs(table->window(), CsvFile(QStringLiteral("Tabelle speichern unter"), fileName),
                   text.toUtf8());
        });
    });
}
