#pragma once
// A toolkit on a recording engine with fixed-width text (6 units a character), default
// printer settings (W 810, H 1010, L 18, margins 18: U 37, R 36, reserve 72), a fixed clock
// and a wait window stand-in that can play the user's stop.

#include "common/printing/line_printer.h"
#include "platform/report/job_sink.h"
#include "platform/report/report_printer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tesela::common::testing {

class ScriptedProgress : public ListingProgress {
public:
    void begin(std::string_view title) override {
        titles.emplace_back(title);
        stopped = false;
        visible = true;
    }
    void step() override {
        ++steps;
        if (stopAtStep > 0 && steps >= stopAtStep) {
            stopped = true; // the user pressed "Detiene Proceso"
        }
    }
    bool shouldContinue() const override { return !stopped; }
    void end() override {
        visible = false;
        ++ends;
    }

    std::vector<std::string> titles;
    int steps = 0;
    int stopAtStep = 0;
    bool stopped = false;
    bool visible = false;
    int ends = 0;
};

inline CompanyHeading sampleCompany() {
    return CompanyHeading{"Comercial Los Andes Ltda.",
                          "76.123.456-7",
                          "Venta de repuestos",
                          "Av. Matta 1234",
                          "Santiago",
                          "Juan Pérez Soto",
                          "12.345.678-5"};
}

class PrintingFixture : public ::testing::Test {
protected:
    explicit PrintingFixture(PrinterSettings settings = {})
        : engine(std::make_shared<report::FixedFontMetrics>(6.0), sink),
          printer(engine, progress, std::move(settings)) {
        printer.setCompany(sampleCompany());
        printer.setClock([] {
            return PrintStamp{*db::Date::make(2024, 3, 5), db::Time{14, 30, 5}};
        });
    }

    const report::Job& onlyJob() const {
        EXPECT_EQ(sink.jobs.size(), 1u);
        return sink.jobs.front();
    }

    report::JobCollector sink;
    report::ReportPrinter engine;
    ScriptedProgress progress;
    LinePrinter printer;
};

// Where and how a text was drawn, or a failure naming the text.
inline ::testing::AssertionResult drawnAt(const report::Page& page, const std::string& text,
                                          double x, double y) {
    const report::TextRun* run = page.findText(text);
    if (run == nullptr) {
        return ::testing::AssertionFailure() << "\"" << text << "\" not drawn";
    }
    if (run->x != x || run->y != y) {
        return ::testing::AssertionFailure() << "\"" << text << "\" at (" << run->x << ", "
                                             << run->y << "), expected (" << x << ", " << y << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace tesela::common::testing
