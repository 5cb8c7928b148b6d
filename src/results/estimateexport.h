#pragma once

#include "i18n/texts.h"
#include "results/estimate.h"
#include "results/quote.h"

#include <QByteArray>
#include <QString>

namespace stavex {

// What the file name of an export asks for, by its suffix (any case).
enum class ExportFormat { Unknown, Csv, Pdf };
ExportFormat exportFormatOf(const QString &path);

// The estimate as a table for spreadsheets: UTF-8 with a byte-order mark, CR LF,
// ";" between fields, a heading row, one row per priced material (name,
// quantity, unit, price, sum, currency) and a total row; the decimal comma in
// Russian, the point otherwise. A field holding ";", a quote or a line break is
// quoted; a text field that a spreadsheet would take for a formula (it begins
// with "=", "+", "-" or "@") begins with "'" instead. A quote adds its rows
// after the total: the labour of each kind with quantity, unit and rate, then
// the sums (labour, markups, before VAT, VAT, with VAT) in the sum column.
QByteArray estimateCsv(const EstimateResult &estimate, const QString &currencyName, i18n::Lang lang,
                       const QuoteResult *quote = nullptr);

} // namespace stavex
