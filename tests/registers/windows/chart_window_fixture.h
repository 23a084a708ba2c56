#pragma once
// The chart's windows offscreen on the test book: boxes answered by script (Yes unless told
// otherwise), a line printer on a recording engine, and helpers to type as the user does.

#include "common/access/current_user.h"
#include "common/printing/line_printer.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/report/job_sink.h"
#include "platform/report/qt_font_metrics.h"
#include "platform/report/report_printer.h"
#include "platform/ui/message_boxes.h"
#include "tests/output/windows/window_fixture.h"
#include "tests/support/book_fixture.h"

#include <QApplication>
#include <deque>
#include <memory>
#include <vector>

namespace tesela::registers::testing {

using output::testing::FileDialogScript;
using output::testing::keepScreenshot;
using output::testing::processEvents;

// Every box is recorded; questions take the next scripted answer, Yes (or Ok) when none is left.
class BoxScript {
public:
    BoxScript()
        : hook_([this](const ui::MessageRequest& request) {
              asked.push_back(request.text);
              if (request.buttons == ui::MessageButtons::Ok)
                  return ui::MessageAnswer::Ok;
              if (answers.empty())
                  return request.buttons == ui::MessageButtons::YesNo ? ui::MessageAnswer::Yes
                                                                      : ui::MessageAnswer::Ok;
              const ui::MessageAnswer answer = answers.front();
              answers.pop_front();
              return answer;
          }) {}
    std::deque<ui::MessageAnswer> answers;
    std::vector<QString> asked;

private:
    ui::ScopedMessageHook hook_;
};

class ChartWindowTest : public store::testing::BookTest {
protected:
    static common::CurrentUser userWith(const std::string& rights = "1111") {
        return common::CurrentUser("ANA", "CONTADOR", rights, {});
    }
    template <class Window> static void showActive(Window& window) {
        window.show();
        QApplication::setActiveWindow(&window);
        processEvents();
    }
    bool stored(const std::string& code) {
        return book.valueOf(store::databases::kContabAnual,
                            "SELECT count(*) FROM ctas2024 WHERE Cuenta = ?",
                            {db::Value{code}}) == db::Value{std::int64_t{1}};
    }

    output::testing::TempFolder folder;
    BoxScript boxes;
    report::JobCollector sink;
    report::ReportPrinter engine{std::make_shared<report::QtFontMetrics>(), sink};
    common::SilentProgress progress;
    common::LinePrinter printer{engine, progress, common::PrinterSettings{}};
};

} // namespace tesela::registers::testing
