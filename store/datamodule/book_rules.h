#pragma once
// What a book keeps beside the data module: the state its rules need on the module's datasets
// (the voucher being edited, the windows the rules talk to). Each book installs its rules once
// on a TBD and keeps that state in a BookRules of its own, found again by type.

namespace tesela::store {

class BookRules {
public:
    virtual ~BookRules() = default;
};

} // namespace tesela::store
