#include "results/estimateexport.h"

#include "base/numbertext.h"
#include "i18n/job_texts.h"

#include <QFileInfo>
#include <QStringList>

namespace stavex {

namespace {

QString field(const QString &text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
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

QByteArray estimateCsv(const EstimateResult &estimate, const QString &currencyName,
                       i18n::Lang lang) {
    const auto t = [lang](const char *key) { return i18n::jobText(key, lang); };
    QStringList rows;
    const auto row = [&rows](const QStringList &fields) {
        QStringList quoted;
        for (const QString &f : fields)
            quoted << field(f);
        rows << quoted.join(QLatin1Char(';'));
    };
    row({t("columnName"), t("columnQuantity"), t("columnUnit"), t("columnPrice"), t("columnSum"),
         t("columnCurrency")});
    for (const EstimateItem &item : estimate.items)
        row({item.label, numberText(item.quantity, item.quantityDecimals, lang), t(unitKey(item)),
             numberText(item.price, 2, lang), numberText(item.cost, 2, lang), currencyName});
    row({t("totalRow"), QString(), QString(), QString(), numberText(estimate.total, 2, lang),
         currencyName});
    return QByteArray("\xEF\xBB\xBF") +
           (rows.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
}

} // namespace stavex
