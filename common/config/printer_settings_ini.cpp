/*
 * Maps each field of PrinterSettings to one key of the settings section, in both directions, and
 * picks the printer to use. loadPrinterSettings and savePrinterSettings mirror each other line by
 * line, so a new field needs a key and a line in both, or it is lost between a save and the next
 * load. Neither checks ranges; the printer index alone is checked, later, when
 * effectivePrinterIndex compares it with the number of installed printers.
 */
#include "common/config/printer_settings_ini.h"

namespace tesela::common {

using namespace printer_keys;

PrinterSettings loadPrinterSettings(const IniFile& ini) {
    // A default-constructed object supplies the fallbacks, so default values are stated once, in
    // the member initializers of the struct.
    const PrinterSettings d;
    PrinterSettings s;
    s.printerIndex = ini.readInteger(kSection, kPrinterIndex, d.printerIndex);
    s.pageWidth = ini.readInteger(kSection, kPageWidth, d.pageWidth);
    s.pageHeight = ini.readInteger(kSection, kPageHeight, d.pageHeight);
    s.lineHeight = ini.readInteger(kSection, kLineHeight, d.lineHeight);
    s.fontSize = ini.readInteger(kSection, kFontSize, d.fontSize);
    s.fontName = ini.readString(kSection, kFontName, d.fontName);
    s.topMargin = ini.readInteger(kSection, kTopMargin, d.topMargin);
    s.leftMargin = ini.readInteger(kSection, kLeftMargin, d.leftMargin);
    s.rightMargin = ini.readInteger(kSection, kRightMargin, d.rightMargin);
    s.logoLeft = ini.readBool(kSection, kLogoLeft, d.logoLeft);
    s.logoHeight = ini.readInteger(kSection, kLogoHeight, d.logoHeight);
    s.logoWidth = ini.readInteger(kSection, kLogoWidth, d.logoWidth);
    s.logoTop = ini.readInteger(kSection, kLogoTop, d.logoTop);
    // The voucher and cheque positions travel as text in both directions; no number is parsed
    // here, so a malformed one is not noticed at this point.
    s.voucherNameColumn = ini.readString(kSection, kVoucherNameColumn, d.voucherNameColumn);
    s.voucherCostColumn = ini.readString(kSection, kVoucherCostColumn, d.voucherCostColumn);
    s.voucherAmountColumn = ini.readString(kSection, kVoucherAmountColumn, d.voucherAmountColumn);
    s.chequeAmount = ini.readString(kSection, kChequeAmount, d.chequeAmount);
    s.chequeDate = ini.readString(kSection, kChequeDate, d.chequeDate);
    s.chequePayee = ini.readString(kSection, kChequePayee, d.chequePayee);
    s.chequeAmountWords = ini.readString(kSection, kChequeAmountWords, d.chequeAmountWords);
    s.printTime = ini.readBool(kSection, kPrintTime, d.printTime);
    return s;
}

void savePrinterSettings(IniFile& ini, const PrinterSettings& s) {
    // Any negative index counts as no choice, not just -1.
    if (s.printerIndex >= 0)
        ini.writeInteger(kSection, kPrinterIndex, s.printerIndex);
    ini.writeInteger(kSection, kPageWidth, s.pageWidth);
    ini.writeInteger(kSection, kPageHeight, s.pageHeight);
    ini.writeInteger(kSection, kLineHeight, s.lineHeight);
    ini.writeInteger(kSection, kFontSize, s.fontSize);
    ini.writeString(kSection, kFontName, s.fontName);
    ini.writeInteger(kSection, kTopMargin, s.topMargin);
    ini.writeInteger(kSection, kLeftMargin, s.leftMargin);
    ini.writeInteger(kSection, kRightMargin, s.rightMargin);
    ini.writeBool(kSection, kLogoLeft, s.logoLeft);
    ini.writeInteger(kSection, kLogoHeight, s.logoHeight);
    ini.writeInteger(kSection, kLogoWidth, s.logoWidth);
    ini.writeInteger(kSection, kLogoTop, s.logoTop);
    ini.writeString(kSection, kVoucherNameColumn, s.voucherNameColumn);
    ini.writeString(kSection, kVoucherCostColumn, s.voucherCostColumn);
    ini.writeString(kSection, kVoucherAmountColumn, s.voucherAmountColumn);
    ini.writeString(kSection, kChequeAmount, s.chequeAmount);
    ini.writeString(kSection, kChequeDate, s.chequeDate);
    ini.writeString(kSection, kChequePayee, s.chequePayee);
    ini.writeString(kSection, kChequeAmountWords, s.chequeAmountWords);
    ini.writeBool(kSection, kPrintTime, s.printTime);
}

int effectivePrinterIndex(const PrinterSettings& settings, int installedPrinters,
                          int currentIndex) {
    // The index is zero-based: with 3 printers installed, 2 is accepted, while 3 and -1 fall
    // through. With none installed, no index passes.
    if (settings.printerIndex >= 0 && settings.printerIndex < installedPrinters)
        return settings.printerIndex;
    // Returned as received, without a range check.
    return currentIndex;
}

} // namespace tesela::common
