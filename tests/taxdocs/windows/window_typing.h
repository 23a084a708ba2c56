#pragma once
// What the document windows' tests do as a user would: type into a field and leave it, fill a
// grid row, and answer every question Yes while recording its text.

#include "platform/ui/message_boxes.h"

#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <string>
#include <vector>

namespace tesela::taxdocs::testing {

// Questions answered Yes, every box recorded.
class Answers {
public:
    Answers()
        : hook_([this](const ui::MessageRequest& request) {
              texts.push_back(request.text.toStdString());
              return request.buttons == ui::MessageButtons::Ok ? ui::MessageAnswer::Ok
                                                               : ui::MessageAnswer::Yes;
          }) {}
    std::vector<std::string> texts;

private:
    ui::ScopedMessageHook hook_;
};

inline void type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    emit edit->editingFinished();
}

// The grid grows to the row when it is shorter.
inline void typeItem(QTableWidget* grid, int row, const QStringList& cells) {
    if (grid->rowCount() <= row)
        grid->setRowCount(row + 1);
    for (int column = 0; column < cells.size(); ++column)
        grid->setItem(row, column, new QTableWidgetItem(cells[column]));
}

} // namespace tesela::taxdocs::testing
