#pragma once
// The column titles of a data grid with an optional filter bar under them: one line edit per
// column, kept under its column as columns are resized, moved or scrolled.

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <vector>

namespace tesela::ui {

class FilterHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FilterHeader(QWidget* parent = nullptr);

    void setFilterBarVisible(bool visible);
    bool filterBarVisible() const { return barVisible_; }

    // The edit under a column (logical index); null when the bar is hidden or out of range.
    QLineEdit* filterEdit(int column) const;
    QString filterText(int column) const;
    void setFilterText(int column, const QString& text);
    void clearFilters();
    // Marks a column's text as not understood (or clears the mark with an empty reason).
    void setFilterError(int column, const QString& reason);
    void setFilterEnabled(int column, bool enabled);

    QSize sizeHint() const override;
    // Puts every edit under its column again (after a scroll).
    void placeFilterEdits();

signals:
    // The user finished typing in a column's edit (Enter or leaving it).
    void filterEdited(int column);

protected:
    void updateGeometries() override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void rebuildEdits();
    int titleHeight() const;
    int barHeight() const;

    bool barVisible_ = false;
    std::vector<QPointer<QLineEdit>> edits_;
};

} // namespace tesela::ui
