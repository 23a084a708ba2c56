#pragma once
// An operation stopped on purpose without a message: the user answered No, or a window took
// over (the analysis entry opened instead of posting a line). It leaves the dataset as it was
// and the error display shows nothing for it.

#include <exception>

namespace tesela::store {

class OperationAbandoned : public std::exception {
public:
    const char* what() const noexcept override { return ""; }
};

} // namespace tesela::store
