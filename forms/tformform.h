#pragma once
// Tformform, the base of the program's windows: keyboard entry (Enter moves to the next
// field; memos, rich edits and string grids keep Enter; a data grid moves to its next column;
// a focused button is pressed) and the screen reference, set each time the window is shown.

#include <QDialog>
#include <QString>

class QKeyEvent;
class QShowEvent;

namespace tesela::forms {

class Tformform : public QDialog {
    Q_OBJECT
public:
    explicit Tformform(QWidget* parent = nullptr);
    ~Tformform() override;

    // The reference the window sets when shown instead of the one from its component name
    // ("creabase", "Parametros"...). Empty: from the component name.
    void setOwnScreenReference(const QString& reference) { ownReference_ = reference; }
    // The reference showing the window sets.
    QString windowScreenReference() const;

    // Enter in one of this window's controls: true when the window dealt with it (the key is
    // then not given to the control).
    virtual bool handleEnter(QWidget* focused);

protected:
    // Escape in a window shown on its own: what its "&Sale" button does (closing, by default).
    virtual void leaveByEscape();
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString ownReference_;
};

} // namespace tesela::forms
