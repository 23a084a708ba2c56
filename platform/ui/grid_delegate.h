#pragma once
// Cell editors of a data grid: a line edit with the field's edit mask, when it has one.

#include <QStyledItemDelegate>

namespace tesela::ui {

class DataSetTableModel;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(DataSetTableModel& model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    QString maskOf(const QModelIndex& index) const;
    DataSetTableModel& model_;
};

} // namespace tesela::ui
