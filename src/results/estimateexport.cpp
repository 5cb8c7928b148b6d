#include "results/estimateexport.h"

#include "base/numbertext.h"
#include "i18n/job_texts.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace stavex {

namespace {

// A field as it is: quoted when it holds the separator, a quote or a line break.
QString field(const QString &text) {
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
               c == QLatin1Char('\r');
    });
    if (plain)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A text field (a name, a unit, a currency): a spreadsheet takes a cell that
// begins with "=", "+", "-", "@", a tab or a carriage return for a formula, so
// such a text gets a leading "'" and stays text. Numbers are written as they are.
QString textField(const QString &text) {
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && kFormulaStarts.contains(text.front()))
        return field(QLatin1Char('\'') + text);
    return field(text);
}

QString numberText(double value, int decimals, i18n::Lang lang) {
    QString text = formatFixed(value, decimals);
    if (lang != i18n::Lang::Ru)
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

const char *unitKey(const EstimateItem &item) {
    if (item.per100)
        return "unitHundred";
    return item.slot == SlotFloorBags ? "unitBags" : "unitPieces";
}

} // namespace

ExportFormat exportFormatOf(const QString &path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return ExportFormat::Csv;
    if (suffix == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    return ExportFormat::Unknown;
}

QByteArray estimateCsv(const EstimateResult &estimate, const QString &currencyName, i18n::Lang lang,
                       const QuoteResult *quote) {
    const auto t = [lang](const char *key) { return i18n::jobText(key, lang); };
    QStringList rows;
    const auto row = [&rows](const QStringList &fields) { rows << fields.join(QLatin1Char(';')); };
    row({textField(t("columnName")), textField(t("columnQuantity")), textField(t("columnUnit")),
         textField(t("columnPrice")), textField(t("columnSum")), textField(t("columnCurrency"))});
    for (const EstimateItem &item : estimate.items)
        row({textField(item.label), field(numberText(item.quantity, item.quantityDecimals, lang)),
             textField(t(unitKey(item))), field(numberText(item.price, 2, lang)),
             field(numberText(item.cost, 2, lang)), textField(currencyName)});
    row({textField(t("totalRow")), QString(), QString(), QString(),
         field(numberText(estimate.total, 2, lang)), textField(currencyName)});
    const auto money = [lang](Cents cents) {
        return field(numberText(static_cast<double>(cents) / 100, 2, lang));
    };
    if (quote)
        for (const QuoteRow &r : quote->rows)
            row({textField(r.name),
                 r.hasQuantity ? field(numberText(r.quantity, 2, lang)) : QString(),
                 textField(r.unit), r.hasQuantity ? money(r.rate) : QString(), money(r.sum),
                 textField(currencyName)});
    return QByteArray("\xEF\xBB\xBF") +
           (rows.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
}

} // namespace stavex
