#pragma once
// The windows the program makes at start-up and keeps for the whole run: the opening of a
// company needs some of them before any menu entry runs, so the program owns them, and the
// library of each window finds it here, by its type, to wire its menu entries.

#include <QPointer>
#include <QWidget>
#include <vector>

namespace tesela::forms {

class KeptWindows {
public:
    void keep(QWidget* window) {
        if (window)
            windows_.emplace_back(window);
    }

    // The kept window of that type; null when the program has none.
    template <typename Window> Window* find() const {
        for (const QPointer<QWidget>& window : windows_)
            if (auto* found = dynamic_cast<Window*>(window.data()))
                return found;
        return nullptr;
    }

private:
    std::vector<QPointer<QWidget>> windows_;
};

} // namespace tesela::forms
