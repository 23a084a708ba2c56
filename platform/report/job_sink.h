#pragma once
// Where finished jobs go: the preview window in the program, a collector in tests.

#include "platform/report/job.h"

#include <vector>

namespace tesela::report {

class JobSink {
public:
    virtual ~JobSink() = default;
    virtual void present(Job job) = 0;
};

// Keeps every finished job, in order; for tests and headless runs.
class JobCollector : public JobSink {
public:
    void present(Job job) override { jobs.push_back(std::move(job)); }
    std::vector<Job> jobs;
};

} // namespace tesela::report
