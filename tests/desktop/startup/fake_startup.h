/*
 * Stands in for the splash and the services that the start-up sequence calls. Both fakes write to
 * the one Log the test passes in, so splash steps and service calls can be compared as a single
 * ordered list. The test sets answers and faults before the run and reads log and messages after
 * it. The log is held by reference and must outlive both fakes.
 */
#pragma once
// Start-up services and splash that record every call in one log, in order, and fail on
// request, so tests see exactly what the sequence did and in which order.

#include "desktop/startup/startup_services.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tesela::desktop::testing {

using Log = std::vector<std::string>;

// Keeps the gauge values it is given and hands them back. Reading them leaves no log entry, so the
// sequence may ask for them without changing the expected order.
class FakeSplash : public StartupSplash {
public:
    explicit FakeSplash(Log& log) : log_(log) {}
    void show() override { log_.push_back("splash show"); }
    void setGaugeMaximum(int maximum) override {
        maximum_ = maximum;
        log_.push_back("gauge max " + std::to_string(maximum));
    }
    int gaugeMaximum() const override { return maximum_; }
    void setGaugePosition(int position) override {
        position_ = position;
        log_.push_back("gauge " + std::to_string(position));
    }
    int gaugePosition() const override { return position_; }
    void close() override { log_.push_back("splash close"); }

private:
    Log& log_;
    int maximum_ = 100;
    int position_ = 0;
};

class FakeServices : public StartupServices {
public:
    explicit FakeServices(Log& log) : log_(log) {}

    // Answers of the fake.
    bool registerExists = true;
    // Chooses the path of the sequence: 0 leads to the record window, 1 selects the only company,
    // and more open the selection window.
    int count = 1;
    bool recorded = true;
    bool selectionAccepted = true;
    // Calls (by their log text) that throw what the function throws.
    std::map<std::string, std::function<void()>> faults;

    std::vector<std::string> messages; // "text|detail"

    // The log gets the text alone, while messages also keeps the detail. A message without detail
    // ends in a bare bar, as in "text|". Messages do not pass through call(), so no fault can be
    // attached to them.
    void showMessage(std::string_view text, std::string_view detail) override {
        messages.push_back(std::string(text) + "|" + std::string(detail));
        log_.push_back("message " + std::string(text));
    }
    void showInformation(std::string_view text) override {
        log_.push_back("information " + std::string(text));
    }
    void applyApplicationSettings(std::string_view title, std::string_view helpFile) override {
        call("settings " + std::string(title) + " / " + std::string(helpFile));
    }
    void createLongLivedObject(std::string_view className) override {
        call("create " + std::string(className));
    }
    // The call is logged and its fault raised before the answer is given, so a fault takes the
    // place of the answer.
    bool companyRegisterExists() override {
        call("register exists");
        return registerExists;
    }
    void createCompanyRegister() override { call("create register"); }
    void openCompanyRegister() override { call("open register"); }
    int companyCount() override {
        call("company count");
        return count;
    }
    void selectOnlyCompany() override { call("select only company"); }
    bool showCompanyRecordWindow() override {
        call("record window");
        return recorded;
    }
    void closeAuditLog() override { call("close audit log"); }
    bool showCompanySelection() override {
        call("selection window");
        return selectionAccepted;
    }
    void writeAuditEntry(std::string_view text) override { call("audit " + std::string(text)); }
    void installErrorDisplay() override { call("error display"); }
    void runMessageLoop() override { call("message loop"); }

private:
    // Logs first and then looks for a fault, so a call that fails still appears in the log. The
    // key must equal the whole log text, such as "create Tformglobal". A fault that returns
    // without throwing lets the call finish normally.
    void call(const std::string& what) {
        log_.push_back(what);
        if (auto fault = faults.find(what); fault != faults.end())
            fault->second();
    }

    Log& log_;
};

} // namespace tesela::desktop::testing
