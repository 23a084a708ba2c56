#pragma once
// One sales document drawn on the page of its pre-printed form, where the layout places each
// field: header fields at their (X, Y), figures ending at X, dates written out in Spanish, and
// the items one line each from the first item row, a step apart.

#include "platform/db/value.h"
#include "taxdocs/invoice_data.h"
#include "taxdocs/invoice_layout.h"

#include <string>

namespace tesela::report {
class Canvas;
}

namespace tesela::taxdocs {

// "5  de  marzo  de  2024": day without a leading zero, the month's name in lower case (the
// same whatever the machine's language), two blanks around each "de".
std::string invoiceDateText(const db::Date& date);

// The text a field of the given kind prints for a value: figures grouped "#,###,###,###,###"
// (zero prints nothing), `PrecioUnitario` of an item with three decimals ("1.234,500"), dates
// written out, texts as stored.
std::string headerFieldText(InvoiceFieldKind kind, const db::Value& value);
std::string itemFieldText(const InvoiceField& field, const db::Value& value);

// Draws on the canvas's current page. A header field prints when its X or Y is not zero, a text
// cut to its length when it has one; an item field prints when its X is not zero. Figures are
// right-aligned so that they end at X.
void drawInvoice(report::Canvas& canvas, const InvoiceLayout& layout, const InvoiceData& invoice);

} // namespace tesela::taxdocs
