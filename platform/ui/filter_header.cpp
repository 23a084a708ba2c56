/*
 * Makes a horizontal header taller than its base class asks for and lays a row of line edits in
 * the extra space under the titles. The edits are child widgets held in edits_ by logical column,
 * and rebuildEdits matches their number to the section count while the bar is visible, or to zero
 * while it is hidden. Resized, moved or recounted sections lead to placeFilterEdits, which lines
 * the edits up again. Typed text is announced through filterEdited, while text written by
 * setFilterText is not.
 */
#include "platform/ui/filter_header.h"

#include <QPainter>
#include <QScrollBar>

namespace tesela::ui {

FilterHeader::FilterHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
    connect(this, &QHeaderView::sectionResized, this, [this] { placeFilterEdits(); });
    connect(this, &QHeaderView::sectionMoved, this, [this] { placeFilterEdits(); });
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { rebuildEdits(); });
}

int FilterHeader::titleHeight() const {
    // The base class is named outright because the virtual sizeHint adds the bar: with titles of
    // 24 pixels and a bar of 22 that one gives 46, and this must stay 24.
    return QHeaderView::sizeHint().height();
}

int FilterHeader::barHeight() const {
    return barVisible_ ? QLineEdit().sizeHint().height() : 0;
}

QSize FilterHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() + barHeight());
    return size;
}

void FilterHeader::setFilterBarVisible(bool visible) {
    if (barVisible_ == visible)
        return;
    barVisible_ = visible;
    // Hiding the bar deletes the edits with their text, so the bar comes back empty.
    rebuildEdits();
    updateGeometry();
    if (auto* view = parentWidget())
        view->updateGeometry();
    // The grid lays its header out again with the new height.
    QMetaObject::invokeMethod(
        this, [this] { emit geometriesChanged(); }, Qt::QueuedConnection);
    emit geometriesChanged();
}

void FilterHeader::rebuildEdits() {
    const int wanted = barVisible_ ? count() : 0;
    while (static_cast<int>(edits_.size()) > wanted) {
        delete edits_.back().data();
        edits_.pop_back();
    }
    while (static_cast<int>(edits_.size()) < wanted) {
        auto* edit = new QLineEdit(this);
        // Edits are added and removed at the back, so an edit's index stays its logical column and
        // the handlers can capture it.
        const int column = static_cast<int>(edits_.size());
        edit->setPlaceholderText(QString::fromUtf8("Filtro…"));
        edit->setClearButtonEnabled(true);
        connect(edit, &QLineEdit::editingFinished, this, [this, column] {
            // Leaving an untouched edit also finishes it; the modified flag lets typed changes
            // through, and clearing it before the signal keeps a second finish from reporting the
            // same text.
            if (auto* e = filterEdit(column); e && e->isModified()) {
                e->setModified(false);
                emit filterEdited(column);
            }
        });
        // The clear button empties the edit without finishing it: apply at once.
        connect(edit, &QLineEdit::textChanged, this, [this, column](const QString& text) {
            if (text.isEmpty())
                emit filterEdited(column);
        });
        edit->show();
        edits_.push_back(edit);
    }
    placeFilterEdits();
}

void FilterHeader::placeFilterEdits() {
    const int top = titleHeight();
    const int height = barHeight();
    for (int column = 0; column < static_cast<int>(edits_.size()); ++column) {
        QLineEdit* edit = edits_[static_cast<std::size_t>(column)];
        if (!edit)
            continue;
        if (isSectionHidden(column)) {
            edit->hide();
            continue;
        }
        // The viewport position already accounts for scrolling and moved sections, so the logical
        // index is enough.
        edit->setGeometry(sectionViewportPosition(column), top, sectionSize(column), height);
        edit->show();
    }
}

void FilterHeader::updateGeometries() {
    QHeaderView::updateGeometries();
    placeFilterEdits();
}

void FilterHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // Titles keep their own height on top; the bar lies under them.
    QRect title = rect;
    title.setHeight(std::min(rect.height(), titleHeight()));
    QHeaderView::paintSection(painter, title, logicalIndex);
}

QLineEdit* FilterHeader::filterEdit(int column) const {
    if (column < 0 || column >= static_cast<int>(edits_.size()))
        return nullptr;
    return edits_[static_cast<std::size_t>(column)];
}

QString FilterHeader::filterText(int column) const {
    auto* edit = filterEdit(column);
    return edit ? edit->text() : QString();
}

void FilterHeader::setFilterText(int column, const QString& text) {
    if (auto* edit = filterEdit(column)) {
        // Without the block, setting an empty text would raise textChanged and so filterEdited, as
        // if the user had cleared the edit.
        const QSignalBlocker block(edit);
        edit->setText(text);
        edit->setModified(false);
    }
}

void FilterHeader::clearFilters() {
    for (int column = 0; column < static_cast<int>(edits_.size()); ++column) {
        setFilterText(column, {});
        setFilterError(column, {});
    }
}

void FilterHeader::setFilterError(int column, const QString& reason) {
    auto* edit = filterEdit(column);
    if (!edit)
        return;
    edit->setToolTip(reason);
    QPalette palette = edit->palette();
    // An empty reason restores the application's default text colour.
    palette.setColor(QPalette::Text, reason.isEmpty() ? QPalette().color(QPalette::Text) : Qt::red);
    edit->setPalette(palette);
}

void FilterHeader::setFilterEnabled(int column, bool enabled) {
    if (auto* edit = filterEdit(column))
        edit->setEnabled(enabled);
}

} // namespace tesela::ui
