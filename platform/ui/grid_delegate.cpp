/*
 * Edits grid cells through the field's edit mask when it has one and otherwise leaves the work to
 * QStyledItemDelegate. The mask is parsed anew from the field's properties at each step:
 * createEditor sets it on the line edit, setEditorData turns the stored value into masked text,
 * and setModelData turns that text back into a value.
 */
#include "platform/ui/grid_delegate.h"

#include "platform/ui/dataset_table_model.h"
#include "platform/ui/edit_mask.h"
#include "platform/ui/error_report.h"

#include <QLineEdit>
#include <stdexcept>

namespace tesela::ui {

GridDelegate::GridDelegate(DataSetTableModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QString GridDelegate::maskOf(const QModelIndex& index) const {
    auto field = model_.fieldAt(index.column());
    // A column without a field gives an empty mask, which sends the callers down the unmasked
    // path.
    return field ? QString::fromStdString(field->props().editMask) : QString();
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return editor;
    const EditMask mask = EditMask::parse(maskOf(index));
    // The mask takes precedence; the field's size limits typing only for unmasked text fields with
    // a size above zero.
    if (!mask.empty())
        line->setInputMask(mask.qtInputMask());
    else if (auto field = model_.fieldAt(index.column());
             field && field->type() == db::FieldType::String && field->size() > 0)
        line->setMaxLength(field->size());
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    const EditMask mask = EditMask::parse(maskOf(index));
    if (!line || mask.empty()) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    line->setText(mask.toShownText(index.data(Qt::EditRole).toString()));
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    const EditMask mask = EditMask::parse(maskOf(index));
    if (!line || mask.empty()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString shown = line->displayText();
    // A blank mask is let through so that a cell can be emptied; a partly filled one is reported
    // and the model keeps its old value.
    if (!mask.blankText(shown) && !mask.complete(shown)) {
        reportException(line->window(), std::make_exception_ptr(std::runtime_error(
                                            incompleteMaskMessage().toStdString())));
        return;
    }
    model->setData(index, mask.toValue(shown), Qt::EditRole);
}

} // namespace tesela::ui
