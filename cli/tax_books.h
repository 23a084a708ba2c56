#pragma once
// The monthly books of sales, purchases and fees on the command line: the centralized
// documents of one month of the process year, printed as their windows print them, or as a
// grid of the documents the book lists.

#include "cli/book_output.h"

namespace tesela::cli {

class HeadlessCompany;

enum class MonthBook { Sales, Purchases, Fees };

void writeMonthBook(HeadlessCompany& company, MonthBook book, int month, const BookTarget& target);

} // namespace tesela::cli
