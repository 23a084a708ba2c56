/*
 * Draws an invoice on a canvas by walking the layout's placements rather than the data. Each
 * placement is matched to a known field, whose kind decides both how the value becomes text and
 * how it is aligned. Header fields have their own x and y, while items share columns and move down
 * one step per item. Placements at zero, unknown field names and empty texts draw nothing.
 */
#include "taxdocs/invoice_drawing.h"

#include "common/core/month.h"
#include "common/core/number_format.h"
#include "platform/db/schema.h"
#include "platform/report/canvas.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace tesela::taxdocs {

namespace {

constexpr std::string_view kUnitPriceField = "PrecioUnitario";

// The first `length` characters (code points) of a UTF-8 text.
std::string cutToLength(const std::string& text, int length) {
    // Bytes of the form 10xxxxxx continue a character and are taken along with its first byte, so
    // no character is split. "Ñuñoa" cut to 2 gives "Ñu", which is 3 bytes.
    std::size_t byte = 0;
    for (int taken = 0; byte < text.size() && taken < length; ++taken) {
        ++byte;
        while (byte < text.size() && (static_cast<unsigned char>(text[byte]) & 0xC0) == 0x80)
            ++byte;
    }
    return text.substr(0, byte);
}

// The pointer aims into the vector passed in, which must outlive its use.
const InvoiceField* findField(const std::vector<InvoiceField>& fields, std::string_view name) {
    const auto found = std::find_if(fields.begin(), fields.end(), [&](const InvoiceField& field) {
        return db::sameName(field.name, name);
    });
    return found == fields.end() ? nullptr : &*found;
}

// Returns a reference, so an absent name needs a lasting null value to refer to; it then prints as
// blank.
const db::Value& valueOf(const InvoiceValues& values, const std::string& name) {
    static const db::Value none;
    const auto found = values.find(name);
    return found == values.end() ? none : found->second;
}

// For numbers x is the right edge, so amounts line up on their last digit: at x 500 a text 60 wide
// starts at 440.
void drawAt(report::Canvas& canvas, InvoiceFieldKind kind, double x, double y,
            const std::string& text) {
    if (text.empty())
        return;
    if (kind == InvoiceFieldKind::Number)
        canvas.textOut(x - canvas.textWidth(text), y, text);
    else
        canvas.textOut(x, y, text);
}

void drawHeader(report::Canvas& canvas, const InvoiceLayout& layout, const InvoiceData& invoice) {
    for (const HeaderPlacement& placement : layout.header) {
        // Both coordinates must be 0 for a field to count as not placed; one at the very top or
        // left edge still prints.
        if (placement.x == 0 && placement.y == 0)
            continue;
        const InvoiceField* field = findField(invoiceHeaderFields(), placement.field);
        if (field == nullptr)
            continue;
        std::string text = headerFieldText(field->kind, valueOf(invoice.header, field->name));
        // Only texts are cut to the length, since a shortened amount or date would read as a
        // different one.
        if (field->kind == InvoiceFieldKind::Text && placement.length > 0)
            text = cutToLength(text, placement.length);
        drawAt(canvas, field->kind, placement.x, placement.y, text);
    }
}

void drawItems(report::Canvas& canvas, const InvoiceLayout& layout, const InvoiceData& invoice) {
    double y = layout.firstItemRow;
    for (const InvoiceValues& item : invoice.items) {
        for (const ItemPlacement& placement : layout.items) {
            // Items have no y of their own, so x alone says whether the column is placed.
            if (placement.x == 0)
                continue;
            const InvoiceField* field = findField(invoiceItemFields(), placement.field);
            if (field == nullptr)
                continue;
            drawAt(canvas, field->kind, placement.x, y,
                   itemFieldText(*field, valueOf(item, field->name)));
        }
        // With a first row of 300 and a step of 20, the third item is drawn at 340.
        y += layout.itemStep;
    }
}

} // namespace

std::string invoiceDateText(const db::Date& date) {
    std::string month(common::monthName(date.month));
    std::transform(month.begin(), month.end(), month.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return fmt::format("{}  de  {}  de  {}", date.day, month, date.year);
}

// A null number prints blank, while a stored zero is formatted like any other amount. A value that
// yields no date prints blank too.
std::string headerFieldText(InvoiceFieldKind kind, const db::Value& value) {
    switch (kind) {
    case InvoiceFieldKind::Number:
        return db::isNull(value)
                   ? std::string()
                   : common::formatNumber(db::numberOf(value), common::kListingFormat);
    case InvoiceFieldKind::Date: {
        const auto date = db::dateOf(value);
        return date ? invoiceDateText(*date) : std::string();
    }
    case InvoiceFieldKind::Text:
        break;
    }
    return db::textOf(value);
}

// Only the unit price gets three decimals, so a price such as 333.5 keeps its fraction; the other
// item fields follow the header's rules.
std::string itemFieldText(const InvoiceField& field, const db::Value& value) {
    if (field.kind == InvoiceFieldKind::Number && db::sameName(field.name, kUnitPriceField))
        return db::isNull(value)
                   ? std::string()
                   : common::formatNumber(db::numberOf(value), common::kThreeDecimalsFormat);
    return headerFieldText(field.kind, value);
}

void drawInvoice(report::Canvas& canvas, const InvoiceLayout& layout, const InvoiceData& invoice) {
    drawHeader(canvas, layout, invoice);
    drawItems(canvas, layout, invoice);
}

} // namespace tesela::taxdocs
