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
#include "TableText.h"
#include "export/Export.h"
#include "locale/Locale.h"
#include "runs/MessageReporter.h"
#include "windows/ToolWindow.h"
#include "widgets/ContextMenu.h"
#include "widgets/Controls.h"

// Keeps a number's raw bytes in a table cell beside its rounded text, and turns whole tables into
// text for the clipboard or a file. NewNumberItem stores the bytes under ExactValueRole; TableText
// reads them back through ExactValueOf, gathers headings and cells from the model and leaves the
// layout to kurvilo::TableText. The menu commands build the text anew each time they are
// triggered.
QVariant ExactValue(kurvilo::Real value) {
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

// The type is checked first because toByteArray() would also convert a string. A cell without a
// stored number gives nullopt, and its shown text is then all the export has.
std::optional<kurvilo::Real> ExactValueOf(const QVariant& data) {
    if (data.typeId() != QMetaType::QByteArray) return std::nullopt;
    const QByteArray bytes = data.toByteArray();
    kurvilo::Real value;
    if (bytes.size() != sizeof value) return std::nullopt;
    std::memcpy(&value, bytes.constData(), sizeof value);
    return value;
}

// The digits shorten only the shown text: 1/3 with four digits shows four, yet the stored value
// keeps its full precision.
QTableWidgetItem* NewNumberItem(kurvilo::Real value, int digits) {
    QTableWidgetItem* item = NewReadOnlyItem(FormatNumber(value, digits));
    item->setData(ExactValueRole, ExactValue(value));
    return item;
}

namespace {

// Views other than a QTableView count as having no row headings. isHidden() asks whether the
// header itself was hidden, so the answer also holds before the window is shown.
bool RowHeadingsShow(const QAbstractItemView& table) {
    const auto* view = qobject_cast<const QTableView*>(&table);
    return view && !view->verticalHeader()->isHidden();
}

}  // namespace

QString TableText(const QAbstractItemView& table, QChar fieldSeparator, char decimalSeparator) {
    const QAbstractItemModel* model = table.model();
    if (!model) return {};
    kurvilo::TableTextSource source;
    source.RowHeadingsShow = RowHeadingsShow(table);
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    for (int column = 0; column < columns; ++column)
        source.ColumnHeadings.push_back(model->headerData(column, Qt::Horizontal).toString().toStdString());
    for (int row = 0; row < rows; ++row) {
        source.RowHeadings.push_back(model->headerData(row, Qt::Vertical).toString().toStdString());
        // The reference is good only until the next emplace_back, so a row is filled completely
        // before the next one starts.
        std::vector<kurvilo::TableTextCell>& cells = source.Rows.emplace_back();
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model->index(row, column);
            cells.push_back({model->data(index).toString().toStdString(),
                             ExactValueOf(model->data(index, ExactValueRole))});
        }
    }
    return QString::fromStdString(
        kurvilo::TableText(source, QString(fieldSeparator).toStdString(), decimalSeparator));
}

void AddTableExportMenu(QAbstractItemView* table, const QString& fileName) {
    QMenu* menu = ContextMenuOf(table);
    // Both actions take their object names from the table's, so that must be set before this call.
    const QByteArray name = table->objectName().toLatin1();
    QAction* copy = NewAction(menu, (name + "Kopieren").constData(), QStringLiteral("Tabelle kopieren"));
    QAction* save =
        NewAction(menu, (name + "Speichern").constData(), QStringLiteral("Tabelle speichern unter…"));
    // With the table as context object the connection ends when the table is destroyed, so the
    // captured pointer stays valid whenever the command runs.
    QObject::connect(copy, &QAction::triggered, table, [table] {
        Guarded([table] {
            QApplication::clipboard()->setText(TableText(*table, QLatin1Char('\t'), DecimalSeparator()));
        });
    });
    QObject::connect(save, &QAction::triggered, table, [table, fileName] {
        Guarded([table, fileName] {
            // Built before the dialog opens, so the file holds the table as it was when the
            // command was chosen.
            const QString text = TableText(*table, QLatin1Char(';'), DecimalSeparator());
            SaveAs(table->window(), CsvFile(QStringLiteral("Tabelle speichern unter"), fileName),
                   text.toUtf8());
        });
    });
}
